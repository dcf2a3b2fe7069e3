/*
 * Shows a queue of logos one after another, then changes to the loading screen. OnSetup fills
 * SplashesList from a block file, and OnPrepare takes the first entry. OnUpdate moves Fade towards
 * its target dFade, where 0 is clear and 1 is black, and swaps logos at full black. Entries are
 * removed as they are shown.
 */
#include "game/shell/splash_screen.h"

#include <algorithm>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/runtime/mainloop.h"
#include "engine/services/mouse.h"
#include "game/shell/loading_screen.h"
#include "game/shell/shell_state.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {
constexpr float kFadeStep = 0.05f;
}  // namespace

const ClassInfo* TSplash::GetClass() const { return FindClass("TSplash"); }

const ClassInfo* TSplashScreen::GetClass() const { return FindClass("TSplashScreen"); }

// Gives Branding/Logos/ for the name set in CreateSplashScreen. No slash is added after BDir, so
// it must bring its own.
std::string TSplashScreen::GetUrl() { return baseState.BDir + "Branding/" + Name + "/"; }

int TSplashScreen::OnSetup() {
    isMouseDrawed = 0;
    if (FileType("NoLogos.txt") != FILETYPE_NONE) return 0;
    SplashesList.Clear();
    // A missing list reads as no logos: the splash goes straight on to loading.
    std::string list = GetUrl() + "Splash.BlockFile";
    if (FileType(list) != FILETYPE_FILE) return 0;
    auto root = LoadBlockFile(list);
    if (!root) return 0;
    for (auto& block : GetBlockFilesList(root, "Splash")) {
        auto splash = New<TSplash>();
        std::string url = GetBFString(block, "Url", 0);
        if (!url.empty()) splash->Image = LoadAppImage(GetUrl() + url, -1, 0, 1.0f, 1.0f);
        // In milliseconds, as it is added to AppMilliSecs; a block without Time gets 0.
        splash->WaitTime = GetBFInt(block, "Time", 0);
        SplashesList.AddLast(splash);
    }
    return 0;
}

namespace {
Ref<TSplash> TakeFirst(TList<Ref<TSplash>>& list) {
    if (list.IsEmpty()) return nullptr;
    // Copied before the erase, which would otherwise drop the list's reference to it.
    Ref<TSplash> first = list.First();
    list.Erase(list.begin());
    return first;
}
}  // namespace

int TSplashScreen::OnPrepare() {
    if (!SplashesList.IsEmpty()) CurrSplash = TakeFirst(SplashesList);
    Fade = 0.0f;
    dFade = 0.0f;
    return 0;
}

int TSplashScreen::OnUpdate() {
    // The clamps land exactly on dFade, so the equality tests below can succeed.
    if (Fade < dFade) Fade = std::min(dFade, Fade + kFadeStep * baseState.delta);
    if (Fade > dFade) Fade = std::max(dFade, Fade - kFadeStep * baseState.delta);
    if (Fade == 1.0f && dFade == 1.0f && !SplashesList.IsEmpty()) {
        CurrSplash = TakeFirst(SplashesList);
        // Counted from the swap at black, so the time includes the logo's fade-in.
        WaitTime = AppMilliSecs() + CurrSplash->WaitTime;
        dFade = 0.0f;
    }
    // Starts the first logo's time. With no logo WaitTime stays 0, and the next line moves on to
    // loading.
    if (WaitTime == 0 && CurrSplash) WaitTime = AppMilliSecs() + CurrSplash->WaitTime;
    if (AppMilliSecs() > WaitTime) GetNextSplash();
    return 0;
}

int TSplashScreen::Interface() {
    // A click while the frame is already darkening is ignored.
    if (dFade == 0.0f && servicesState.Mouse.LeftPressed) GetNextSplash();
    return 0;
}

// The fade darkens the logo as it is drawn (and the clear beneath it), one fill of the frame, on
// top of the darkening of a screen change fading the splash in or out.
int TSplashScreen::OnDraw() {
    const float changing = GetDimming();
    // Multiplies the two brightnesses: a change at 0.5 and a Fade of 0.5 give a dimming of 0.75.
    SetDimming(1.0f - (1.0f - changing) * (1.0f - Fade));
    if (CurrSplash) {
        SetColor(255, 255, 255);
        SetRotation(0);
        SetScale(1, 1);
        SetAlpha(1.0f);
        SetBlend(ALPHABLEND);
        DrawAppImage(CurrSplash->Image, 0, 0, 0, 0);
    }
    // Puts the screen change's own value back, so the splash's fade does not build up in it.
    SetDimming(changing);
    return 0;
}

// Only asks for darkness; OnUpdate takes the next logo once Fade reaches 1.
int TSplashScreen::GetNextSplash() {
    if (!SplashesList.IsEmpty()) dFade = 1.0f;
    else ChangeScreen(shellState.LoadingScreen, nullptr);
    return 0;
}

Ref<TSplashScreen> CreateSplashScreen() {
    auto screen = New<TSplashScreen>();
    screen->Init(4, "Logos");
    return screen;
}

void RegisterSplashClasses() {
    ClassInfo& s = RegisterClassOf<TSplash>("TSplash", "");
    EG_FIELD(s, TSplash, WaitTime);
    EG_FIELD(s, TSplash, Image);
    ClassInfo& c = RegisterClassOf<TSplashScreen>("TSplashScreen", "TAppScreen");
    EG_FIELD(c, TSplashScreen, CurrSplash);
    EG_FIELD(c, TSplashScreen, WaitTime);
    EG_FIELD(c, TSplashScreen, Fade);
    EG_FIELD(c, TSplashScreen, dFade);
}

}  // namespace eg
