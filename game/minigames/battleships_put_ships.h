#pragma once
// TBattleShips_PutShips: the ship-placement pop-up ("Mini_BattleshipsPutShips") shown at the start
// of every battleships game. Its editor does the placing; "ButtonBack" asks for a new random layout
// and "ButtonOk" hands the layout to the game's grid of the player. Neither acts while a ship is
// held, so the handed-over grid always holds the whole fleet. "ButtonLeave" leaves the game, after
// the question the game's Menu asks.
#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"

namespace eg {

class TBSFieldEditor;

class TBattleShips_PutShips : public TPopUp {
public:
    Ref<TUILightButton> ButtonResign;
    Ref<TUILightButton> ButtonOk;
    Ref<TUILightButton> ButtonLeave;
    Ref<TBSFieldEditor> ShipsEditor;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnInterface() override;

    virtual int GoRandom();
    virtual int GoOk();
    virtual int GoLeave();
};

// Pop-up 150 "Mini_BattleshipsPutShips", kept in PutShipsWindow.
Ref<TBattleShips_PutShips> CreateBattleShipsPutShips();

}  // namespace eg
