#include "engine/scene/screen.h"

#include "engine/core/base/applog.h"
#include "engine/core/base/clock.h"
#include "engine/assets/sound.h"
#include "engine/core/base/folders.h"
#include "engine/scene/screen_list.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/data/txtfile.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/popup.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/reflect.h"

namespace eg {

namespace {
void ScreenLog(TAppScreen& s, const char* op) {
    if (isAppLoggingEnabled) AddAppLog("SCR " + s.Name + "." + op);
}

int SortDrawFunc(const Ref<TAppObj>& a, const Ref<TAppObj>& b) { return b->DrawLayer - a->DrawLayer; }
int SortUpdateFunc(const Ref<TAppObj>& a, const Ref<TAppObj>& b) { return b->UpdateLayer - a->UpdateLayer; }

}  // namespace

const ClassInfo* TAppScreen::GetClass() const { return FindClass("TAppScreen"); }

int TAppScreen::Init(int id, const std::string& name) {
    Id = id;
    Name = name;
    RegisterVariables();
    ScreenList::AddScreen(Self<TAppScreen>());
    return 0;
}

std::string TAppScreen::GetUrl() { return AppScreensFolder + Name + "/"; }

// ---- Set-up ----

int TAppScreen::Setup() {
    ScreenLog(*this, "Setup()");
    if (isSetupedAllready) return 0;
    isSetupedAllready = 1;
    SetupFolders();
    SetupText();
    SetupFile();
    SetupScript();
    OnSetup();
    SetupChildren();
    return 0;
}

int TAppScreen::SetupNow() {
    ScreenLog(*this, "SetupNow()");
    Setup();
    return 0;
}

int TAppScreen::SetupFolders() {
    FileUrl = GetUrl();
    if (FileType(FileUrl) != FILETYPE_DIR) CreateDir(FileUrl);
    FileUrl = FileUrl + Name + ".AppScreen";
    TextUrl = AppLocalFolder + "txt/" + Name + ".txt";
    if (AutoSaveScreensTextFiles && FileType(TextUrl) == FILETYPE_NONE) SaveText("", TextUrl);
    return 0;
}

int TAppScreen::SetupText() {
    if (!TextUrl.empty() && FileType(TextUrl) != FILETYPE_NONE) TxtFile = LoadTxtFile(TextUrl);
    return 0;
}

std::string TAppScreen::GetTxt(int index) { return TxtFile ? ReadTxtData(TxtFile, index) : ""; }

std::vector<std::string> TAppScreen::GetTxtArray() {
    if (!TxtFile) return {""};
    return TxtFile->txt;
}

int TAppScreen::SetupFile() {
    if (FileType(FileUrl) != FILETYPE_NONE) LoadScreen();
    return 0;
}

int TAppScreen::SaveScreen(int) { return 0; }

// ---- Start, preparation ----

int TAppScreen::StartType() {
    BuildDrawObjectsList();
    BuildUpdateObjectsList();
    return 0;
}

int TAppScreen::PrepareAssets() {
    if (AreAssetsLoadedGlobaly) return 0;
    for (auto& a : Assets) a->Load();
    return 0;
}

int TAppScreen::PrepareChildren() {
    auto kids = Children;
    for (auto& c : kids)
        if (auto g = Cast<TGameObject>(c)) g->Prepare();
    return 0;
}

int TAppScreen::Prepare() {
    ScreenLog(*this, "Prepare()");
    PrepareAssets();
    BuildDrawObjectsList();
    BuildUpdateObjectsList();
    PrepareMusic();
    PrepareChildrenFirst();
    OnPrepare();
    PrepareChildren();
    CalculateChildren();
    PrepareDelta();
    return 0;
}

int TAppScreen::AddAsset(const Ref<TAppAsset>& asset) {
    Assets.AddLast(asset);
    if (AreAssetsLoadedGlobaly) ScreenList::AddGlobalAsset(asset);
    return 0;
}

// ---- Per frame ----

int TAppScreen::UpdateScreen() {
    if (!isEnabled) return 0;
    OnUpdateStart();
    UpdateType();
    UpdateOwn();
    OnUpdate();
    auto list = Objects_Update;
    for (auto& o : list) o->Update();
    UpdateChildren();
    OnUpdateEnd();
    return 0;
}

int TAppScreen::UpdateType() {
    ResetUI();
    UpdateLock();
    return 0;
}

int TAppScreen::UpdateLock() {
    if (isLocked && LockedTime != 0 && AppMilliSecs() > LockedTime) Unlock();
    return 0;
}

int TAppScreen::DrawScreen() {
    if (!isEnabled) return 0;
    Calculate();
    CalculateChildren();
    DrawSettings();
    DrawFirst();
    auto list = Objects_Draw;
    for (auto& o : list) o->Draw();
    Draw();
    return 0;
}

int TAppScreen::Calculate() {
    Bx = 0; By = 0; BR = 0; BA = 1; BSX = 1; BSY = 1;
    ColorRed = ColorGreen = ColorBlue = 255;
    x = Dim->x;
    y = Dim->y;
    ScaleX = TFR->sx;
    ScaleY = TFR->sy;
    Rotation = TFR->Rotation;
    Alpha = RGB->a;
    return 0;
}

int TAppScreen::CalculateChildren() {
    Calculate();
    for (auto& c : Children) c->CalculateChildren();
    for (auto& o : Objects_Update) o->CalculateChildren();
    return 0;
}

int TAppScreen::OnAddChild(const Ref<TAppObj>&) {
    BuildDrawObjectsList();
    BuildUpdateObjectsList();
    return 0;
}

// ---- Input slots and lock ----

int TAppScreen::ResetUI() {
    Clicked_UIObject.reset();
    Over_UIObject.reset();
    Hold_UIObject.reset();
    HoldEnd_UIObject.reset();
    OverEnd_UIObject.reset();
    return 0;
}

namespace {
ScreenUIHooks g_uiHooks;
}  // namespace

void SetScreenUIHooks(const ScreenUIHooks& hooks) { g_uiHooks = hooks; }

Ref<TUIObject> TAppScreen::GetClickedUI() {
    if (isLocked) return nullptr;
    if (Clicked_UIObject) {
        if (GlobalClickSound) PlayAppSound(GlobalClickSound, 1, 1, 1, 0, 0, 1, 75);
        if (g_uiHooks.clicked) g_uiHooks.clicked(Clicked_UIObject);
    }
    return Clicked_UIObject;
}

Ref<TUIObject> TAppScreen::GetHoldedUI() { return isLocked ? nullptr : Hold_UIObject; }

Ref<TUIObject> TAppScreen::GetOverUI() {
    if (isLocked) return nullptr;
    if (g_uiHooks.hovered) g_uiHooks.hovered(Over_UIObject);
    return Over_UIObject;
}
Ref<TUIObject> TAppScreen::GetReleasedUI() { return isLocked ? nullptr : HoldEnd_UIObject; }
Ref<TUIObject> TAppScreen::GetLeftUI() { return isLocked ? nullptr : OverEnd_UIObject; }

int TAppScreen::ClearUIObjects() {
    if (!g_uiHooks.clear) return 0;
    for (auto& o : FindAllObjects2()) g_uiHooks.clear(*o);
    return 0;
}

int TAppScreen::Lock(int ms) {
    ScreenLog(*this, "Lock()");
    LockedTime = ms != 0 ? AppMilliSecs() + ms : 0;
    isLocked = 1;
    OnLock();
    return 0;
}

int TAppScreen::Unlock() {
    ScreenLog(*this, "Unlock()");
    LockedTime = 0;
    isLocked = 0;
    OnUnlock();
    return 0;
}

// ---- Objects ----

int TAppScreen::GetNewId() {
    int maxId = 0;
    for (auto& o : GetAllObjects())
        if (Cast<TGameObject>(o) && o->Id > maxId) maxId = o->Id;
    return maxId + 1;
}

int TAppScreen::BuildDrawObjectsList() {
    Objects_Draw.Clear();
    for (auto& o : GetAllObjects())
        if (o->DrawLayer != 0) Objects_Draw.AddLast(o);
    Objects_Draw.Sort(SortDrawFunc, false);
    return 0;
}

int TAppScreen::BuildUpdateObjectsList() {
    Objects_Update.Clear();
    for (auto& o : GetAllObjects())
        if (o->UpdateLayer != 0) Objects_Update.AddLast(o);
    Objects_Update.Sort(SortUpdateFunc, false);
    return 0;
}

// ---- Pop-up stack ----

int TAppScreen::UpdatePopUps() {
    if (!PopUps.IsEmpty()) {
        Ref<TAppPopUp> top = PopUps.Last();
        top->Update();
    }
    return 0;
}

int TAppScreen::DrawPopUps() {
    auto list = PopUps;
    for (auto& p : list) p->DrawScreen();
    return 0;
}

int TAppScreen::AddPopUp(const Ref<TAppPopUp>& popUp) {
    FlushKeys();
    PopUps.AddLast(popUp);
    return 0;
}

int TAppScreen::RemovePopUp(const Ref<TAppPopUp>& popUp) {
    FlushKeys();
    PopUps.Remove(popUp);
    return 0;
}

int TAppScreen::HideAllPopUps() {
    FlushKeys();
    auto list = PopUps;
    for (auto& p : list) p->Hide();
    PopUps.Clear();
    return 0;
}

int TAppScreen::isPopUpShowed() { return PopUps.IsEmpty() ? 0 : 1; }

int TAppScreen::isAnyPopUpHidingScreen() {
    for (auto& p : PopUps)
        if (p->isScreenAtBackDrawed == 0) return 1;
    return 0;
}

int TAppScreen::isPopUp(const Ref<TAppPopUp>& popUp) { return PopUps.Contains(popUp) ? 1 : 0; }

// ---- Flags text ----

std::string TAppScreen::GetFlagsString() {
    return std::to_string(isEnabled) + " " + std::to_string(isUpdatedWithDraw) + " " +
           std::to_string(isLoadingOnDemand) + " " + std::to_string(isAutoFindFields) + " " +
           std::to_string(isAutoSetup) + " " + std::to_string(isNotSuspentionAware);
}

int TAppScreen::SetFlagsFromString(const std::string& text) {
    int* flags[] = {&isEnabled, &isUpdatedWithDraw, &isLoadingOnDemand, &isAutoFindFields, &isAutoSetup,
                    &isNotSuspentionAware};
    auto p = ExplodeText(text, " ");
    for (size_t i = 0; i < p.size() && i < 6; ++i) *flags[i] = TextToInt(p[i]);
    return 0;
}

void RegisterScreenClass() {
    RegisterClassOf<TAppScreen>("TAppScreen", "TAppObj");
}

}  // namespace eg
