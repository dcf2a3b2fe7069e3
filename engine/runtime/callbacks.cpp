/*
 * Stores the engine's hooks in the runtime state and runs the system ones. The Add functions wrap
 * a function in an entry and append it to the list for its moment, while the two Set functions
 * hold a single callback each. UpdateSystem runs its hooks after the delta, sound and mouse
 * updates, so they see this frame's values.
 */
#include "engine/runtime/callbacks.h"

#include "engine/runtime/runtime_state.h"

#include "engine/base/clock.h"
#include "engine/services/mouse.h"
#include "engine/runtime/mainloop.h"
#include "engine/runtime/startup.h"
#include "core/reflect.h"

namespace eg {

const ClassInfo* TAtEndFunction::GetClass() const { return FindClass("TAtEndFunction"); }
const ClassInfo* TInSystemFunction::GetClass() const { return FindClass("TInSystemFunction"); }

int TInSystemFunction::run() {
    // Calling an empty std::function throws, so an entry without a function is skipped.
    if (f) f();
    return 0;
}

// The screen is stored beside the function in the same entry; without one it stays null.
int AddAtEndFunction(AppFunc func, const Ref<TAppScreen>& ifScreen) {
    auto e = New<TAtEndFunction>();
    e->Func = std::move(func);
    e->ifScreen = ifScreen;
    runtimeState.MainLoop.AtEndFunctions.AddLast(e);
    return 0;
}

// Reuses the entry type of the at-end list, with ifScreen left unset.
int AddInLoopFunction(AppFunc func) {
    auto e = New<TAtEndFunction>();
    e->Func = std::move(func);
    runtimeState.MainLoop.InLoopUserFunctions.AddLast(e);
    return 0;
}

int AddInLoopUserFunction(AppFunc func) { return AddInLoopFunction(std::move(func)); }

int AddInSystemFunction(AppFunc f) {
    auto e = New<TInSystemFunction>();
    e->f = std::move(f);
    runtimeState.InSystemFunctions.AddLast(e);
    return 0;
}

int AddInDrawSystemFunction(AppFunc f) {
    auto e = New<TInSystemFunction>();
    e->f = std::move(f);
    runtimeState.MainLoop.InDrawFunctions.AddLast(e);
    return 0;
}

int SetOnAppSuspend(AppFunc f) {
    // Replaces the callback set before; an empty function removes it.
    runtimeState.MainLoop.OnAppSuspend = std::move(f);
    return 0;
}

int SetOnAppCloseFunction(AppFunc f) {
    runtimeState.MainLoop.OnAppClose = std::move(f);
    return 0;
}

int UpdateSystem() {
    UpdateDelta();
    SoundManager::Update();
    Mouse::Update();
    AppMilliSecs();
    auto list = runtimeState.InSystemFunctions;  // a hooked function may add another
    for (auto& e : list) e->run();
    return 0;
}

int EmptyFunction() { return 0; }

void RegisterCallbackClasses() {
    RegisterClassOf<TAtEndFunction>("TAtEndFunction", "");
    RegisterClassOf<TInSystemFunction>("TInSystemFunction", "");
}

}  // namespace eg
