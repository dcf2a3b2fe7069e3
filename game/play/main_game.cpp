/*
 * Runs the play screen: it binds the screen's named objects, hands a level to the puzzle logic and
 * the displayers, and steps a small state machine once per update. OnSetup must come first,
 * because it creates Logic, which SetLevel uses untested. Each showing starts in STATE_BEGIN,
 * where the board is built up; STATE_GAME runs the logic and the win and loss checks, and
 * STATE_WIN or STATE_LOSE fades the board before a pop-up opens. The puzzle and the profile flow
 * reach the screen through hooks installed by CreateMainGame.
 */
#include "game/play/main_game.h"

#include <string>

#include "engine/assets/image.h"
#include "engine/assets/image_functions.h"
#include "engine/assets/sound.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/particles/particle_system_emitter.h"
#include "engine/data/helpers.h"
#include "engine/runtime/callbacks.h"
#include "engine/runtime/mainloop.h"
#include "engine/scene/popup.h"
#include "engine/scene/registry.h"
#include "engine/services/settings.h"
#include "game/frame/frame_state.h"
#include "game/play/captions.h"
#include "game/play/colors_panel.h"
#include "game/play/displayers.h"
#include "game/play/flying_hint.h"
#include "game/play/play_state.h"
#include "game/play/summary.h"
#include "game/play/status_panels.h"
#include "game/play/tile_fantoms.h"
#include "game/play/tools_panel.h"
#include "game/play/tutorial_displayer.h"
#include "game/play/tutorial_setup.h"
#include "game/player/award.h"
#include "game/player/award_banner.h"
#include "game/frame/background.h"
#include "game/frame/game_sounds.h"
#include "game/frame/info_popup.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

// Backgrounds are numbered from 1 to this count. It must stay at 2 or more, or the redraw loop in
// PrepareBackground could never find a number other than LastBack.
constexpr int kBackgrounds = 4;
constexpr int kClockTickMs = 1000;
// Divisor that turns a strip's thickness in screen units into a draw scale.
constexpr float kBackStripSize = 128.0f;
constexpr int kTxtHardRules = 13;

// The hard rules differ from those the tutorial taught, so the first level played by them says
// what they ask until it has been won once.
bool isFirstHardLevelUnwon() {
    const auto& p = profileState.Profile;
    return p && isMosaicsHard() && p->TutorialLevel == 0 && p->Stage == 1 && p->Level == 1 &&
           !p->isLevelPlayed(1, 1);
}

// The handles fetched this way are tested before use elsewhere, so a screen that lacks one of the
// objects goes on without it.
template <class T> Ref<T> Find(TAppObj& in, const char* name) { return Cast<T>(in.FindObject(name)); }

void ShowNumber(const Ref<TUILabel>& label, int n) {
    if (label) label->SetText(std::to_string(n));
}

template <class T> void SetAlphaOf(const Ref<T>& object, float a) {
    if (object && object->RGB) object->RGB->a = a;
}

template <class T> void SetEnabled(const Ref<T>& object, bool on) {
    if (!object) return;
    on ? object->Enable() : object->Disable();
}

// Copies the tiles into the list type that UseHint needs for random picks and for Remove; the
// source list stays as it was.
TList<Ref<TMosaicsTile>> AsList(const TMosaicsTileList& tiles) {
    TList<Ref<TMosaicsTile>> out;
    for (auto& t : tiles) out.AddLast(t);
    return out;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

TMainGame::TMainGame() = default;
TMainGame::~TMainGame() = default;

const ClassInfo* TMainGame::GetClass() const { return FindClass("TMainGame"); }

// ---- Set-up ----

int TMainGame::OnSetup() {
    SetupGame();
    SetupGameObjects();
    SetupTileFantoms();
    SetupTutorial();
    SetupUI();
    // The reward goes through a plain function pointer, so AddCashFunc takes no screen and pays
    // the current profile directly.
    if (playState.NewsletterReward) playState.NewsletterReward(&TMainGame::AddCashFunc);
    return 0;
}

int TMainGame::SetupGame() {
    Logic = CreateMosaicsLogic();
    Logic->Setup(baseState.BDir + "MainGame/", 0);
    Logic->SetupData();
    TMosaicsNumberCover_Done::Setup(baseState.BDir + "MainGame/MosaicsData/Cross", 0);
    return 0;
}

int TMainGame::SetupGameObjects() {
    TutorialButtons = FindGameObject("TutorialButtons");
    if (TutorialButtons) {
        // PrepareTutorial relies on this order: slot 0 is the previous button's object and slot 2
        // the next button's. The clickable buttons that Interface compares against are looked up
        // separately below.
        TutorialButtonObject[0] = TutorialButtons->FindGameObject("Tutorial_Prev");
        TutorialButtonObject[1] = TutorialButtons->FindGameObject("Tutorial_Skip");
        TutorialButtonObject[2] = TutorialButtons->FindGameObject("Tutorial_Next");
    }
    TutorialNext = Find<TUIButton>(*this, "But_Next");
    TutorialSkip = Find<TUIButton>(*this, "But_Skip");
    TutorialPrev = Find<TUIButton>(*this, "But_Prev");
    BackgroundHandle = FindGameObject("BackgroundHandle");
    DisplayerTiles = Find<TDisplayer_Tiles>(*this, "DisplayerTiles");
    DisplayerNumbers = Find<TDisplayer_Numbers>(*this, "DisplayerNumbers");
    BackTop = FindGameObject("BackTop");
    BackLeft = FindGameObject("BackLeft");
    BackMain = FindGameObject("BackMain");
    BackObj = FindGameObject("Backs");
    ButtonMenu = Find<TUILightButton>(*this, "MenuButton");
    ButtonHint = Find<TUILightButton>(*this, "HintLight");
    HintsLabel = Find<TUILabel>(*this, "HintCounter");
    HintDisplayer = Find<THintDisplayer>(*this, "HintDisplayer");
    Particles = Find<TParticleSystemEmitter>(*this, "Particles");
    CashLabel = Find<TUILabel>(*this, "CashLabel");
    TimeLabel = Find<TUILabel>(*this, "TimeLabel");
    CashCaptions = Find<TCaptionsDisplayer>(*this, "CashCaptions");
    TutorialDisplayer = Find<TTutorialDisplayer>(*this, "TutorialDisplayer");
    GiveAwardInfo = Find<TGiveAwardObject>(*this, "GiveAwardInfo");
    return 0;
}

int TMainGame::SetupTileFantoms() {
    TileFantoms = Find<TTilesFantomsObject>(*this, "TileFantoms");
    // Same name as BackObj above: that handle is used to position the backs, this one to fade them
    // along with the numbers.
    NumbersBacks = FindGameObject("Backs");
    return 0;
}

int TMainGame::SetupUI() {
    ColorPanel = Find<TColorsPanel>(*this, "Colors");
    HintsPanel = Find<THintsPanel>(*this, "Hints");
    StarsPanel = Find<TStarsPanel>(*this, "StarsPanel");
    ToolsPanel = Find<TToolsPanel>(*this, "Tools");
    InfoPanel = Find<TInfoPanel>(*this, "Info");
    puzzleState.LineBack[0] = LoadAppImage(baseState.BDir + "MainGame/GameElements/White-Back-Top.png");
    if (puzzleState.LineBack[0]) puzzleState.LineBack[0]->SetHandle(0, 128);
    puzzleState.LineBack[1] = LoadAppImage(baseState.BDir + "MainGame/GameElements/White-Back-Left.png");
    if (puzzleState.LineBack[1]) puzzleState.LineBack[1]->SetHandle(128, 0);
    TCashCaption::Setup();
    return 0;
}

int TMainGame::RegisterVariables() {
    // The names run against the index: slot 0 is StarTime3 and slot 2 is StarTime1. Swapping them
    // would exchange the longest-named and shortest-named settings without any error.
    Register_IntVar(&playState.TMainGame.StarTime[0], "StarTime3");
    Register_IntVar(&playState.TMainGame.StarTime[1], "StarTime2");
    Register_IntVar(&playState.TMainGame.StarTime[2], "StarTime1");
    return 0;
}

// Pays into the profile's gold at once, unlike AddCash, which collects in the level's Score.
int TMainGame::AddCashFunc() {
    if (auto profile = profileState.Profile) profile->AddGold(1000);
    return 0;
}

// ---- The level ----

int TMainGame::SetLevel(const Ref<TMosaicsLevel>& level) {
    // Stored before anything else because CalculateBackDims reads the member, not the argument. A
    // null level is accepted: it is passed on to the logic and displayers, and OnUpdate then stops
    // short of the state code.
    Level = level;
    // Hints still flying belong to the board being replaced: arriving later they would uncover
    // cells of this one.
    if (HintDisplayer) HintDisplayer->ClearHints();
    Logic->SetLevel(level);
    if (DisplayerTiles) DisplayerTiles->SetLevel(level);
    if (DisplayerNumbers) DisplayerNumbers->SetLevel(level);
    if (BackObj && level) {
        BackObj->Dim->x = level->CurrX;
        BackObj->Dim->y = level->CurrY;
    }
    CalculateBackDims();
    if (level) ShowNumber(HintsLabel, level->Hints);
    // Has to follow Logic->SetLevel, so that this first update works on the new board and not on
    // the one it replaces.
    Logic->Update();
    if (StarsPanel) StarsPanel->OnSetLevel(Level);
    return 0;
}

int TMainGame::CalculateBackDims() {
    if (!Level) return 0;
    // Held as float so the strip scales keep their fraction. With numbers 208 high and tiles 48
    // wide, the top strip gets (208 + 48) / 128 = 2. The puzzle reads BackTop's sy and BackLeft's
    // sx back through its hooks, so a change here reaches beyond these objects.
    const float w = float(GetMosaicsTileWidth(Level->CurrTileSize));
    if (BackTop) {
        BackTop->TFR->sx = Level->Width;
        BackTop->TFR->sy = (Level->NumbersHeight() + w) / kBackStripSize;
    }
    if (BackLeft) {
        BackLeft->TFR->sx = (Level->NumbersWidth() + w) / kBackStripSize;
        BackLeft->TFR->sy = Level->Height;
    }
    if (BackMain) {
        BackMain->TFR->sx = Level->Width;
        BackMain->TFR->sy = Level->Height;
    }
    return 0;
}

// ---- Each showing ----

int TMainGame::OnPrepare() {
    PrepareBackground();
    PrepareDrawObjects();
    PrepareBegin();
    PrepareTutorial();
    UpdateTime();
    return 0;
}

int TMainGame::PrepareBackground() {
    if (!isNewBackground()) return 0;
    if (Background) {
        // Detached from its parent before it is freed, so the handle is not left with a freed
        // child.
        if (BackgroundHandle) BackgroundHandle->RemoveChild(Background);
        Background->Free();
        Background.reset();
    }
    // Drawn again until it differs from the last one: after background 3 the choice is 1, 2 or 4.
    // Two showings in a row therefore get different numbers.
    int n = Rand(1, kBackgrounds);
    while (n == LastBack) n = Rand(1, kBackgrounds);
    Background = LoadBackground(n);
    LastBack = n;
    if (Background && BackgroundHandle) BackgroundHandle->AddChild(Background);
    return 0;
}

int TMainGame::PrepareDrawObjects() {
    // Needed on each showing because a win switches the tile displayer off and SwitchOffLevel
    // switches off both.
    SetEnabled(DisplayerTiles, true);
    SetEnabled(DisplayerNumbers, true);
    return 0;
}

int TMainGame::PrepareBegin() {
    if (Logic) {
        // A board may be shown again after being left halfway, so the tile under the pointer and
        // running covers are dropped before the entrance begins.
        Logic->Over.reset();
        Logic->ClearTilesCovers();
    }
    if (auto profile = profileState.Profile) {
        profile->Screen = Self<TMainGame>();
        profile->Save();
    }
    SetGameState(STATE_BEGIN);
    if (HintDisplayer) HintDisplayer->ClearHints();
    eg::ClearTileFantoms();
    SetEnabled(TileFantoms, true);
    // The numbers and their backs start invisible; Update_BEGIN brings them in once the tile
    // fantoms have finished.
    SetAlphaOf(DisplayerNumbers, 0.0f);
    SetAlphaOf(NumbersBacks, 0.0f);
    GameSounds::PlayLevelMusic();
    if (Level) {
        if (CashLabel) CashLabel->SetText(std::to_string(SaturatingAdd(ProfileGold(), Level->Score)));
        // The delay grows with the distance from the top left corner, so the board appears in
        // diagonal waves: cell (0, 0) gets 500, and cell (2, 3) gets 5 * 50 + 500 = 750. Cells
        // with the same r + c start together.
        for (int r = 0; r < Level->Rows; ++r)
            for (int c = 0; c < Level->Cols; ++c) eg::CreateTileFantom(r, c, (r + c) * 50 + 500);
    }
    Counter = 1;
    ShowNumber(TimeLabel, Counter);
    return 0;
}

int TMainGame::PrepareTutorial() {
    if (TutorialDisplayer) TutorialDisplayer->ClearTutorial();
    // Level 0 means no tutorial, which is also the answer without a profile. Otherwise colour
    // changing is locked, and the first step (1) has no way back and the last (4) no way on.
    const int level = ProfileTutorialLevel();
    if (level == 0) {
        SetEnabled(TutorialDisplayer, false);
        UnLockColorChanging();
        return 0;
    }
    SetEnabled(TutorialDisplayer, true);
    LockColorChanging();
    auto& prev = TutorialButtonObject[0];
    auto& next = TutorialButtonObject[2];
    if (level == 1) {
        SetEnabled(prev, false);
        SetEnabled(next, true);
    } else if (level == 4) {
        SetEnabled(next, false);
        SetEnabled(prev, true);
    } else {
        SetEnabled(prev, true);
        SetEnabled(next, true);
    }
    return 0;
}

// ---- Each frame ----

int TMainGame::OnUpdate() {
    if (playState.NewsletterCheck) playState.NewsletterCheck();
    UpdateUI();
    TMosaicsTileCover::UpdateTileCoverA();
    // A level file that could not be read leaves nothing to play (the puzzle core has said why);
    // the screen stays up with its menu, so the player can leave.
    if (!Level) return 0;
    // The update methods called here may use Level without a test because a null one has returned
    // above. STATE_HINT falls to the default, which freezes play while hints fly.
    switch (State) {
        case STATE_BEGIN: return Update_BEGIN();
        case STATE_GAME: return UpdateGame();
        case STATE_LOSE: return Update_LOSE();
        case STATE_WIN: return Update_WIN();
        default: return 0;
    }
}

int TMainGame::UpdateUI() {
    if (!Level) return 0;
    ShowNumber(HintsLabel, Level->Hints);
    if (CashLabel) CashLabel->SetText(std::to_string(SaturatingAdd(ProfileGold(), Level->Score)));
    // Refreshed in every state, so the button follows the count down to 0 and comes back with a
    // level that has hints left.
    SetEnabled(ButtonHint, Level->Hints != 0);
    return 0;
}

int TMainGame::Update_BEGIN() {
    if (Logic) {
        Logic->Over.reset();
        Logic->ClearTilesCovers();
    }
    // Pushed forward on every call, so the time spent on the entrance is not charged to the
    // player's clock.
    NextSecond = AppMilliSecs() + kClockTickMs;
    if (TileFantoms && !TileFantoms->isFinished()) return 0;
    SetEnabled(TileFantoms, false);
    // Reached once the fantoms are done. The numbers then fade in over later calls, and play
    // starts when their alpha is exactly 1; without a number displayer NumbersAlpha is 1 at once,
    // so the state cannot get stuck.
    if (DisplayerNumbers) DisplayerNumbers->dAlpha = 1;
    if (NumbersAlpha() == 1.0f) {
        SetGameState(STATE_GAME);
        NextSecond = AppMilliSecs() + kClockTickMs;
        if (isFirstHardLevelUnwon()) ShowInfo(GetTxt(kTxtHardRules), EmptyFunction, nullptr);
    }
    SetAlphaOf(NumbersBacks, NumbersAlpha());
    return 0;
}

int TMainGame::UpdateGame() {
    // Runs first so that a mistake or a last tile handled in this frame is already counted by the
    // checks below.
    Logic->Update();
    UpdateTime();
    UpdateCounter();
    CheckAwards_DuringGame();
    CheckGivingAwards();
    // With MaxMistakes 3 the fourth mistake loses. The loss waits until the current layer's covers
    // have stopped moving, and during that wait the win branch is not reached, so a lost board
    // cannot turn into a won one.
    if (Level->Mistakes > Level->MaxMistakes) {
        if (!isAnyTileAnimating()) Lose();
    } else if (!Logic->isCoverAnimating && isWin()) {
        Win();
    }
    return 0;
}

int TMainGame::UpdateTime() {
    if (!Level || AppMilliSecs() <= NextSecond) return 0;
    // Set from the present time, not from the old deadline, so a long stall adds one second
    // instead of catching up. At 1:59 the next tick makes Seconds 60, which becomes 2:00.
    NextSecond = AppMilliSecs() + kClockTickMs;
    if (++Level->Seconds >= 60) {
        Level->Seconds = 0;
        Level->Minutes += 1;
    }
    return 0;
}

int TMainGame::UpdateCounter() {
    // Counts down by one per CounterTimeInterval and rests at 1: from 3 it goes 2, 1, 1. The
    // puzzle sets Counter and CounterTime through hooks, and a later CounterTime delays the next
    // step. The label shows this counter, not the level's minutes and seconds.
    if (AppMilliSecs() > CounterTime) {
        CounterTime = AppMilliSecs() + CounterTimeInterval;
        if (--Counter < 1) Counter = 1;
    }
    if (Counter < 0) Counter = 1;
    ShowNumber(TimeLabel, Counter);
    return 0;
}

int TMainGame::Update_LOSE() { return UpdateBoardFadeOut(); }
int TMainGame::Update_WIN() { return UpdateBoardFadeOut(); }

int TMainGame::UpdateBoardFadeOut() {
    // The backs copy the numbers' alpha on each call, so both vanish together. A missing displayer
    // counts as hidden and does not hold up the pop-up.
    SetAlphaOf(NumbersBacks, NumbersAlpha());
    const bool tilesHidden = !DisplayerTiles || DisplayerTiles->isHidden();
    const bool numbersHidden = !DisplayerNumbers || DisplayerNumbers->isHidden();
    if (!tilesHidden || !numbersHidden) return 0;
    if (State == STATE_LOSE) {
        if (auto popUp = Cast<TPopUp>(GameScreenNamed("LoseLevel"))) ShowPop(popUp);
    } else if (State == STATE_WIN) {
        if (auto popUp = Cast<TAppPopUp>(GameScreenNamed("Summary"))) ShowPopUp(popUp);
        SetEnabled(DisplayerTiles, false);
    }
    return 0;
}

// ---- Level end ----

int TMainGame::Win() {
    if (auto music = GetGlobalAppMusicId(4)) PlayAppMusicIntermission(music, 1.0f, 1);
    // Just begins the hiding; the state set next makes OnUpdate poll for its end and open the
    // summary.
    HideBoard();
    SetGameState(STATE_WIN);
    return 0;
}

int TMainGame::Lose() {
    // The logic and its covers are cleared before the tiles blow apart, so no cover goes on
    // animating over a board that is being removed.
    Logic->Clear();
    Logic->ClearTilesCovers();
    if (Level) {
        const int layer = Level->CurrColor;
        // Blows up the layer in view, with a random delay of up to 500 per tile so the pieces do
        // not all go at once.
        for (int r = 0; r < Level->Rows; ++r)
            for (int c = 0; c < Level->Cols; ++c)
                eg::CreateTileFantom_Blow(Level->TileAt(layer, r, c), Rand(0, 500));
    }
    HideBoard();
    SetGameState(STATE_LOSE);
    // Update_BEGIN switched this object off after the entrance, so it must be woken for the
    // blown-up tiles to show.
    SetEnabled(TileFantoms, true);
    return 0;
}

int TMainGame::isWin() {
    if (!Level) return 0;
    // One unfinished layer is enough to deny the win. A level without layers would count as won, a
    // missing level does not.
    int all = 1;
    for (int i = 0; i < Level->Layers(); ++i)
        if (!Level->isColorDone(i)) all = 0;
    return all;
}

int TMainGame::isAnyTileAnimating() {
    if (!Level) return 0;
    // Looks at the layer in view alone; covers moving on another layer do not delay the loss.
    const int layer = Level->CurrColor;
    for (int r = 0; r < Level->Rows; ++r)
        for (int c = 0; c < Level->Cols; ++c)
            if (auto tile = Level->TileAt(layer, r, c); tile && tile->isACoverAnimating()) return 1;
    return 0;
}

int TMainGame::CheatWin() {
    if (!Level) return 0;
    for (int r = 0; r < Level->Rows; ++r)
        for (int c = 0; c < Level->Cols; ++c) Level->CheatResolve(r, c);
    return 0;
}

int TMainGame::SwitchOffLevel() {
    SetEnabled(DisplayerTiles, false);
    SetEnabled(DisplayerNumbers, false);
    return 0;
}

// ---- Mistakes, coins, hints ----

int TMainGame::OnMistakeDone() { return LoseStar(); }

int TMainGame::LoseStar() {
    if (!Level) return 0;
    // The panel is given the level before StarsLost goes up, so during DropStar the count still
    // excludes this loss.
    if (StarsPanel) StarsPanel->DropStar(Level);
    Level->SecondsForStars = 0;
    Level->StarsLost = SaturatingAdd(Level->StarsLost, 1);
    return 0;
}

int TMainGame::AddCash(int n) {
    // Kept with the level and not paid to the profile here; the cash label shows the two added
    // together.
    if (Level) Level->Score = SaturatingAdd(Level->Score, n);
    return 0;
}

int TMainGame::UseHint() {
    if (!Level || !Logic) return 0;
    // One hint reveals up to two tiles, the current colour first. If that colour has a single
    // candidate, the second tile is drawn from the other layers.
    auto candidates = AsList(Logic->GetAllUncoveredTilesForColor(Level->CurrColor));
    auto chosen = GetRandomElementsFromList(candidates, 2);
    if (chosen.Count() < 2) {
        auto others = AsList(Logic->GetAllUncoveredTiles());
        // The full list contains the current colour too, so tiles already chosen are taken out to
        // keep two hints from flying to the same one. The number still wanted is worked out once,
        // before the loop starts adding to chosen.
        for (auto& t : chosen) others.Remove(t);
        for (auto& t : GetRandomElementsFromList(others, 2 - chosen.Count())) chosen.AddLast(t);
    }
    // Leaves before the statistics and the counter are touched, so a hint with nothing to reveal
    // costs nothing.
    if (chosen.IsEmpty()) return 0;
    if (auto profile = profileState.Profile; profile && int(profile->Stats.size()) > STAT_HintsUsed)
        profile->Stats[STAT_HintsUsed] = SaturatingAdd(profile->Stats[STAT_HintsUsed], 1);
    // The sign flips after each tile, so a pair of hints swings out to opposite sides.
    int turn = 90;
    for (auto& tile : chosen) {
        CreateFlyingHint(tile, turn);
        turn = -turn;
    }
    // One is spent per use, whether one tile or two were chosen.
    Level->Hints = SaturatingAdd(Level->Hints, -1);
    return 0;
}

// ---- Input ----

int TMainGame::Interface() {
    if (frameState.Cheats) CheatKeys();
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (ButtonMenu && clicked == ButtonMenu) return ShowPopNamed("InGameMenu");
    if (TutorialNext && clicked == TutorialNext) return GoNextTutorial();
    if (TutorialPrev && clicked == TutorialPrev) return GoPrevTutorial();
    if (TutorialSkip && clicked == TutorialSkip) return GoSkipTutorial();
    // The state test blocks a second hint while the first is in flight, as well as hints during
    // the entrance and the fade-out.
    if (ButtonHint && clicked == ButtonHint && State == STATE_GAME) return UseHint();
    return 0;
}

int TMainGame::CheatKeys() {
    if (KeyHit(KEY_A + ('L' - 'A'))) Lose();
    if (KeyHit(KEY_A + ('W' - 'A'))) CheatWin();
    if (!Level) return 0;
    // Arrow keys act while held, 3 units per call; the keys tested with KeyHit act once per press.
    if (KeyDown(KEY_LEFT)) Level->SetPosition(Level->CurrX - 3, Level->CurrY);
    if (KeyDown(KEY_RIGHT)) Level->SetPosition(Level->CurrX + 3, Level->CurrY);
    if (KeyDown(KEY_UP)) Level->SetPosition(Level->CurrX, Level->CurrY - 3);
    if (KeyDown(KEY_DOWN)) Level->SetPosition(Level->CurrX, Level->CurrY + 3);
    for (int i = 0; i < 7; ++i)
        if (KeyHit(KEY_0 + 1 + i)) {
            // Keys 1 to 7 pick tile sizes 0 to 6, and F1 to F6 below pick number sizes 0 to 5. The
            // level is set again so that the logic, the displayers and the back strips take up the
            // new measure; hints in flight are dropped by this.
            Level->SetSize(i);
            SetLevel(Level);
        }
    for (int i = 0; i < 6; ++i)
        if (KeyHit(KEY_F1 + i)) {
            Level->SetNumberSize(i);
            SetLevel(Level);
        }
    if (KeyHit(KEY_SPACE)) {
        PrintLine("\tPosition = " + std::to_string(int(Level->CurrX)) + ", " + std::to_string(int(Level->CurrY)));
        PrintLine("\tSize = " + std::to_string(Level->CurrTileSize));
        PrintLine("\tNumberSize = " + std::to_string(Level->CurrNumberSize));
    }
    return 0;
}

// ---- Tutorial ----

int TMainGame::GoNextTutorial() {
    // The move happens in the first callback, after the player has answered; the second leaves the
    // tutorial where it is.
    return ShowInfo(GetTxt(10), [] { return TProfile::GoNextTutorialFunc(); }, [] { return EmptyFunction(); });
}

int TMainGame::GoPrevTutorial() {
    return ShowInfo(GetTxt(10), [] { return TProfile::GoPrevTutorialFunc(); }, [] { return EmptyFunction(); });
}

int TMainGame::GoSkipTutorial() {
    return ShowInfo(GetTxt(11), [] { return TProfile::GoSkipTutorialFunc(); }, [] { return EmptyFunction(); });
}

int TMainGame::isTileAvailable_SHOW(int r, int c) {
    // A tile is allowed when there is no displayer. Otherwise the displayer decides even outside a
    // tutorial, unlike the lighter below, which tests the tutorial level here.
    return TutorialDisplayer ? TutorialDisplayer->isTileAvailable_SHOW(0, r, c) : 1;
}

int TMainGame::isTileAvailable_BRAKE(int r, int c) {
    return TutorialDisplayer ? TutorialDisplayer->isTileAvailable_BRAKE(0, r, c) : 1;
}

int TMainGame::DrawTutorialTileLighter(TMosaicsTile& tile) {
    if (TutorialDisplayer && ProfileTutorialLevel() != 0) TutorialDisplayer->DrawTileLighter(tile);
    return 0;
}

// ---- Small answers ----

int TMainGame::SetGameState(int state) {
    // Just stores the value: callers do the work of entering a state themselves, and OnUpdate acts
    // on it at its next call.
    State = state;
    return 0;
}

std::string TMainGame::GetTimeSTring() {
    if (!Level) return "00:00";
    return TwoDigits(Level->Minutes) + ":" + TwoDigits(Level->Seconds);
}

int TMainGame::GetCurrentInColorIndex() { return Level ? Level->CurrColor : 0; }
int TMainGame::isColorDone(int layer) { return isMosaicsColorDone(layer); }
// Fixed at 1, so PrepareBackground replaces the background on each showing.
int TMainGame::isNewBackground() { return 1; }

int TMainGame::CheckMusic() {
    if (servicesState.MusicOn) GameSounds::PlayLevelMusic();
    return 0;
}

int TMainGame::LockColorChanging() {
    isColorChangingLocked = 1;
    return 0;
}

int TMainGame::UnLockColorChanging() {
    isColorChangingLocked = 0;
    return 0;
}

int TMainGame::HideBoard() {
    // Starts the hiding and returns at once; UpdateBoardFadeOut waits for isHidden on both
    // displayers.
    if (DisplayerTiles) DisplayerTiles->HideEmpty();
    if (DisplayerNumbers) DisplayerNumbers->HideNumbers();
    return 0;
}

float TMainGame::NumbersAlpha() { return DisplayerNumbers ? DisplayerNumbers->RGB->a : 1.0f; }

int TMainGame::ProfileGold() { return profileState.Profile ? profileState.Profile->Gold : 0; }

int TMainGame::ProfileTutorialLevel() { return profileState.Profile ? profileState.Profile->TutorialLevel : 0; }

// ---- Creation ----

namespace {

// The puzzle's questions that the play screen answers.
void InstallPlayHooks() {
    // The hooks capture nothing and ask MainGame() on each call, so they hold no pointer that
    // could go stale. Without a screen they give neutral answers: tiles are available, scales are
    // 3 and actions do nothing.
    auto& h = puzzleState.hooks;
    h.isTileAvailable_SHOW = [](int r, int c) { return MainGame() ? MainGame()->isTileAvailable_SHOW(r, c) : 1; };
    h.isTileAvailable_BRAKE = [](int r, int c) { return MainGame() ? MainGame()->isTileAvailable_BRAKE(r, c) : 1; };
    h.AddCash = [](int n) {
        if (MainGame()) MainGame()->AddCash(n);
    };
    h.OnMistakeDone = [] {
        if (MainGame()) MainGame()->OnMistakeDone();
    };
    h.AddCashCaption = [](int x, int y, int delay) {
        if (MainGame() && MainGame()->CashCaptions) MainGame()->CashCaptions->AddCashCaption(x, y, delay);
    };
    h.DrawTutorialTileLighter = [](TMosaicsTile& tile) {
        if (MainGame()) MainGame()->DrawTutorialTileLighter(tile);
    };
    h.PlayedLevel = []() -> Ref<TMosaicsLevel> { return MainGame() ? MainGame()->Level : nullptr; };
    h.BackTopScaleY = [] { return MainGame() && MainGame()->BackTop ? MainGame()->BackTop->TFR->sy : 3.0f; };
    h.BackLeftScaleX = [] { return MainGame() && MainGame()->BackLeft ? MainGame()->BackLeft->TFR->sx : 3.0f; };
    h.SetCounter = [](int v) {
        if (MainGame()) MainGame()->Counter = v;
    };
    h.SetCounterTime = [](int v) {
        if (MainGame()) MainGame()->CounterTime = v;
    };
}

// What the profile's flow asks of the play screen.
void InstallFlowHooks() {
    auto& f = profileState.Flow;
    f.SetLevel = [](const Ref<TMosaicsLevel>& level) {
        if (MainGame()) MainGame()->SetLevel(level);
    };
    f.PlayedLevel = []() -> Ref<TMosaicsLevel> { return MainGame() ? MainGame()->Level : nullptr; };
    // Awards are announced only over the play screen: on the summary while it is on top, else on
    // the play screen's own banner while no pop-up shades it. Anywhere else no banner would be
    // seen, so the award waits.
    f.CurrGiveAwardObject = []() -> Ref<TGiveAwardObject> {
        if (!MainGame() || GetCurrAppScreen().get() != MainGame()) return nullptr;
        // Has to come before the pop-up test, since the summary is itself a pop-up and would
        // otherwise silence its own banner.
        if (auto banner = SummaryBannerIfOnTop()) return banner;
        if (GetCurrAppPopUp()) return nullptr;
        return MainGame()->GiveAwardInfo;
    };
}

}  // namespace

Ref<TMainGame> CreateMainGame() {
    auto screen = New<TMainGame>();
    screen->Init(1, "MainGame");
    // Stored before the hooks go in, so a hook called right afterwards can already find the
    // screen.
    playState.MainGame = screen;
    InstallPlayHooks();
    InstallFlowHooks();
    return screen;
}

void RegisterMainGameClass() { RegisterClassOf<TMainGame>("TMainGame", "TGameScreen"); }

}  // namespace eg
