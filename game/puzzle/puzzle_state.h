#pragma once
// The puzzle's mutable globals in one record, so a test (or a new game) can start from scratch.
#include <array>
#include <functional>

#include "game/puzzle/puzzle_images.h"
#include "game/puzzle/statistics.h"
#include "core/object.h"

namespace eg {

class TMosaicsLogic;
class TMosaicsLevel;
class TMosaicsTile;

// What the puzzle asks of the game around it: the play screen, the player's profile, the options
// and the game sounds. Those live in higher layers, which fill these in when they are made; a hook
// left empty gives the quiet answer of the puzzle played on its own (see the callers below).
struct PuzzleHooks {
    // The play screen.
    std::function<int(int r, int c)> isTileAvailable_SHOW;
    std::function<int(int r, int c)> isTileAvailable_BRAKE;
    std::function<void(int n)> AddCash;
    std::function<void()> OnMistakeDone;
    std::function<void(int x, int y, int delay)> AddCashCaption;
    std::function<void(TMosaicsTile& tile)> DrawTutorialTileLighter;
    std::function<Ref<TMosaicsLevel>()> PlayedLevel;
    std::function<float()> BackTopScaleY;
    std::function<float()> BackLeftScaleX;
    std::function<void(int counter)> SetCounter;
    std::function<void(int ms)> SetCounterTime;
    // The profile.
    std::function<bool()> HasProfile;
    std::function<int()> ProfileMode;
    std::function<int()> ProfileTutorialLevel;
    std::function<void(int index, int n)> AddStat;
    // The options.
    std::function<int()> isRightMouseAvailable;
    // The game sounds.
    std::function<void()> Tile_Ok;
    std::function<void()> Tile_Wrong;
};

// Milliseconds between two lowerings of the play screen's counter after an uncover.
inline constexpr int CounterTimeInterval = 2000;

struct PuzzleState {
    Ref<TMosaicsLogic> logic;  // the current logic (the last one made or set)
    Ref<TMosaicsLevel> level;  // the current level
    // Wiring rather than game state, set once by the game around the puzzle: Reset leaves it alone.
    PuzzleHooks hooks;
    // The shared hover pulse and its target.
    float TileCoverA = 0.0f;
    float dTileCoverA = 0.0f;
    // Factor on the alpha of covered, dot and X faces of every tile.
    float EmptyTileAlpha = 1.0f;
    // Cross images of finished clues [number size][0: one digit, 1: two digits].
    std::array<std::array<Ref<TAppImage>, 2>, 6> CrossImg{};
    // Strips behind a hovered column's (0) and row's (1) clues.
    std::array<Ref<TAppImage>, 2> LineBack{};

    void Reset();
};

extern PuzzleState puzzleState;

// The puzzle's calls through its hooks, each with its quiet answer when the hook is empty: gates
// answer 1, no profile (mode 0, tutorial level 0), right mouse off, the played level is the
// current puzzle level, both back scales 3.0, and everything else does nothing.
namespace puzzlehost {
int isTileAvailable_SHOW(int r, int c);
int isTileAvailable_BRAKE(int r, int c);
void AddCash(int n);
void OnMistakeDone();
void AddCashCaption(int x, int y, int delay);
void DrawTutorialTileLighter(TMosaicsTile& tile);
Ref<TMosaicsLevel> PlayedLevel();
float BackTopScaleY();
float BackLeftScaleX();
void SetCounter(int counter);
void SetCounterTime(int ms);
bool HasProfile();
int ProfileMode();
int ProfileTutorialLevel();
void AddStat(int index, int n);
int isRightMouseAvailable();
void Tile_Ok();
void Tile_Wrong();
}  // namespace puzzlehost

}  // namespace eg
