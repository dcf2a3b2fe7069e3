/*
 * Runs the screen around a battleships game. Set-up loads the piece pictures into shared state,
 * where the game's own drawing picks them up, and finds the child objects by name. Before each
 * game OnPrepare puts lines, captions, grid and clock back to their start. OnUpdate then refreshes
 * only the shots left, the tutorial question and the time; the rules run in the game object, which
 * calls back here for captions and cannonballs.
 */
#include "game/minigames/battleships.h"

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/runtime/mainloop.h"
#include "engine/scene/animator.h"
#include "game/minigames/battleships_game.h"
#include "game/minigames/bs_cannon.h"
#include "game/minigames/bs_cannonball.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// With centred set the picture is placed by its middle. The hover picture is loaded without it and
// is drawn straight at its cell's x and y.
Ref<TAppImage> LoadPiece(const std::string& path, bool centred) {
    auto image = LoadAppImage(baseState.BDir + path);
    if (centred) MidHandleAppImage(image);
    return image;
}

}  // namespace

const ClassInfo* TBattleShips::GetClass() const { return FindClass("TBattleShips"); }

Ref<TBattleShips> BattleShipsScreen() { return Cast<TBattleShips>(miniGamesState.MiniBattleShips); }

int TBattleShips::OnSetup() {
    miniGamesState.TBSPlayField.FieldImage = LoadPiece("Mini_Battleships/Field.png", false);
    miniGamesState.TBSField.PointImage = LoadPiece("Mini_Battleships/Point.png", true);
    miniGamesState.TBSShip.PartImage = LoadPiece("Mini_Battleships/Ship.png", true);
    miniGamesState.TBSShip.HitImage = LoadPiece("Mini_Battleships/Hit.png", true);
    miniGamesState.TBattleShipGame.HoverImage = LoadPiece("Mini_Battleships/Single.png", false);
    miniGamesState.TBSCannonball.Image = LoadPiece("Mini_BattleShips/Ball.png", true);
    miniGamesState.TBSCannonball.Hole = LoadPiece("Mini_BattleShips/Hole.png", true);

    MovesLabel = Cast<TUILabel>(FindObject("MovesValue"));
    PlayerCaption[0] = FindGameObject("Player0Turn");
    PlayerCaption[1] = FindGameObject("Player1Turn");
    PlayerCannon[0] = Cast<TBSCannon>(FindGameObject("Cannon1"));
    PlayerCannon[1] = Cast<TBSCannon>(FindGameObject("Cannon2"));
    Game = Cast<TBattleShipGame>(FindGameObject("Game"));
    for (int side = 0; side < 2; ++side) {
        auto group = FindGameObject("CrossLines" + std::to_string(side));
        // Without its group a side's ten lines stay null; AreLinesCrossed then answers 0 for that
        // side, and its fleet can never end the game.
        for (int i = 0; i < 10; ++i) Lines[side][i] = group ? group->FindGameObject("Line" + std::to_string(i)) : nullptr;
    }
    return OnSetupGameBase();
}

int TBattleShips::OnPrepare() {
    PrepareLines();
    PrepareCaptions();
    PrepareFields();
    PrepareTime();
    wt = AppMilliSecs() + 1000;
    return 0;
}

int TBattleShips::PrepareLines() {
    for (auto& side : Lines)
        for (auto& line : side) {
            if (!line) continue;
            line->Disable();
            // The scale has to go back to 0: AreLinesCrossed takes 1 as fully drawn, so a line
            // kept from the last game would count as crossed at once.
            if (line->TFR) line->TFR->sx = 0.0f;
        }
    return 0;
}

int TBattleShips::PrepareCaptions() {
    for (auto& caption : PlayerCaption)
        if (caption) caption->Disable();
    return 0;
}

// The grid disabled here is the last game's, which the game object is about to replace.
int TBattleShips::PrepareFields() {
    if (Game && Game->Fields[1]) Game->Fields[1]->Disable();
    return 0;
}

int TBattleShips::OnUpdate() {
    if (AppMilliSecs() > wt) AskTutorialOnce(kMiniBattleShips);
    if (MovesLabel && Game) MovesLabel->SetText(std::to_string(Game->Moves));
    return UpdateTime();
}

int TBattleShips::Interface() {
    return AnswerGameButtons(GetClickedUI(), GoMenu, GoReplay);
}

int TBattleShips::GoMenu() { return MiniGameGoMenu(); }

int TBattleShips::GoReplay() { return MiniGameGoReplay(miniGamesState.MiniBattleShips); }

int TBattleShips::ShowPlayerCaption(int side) {
    if (PlayerCaption[side] && PlayerCaption[side]->Animator) PlayerCaption[side]->Animator->PlayAnimInd(0, 750, 0);
    return 0;
}

int TBattleShips::HidePlayerCaption(int side) {
    if (PlayerCaption[side] && PlayerCaption[side]->Animator) PlayerCaption[side]->Animator->PlayAnimInd(1, 750, 0);
    return 0;
}

// Both turns wait while this is 1, so a shot is settled before the next one or the change of side.
int TBattleShips::isAnyCannonBall() {
    for (auto& cannon : PlayerCannon)
        if (cannon && cannon->CannonBall) return 1;
    return 0;
}

Ref<TBattleShips> CreateBattleShipsGame() {
    auto screen = New<TBattleShips>();
    const MiniGameRow& row = MiniGameAt(kMiniBattleShips);
    screen->Init(row.screenId, row.folder);
    // BattleShipsScreen and the replay read this pointer; until it is set, Fire finds no cannon.
    miniGamesState.MiniBattleShips = screen;
    return screen;
}

}  // namespace eg
