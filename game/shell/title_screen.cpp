/*
 * Runs the main menu: set-up finds the buttons by object name, and each click is then matched
 * against those references to open a pop-up. The update step frees the loading screen, asks for a
 * player while none is set, and reports a profile whose progress could not be read. Both it and
 * the click handling work from the current profile in profileState, and clicks are ignored until
 * there is one. The class registration at the end ties the class names to their fields and
 * callable methods.
 */
#include "game/shell/title_screen.h"

#include "engine/runtime/callbacks.h"
#include "engine/scene/animator.h"
#include "engine/services/settings.h"
#include "game/frame/info_popup.h"
#include "game/player/profile.h"
#include "game/player/profile_manager.h"
#include "game/player/profile_state.h"
#include "game/shell/entry.h"
#include "game/shell/loading_screen.h"
#include "game/shell/shell_state.h"
#include "core/reflect.h"
#include "engine/services/services_state.h"

namespace eg {

const ClassInfo* TTitleScreen::GetClass() const { return FindClass("TTitleScreen"); }

// Interface recognises a click by comparing it with these references, so the strings must stay the
// names of the screen's objects.
int TTitleScreen::OnSetup() {
    ButtonPlay = Cast<TUIButton>(FindGameObject("Play"));
    ButtonPlayers = Cast<TUILightButton>(FindGameObject("Profiles"));
    ButtonOptions = Cast<TUILightButton>(FindGameObject("Settings"));
    ButtonGames = Cast<TUILightButton>(FindGameObject("BonusGames"));
    ButtonQuit = Cast<TUILightButton>(FindGameObject("Quit"));
    ButtonAwards = Cast<TUILightButton>(FindGameObject("Credits"));
    return 0;
}

int TTitleScreen::OnUpdate() {
    // The loading screen is let go at the first update rather than at set-up; the flag keeps this
    // to one time.
    if (WasFirstTime == 0) {
        if (shellState.LoadingScreen) shellState.LoadingScreen->Free2();
        WasFirstTime = 1;
    }
    // While a pop-up is shown the title is not updated, so the name entry opens once; it opens
    // again whenever it closes without a player.
    if (!profileState.Profile && profileState.Profiles) profileState.Profiles->AddNewProfile();
    NoticeUnreadableProfile();
    return 0;
}

void TTitleScreen::NoticeUnreadableProfile() {
    const Ref<TProfile>& p = profileState.Profile;
    // The comparison is by profile object, not by name.
    if (!p || !p->Unreadable || p == noticedUnreadable_) return;
    // Remembered before the notice opens; otherwise each later update with this profile would open
    // it again.
    noticedUnreadable_ = p;
    ShowInfo("The progress of " + p->Name +
                 " could not be read. Their files are kept as they are until a new game is started.",
             EmptyFunction, nullptr);
}

int TTitleScreen::Interface() {
    if (!profileState.Profile) return 0;
    auto clicked = GetClickedUI();
    // Must come before the comparisons, as a null click would equal a button reference that is
    // null.
    if (!clicked) return 0;
    if (clicked == ButtonPlay) return GoPlay();
    if (clicked == ButtonPlayers) return profileState.Profiles ? ShowPop(profileState.Profiles) : 0;
    if (clicked == ButtonOptions) return ShowPopNamed("Options");
    if (clicked == ButtonGames) return ShowPopNamed("PickMiniGames");
    if (clicked == ButtonAwards) return ShowPopNamed("AwardsScreen");
    // FinishApp is passed as a callback, so the click itself ends nothing.
    if (clicked == ButtonQuit) return ShowInfo(GetTxt(5), FinishApp, EmptyFunction);
    return 0;
}

int TTitleScreen::GoPlay() {
    // Checked here as well as in Interface, because the method is also registered by name and can
    // be reached without a click.
    if (!profileState.Profile) return 0;
    return ShowPopNamed(profileState.Profile->isContinueAvailable() ? "ContinueGame" : "PickGameMode");
}

int TTitleScreen::StartDefaultAnims() {
    for (auto& o : FindAllObjects2()) {
        auto g = Cast<TGameObject>(o);
        // Objects of another type, without an animator or without a default animation are passed
        // over.
        if (g && g->Animator && g->Animator->DefaultAnim) g->Animator->Start();
    }
    return 0;
}

int TTitleScreen::CheckMusic() {
    if (servicesState.MusicOn) PrepareMusic();
    return 0;
}

const ClassInfo* TLogoPart::GetClass() const { return FindClass("TLogoPart"); }

Ref<TTitleScreen> CreateTitleScreen() {
    auto screen = New<TTitleScreen>();
    screen->Init(0, "Title");
    return screen;
}

// The names given here must match those that GetClass passes to FindClass.
void RegisterTitleClasses() {
    ClassInfo& l = RegisterClassOf<TLogoPart>("TLogoPart", "TGameObject");
    EG_FIELD(l, TLogoPart, AnimImg);
    EG_FIELD(l, TLogoPart, Text);
    ClassInfo& c = RegisterClassOf<TTitleScreen>("TTitleScreen", "TGameScreen");
    EG_FIELD(c, TTitleScreen, ButtonPlay);
    EG_FIELD(c, TTitleScreen, ButtonPlayers);
    EG_FIELD(c, TTitleScreen, ButtonOptions);
    EG_FIELD(c, TTitleScreen, ButtonGames);
    EG_FIELD(c, TTitleScreen, ButtonQuit);
    EG_FIELD(c, TTitleScreen, ButtonAwards);
    EG_FIELD(c, TTitleScreen, WasFirstTime);
    EG_METHOD(c, TTitleScreen, GoPlay);
    EG_METHOD(c, TTitleScreen, StartDefaultAnims);
    EG_METHOD(c, TTitleScreen, CheckMusic);
}

}  // namespace eg
