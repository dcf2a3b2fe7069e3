#pragma once
// What the puzzle asks of the game around it: the play screen (MainGame), the player's profile,
// the options and the game sounds. Those live in higher layers, so the play screen installs its own
// host with SetPuzzleHost; until it does, TPuzzleHost itself answers as a quiet stand-in that keeps
// score in its own fields (enough to play and draw a board on its own, and to test the puzzle).
#include <array>
#include <vector>

#include "platform/object.h"

namespace eg {

class TMosaicsLevel;
class TMosaicsTile;

// Indexes of the profile's statistics counters that the puzzle adds to.
enum { STAT_TilesUncovered = 3, STAT_TilesDoted = 4, STAT_MistakesDone = 5, STAT_Count = 8 };

class TPuzzleHost : public Object {
public:
    // --- play screen ---
    int Counter = 0;      // the play screen's time label counter
    int CounterTime = 0;  // AppMilliSecs of its next lowering
    static constexpr int CounterTimeInterval = 2000;

    // The tutorial's gates for the hand and the hammer on a cell (1: allowed).
    virtual int isTileAvailable_SHOW(int r, int c);
    virtual int isTileAvailable_BRAKE(int r, int c);
    // One coin more for the level played (the stand-in adds it to the current level's Score).
    virtual void AddCash(int n);
    // A mistake costs a star (the stand-in: the current level's SecondsForStars 0, StarsLost + 1).
    virtual void OnMistakeDone();
    // A spinning-coin caption at (x, y) after delay ms.
    virtual void AddCashCaption(int x, int y, int delay);
    // The tutorial's highlight of a cell, drawn before the cell's covers.
    virtual void DrawTutorialTileLighter(TMosaicsTile& tile);
    // The level on the play screen (anchors the clue-line backgrounds); the stand-in answers the
    // current puzzle level.
    virtual Ref<TMosaicsLevel> PlayedLevel();
    // Vertical scale of the column-clue background, horizontal scale of the row-clue background.
    virtual float BackTopScaleY();
    virtual float BackLeftScaleX();

    // --- profile ---
    virtual bool HasProfile();
    virtual int ProfileMode();          // 0 easy rules
    virtual int ProfileTutorialLevel(); // 0 outside the tutorial
    virtual void AddStat(int index, int n);

    // --- options ---
    virtual int isRightMouseAvailable();

    // --- game sounds ---
    virtual void Tile_Ok();
    virtual void Tile_Wrong();

    // The stand-in's own record of what it was asked (the tests read it).
    struct Caption { int x, y, delay; };
    std::vector<Caption> Captions;
    int TileOkSounds = 0, TileWrongSounds = 0, MistakeCalls = 0;
    bool ProfilePresent = false;
    int Mode = 0, TutorialLevel = 0, RightMouseAvailable = 0;
    std::array<int, STAT_Count> Stats{};
    int GateShow = 1, GateBrake = 1;
    float BackTopScale = 3.0f, BackLeftScale = 3.0f;
};

// The host in force; never null (a fresh stand-in until one is installed).
TPuzzleHost& PuzzleHost();
// Installs a host; none puts a fresh stand-in in its place.
void SetPuzzleHost(const Ref<TPuzzleHost>& host);

}  // namespace eg
