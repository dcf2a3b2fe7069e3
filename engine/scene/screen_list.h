#pragma once
// The program's screens and pop-ups in the order they were made, and the current screen. The scene
// owns them; the frame loop shows them and is told of each new one through a hook it installs.
#include "engine/scene/scene_state.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppScreen;
class TAppPopUp;
class TAppAsset;

struct ScreenList {

    using AddedHook = decltype(SceneHooks::ScreenAdded);
    using AssetHook = decltype(SceneHooks::GlobalAssetAdded);
    // Installed by the loader: it queues the set-up of each new screen and the global assets.
    static void SetAddedHook(AddedHook hook);
    static void SetGlobalAssetHook(AssetHook hook);

    static int AddScreen(const Ref<TAppScreen>& screen);
    static int AddPopUp(const Ref<TAppPopUp>& popUp);
    // Shows or hides a pop-up over the current screen.
    static int AddGlobalAsset(const Ref<TAppAsset>& asset);
    // Makes the screen current and starts it.
    static int SetCurrScreen(const Ref<TAppScreen>& screen);
    // The same, logged as a screen switch.
    static int SetScreen(const Ref<TAppScreen>& screen);
    static int ShowPopUpNow(const Ref<TAppPopUp>& popUp);
    static int HidePopUpNow(const Ref<TAppPopUp>& popUp);
};

}  // namespace eg
