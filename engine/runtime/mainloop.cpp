#include "engine/runtime/mainloop.h"

#include "engine/assets/images.h"
#include "engine/assets/residency.h"
#include "engine/base/applog.h"
#include "engine/base/clock.h"
#include "engine/services/display.h"
#include "engine/services/mouse.h"
#include "engine/runtime/console.h"
#include "engine/runtime/loader.h"
#include "engine/runtime/notices.h"
#include "engine/runtime/shots.h"
#include "engine/runtime/startup.h"
#include "engine/scene/crosser.h"
#include "engine/scene/popup.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_keys.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/memory/memory.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/base_state.h"
#include "engine/runtime/runtime_state.h"
#include "engine/scene/scene_state.h"

namespace eg {

namespace {
std::string NameOr(const Ref<TAppScreen>& s) { return s ? s->Name : "NULL"; }
void Log(const std::string& text) {
    if (baseState.isAppLoggingEnabled) AddAppLog(text);
}
}  // namespace

// ---- Registry ----

int MainLoop::SaveAllScreensAndPopUps() {
    for (auto& s : sceneState.ScreensList) s->SaveScreen(0);
    for (auto& p : sceneState.PopUpsList) p->SaveScreen(0);
    return 0;
}

int MainLoop::AddScreen(const Ref<TAppScreen>& screen) { return ScreenList::AddScreen(screen); }

int MainLoop::AddPopUp(const Ref<TAppPopUp>& popUp) { return ScreenList::AddPopUp(popUp); }

int MainLoop::RegisterVariables() { return Register_BoolVar(&runtimeState.MainLoop.isShowingFPS, "FPSCounterOn"); }

Ref<TAppScreen> MainLoop::FindScreen(const std::string& name) {
    std::string u = ToUpper(name);
    for (auto& s : sceneState.ScreensList)
        if (ToUpper(s->Name) == u) return s;
    for (auto& p : sceneState.PopUpsList)
        if (ToUpper(p->Name) == u) return p;
    return nullptr;
}

Ref<TAppScreen> MainLoop::FindScreenId(int id) {
    for (auto& s : sceneState.ScreensList)
        if (s->Id == id) return s;
    for (auto& p : sceneState.PopUpsList)
        if (p->Id == id) return p;
    return nullptr;
}

// ---- Current screen and pop-ups ----

int MainLoop::SetCurrScreen(const Ref<TAppScreen>& screen) { return ScreenList::SetCurrScreen(screen); }

Ref<TAppScreen> MainLoop::GetCurrScreenPopUp() {
    if (!sceneState.CurrScreen) return nullptr;
    if (!sceneState.CurrScreen->PopUps.IsEmpty()) return sceneState.CurrScreen->PopUps.Last();
    return sceneState.CurrScreen;
}

int MainLoop::ShowPopUpNow(const Ref<TAppPopUp>& popUp) { return ScreenList::ShowPopUpNow(popUp); }

int MainLoop::HidePopUpNow(const Ref<TAppPopUp>& popUp) { return ScreenList::HidePopUpNow(popUp); }

int MainLoop::ShowFPS() {
    runtimeState.MainLoop.isShowingFPS = 1;
    return 0;
}

int MainLoop::HideFPS() {
    runtimeState.MainLoop.isShowingFPS = 0;
    return 0;
}

// ---- The frame ----

int MainLoop::Update() {
    UpdateSystem();
    if (auto s = sceneState.CurrScreen) {
        if (s->isPopUpShowed()) s->UpdatePopUps();
        else s->UpdateScreen();
    }
    auto list = runtimeState.MainLoop.InLoopUserFunctions;
    for (auto& e : list)
        if (e->Func) e->Func();
    Console::Update();
    return 0;
}

int MainLoop::Draw() {
    if (auto s = sceneState.CurrScreen) {
        if (!s->isAnyPopUpHidingScreen()) s->DrawScreen();
        s->DrawPopUps();
    }
    Console::Draw();
    DrawSpecialInfo();
    DrawFPS();
    auto list = runtimeState.MainLoop.InDrawFunctions;
    for (auto& e : list) e->run();
    return 0;
}

int MainLoop::Interface() {
    auto s = sceneState.CurrScreen;
    if (!s) return 0;
    Ref<TAppScreen> target = s->PopUps.IsEmpty() ? s : Ref<TAppScreen>(s->PopUps.Last());
    // Also while locked, so that a key pressed then is used up rather than kept for later.
    PressKeyButtons(*target);
    if (target->isLocked) return 0;
    target->Interface();
    target->ResetUI();
    return 0;
}

int MainLoop::Frame() {
    imagesTextState.isSwapCounterOn = runtimeState.MainLoop.isSwapCounterOn;
    if (runtimeState.MainLoop.isSwapCounterOn) ImagesManager::Reset();
    Cls();
    const int loaderSteps = runtimeState.Loader.Steps;
    UploadDecodedPictures();
    Update();
    Ref<TAppScreen> drawn = sceneState.CurrScreen;
    Draw();
    if (!sceneState.CurrScreen || sceneState.CurrScreen->isMouseDrawed) Mouse::Draw();
    // A screen change has ended (through the crosser or a direct SetScreen) in the first frame
    // that draws a screen other than the last frame's and other than the crosser.
    const bool changed = drawn && drawn != runtimeState.lastDrawnScreen.lock() && drawn != sceneState.AppScreenCrosser;
    if (changed) ShotWhenDrawn(drawn->Name);
    runtimeState.lastDrawnScreen = drawn;
    // The picture flipped now is the one shown when the next input frame is polled.
    SaveFrameShots(TakeScriptedShots(InputFrame() + 1));
    // A frame that took a step of the loader goes as soon as it is drawn: waiting for the display
    // would only stretch the loading.
    Flip(runtimeState.Loader.Steps == loaderSteps);
    // What the screens left behind (and the pictures uploaded for the new one) goes back.
    if (changed) runtimeState.releaseAgainAt = InputFrame() + 2;
    if (drawn && drawn != sceneState.AppScreenCrosser && (changed || InputFrame() == runtimeState.releaseAgainAt)) {
        std::vector<const void*> shown{drawn.get()};
        for (auto& p : drawn->PopUps) shown.push_back(static_cast<const TAppScreen*>(p.get()));
        ReleasePictures(shown);
        ReturnFreedMemory();
    }
    if (runtimeState.MainLoop.isSwapCounterOn) ImagesManager::mPrintSwaps();
    PollSystem();
    Interface();
    if (AppSuspended() && runtimeState.isAppSuspendInsensitive == 0) GoSuspend();
    if (AppTerminate()) GoExit();
    else if (KeyDown(KEY_LSYS) && KeyHit(KEY_Q)) GoExit();
    if (KeyDown(KEY_LSYS) && KeyHit(KEY_F)) GraphicsSwitchFullScreen();
    if (KeyDown(KEY_LSYS) && KeyHit(KEY_S)) GraphicsSwitchStretched();
    return 0;
}

void MainLoop::Start() {
    for (;;) Frame();
}

int MainLoop::GoSuspend() {
    if (runtimeState.MainLoop.isPauseOn == 0) return 0;
    if (sceneState.CurrScreen && sceneState.CurrScreen->isNotSuspentionAware) return 0;
    SoundManager::PauseAll();
    PauseAppMillisecs();
    Log("MainLoop.GoSuspend()");
    // A quit request (a signal, the window's close button, Command+Q) ends the wait and then the
    // program, as it would when not suspended.
    bool quit = false;
    do {
        Cls();
        if (runtimeState.MainLoop.OnAppSuspend) runtimeState.MainLoop.OnAppSuspend();
        Flip(true);
        UpdateDelta();
        PollSystem();
        quit = AppTerminate() || (KeyDown(KEY_LSYS) && KeyHit(KEY_Q));
    } while (!quit && AppSuspended());
    SoundManager::UnPauseAll();
    UnPauseAppMillisecs();
    Mouse::ResetVectors();
    Log("MainLoop.GoSuspend() End Function");
    if (quit) GoExit();
    return 0;
}

int MainLoop::GoExit() {
    if (runtimeState.MainLoop.OnAppClose) runtimeState.MainLoop.OnAppClose();
    else AppEnd();
    // A quit signal is not a question the program may answer no to.
    if (QuitSignalled()) AppEnd();
    return 0;
}

int MainLoop::DrawFPS() {
    if (!runtimeState.MainLoop.isSwapCounterOn) return 0;
    SetColor(0, 0, 0);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    SetAlpha(1);
    SetImageFont(runtimeState.MainLoop.SysFont);
    std::string t = std::to_string(GetAppFPS());
    DrawRect(8, 8, TextWidth(t) + 4, 48);
    SetColor(255, 255, 255);
    DrawText(t, 10, 10);
    DrawText(std::to_string(imagesTextState.Swaps), 10, 24);
    return 0;
}

int MainLoop::DrawSpecialInfo() {
    int y = static_cast<int>(GetGraphicsHeight()) - 8;
    auto list = runtimeState.MainLoop.SpecialInfoList;  // an expired notice removes itself while the walk goes on
    for (auto& n : list) y -= n->Draw(y);
    return 0;
}

// ---- Screenshots ----

std::string MainLoop::GetScreenshotPath() {
    for (int n = 1; n <= 1000; ++n) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Screenshot-%04d.jpg", n);
        if (FileType(buf) == FILETYPE_NONE) return buf;
    }
    return "";
}

int MainLoop::SaveScreenshot() {
    auto pix = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    std::string path = GetScreenshotPath();
    if (pix && !path.empty()) SavePixmapJPeg(*pix, path, 75);
    return 0;
}

// ---- Free functions ----

Ref<TAppScreen> GetCurrAppScreen() { return sceneState.CurrScreen; }

Ref<TAppPopUp> GetCurrAppPopUp() {
    auto s = sceneState.CurrScreen;
    if (!s || s->PopUps.IsEmpty()) return nullptr;
    return s->PopUps.Last();
}

Ref<TAppScreen> GetCurrAppScreenOrPopUp() { return MainLoop::GetCurrScreenPopUp(); }
Ref<TAppScreen> FindAppScreen(const std::string& name) { return MainLoop::FindScreen(name); }
Ref<TAppScreen> FindAppScreenId(int id) { return MainLoop::FindScreenId(id); }
std::string CurrScreenName() { return sceneState.CurrScreen ? sceneState.CurrScreen->Name : ""; }

int SetScreen(const Ref<TAppScreen>& screen) { return ScreenList::SetScreen(screen); }

int ChangeScreen(const Ref<TAppScreen>& screen, AppFunc func) {
    Ref<TAppScreen> curr = sceneState.CurrScreen;
    Log("ChangeScreen " + NameOr(curr) + " > " + NameOr(screen));
    if (!screen || !sceneState.AppScreenCrosser || screen == sceneState.AppScreenCrosser) return 0;
    // Its pictures decode while the old screen fades out; its preparation at the switch waits for them.
    BeginPictures(screen.get());
    FlushKeys();
    if (curr) {
        curr->ClearUIObjects();
        curr->ResetUI();
    }
    screen->ResetUI();
    screen->ClearUIObjects();
    if (curr && curr == sceneState.AppScreenCrosser) {
        // A change while another runs: the running one goes on to the new target, so the crosser
        // never becomes its own old screen.
        sceneState.AppScreenCrosser->Retarget(screen, std::move(func));
        return 0;
    }
    sceneState.AppScreenCrosser->SetData(curr, screen, std::move(func));
    SetScreen(sceneState.AppScreenCrosser);
    return 0;
}

int ChangeScreenInstantly(const Ref<TAppScreen>& screen, AppFunc func) {
    Log("ChangeScreenInstantly " + NameOr(sceneState.CurrScreen) + " > " + NameOr(screen));
    if (!screen) return 0;
    SetScreen(screen);
    if (func) func();
    screen->Prepare();
    return 0;
}

void AppEnd() {
    if (auto s = sceneState.CurrScreen) {
        s->AppEndObj();
        auto pops = s->PopUps;
        for (auto& p : pops) p->AppEndObj();
    }
    auto list = runtimeState.MainLoop.AtEndFunctions;
    for (auto& e : list) {
        if (!e->Func) continue;
        if (e->ifScreen && e->ifScreen != sceneState.CurrScreen) continue;
        e->Func();
    }
    if (baseState.isAppLoggingEnabled) {
        AddAppLog("=== App Closed Properly ===");
        CloseAppLogs();
    }
    EndProgram(0);
}

int AppInit_MainLoop() { return MainLoop::RegisterVariables(); }

void RegisterMainLoopClass() { RegisterClass("MainLoop", ""); }

}  // namespace eg
