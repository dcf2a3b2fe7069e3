#pragma once
// The loader queue: spreads start-up work over frames. Each LoadNext call sets up one screen, else
// one pop-up, else loads assets until one took more than 16 ms, else runs one queued function.
#include <functional>

#include "engine/runtime/runtime_state.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppScreen;
class TAppPopUp;
class TAppAsset;

class TLoaderFunction : public Object {
public:
    std::function<void()> f;
    const ClassInfo* GetClass() const override;
    virtual int Run();
};

class Loader {
public:
    static int AddScreen(const Ref<TAppScreen>& screen);
    static int AddPopUp(const Ref<TAppPopUp>& popUp);
    static int AddFunction(std::function<void()> f);
    // 1 when all four queues were already empty at the call, else 0.
    static int LoadNext(int log);
};

extern int SaveAllScreensAndPopUpsAtFinish;

int AddFunctionToRunAtEnd(std::function<void()> f);
int AddGlobalAsset(const Ref<TAppAsset>& asset);
void QueueGlobalAsset(const Ref<TAppAsset>& asset);
int AppInit_Loader();

void RegisterLoaderClasses();

}  // namespace eg
