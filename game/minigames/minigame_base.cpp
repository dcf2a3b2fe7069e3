/*
 * Supplies what the mini-game screens share: the play clock, the Menu, Replay and Help buttons,
 * the one-time tutorial question and the ways out of a game. A screen binds the buttons in setup,
 * calls PrepareTime for a new game and UpdateTime on each update, and passes its clicks to
 * AnswerGameButtons. Menu and Replay act only through the callback of a confirming pop-up, while
 * Help opens its page at once. The back target and the pop-ups come from miniGamesState, and the
 * flags of tutorials already offered from the current profile.
 */
#include "game/minigames/minigame_base.h"

#include "engine/base/clock.h"
#include "engine/data/tagtexts.h"
#include "engine/runtime/callbacks.h"
#include "engine/runtime/mainloop.h"
#include "engine/ui/uiobject.h"
#include "game/minigames/mini_tutorial.h"
#include "game/minigames/minigames_state.h"
#include "game/player/profile.h"
#include "game/frame/frame_state.h"
#include "core/reflect.h"

namespace eg {

namespace {

// Pads 7 to "07" and leaves 123 as it is; a negative value is printed without padding.
std::string TwoDigits(int v) { return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v); }

}  // namespace

const ClassInfo* TMiniGameBase::GetClass() const { return FindClass("TMiniGameBase"); }

int TMiniGameBase::OnSetupGameBase() {
    ButtonMenu = Cast<TUILightButton>(FindGameObject("Menu"));
    ButtonReplay = Cast<TUILightButton>(FindGameObject("Replay"));
    ButtonHelp = Cast<TUILightButton>(FindGameObject("Help"));
    return 0;
}

std::string TMiniGameBase::GetTimeString() {
    return TwoDigits(Hours) + ":" + TwoDigits(Minutes) + ":" + TwoDigits(Seconds);
}

int TMiniGameBase::UpdateTime() {
    const int now = AppMilliSecs();
    // With NextSecond at 6000, a frame at 6016 counts one second and moves the mark to 7016.
    if (now <= NextSecond) return 0;
    // Counted from when the second was noticed: a stall adds one second, not the time it took.
    NextSecond = now + 1000;
    // The carry runs upwards in one call: 00:59:59 becomes 01:00:00. Hours have no upper limit.
    if (++Seconds >= 60) {
        Seconds = 0;
        if (++Minutes >= 60) {
            Minutes = 0;
            ++Hours;
        }
    }
    return 0;
}

int TMiniGameBase::PrepareTime() {
    // The mark is set a full second ahead; left in the past, it would make the first update count
    // a second at once.
    NextSecond = AppMilliSecs() + 1000;
    Seconds = Minutes = Hours = 0;
    return 0;
}

int TMiniGameBase::GoHelp() {
    // On a screen that is none of the six the page chosen last stays.
    const int index = MiniGameIndexOf(this);
    if (miniGamesState.MiniTutorialPopUp) {
        // The page is chosen before the pop-up is shown, so the player does not first see another
        // game's rules.
        if (index >= 0) miniGamesState.MiniTutorialPopUp->SetLesson(index);
        ShowPop(miniGamesState.MiniTutorialPopUp);
    }
    return 0;
}

int TMiniGameBase::YesShowTutorial() {
    // An info pop-up's callback takes no arguments, so the game is found as the current screen; on
    // any other screen the answer does nothing.
    if (auto game = Cast<TMiniGameBase>(GetCurrAppScreen())) game->GoHelp();
    return 0;
}

int TMiniGameBase::AnswerGameButtons(const Ref<TUIObject>& clicked, PopUpCallback goMenu, PopUpCallback goReplay) {
    if (!clicked) return 0;
    if (ButtonMenu && clicked == ButtonMenu) {
        // Moving the callback is fine because each call takes at most one of these branches.
        ShowInfo(GetAppTagText("SureToLeave"), std::move(goMenu), &EmptyFunction);
        return 1;
    }
    if (ButtonReplay && clicked == ButtonReplay) {
        ShowInfo(GetAppTagText("SureToReplay"), std::move(goReplay), &EmptyFunction);
        return 1;
    }
    if (ButtonHelp && clicked == ButtonHelp) {
        GoHelp();
        return 1;
    }
    return 0;
}

int TMiniGameBase::AskTutorialOnce(int index) {
    // The local reference keeps the profile alive while asked refers into its array.
    const Ref<TProfile> p = profileState.Profile;
    if (!p || index < 0 || index >= kMiniGamesCount) return 0;
    int& asked = p->MiniGamesTutorialQuestion[size_t(index)];
    if (asked != 0) return 0;
    // Set before the answer: the question comes once, whatever the player says.
    asked = 1;
    ShowInfo(GetAppTagText("WantTutorial"), &TMiniGameBase::YesShowTutorial, &EmptyFunction);
    return 1;
}

int MiniGameGoMenu() {
    // A copy is taken because the slot is cleared below, after the change of screen.
    Ref<TAppScreen> back = miniGamesState.TPickMiniGames.BackTo;
    if (!back) {
        if (auto title = GameScreenNamed("TitleScreen")) ChangeScreen(title);
        return 0;
    }
    ChangeScreen(back);
    // The target serves one exit: unless it is set again, the next game left goes to the title
    // screen.
    miniGamesState.TPickMiniGames.BackTo = nullptr;
    return 0;
}

int MiniGameGoReplay(const Ref<TAppScreen>& game) {
    // No state is reset here; a new game relies on the screen's own preparation, such as the mine
    // field's OnPrepare.
    if (game) ChangeScreen(game);
    return 0;
}

const ClassInfo* TMiniGames::GetClass() const { return FindClass("TMiniGames"); }

Ref<TMiniGames> CreateMiniGames() {
    auto p = New<TMiniGames>();
    p->Init(102, "MiniGames");
    miniGamesState.MiniGames = p;
    return p;
}

void RegisterMiniGameBaseClasses() {
    RegisterClassOf<TMiniGames>("TMiniGames", "TPopUp");
    // Game screens name "TMiniGameBase" as their base when they register, so the string has to
    // stay the same in both places.
    ClassInfo& c = RegisterClassOf<TMiniGameBase>("TMiniGameBase", "TGameScreen");
    EG_FIELD(c, TMiniGameBase, ButtonMenu);
    EG_FIELD(c, TMiniGameBase, ButtonReplay);
    EG_FIELD(c, TMiniGameBase, ButtonHelp);
    EG_FIELD(c, TMiniGameBase, Seconds);
    EG_FIELD(c, TMiniGameBase, Minutes);
    EG_FIELD(c, TMiniGameBase, Hours);
    EG_FIELD(c, TMiniGameBase, NextSecond);
    EG_METHOD(c, TMiniGameBase, Restart);
    EG_METHOD(c, TMiniGameBase, GoHelp);
}

}  // namespace eg
