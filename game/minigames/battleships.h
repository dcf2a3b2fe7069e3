#pragma once
// TBattleShips: the screen of mini-game 0, battleships against the computer ("Mini_BattleShips").
// It holds what the game object "Game" drives around the grids (the two turn captions, the two
// cannons, the rosters' cross-out lines and the shots-left label), loads the pieces' pictures,
// resets all of it for every game, asks the tutorial question once and runs the play clock.
#include "engine/ui/uilabel.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/minigames_state.h"

namespace eg {

class TBattleShipGame;
class TBSCannon;

class TBattleShips : public TMiniGameBase {
public:
    Ref<TBattleShipGame> Game;
    // 0 "Player0Turn", shown in the computer's turn; 1 "Player1Turn", in the player's.
    Ref<TGameObject> PlayerCaption[2];
    // 0 "Cannon1" fires at the computer's grid, 1 "Cannon2" at the player's.
    Ref<TBSCannon> PlayerCannon[2];
    Ref<TUILabel> MovesLabel;
    // [side][ship]: "Line0".."Line9" of "CrossLines0" and "CrossLines1".
    Ref<TGameObject> Lines[2][10];
    // After this application-clock time the tutorial question may be asked.
    int wt = 0;

    const ClassInfo* GetClass() const override;

    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int Interface() override;
    int Restart() override { return 0; }

    virtual int PrepareLines();
    virtual int PrepareCaptions();
    virtual int PrepareFields();
    static int GoMenu();
    static int GoReplay();
    virtual int ShowPlayerCaption(int side);
    virtual int HidePlayerCaption(int side);
    virtual int isAnyCannonBall();
};

// The battleships screen the entry made, or none.
Ref<TBattleShips> BattleShipsScreen();

// Screen 201 "Mini_BattleShips", kept in MiniBattleShips.
Ref<TBattleShips> CreateBattleShipsGame();

// The battleships classes, in the game's class order: TBSCannon, TBSCannonball, TBSShip, TBSField,
// TBSPlayField, TBattleShipGame, TBattleShips, TBattleShips_PutShips, TBSFieldEditor.
void RegisterBattleShipsClasses();

}  // namespace eg
