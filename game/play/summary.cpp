/*
 * Runs the level-complete pop-up: it shows the finished picture, books the result in the profile
 * and leads on to a replay, the next level or a mini-game. OnPrepare does the booking, so the gold
 * just won already counts when Play looks for a mini-game the player can afford. An offer passes
 * through up to two questions whose answers are static call-backs; they carry no arguments and
 * find their data in playState and profileState. Moving on waits for those answers.
 */
#include "game/play/summary.h"

#include <utility>

#include "engine/assets/sound.h"
#include "engine/base/folders.h"
#include "engine/runtime/callbacks.h"
#include "engine/runtime/mainloop.h"
#include "game/frame/frame_state.h"
#include "game/play/lose_level.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/summary_level.h"
#include "game/player/award.h"
#include "game/player/award_banner.h"
#include "game/puzzle/mosaics_level.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

constexpr int kLevelsPerStage = 5;

}  // namespace

Ref<TMosaicsLevel> PlayedLevel() { return MainGame() ? MainGame()->Level : nullptr; }

const ClassInfo* TSummary::GetClass() const { return FindClass("TSummary"); }

int TSummary::OnSetup() {
    LevelHandle = Cast<TGameObject>(FindObject("LevelCenter"));
    LevelSize = Cast<TGameObject>(FindObject("LevelFramer"));
    ButtonRestart = Cast<TUILightButton>(FindObject("ButtonRestart"));
    ButtonPlay = Cast<TUILightButton>(FindObject("ButtonPlay"));
    LevelTitle = Cast<TUILabel>(FindObject("LevelTitle"));
    GiveAwardInfo = Cast<TGiveAwardObject>(FindObject("GiveAwardInfo"));
    // The framer's size bounds the level picture; without it LevelW and LevelH keep their earlier
    // values.
    if (LevelSize && LevelSize->Dim) {
        LevelW = LevelSize->Dim->w;
        LevelH = LevelSize->Dim->h;
    }
    const std::string pix = baseState.BDir + "MainGame/SinglePix.png";
    // Loaded once and kept in playState, so later set-ups reuse it. A missing file leaves it null.
    if (!playState.TSummaryLevel.SinglePix && FileType(pix) == FILETYPE_FILE) {
        playState.TSummaryLevel.SinglePix = LoadImage(pix, FILTEREDIMAGE | MIPMAPPEDIMAGE);
        // Handle at the corner, so a square scaled to a cell grows from the cell's corner.
        if (playState.TSummaryLevel.SinglePix) SetImageHandle(playState.TSummaryLevel.SinglePix.get(), 0, 0);
    }
    return 0;
}

// Each run books the level and pays its Score again, so it must run just once for a win.
int TSummary::OnPrepare() {
    WasChecked = 0;
    CalculateChildren();
    const Ref<TProfile> p = profileState.Profile;
    const bool tutorial = p && p->TutorialLevel != 0;
    if (LevelTitle && p)
        LevelTitle->SetText(tutorial ? GetTxt(kTxtTutorial) + " " + std::to_string(p->TutorialLevel)
                                     : GetTxt((p->Stage - 1) * kLevelsPerStage + p->Level));

    const Ref<TMosaicsLevel> level = PlayedLevel();
    if (LevelHandle) {
        // The picture of an earlier showing goes.
        auto children = LevelHandle->Children;
        for (auto& child : children)
            if (auto go = Cast<TGameObject>(child)) {
                LevelHandle->RemoveChild(go);
                go->Free();
            }
        if (auto pic = CreateSummaryLevel(level, int(LevelHandle->x), int(LevelHandle->y), LevelW, LevelH))
            LevelHandle->AddChild(pic);
    }
    if (!p) return 0;

    const int mistakes = level ? level->Mistakes : 0;
    if (!tutorial) {
        // Saturating, so a counter at its limit stays there instead of wrapping round.
        auto count = [&](int stat) { p->Stats[stat] = SaturatingAdd(p->Stats[stat], 1); };
        // One to three mistakes raise neither counter, and tutorial levels are left out of both.
        if (mistakes >= 4) count(STAT_LevelsWith4or5Mistakes);
        if (mistakes == 0) count(STAT_LevelsWithNoMistakes);
    }
    p->FLOW_UpdateLevelData();
    p->AddGold(level ? level->Score : 0);
    p->CountStats();
    // The diary hook is optional and is tested before the call; tutorial levels never reach it.
    if (!tutorial && p->isLevelPlayed(p->Level, p->Stage) < 2 && profileState.Flow.SetDiaryNewLevel)
        profileState.Flow.SetDiaryNewLevel(p->Level, p->Stage, nullptr);
    return 0;
}

int TSummary::OnUpdate() {
    CheckAwards_AfterSummary();
    CheckGivingAwards();
    return 0;
}

int TSummary::Interface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (clicked == ButtonRestart) return GoReplay();
    if (clicked == ButtonPlay) {
        // When an offer opens, the result is 1 and nothing moves on yet: yes leads to _PLAY_Func2,
        // no to the plain move. With no offer the profile moves on at once.
        if (!CheckMiniGamesUnlock(&_PLAY_Func2, &PROFILE_FLOW_PlayFromSummarY) && profileState.Profile)
            profileState.Profile->FLOW_PlayFromSummary(1);
    }
    return 0;
}

// Only the yes answer restarts the level; cancelling runs an empty function and leaves the pop-up
// as it was.
int TSummary::GoReplay() { return ShowInfo(GetTxt(kTxtReplayQuestion), &OnYesReplay, EmptyFunction); }

int TSummary::OnYesReplay() {
    if (profileState.Profile) profileState.Profile->FLOW_RestartLevel();
    SoundManager::FinishMusicIntermission();
    return 0;
}

// Tries the games in index order, opens the unlock question for the first that qualifies and
// returns 1, or returns 0 if none does. If game 0 was offered before and game 1 is affordable,
// game 1 is offered.
int TSummary::CheckMiniGamesUnlock(PopUpCallback funcAfter, PopUpCallback funcAfterNo) {
    // One offer per showing: a second press of Play after an offer goes straight on. OnPrepare
    // clears the mark.
    if (WasChecked != 0) return 0;
    const Ref<TProfile> p = profileState.Profile;
    // After a tutorial level Play already changes to the next tutorial level; an offer taken there
    // would change the screen a second time in the same frame.
    if (!p || p->TutorialLevel != 0) return 0;
    const MiniGameOffer& offer = playState.Offer;
    // Both hooks are called below, and calling an empty std::function throws.
    if (!offer.Price || !offer.ShowUnlock) return 0;
    for (int i = 0; i < kMiniGamesCount; ++i) {
        const std::string& screen = offer.GameScreens[size_t(i)];
        if (screen.empty() || !GameScreenNamed(screen)) continue;
        // The question mark is set when the offer opens, not when it is answered, so a refused
        // game is not offered again to this profile.
        if (p->MiniGamesUnlocked[size_t(i)] != 0 || p->MiniGamesQuestion[size_t(i)] != 0) continue;
        if (!p->CanAffordToPay(offer.Price(i))) continue;
        WasChecked = 1;
        // Kept for _PLAY_MINI_FUNC, which gets no index of its own.
        playState.TSummary.CurrentBonusGameIndex = i;
        p->MiniGamesQuestion[size_t(i)] = 1;
        offer.ShowUnlock(i, std::move(funcAfter), std::move(funcAfterNo));
        return 1;
    }
    return 0;
}

int TSummary::PROFILE_FLOW_PlayFromSummarY() { return profileState.Profile ? profileState.Profile->FLOW_PlayFromSummary(1) : 0; }

// The second question, after a yes to the unlock: play the game now or go on to the next level.
int TSummary::_PLAY_Func2() {
    const std::string text = playState.Summary ? playState.Summary->GetTxt(kTxtPlayMiniNow) : std::string();
    return ShowInfo(text, &_PLAY_MINI_FUNC, &_PLAY_Func);
}

// Sets the way back before the screen changes, so the mini-game's menu already leads to the map.
// The profile's position is advanced first as well, and the player returns to the level after this
// one.
int TSummary::_PLAY_MINI_FUNC() {
    const Ref<TProfile> p = profileState.Profile;
    if (!p) return 0;
    if (playState.Offer.SetBackTo) playState.Offer.SetBackTo(GameScreenNamed("MapScreen"));
    // The move on is booked without a change of screen: the game's screen is the one change.
    if (p->FLOW_PlayFromSummary(0) != 0) p->FLOW_NextLevel(0);
    // An index outside either array skips that step, and a screen that is not found leaves the
    // current one in place.
    const size_t i = size_t(playState.TSummary.CurrentBonusGameIndex);
    if (i < p->MiniGamesUnlockAnimShowed.size()) p->MiniGamesUnlockAnimShowed[i] = 1;
    if (i < playState.Offer.GameScreens.size())
        if (auto screen = GameScreenNamed(playState.Offer.GameScreens[i])) ChangeScreen(screen);
    SoundManager::FinishMusicIntermission();
    return 0;
}

// The no answer to the second question: moves on with the change of screen and ends the music
// intermission.
int TSummary::_PLAY_Func() {
    if (profileState.Profile) profileState.Profile->FLOW_PlayFromSummary(1);
    SoundManager::FinishMusicIntermission();
    return 0;
}

Ref<TSummary> CreateSummary() {
    auto p = New<TSummary>();
    p->Init(112, "Summary");
    // _PLAY_Func2 and SummaryBannerIfOnTop find the pop-up through this record; a second call
    // replaces it.
    playState.Summary = p;
    return p;
}

// Gives the banner only while the play screen is current and this pop-up is its current one. The
// test for a missing play screen matters, as two null pointers would otherwise compare equal.
Ref<TGiveAwardObject> SummaryBannerIfOnTop() {
    const Ref<TSummary> s = playState.Summary;
    if (!s || !MainGame() || GetCurrAppScreen().get() != MainGame()) return nullptr;
    if (GetCurrAppPopUp() != s) return nullptr;
    return s->GiveAwardInfo;
}

// Also registers the level picture and the level-lost pop-up, in that order after TSummary.
void RegisterLevelEndClasses() {
    ClassInfo& c = RegisterClassOf<TSummary>("TSummary", "TPopUp");
    EG_FIELD(c, TSummary, LevelHandle);
    EG_FIELD(c, TSummary, LevelSize);
    EG_FIELD(c, TSummary, ButtonRestart);
    EG_FIELD(c, TSummary, ButtonPlay);
    EG_FIELD(c, TSummary, LevelTitle);
    EG_FIELD(c, TSummary, GiveAwardInfo);
    EG_FIELD(c, TSummary, LevelW);
    EG_FIELD(c, TSummary, LevelH);
    EG_FIELD(c, TSummary, WasChecked);
    EG_METHOD(c, TSummary, GoReplay);
    RegisterSummaryLevelClass();
    RegisterLoseLevelClass();
}

}  // namespace eg
