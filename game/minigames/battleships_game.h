#pragma once
// TBattleShipGame: the game object "Game" of the battleships screen. The player (side 1) against
// the computer (side 0), each with a 10 × 10 grid and a fleet of ten ships; three shots a turn,
// every shot a cannonball that decides only when it lands; the computer hunts a hit ship along its
// line; the game ends once one side's ships are all sunk and crossed out on its roster.
#include "engine/scene/gameobject.h"
#include "game/minigames/bs_play_field.h"
#include "game/minigames/bs_ship.h"

namespace eg {

class TDim;
using TBSPointList = TList<Ref<TDim>>;

class TBattleShipGame : public TGameObject {
public:
    // The computer waits this long before each of its shots and before it hands the turn back.
    static constexpr int EnemyDelay = 1500;

    // 0 the computer's grid (shot at by the player, ships hidden), 1 the player's.
    Ref<TBSPlayField> Fields[2];
    Ref<TBSField> HoverField;
    int State = 0;  // 0 begin, 3 start, 1 the player's turn, 2 the computer's turn
    int Moves = 0;
    int MoveTime = 0;
    // The fleets in roster order; list 1 is the placement editor's own list.
    Ref<TBSShipList> Ships[2];

    const ClassInfo* GetClass() const override;

    int OnSetup() override;
    int OnPrepare() override;
    int OnDraw() override;
    int OnUpdate() override;

    virtual int FreeGame();
    virtual int DrawFields();
    virtual int DrawShips();
    virtual int DrawHover();
    virtual int Update_Begin();
    virtual int Update_Start();
    virtual int Update_Player();
    virtual int Update_Enemy();
    virtual int CheckGameOver();
    virtual int isAnyLineDrawing();
    virtual int AreLinesCrossed(int side);
    virtual int AreShipsDestroyed(int side);
    virtual Ref<TBSShip> isAnyShipToBeDestroyed(int side);
    virtual int isPositionValid(int row, int col);
    virtual int isPositionNotHit(int side, int row, int col);
    virtual int isAnyShipAtPositionButNotThisShip(int side, int row, int col, const Ref<TBSShip>& ship);
    virtual int isPositionCloseToOtherShip(int side, int row, int col, const Ref<TBSShip>& ship);
    virtual int isPositionDimOnList(int row, int col, const TBSPointList& list);
    virtual int Fire(const Ref<TBSField>& cell, int side);
    virtual int MakeMove();
    virtual Ref<TBSField> GetFirstHitPoint(int side, const Ref<TBSShip>& ship);
    virtual TBSPointList GetDimsOfHits(int side, const Ref<TBSShip>& ship);
    virtual int AddPotentialPoints_Single(int side, const Ref<TBSShip>& ship, TBSPointList& list);
    virtual int AddPotentialPoints_Vertical(int side, const Ref<TBSShip>& ship, TBSPointList& list);
    virtual int AddPotentialPoints_Horizontal(int side, const Ref<TBSShip>& ship, TBSPointList& list);
    virtual int Enemy_ShootAroundTheShip(const Ref<TBSShip>& ship);
    virtual int Enemy_MakeRandomMove();
    virtual int SwitchPlayer();
    virtual int FreeShips();
    virtual int NewGame();
    virtual int RandomizeShips(int side);
    virtual int SetPreRandom(int side);
    // 1 when no position was found (a dead end or the time limit), the ship then off the grid.
    virtual int RandomizeShipPosition(const Ref<TBSShip>& ship, int side);
    virtual int isShipPositionOk(int row, int col, int vertical, int size, int side);
    virtual int isFieldFree(int row, int col, int side);
    virtual int GetFieldValid(int row, int col, int side);
    virtual int Lose();
    virtual int Win();
    // Marks as shot the water around every sunk ship of both grids.
    virtual int CleanDestroyedShips();

private:
    // Fires the computer's cannon at a point of the list drawn at random; with an empty list at a
    // random unshot cell of the player's grid, and with none left it hands the turn back.
    int EnemyFireAtOneOf(const TBSPointList& list);
};

}  // namespace eg
