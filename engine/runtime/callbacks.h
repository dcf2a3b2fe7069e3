#pragma once
// Engine hooks: plain functions without arguments run at fixed points of every frame and at the
// program's end, plus the suspend and close callbacks. Entries run in the order of adding and are
// never removed.
#include <functional>

#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppScreen;

// A hooked function; an empty one stands for none. Results are ignored.
using AppFunc = std::function<void()>;

class TAtEndFunction : public Object {
public:
    Ref<TAppScreen> ifScreen;
    AppFunc Func;
    const ClassInfo* GetClass() const override;
};

class TInSystemFunction : public Object {
public:
    AppFunc f;
    const ClassInfo* GetClass() const override;
    virtual int run();
};

int AddAtEndFunction(AppFunc func, const Ref<TAppScreen>& ifScreen = nullptr);
int AddInLoopFunction(AppFunc func);
int AddInLoopUserFunction(AppFunc func);
int AddInSystemFunction(AppFunc f);
int AddInDrawSystemFunction(AppFunc f);
int SetOnAppSuspend(AppFunc f);
int SetOnAppCloseFunction(AppFunc f);
// The system step that begins every frame: frame factor, sounds, mouse, clock, hooked functions.
int UpdateSystem();
int EmptyFunction();

void RegisterCallbackClasses();

}  // namespace eg
