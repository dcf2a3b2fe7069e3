/*
 * Drives loading from the frame update. In State 0 each OnUpdate asks the loader for one step and
 * lengthens the bar; when the loader reports the end, the title is started, prepared and drawn
 * once unseen. From State 1 on, OnUpdate passes to UpdateNext, which raises the cover's alpha
 * through Per and, in State 2, reads the profiles and switches to the title. The bar follows a
 * frame count, not the loader's real progress.
 */
#include "game/shell/loading_screen.h"

#include <algorithm>

#include "engine/assets/residency.h"
#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/runtime/loader.h"
#include "engine/runtime/mainloop.h"
#include "game/shell/entry.h"
#include "game/shell/shell_state.h"
#include "game/shell/title_screen.h"
#include "core/reflect.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {
constexpr float kBarWidth = 1024.0f;
constexpr float kBarHeight = 147.0f;
}  // namespace

// Found by name, so RegisterLoadingScreenClass must have run first.
const ClassInfo* TLoadingScreen::GetClass() const { return FindClass("TLoadingScreen"); }

// A widget the screen file lacks is reported by name; the screen goes on without it.
Ref<TUIImage> TLoadingScreen::BindImage(const std::string& name) {
    auto image = Cast<TUIImage>(FindObject(name));
    if (!image) Error("Loading screen: no image object '" + name + "' in '" + FileUrl + "'!");
    return image;
}

int TLoadingScreen::OnSetup() {
    LoadingBack = BindImage("ImageBack");
    LoadingCover = BindImage("ImageBack2");
    LoadingBar = BindImage("BarBack");
    LoadingImage = BindImage("Bar");
    // The braced list holds copies of the references, so the reload reaches the shared widgets
    // themselves. The cover is not among them.
    for (auto& image : {LoadingBack, LoadingBar, LoadingImage})
        if (image) image->Reload2();
    CountLoadingBar();
    StartTime = Millisecs();
    Per = 0.0f;
    dPer = 0.0f;
    return 0;
}

// Cuts the bar to the loaded share: with Counter at 10 of 29, LoadingPer is about 0.345 and w
// about 353 of 1024.
int TLoadingScreen::CountLoadingBar() {
    if (!LoadingImage) return 0;
    float w = kBarWidth * LoadingPer;
    LoadingImage->SetRect(w, kBarHeight, 0, 0, w, kBarHeight);
    return 0;
}

int TLoadingScreen::OnUpdate() {
    // Per stays 0 while loading, so the cover is fully transparent until State 1.
    if (LoadingCover) LoadingCover->RGB->a = Per;
    if (State != 0) {
        UpdateNext();
        return 0;
    }
    const int loaded = Loader::LoadNext(1);
    // The title's pictures decode on the workers while the rest is set up, so that preparing it
    // at the end waits for none of them.
    if (!titlePicturesBegun_ && shellState.TitleScreen && shellState.TitleScreen->isSetupedAllready) {
        // Set before the call so that the pictures are begun only once, although this test runs
        // each frame.
        titlePicturesBegun_ = true;
        BeginPictures(shellState.TitleScreen.get());
    }
    if (loaded == 1) {
        isGameLoaded = 1;
        // Set even when there is no title, and the rest of this update still runs; the fade begins
        // with the next one.
        State = 1;
        if (shellState.TitleScreen) {
            shellState.TitleScreen->Start();
            shellState.TitleScreen->Prepare();
            // Drawn once so that its pictures are ready when it shows; this screen covers it now.
            SetDrawingUnseen(true);
            shellState.TitleScreen->Draw();
            // Must be switched back, or the frames that follow would be drawn unseen too.
            SetDrawingUnseen(false);
        }
        PrepareDelta();
    }
    // Stops at MaxCounter: a longer load waits behind a full bar, and a shorter one leaves the bar
    // where it was, as State 1 no longer counts.
    Counter = std::min(Counter + 1, MaxCounter);
    LoadingPer = std::min(1.0f, static_cast<float>(Counter) / static_cast<float>(MaxCounter));
    CountLoadingBar();
    LastUpdateTime = Millisecs();
    return 0;
}

int TLoadingScreen::UpdateNext() {
    if (State == 2) {
        LoadProfilesAfterLoading();
        RunAfterLoading();
        if (shellState.TitleScreen) SetScreen(shellState.TitleScreen);
        if (auto title = Cast<TTitleScreen>(shellState.TitleScreen)) title->StartDefaultAnims();
        PrepareDelta();
        return 0;
    }
    // Tested before the step, so the full cover is shown before the hand-over. The exact
    // comparison works because std::min lands on 1.0f itself; at a delta of 1 the fade takes about
    // 20 updates.
    if (Per == 1.0f) State = 2;
    Per = std::min(1.0f, Per + 0.05f * baseState.delta);
    if (LoadingCover) LoadingCover->RGB->a = Per;
    return 0;
}

int TLoadingScreen::Free2() {
    for (auto& image : {LoadingBar, LoadingBack, LoadingImage, LoadingCover})
        if (image && image->Image) image->Image->Free();
    return 0;
}

Ref<TLoadingScreen> CreateLoadingScreen() {
    auto screen = New<TLoadingScreen>();
    // Loading goes on while the window is in the background.
    screen->isNotSuspentionAware = 1;
    // Number and name repeat the LoadingScreen row of the screen table, which does not pass them
    // on; change both together.
    screen->Init(0, "LoadingScreen");
    return screen;
}

void RegisterLoadingScreenClass() {
    ClassInfo& c = RegisterClassOf<TLoadingScreen>("TLoadingScreen", "TAppScreen");
    EG_FIELD(c, TLoadingScreen, MaxCounter);
    EG_FIELD(c, TLoadingScreen, Counter);
    EG_FIELD(c, TLoadingScreen, LoadingPer);
    EG_FIELD(c, TLoadingScreen, LoadingBar);
    EG_FIELD(c, TLoadingScreen, LoadingBack);
    EG_FIELD(c, TLoadingScreen, LoadingImage);
    EG_FIELD(c, TLoadingScreen, LoadingCover);
    EG_FIELD(c, TLoadingScreen, StartTime);
    EG_FIELD(c, TLoadingScreen, State);
    EG_FIELD(c, TLoadingScreen, isGameLoaded);
    EG_FIELD(c, TLoadingScreen, Per);
    EG_FIELD(c, TLoadingScreen, dPer);
    EG_FIELD(c, TLoadingScreen, LastUpdateTime);
}

}  // namespace eg
