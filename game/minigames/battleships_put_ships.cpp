/*
 * Lets the player arrange the fleet before a game starts. The layout stays in the editor object
 * until OK, which closes the pop-up and passes it to the game's grid 1; until then new random
 * layouts can be drawn. Leaving for the menu is asked about first.
 */
#include "game/minigames/battleships_put_ships.h"

#include "engine/data/tagtexts.h"
#include "engine/runtime/callbacks.h"
#include "game/minigames/battleships.h"
#include "game/minigames/battleships_game.h"
#include "game/minigames/bs_field_editor.h"
#include "game/minigames/minigame_base.h"
#include "game/frame/info_popup.h"
#include "core/reflect.h"

namespace eg {

const ClassInfo* TBattleShips_PutShips::GetClass() const { return FindClass("TBattleShips_PutShips"); }

int TBattleShips_PutShips::OnSetup() {
    ButtonResign = Cast<TUILightButton>(FindGameObject("ButtonBack"));
    ButtonOk = Cast<TUILightButton>(FindGameObject("ButtonOk"));
    ButtonLeave = Cast<TUILightButton>(FindGameObject("ButtonLeave"));
    ShipsEditor = Cast<TBSFieldEditor>(FindGameObject("TBSFieldEditor"));
    return 0;
}

int TBattleShips_PutShips::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (ButtonLeave && clicked == ButtonLeave) return GoLeave();
    // A held ship has left its cells: a new layout or OK now would lose it from the grid.
    if (ShipsEditor && ShipsEditor->Holded) return 0;
    // ButtonResign, bound to the child "ButtonBack", does not go back: it draws a new random
    // layout.
    if (clicked == ButtonResign) return GoRandom();
    if (clicked == ButtonOk) return GoOk();
    return 0;
}

int TBattleShips_PutShips::GoRandom() { return ShipsEditor ? ShipsEditor->RandomizeShips() : 0; }

int TBattleShips_PutShips::GoOk() {
    HidePop(Self<TPopUp>());
    auto screen = BattleShipsScreen();
    if (screen && screen->Game && screen->Game->Fields[1] && ShipsEditor)
        screen->Game->Fields[1]->CopyFrom(ShipsEditor->PlayField);
    return 0;
}

int TBattleShips_PutShips::GoLeave() {
    // This pop-up is not hidden here; the question carries MiniGameGoMenu for leaving and an empty
    // function for staying.
    ShowInfo(GetAppTagText("SureToLeave"), &MiniGameGoMenu, &EmptyFunction);
    return 0;
}

Ref<TBattleShips_PutShips> CreateBattleShipsPutShips() {
    auto p = New<TBattleShips_PutShips>();
    p->Init(150, "Mini_BattleshipsPutShips");
    // Update_Begin opens the window through this pointer; while it is null, the game goes on
    // without a placement.
    miniGamesState.PutShipsWindow = p;
    return p;
}

}  // namespace eg
