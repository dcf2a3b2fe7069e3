// The game flow: where the player's tutorial level, stage and level move on, which level file
// becomes the current puzzle, how a win is booked, and which screen comes next. Nothing here saves:
// the play screen and the map save the profile when they are prepared, after the change of screen.
#include <string>

#include "engine/base/folders.h"
#include "engine/runtime/mainloop.h"
#include "game/player/profile.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_level.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

constexpr int kLevelsPerStage = 5;
constexpr int kLastStage = 20;
constexpr int kLastTutorialLevel = 4;

std::string MainLevelPath(int stage, int level) {
    return baseState.BDir + "MainGame/Levels/Level-" + std::to_string(stage) + "-" + std::to_string(level) + ".ml";
}

std::string TutorialLevelPath(int n) { return baseState.BDir + "MainGame/Levels/Tutorial-Level-" + std::to_string(n) + ".ml"; }

// The play screen lives above this library; it takes its level through the hook it registered.
void HandToPlayScreen(const Ref<TMosaicsLevel>& level) {
    if (profileState.Flow.SetLevel) profileState.Flow.SetLevel(level);
}

void GoToScreen(const std::string& name, AppFunc func = nullptr) { ChangeScreen(FindAppScreen(name), std::move(func)); }

// The one way every chooser starts the current level: load it, hand it over, show the play screen.
void PlayCurrentLevel(TProfile& p) {
    p.LoadCurrLevel();
    HandToPlayScreen(p.CurrLevel);
    GoToScreen("MainGame");
}

}  // namespace

int TProfile::LoadCurrLevel() {
    if (CurrLevel) {
        // A freed puzzle must not stay the puzzle core's current level when the new file is refused.
        if (GetCurrMosaicsLevel() == CurrLevel) SetCurrMosaicsLevel(nullptr);
        CurrLevel->Free();
        CurrLevel = nullptr;
    }
    // A missing or damaged file leaves no puzzle; the puzzle core reports it.
    if (TutorialLevel != 0) {
        TutorialState = 1;
        CurrLevel = LoadMosaicsLevel(TutorialLevelPath(TutorialLevel));
    } else {
        CurrLevel = LoadMosaicsLevel(MainLevelPath(Stage, Level));
    }
    return 0;
}

int TProfile::FLOW_StartNewGame() {
    // The player chose to start again: from now on the unreadable files may be replaced.
    Unreadable = 0;
    Levels.Clear();
    Level = 1;
    Stage = 1;
    TutorialLevel = 1;
    TutorialState = 1;
    Gold = 0;
    isMapShowEffectShowed = 0;
    MapX = 0;
    MapY = 0;
    PlayCurrentLevel(*this);
    // The screen change completes in later frames, so the rest is in place before the play screen
    // is prepared and saves the profile.
    FLOW_UnlockLevel(Stage, Level);
    for (size_t i = 0; i < MiniGamesUnlocked.size(); ++i) {
        MiniGamesUnlocked[i] = 0;
        if (i < MiniGamesUnlockAnimShowed.size()) MiniGamesUnlockAnimShowed[i] = 0;
    }
    for (int& s : Stats) s = 0;
    Awards.Clear();
    AwaitingAwards.Clear();
    // Mode, the question flags and the name stay: they belong to the player, not to one game.
    return 0;
}

int TProfile::FLOW_ContinueGame() {
    if (Screen && Screen == FindAppScreen("MainGame") && !CurrLevel) LoadCurrLevel();
    // The kept puzzle goes back with its state of play, even when another screen is shown first.
    if (CurrLevel) HandToPlayScreen(CurrLevel);
    ChangeScreen(Screen);
    return 0;
}

int TProfile::FLOW_PlayLevelFromMap(int stage, int level) {
    Stage = stage;
    Level = level;
    return FLOW_PlayFromMap();
}

int TProfile::FLOW_PlayFromMap() {
    PlayCurrentLevel(*this);
    return 0;
}

int TProfile::FLOW_PlayLevelFromDiary(int stage, int level) {
    Stage = stage;
    Level = level;
    return FLOW_PlayFromDiary();
}

int TProfile::FLOW_PlayFromDiary() {
    PlayCurrentLevel(*this);
    return 0;
}

int TProfile::FLOW_UnlockLevel(int stage, int level) {
    if (auto rec = GetLevelData(level, stage, 1)) rec->unlocked = 1;
    return 0;
}

Ref<TProfileLevel> TProfile::FLOW_UpdateLevelData() {
    if (TutorialLevel != 0) return nullptr;
    auto rec = GetLevelData(Level, Stage, 1);
    if (!rec) return nullptr;
    // The play screen's level is the one just won; without a play screen it is the current puzzle.
    Ref<TMosaicsLevel> played = profileState.Flow.PlayedLevel ? profileState.Flow.PlayedLevel() : nullptr;
    if (!played) played = CurrLevel;
    int score = played ? played->Score : 0;
    int starsLost = played ? played->StarsLost : 0;
    rec->Played = SaturatingAdd(rec->Played, 1);
    int stars = 3 - starsLost;
    if (rec->Stars < stars) rec->Stars = stars;
    if (rec->Cash < score) rec->Cash = score;
    // Level 5 of the last stage unlocks a stage-21 record with no level file; the diary reads it as
    // "everything played" and shows the map.
    if (Level == kLevelsPerStage)
        FLOW_UnlockLevel(Stage + 1, 1);
    else
        FLOW_UnlockLevel(Stage, Level + 1);
    return rec;
}

int TProfile::FLOW_RestartLevel() {
    // The play screen changes to itself; the reload runs between its fade-out and its preparation.
    GoToScreen("MainGame", [] { RestartLevelFunc(); });
    return 0;
}

int TProfile::RestartLevelFunc() {
    if (!profileState.Profile) return 0;
    profileState.Profile->LoadCurrLevel();
    HandToPlayScreen(profileState.Profile->CurrLevel);
    return 0;
}

int TProfile::FLOW_NextLevel(int changeScreen) {
    if (TutorialLevel != 0) {
        if (TutorialLevel >= kLastTutorialLevel) {
            TutorialLevel = 0;
            LoadCurrLevel();
            HandToPlayScreen(CurrLevel);
            if (changeScreen) GoToScreen("Map");
        } else {
            TutorialLevel += 1;
            TutorialState = 1;
            LoadCurrLevel();
            HandToPlayScreen(CurrLevel);
            if (changeScreen) GoToScreen("MainGame");
        }
        return 0;
    }
    // Only a won level leads on: the diary's Exit may come here for a level that was never won.
    auto rec = GetLevelData(Level, Stage, 0);
    if (rec && rec->Played >= 1) {
        Level += 1;
        if (Level > kLevelsPerStage) {
            Stage += 1;
            if (Stage > kLastStage) {
                Stage = kLastStage;
                Level = kLevelsPerStage;
            } else {
                Level = 1;
            }
        }
        FLOW_UnlockLevel(Stage, Level);
    }
    // The next level is not loaded here: the map starts it when the player chooses it.
    if (changeScreen) GoToScreen("Map");
    return 0;
}

int TProfile::FLOW_PlayFromSummary(int changeScreen) {
    auto rec = GetLevelData(Level, Stage, 0);
    if (TutorialLevel != 0) {
        FLOW_NextLevel(1);
        return 0;
    }
    if (rec && rec->Played <= 1) {
        // A first win shows its picture in the diary; the diary's Exit advances afterwards.
        if (profileState.Flow.SetDiaryNewLevel) profileState.Flow.SetDiaryNewLevel(Level, Stage, nullptr);
        if (changeScreen) GoToScreen("Diary");
        return 1;
    }
    FLOW_NextLevel(changeScreen);
    return 0;
}

int TProfile::GoNextTutorialFunc() {
    if (!profileState.Profile) return 0;
    profileState.Profile->TutorialLevel += 1;
    profileState.Profile->FLOW_RestartLevel();
    return 0;
}

int TProfile::GoPrevTutorialFunc() {
    if (!profileState.Profile) return 0;
    profileState.Profile->TutorialLevel -= 1;
    profileState.Profile->FLOW_RestartLevel();
    return 0;
}

int TProfile::GoSkipTutorialFunc() {
    if (!profileState.Profile) return 0;
    // Level 1 of stage 1 stays current; the tutorial puzzle stays until the map starts a level.
    profileState.Profile->TutorialLevel = 0;
    GoToScreen("Map");
    return 0;
}

}  // namespace eg
