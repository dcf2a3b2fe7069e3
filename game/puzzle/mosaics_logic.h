#pragma once
// TMosaicsLogic: turns the pointer it is handed each frame into the puzzle's moves. It finds the
// tile under the pointer, lets the player drag a straight line along a row or column of the
// current layer, numbers the line while held and on release applies the hand or the hammer to its
// tiles in order. It also updates every clue line and the current layer's covers each frame, and
// blocks hover and new drags while timed tile effects run. It is the settings object of the puzzle
// as well.
#include <vector>

#include "core/reflect.h"
#include "game/puzzle/mosaics_board.h"
#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_settings.h"
#include "game/puzzle/mosaics_tile.h"

namespace eg {

class TMosaicsLevel;
using TMosaicsTileList = std::vector<Ref<TMosaicsTile>>;

class TMosaicsLogic : public MosaicsSettings {
    EG_REFLECT(TMosaicsLogic)
    Ref<TMosaicsLevel> Level;
    Ref<TMosaicsTile> Over, LastOver, HoldStart;
    TMosaicsTileList HoldedList;
    int isHolded = 0;  // 0 none, 1 a drag with the selected tool, 2 with the other tool
    int CurrHand = 1;  // 1 hand, 2 hammer
    int isHard = 0;
    int isCoverAnimating = 0;
    TMosaicsTileCoverList Covers_Tiles;
    TMosaicsNumberCoverList Covers_Numbers;
    int CountSpecialCovers = 0;
    int MOSAICS_EVENT_MistakeDone = 0;
    BoardPointer Pointer;  // the pointer of the update in progress

    // The cover prototypes are in place; use CreateMosaicsLogic to get a logic that is current.
    TMosaicsLogic();

    // Directions: 0 none, 1 left, 2 up, 3 right, 4 down.
    virtual int FindDir(const Ref<TMosaicsTile>& tile, int mx, int my);
    virtual TMosaicsTileList FindHoldedList(const Ref<TMosaicsTile>& start);
    virtual Ref<TMosaicsTile> FindTileHorizontal(const Ref<TMosaicsTile>& start, int mx);
    virtual Ref<TMosaicsTile> FindTileVertical(const Ref<TMosaicsTile>& start, int my);
    virtual int UpdateOver();
    virtual int UpdateHold();
    virtual int UpdateTiles();
    virtual int UpdateNumbers();
    // The hover and drag steps once at each press and release of the frame, where it happened, so
    // that a whole click is applied and a release ends its drag before the next press starts one.
    // Presses and releases that come while timed effects run wait, and are played in order once
    // the effects have ended.
    int UpdateTransitions();
    // One input step with this pointer; a swallow of its buttons is written back into it.
    virtual int Update(BoardPointer& pointer);
    // The same with the engine's mouse.
    virtual int Update();
    virtual int SetLevel(const Ref<TMosaicsLevel>& level);
    virtual int SetCurrColorByIndex(int i);
    virtual int SetCurrHand(int h);
    virtual int isHoldedDifferent(int type);
    virtual int isTileHolded(const TMosaicsTile* tile);
    virtual int isTileColoredUncovered(int r, int c);
    virtual int isTileColored(int r, int c);
    virtual int GetHoldType();
    virtual TMosaicsTileList GetAllUncoveredTiles();
    virtual TMosaicsTileList GetAllUncoveredTilesForColor(int layer);
    virtual int GetTileHoldedNumber(const Ref<TMosaicsTile>& tile);
    virtual int GetCurrColor();
    virtual int Mosaics_Show();
    virtual int Mosaics_Brake();
    virtual int ReleaseHand(int type);
    virtual int ClearHolded();
    virtual int ClearMarks();
    virtual int Clear();
    virtual int ClearTilesCovers();
    virtual int UncoverTilesAtPosition(int r, int c);
    virtual int CatchEvent_MistakeMade();
    virtual int OnSpecialTileCoversFinished() { return 0; }

private:
    int Layer() const;
    // Plays presses and releases through the hover and drag steps; left and right are the buttons
    // as the board has them, and follow. swallowed becomes 1 when the buttons are let go of, and 0
    // again at a press after that.
    int PlayTransitions(const std::vector<MouseTransition>& transitions, int& left, int& right, int& swallowed);
    // Plays what waited for the effects, from the buttons as they were before it.
    int PlayWaiting(int& left, int& right, int& swallowed);
    // From outside an update, before the tool or the colour changes: the moves that waited were
    // made with the ones in use.
    int PlayWaitingNow();
    int Updating = 0;
    // Lets go of the buttons: they count as released until pressed again.
    int LetGo();
    // The buttons as the board had them after its last update: what a release must find down.
    int SeenLeft = 0, SeenRight = 0;
    // Let go of by the board and not seen up since: held, such a button is still no press.
    int LetGoLeft = 0, LetGoRight = 0;
    // The presses and releases that came during timed effects, and the buttons before the first.
    std::vector<MouseTransition> Waiting;
    int WaitingLeft = 0, WaitingRight = 0;
};

// A new logic, made the current one.
Ref<TMosaicsLogic> CreateMosaicsLogic();

void RegisterMosaicsLogicClass();

}  // namespace eg
