/*
 * Works off the start-up queues a step at a time so that frames can be drawn in between. The Add
 * functions and AppInit_Loader fill the four lists in runtimeState.Loader, and LoadNext empties
 * them in a fixed order, testing from the first queue again at each call. Work queued by a set-up,
 * an asset or a function is therefore picked up by later calls, and a screen queued late still
 * goes ahead of the waiting functions.
 */
#include "engine/runtime/loader.h"

#include "engine/assets/residency.h"
#include "engine/base/errors.h"
#include "engine/runtime/mainloop.h"
#include "engine/scene/popup.h"
#include "platform/memory/memory.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/runtime/runtime_state.h"
#include "engine/scene/scene_state.h"

namespace eg {

int SaveAllScreensAndPopUpsAtFinish = 0;

const ClassInfo* TLoaderFunction::GetClass() const { return FindClass("TLoaderFunction"); }

int TLoaderFunction::Run() {
    if (f) f();
    return 0;
}

int Loader::AddScreen(const Ref<TAppScreen>& screen) {
    runtimeState.Loader.ScreensToSetup.AddLast(screen);
    return 0;
}

int Loader::AddPopUp(const Ref<TAppPopUp>& popUp) {
    runtimeState.Loader.PopUpsToSetup.AddLast(popUp);
    return 0;
}

int Loader::AddFunction(std::function<void()> f) {
    // An empty function is dropped here, so it never costs a step.
    if (!f) return 0;
    auto e = New<TLoaderFunction>();
    e->f = std::move(f);
    runtimeState.Loader.FunctionsToRunAtEnd.AddLast(e);
    return 0;
}

namespace {
// Takes the first queued screen (or pop-up) and sets it up when it wants the loader to.
void SetupFirst(TList<Ref<Object>>& queue, int log, const char* label) {
    // The local Ref keeps the item alive once it is off the queue. It is removed before Setup
    // runs, so whatever Setup queues cannot disturb the removal.
    Ref<Object> item = queue.First();
    queue.Erase(queue.begin());
    auto screen = Cast<TAppScreen>(item);
    int t0 = Millisecs();
    // An item that is no screen, or does not want automatic set-up, still uses up this step.
    if (screen && screen->isAutoSetup) {
        // Its pictures come when it is prepared: set-up only learns their files and sizes.
        SetSettingUpFor(screen.get());
        screen->Setup();
        SetSettingUpFor(nullptr);
    }
    if (log) mPrint(std::string(label) + (screen ? screen->Name : "") + "  Time: " + std::to_string(Millisecs() - t0));
}
}  // namespace

namespace {
// Set when a call finds work and cleared once freed memory has gone back, so that idle calls do
// not repeat the trim.
bool workSinceTrim = false;
}

int Loader::LoadNext(int log) {
    // Counts idle calls too. MainLoop::Frame compares the count before and after its update to
    // decide whether Flip waits for the display.
    ++runtimeState.Loader.Steps;
    workSinceTrim = workSinceTrim || !runtimeState.Loader.ScreensToSetup.IsEmpty() || !runtimeState.Loader.PopUpsToSetup.IsEmpty() || !runtimeState.Loader.AssetsToLoad.IsEmpty() ||
                    !runtimeState.Loader.FunctionsToRunAtEnd.IsEmpty();
    if (!runtimeState.Loader.ScreensToSetup.IsEmpty()) {
        SetupFirst(runtimeState.Loader.ScreensToSetup, log, "Setting up screen: ");
        return 0;
    }
    if (!runtimeState.Loader.PopUpsToSetup.IsEmpty()) {
        SetupFirst(runtimeState.Loader.PopUpsToSetup, log, "Setting up popup: ");
        return 0;
    }
    if (!runtimeState.Loader.AssetsToLoad.IsEmpty()) {
        // The 16 ms are measured for each asset, not for the whole call: ten assets of 10 ms each
        // all load in one call of about 100 ms, while a single one of 20 ms ends it.
        for (;;) {
            Ref<Object> item = runtimeState.Loader.AssetsToLoad.First();
            runtimeState.Loader.AssetsToLoad.Erase(runtimeState.Loader.AssetsToLoad.begin());
            auto asset = Cast<TAppAsset>(item);
            int t0 = Millisecs();
            if (asset) asset->Load();
            if (log) mPrint("Loading Asset: " + (asset ? asset->Url : "") + "  Time: " + std::to_string(Millisecs() - t0));
            if (Millisecs() > t0 + 16) return 0;
            // Emptying the queue still returns 0; the functions wait for the next call.
            if (runtimeState.Loader.AssetsToLoad.IsEmpty()) return 0;
        }
    }
    if (!runtimeState.Loader.FunctionsToRunAtEnd.IsEmpty()) {
        Ref<Object> item = runtimeState.Loader.FunctionsToRunAtEnd.First();
        runtimeState.Loader.FunctionsToRunAtEnd.Erase(runtimeState.Loader.FunctionsToRunAtEnd.begin());
        if (auto f = Cast<TLoaderFunction>(item)) f->Run();
        return 0;
    }
    // Reached on each call that finds all the queues empty, so while the flag is set the saving is
    // repeated on every such call.
    if (SaveAllScreensAndPopUpsAtFinish) MainLoop::SaveAllScreensAndPopUps();
    // Set-up decodes and uploads pictures; what the heap kept of that goes back once the queues empty.
    if (workSinceTrim) {
        workSinceTrim = false;
        ReturnFreedMemory();
    }
    return 1;
}

int AddFunctionToRunAtEnd(std::function<void()> f) { return Loader::AddFunction(std::move(f)); }

int AddGlobalAsset(const Ref<TAppAsset>& asset) {
    runtimeState.Loader.AssetsToLoad.AddLast(asset);
    return 0;
}

void QueueGlobalAsset(const Ref<TAppAsset>& asset) { AddGlobalAsset(asset); }

// Queues the registered screens and pop-ups, skipping null entries. The Contains test keeps one
// that was already added by hand from being set up twice; it sees only what is still waiting, so a
// call after the queues have drained would queue them all again.
int AppInit_Loader() {
    for (auto& s : sceneState.ScreensList)
        if (s && !runtimeState.Loader.ScreensToSetup.Contains(s)) runtimeState.Loader.ScreensToSetup.AddLast(s);
    for (auto& p : sceneState.PopUpsList)
        if (p && !runtimeState.Loader.PopUpsToSetup.Contains(p)) runtimeState.Loader.PopUpsToSetup.AddLast(p);
    return 0;
}

void RegisterLoaderClasses() {
    RegisterClassOf<TLoaderFunction>("TLoaderFunction", "");
    RegisterClass("Loader", "");
}

}  // namespace eg
