#pragma once
// A stand-in for the game around the puzzle: while it lives, the puzzle's hooks record what they
// were asked and answer from its fields; the hooks in force before are put back when it goes.
// Coins go to the current level's Score and a mistake costs it a star, as the play screen would.
#include <array>
#include <vector>

#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/puzzle_state.h"

namespace egtest {

class RecordingPuzzleHost {
public:
    int Counter = 0;
    int CounterTime = 0;
    struct Caption { int x, y, delay; };
    std::vector<Caption> Captions;
    int TileOkSounds = 0, TileWrongSounds = 0, MistakeCalls = 0;
    bool ProfilePresent = false;
    int Mode = 0, TutorialLevel = 0, RightMouseAvailable = 0;
    std::array<int, eg::STAT_Count> Stats{};
    int GateShow = 1, GateBrake = 1;
    float BackTopScale = 3.0f, BackLeftScale = 3.0f;

    RecordingPuzzleHost() : saved_(eg::puzzleState.hooks) {
        auto& h = eg::puzzleState.hooks;
        h.isTileAvailable_SHOW = [this](int, int) { return GateShow; };
        h.isTileAvailable_BRAKE = [this](int, int) { return GateBrake; };
        h.AddCash = [](int n) {
            if (auto level = eg::GetCurrMosaicsLevel()) level->Score += n;
        };
        h.OnMistakeDone = [this] {
            ++MistakeCalls;
            if (auto level = eg::GetCurrMosaicsLevel()) {
                level->SecondsForStars = 0;
                level->StarsLost += 1;
            }
        };
        h.AddCashCaption = [this](int x, int y, int delay) { Captions.push_back({x, y, delay}); };
        h.DrawTutorialTileLighter = [](eg::TMosaicsTile&) {};
        h.PlayedLevel = [] { return eg::GetCurrMosaicsLevel(); };
        h.BackTopScaleY = [this] { return BackTopScale; };
        h.BackLeftScaleX = [this] { return BackLeftScale; };
        h.SetCounter = [this](int v) { Counter = v; };
        h.SetCounterTime = [this](int v) { CounterTime = v; };
        h.HasProfile = [this] { return ProfilePresent; };
        h.ProfileMode = [this] { return Mode; };
        h.ProfileTutorialLevel = [this] { return TutorialLevel; };
        h.AddStat = [this](int index, int n) {
            if (ProfilePresent && index >= 0 && index < eg::STAT_Count) Stats[size_t(index)] += n;
        };
        h.isRightMouseAvailable = [this] { return RightMouseAvailable; };
        h.Tile_Ok = [this] { ++TileOkSounds; };
        h.Tile_Wrong = [this] { ++TileWrongSounds; };
    }
    ~RecordingPuzzleHost() { eg::puzzleState.hooks = saved_; }
    RecordingPuzzleHost(const RecordingPuzzleHost&) = delete;
    RecordingPuzzleHost& operator=(const RecordingPuzzleHost&) = delete;

private:
    eg::PuzzleHooks saved_;
};

}  // namespace egtest
