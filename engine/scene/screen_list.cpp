#include "engine/scene/screen_list.h"

#include "engine/base/applog.h"
#include "engine/scene/popup.h"
#include "engine/scene/screen.h"

namespace eg {

int& AutoSaveScreensTextFiles = sceneState.AutoSaveScreensTextFiles;

namespace {
ScreenList::AddedHook g_added = nullptr;
ScreenList::AssetHook g_asset = nullptr;

std::string NameOr(const Ref<TAppScreen>& s) { return s ? s->Name : "NULL"; }
void Log(const std::string& text) {
    if (isAppLoggingEnabled) AddAppLog(text);
}
}  // namespace

void ScreenList::SetAddedHook(AddedHook hook) { g_added = hook; }
void ScreenList::SetGlobalAssetHook(AssetHook hook) { g_asset = hook; }

int ScreenList::AddGlobalAsset(const Ref<TAppAsset>& asset) {
    if (g_asset) g_asset(asset);
    return 0;
}

int ScreenList::SetCurrScreen(const Ref<TAppScreen>& screen) {
    CurrScreen = screen;
    if (screen) screen->Start();
    return 0;
}

int ScreenList::SetScreen(const Ref<TAppScreen>& screen) {
    Log("SetScreen " + NameOr(screen));
    return SetCurrScreen(screen);
}

int ScreenList::AddScreen(const Ref<TAppScreen>& screen) {
    ScreensList.AddLast(screen);
    if (g_added) g_added(screen, false);
    return 0;
}

int ScreenList::AddPopUp(const Ref<TAppPopUp>& popUp) {
    PopUpsList.AddLast(popUp);
    if (g_added) g_added(popUp, true);
    return 0;
}

int ScreenList::ShowPopUpNow(const Ref<TAppPopUp>& popUp) {
    Log("MainLoop.ShowPopUpNow " + NameOr(popUp));
    if (CurrScreen) CurrScreen->AddPopUp(popUp);
    return 0;
}

int ScreenList::HidePopUpNow(const Ref<TAppPopUp>& popUp) {
    Log("MainLoop.HidePopUpNow " + NameOr(popUp));
    if (CurrScreen) CurrScreen->RemovePopUp(popUp);
    return 0;
}

}  // namespace eg
