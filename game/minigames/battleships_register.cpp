/*
 * Tells the reflection registry about the battleships classes: the cannon and its ball, the ships
 * and cells, the grids, the game object, its screen, the placement pop-up and the editor in it.
 * Each block registers one class under its name with its base's name, then lists the members that
 * are reachable by name. The blocks do not use each other's results.
 */
#include "game/minigames/battleships.h"
#include "game/minigames/battleships_game.h"
#include "game/minigames/battleships_put_ships.h"
#include "game/minigames/bs_cannon.h"
#include "game/minigames/bs_cannonball.h"
#include "game/minigames/bs_field_editor.h"
#include "core/reflect.h"

namespace eg {

// The name strings must stay equal to those the classes pass to FindClass in GetClass, as
// TBSCannon and TBSCannonball do. Each class has its own braces so that the local name c can be
// used again.
void RegisterBattleShipsClasses() {
    {
        ClassInfo& c = RegisterClassOf<TBSCannon>("TBSCannon", "TGameObject");
        EG_FIELD(c, TBSCannon, Barrel);
        EG_FIELD(c, TBSCannon, CannonBall);
        EG_FIELD(c, TBSCannon, FirePoint);
    }
    {
        // The curve's end and control points and the Parent link are not listed; Fire sets them
        // anew for each ball.
        ClassInfo& c = RegisterClassOf<TBSCannonball>("TBSCannonball", "Object");
        EG_FIELD(c, TBSCannonball, Target);
        EG_FIELD(c, TBSCannonball, per);
        EG_FIELD(c, TBSCannonball, Alpha);
        EG_FIELD(c, TBSCannonball, WaitTime);
        // Holds 0 while the ball waits, 1 in flight and 2 while the hole fades.
        EG_FIELD(c, TBSCannonball, State);
    }
    {
        ClassInfo& c = RegisterClassOf<TBSShip>("TBSShip", "Object");
        EG_FIELD(c, TBSShip, Player);
        EG_FIELD(c, TBSShip, Size);
        EG_FIELD(c, TBSShip, BaseX);
        EG_FIELD(c, TBSShip, BaseY);
        EG_FIELD(c, TBSShip, Line);
        EG_FIELD(c, TBSShip, isPlaced);
        EG_FIELD(c, TBSShip, isDestroyed);
        EG_FIELD(c, TBSShip, isPionowo);
        EG_FIELD(c, TBSShip, Hits);
        EG_FIELD(c, TBSShip, sr);
        EG_FIELD(c, TBSShip, sc);
    }
    {
        ClassInfo& c = RegisterClassOf<TBSField>("TBSField", "Object");
        EG_FIELD(c, TBSField, x);
        EG_FIELD(c, TBSField, y);
        EG_FIELD(c, TBSField, r);
        // The first c is the ClassInfo above, the last one the member of TBSField.
        EG_FIELD(c, TBSField, c);
        EG_FIELD(c, TBSField, isHit);
        EG_FIELD(c, TBSField, Ship);
    }
    {
        ClassInfo& c = RegisterClassOf<TBSPlayField>("TBSPlayField", "Object");
        EG_FIELD(c, TBSPlayField, isEnabled);
        EG_FIELD(c, TBSPlayField, DrawX);
        EG_FIELD(c, TBSPlayField, DrawY);
    }
    {
        ClassInfo& c = RegisterClassOf<TBattleShipGame>("TBattleShipGame", "TGameObject");
        EG_FIELD(c, TBattleShipGame, HoverField);
        EG_FIELD(c, TBattleShipGame, State);
        EG_FIELD(c, TBattleShipGame, Moves);
        EG_FIELD(c, TBattleShipGame, MoveTime);
    }
    {
        ClassInfo& c = RegisterClassOf<TBattleShips>("TBattleShips", "TMiniGameBase");
        EG_FIELD(c, TBattleShips, Game);
        EG_FIELD(c, TBattleShips, MovesLabel);
        EG_FIELD(c, TBattleShips, wt);
    }
    {
        // The base named here matches the C++ base, TPopUp.
        ClassInfo& c = RegisterClassOf<TBattleShips_PutShips>("TBattleShips_PutShips", "TPopUp");
        EG_FIELD(c, TBattleShips_PutShips, ButtonResign);
        EG_FIELD(c, TBattleShips_PutShips, ButtonOk);
        EG_FIELD(c, TBattleShips_PutShips, ShipsEditor);
    }
    {
        ClassInfo& c = RegisterClassOf<TBSFieldEditor>("TBSFieldEditor", "TGameObject");
        EG_FIELD(c, TBSFieldEditor, Hover);
        EG_FIELD(c, TBSFieldEditor, Holded);
        EG_FIELD(c, TBSFieldEditor, NewR);
        EG_FIELD(c, TBSFieldEditor, NewC);
        EG_FIELD(c, TBSFieldEditor, isNewPositionOk);
    }
}

}  // namespace eg
