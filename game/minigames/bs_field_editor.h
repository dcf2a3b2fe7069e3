#pragma once
// TBSFieldEditor: the ship-placement editor of the placement pop-up. It lays the player's fleet out
// at random on its own grid, lets the player pick a ship up, move it, turn it (right button or
// space) and put it down where it touches no other ship, and makes the fleet the game's.
#include "engine/scene/gameobject.h"
#include "game/minigames/bs_play_field.h"
#include "game/minigames/bs_ship.h"

namespace eg {

class TBSFieldEditor : public TGameObject {
public:
    Ref<TBSPlayField> PlayField;
    // The player's fleet; the game object's fleet list 1 is this very list.
    Ref<TBSShipList> Ships = New<TBSShipList>();
    Ref<TBSShip> Hover;
    Ref<TBSField> HoverTile;
    Ref<TBSShip> Holded;
    int HoldStartR = 0, HoldStartC = 0;
    int HoldRemR = 0, HoldRemC = 0;
    int NewR = 0, NewC = 0;
    int HoldDimR = 0, HoldDimC = 0;
    int isNewPositionOk = 0;  // 1 allowed, 3 refused

    const ClassInfo* GetClass() const override;

    int OnPrepare() override;
    int OnUpdate() override;
    int OnDraw() override;

    virtual int PrepareShips();
    virtual int NewPositionFails();
    virtual int PutAtNewPosition();
    virtual int DrawHover();
    virtual int DrawHolded();
    virtual int PickShip(const Ref<TBSShip>& ship);
    virtual int GetHoverR();
    virtual int GetHoverC();
    // A complete layout of the whole fleet: a layout that reaches a dead end is made afresh.
    virtual int RandomizeShips();
    // 1 when no position was found for the ship (a dead end or the time limit).
    virtual int RandomizeShipPosition(const Ref<TBSShip>& ship);
    virtual int isShipPositionOk(int row, int col, int vertical, int size);
    virtual int isFieldFree(int row, int col);
    virtual int isPositionValid(int row, int col);
    virtual int GetFieldValid(int row, int col);

    // 1 while the grid holds cells; after OK has handed them to the game it has none, and the
    // editor then leaves the pointer alone until it is shown again.
    int HasGrid() const;
};

}  // namespace eg
