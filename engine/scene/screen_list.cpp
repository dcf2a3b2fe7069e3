/*
 * Keeps the scene's screens, pop-ups and current screen in the shared sceneState, through static
 * functions that hold no data of their own. A new screen or pop-up is appended to its list and
 * then reported to the installed hook, while showing or hiding a pop-up is passed on to the
 * current screen.
 */
#include "engine/scene/screen_list.h"

#include <utility>

#include "engine/base/applog.h"
#include "engine/scene/popup.h"
#include "engine/scene/screen.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

namespace eg {

namespace {
std::string NameOr(const Ref<TAppScreen>& s) { return s ? s->Name : "NULL"; }
void Log(const std::string& text) {
    if (baseState.isAppLoggingEnabled) AddAppLog(text);
}
}  // namespace

void ScreenList::SetAddedHook(AddedHook hook) { sceneState.Hooks.ScreenAdded = std::move(hook); }
void ScreenList::SetGlobalAssetHook(AssetHook hook) { sceneState.Hooks.GlobalAssetAdded = std::move(hook); }

int ScreenList::AddGlobalAsset(const Ref<TAppAsset>& asset) {
    if (sceneState.Hooks.GlobalAssetAdded) sceneState.Hooks.GlobalAssetAdded(asset);
    return 0;
}

// Null is accepted: it leaves no current screen and starts nothing. The screen is stored before
// Start runs, so code called from Start already finds it current.
int ScreenList::SetCurrScreen(const Ref<TAppScreen>& screen) {
    sceneState.CurrScreen = screen;
    if (screen) screen->Start();
    return 0;
}

int ScreenList::SetScreen(const Ref<TAppScreen>& screen) {
    Log("SetScreen " + NameOr(screen));
    return SetCurrScreen(screen);
}

int ScreenList::AddScreen(const Ref<TAppScreen>& screen) {
    sceneState.ScreensList.AddLast(screen);
    // The flag tells the hook what was added: false for a screen, true for a pop-up.
    if (sceneState.Hooks.ScreenAdded) sceneState.Hooks.ScreenAdded(screen, false);
    return 0;
}

int ScreenList::AddPopUp(const Ref<TAppPopUp>& popUp) {
    sceneState.PopUpsList.AddLast(popUp);
    if (sceneState.Hooks.ScreenAdded) sceneState.Hooks.ScreenAdded(popUp, true);
    return 0;
}

int ScreenList::ShowPopUpNow(const Ref<TAppPopUp>& popUp) {
    Log("MainLoop.ShowPopUpNow " + NameOr(popUp));
    // With no current screen the pop-up is not kept for later.
    if (sceneState.CurrScreen) sceneState.CurrScreen->AddPopUp(popUp);
    return 0;
}

int ScreenList::HidePopUpNow(const Ref<TAppPopUp>& popUp) {
    Log("MainLoop.HidePopUpNow " + NameOr(popUp));
    if (sceneState.CurrScreen) sceneState.CurrScreen->RemovePopUp(popUp);
    return 0;
}

}  // namespace eg
