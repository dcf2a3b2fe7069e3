// The battleships screen played by scripted clicks: the placement pop-up at every game, the turns of
// three shots, the computer's timing, and whole games to a win and to a loss.
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "platform/os/system.h"
#include "tests/game/minigames/battleships_fixture.h"

namespace {

using bstest::BattleShipsTest;

// Plays the battleships screen through simulated clicks and stepped time, then checks the game's
// State and Moves, the two grids and the pop-up on top. Index 0 of the grids and fleets is the
// computer's and index 1 the player's; State 3 is the placement, 1 the player's turn and 2 the
// computer's. After Enter() the placement pop-up holds the game until ConfirmPlacement() or its
// own buttons deal with it, so shots come only after that. Tests that depend on a layout seed the
// random generator before Enter(), because the fleets are laid out while the game starts.
int ShipCellCount(const eg::TBSPlayField& grid) { return int(bstest::ShipCells(grid).size()); }

TEST_F(BattleShipsTest, TheScreenFileHoldsEveryObjectTheGameDrives) {
    ASSERT_TRUE(game);
    ASSERT_TRUE(screen->MovesLabel);
    for (auto& caption : screen->PlayerCaption) {
        // A fatal check, because the next line reads through the caption; a missing one ends the
        // test here instead of crashing it.
        ASSERT_TRUE(caption);
        ASSERT_TRUE(caption->Animator);
    }
    for (auto& cannon : screen->PlayerCannon) {
        ASSERT_TRUE(cannon);
        EXPECT_TRUE(cannon->FirePoint);
        ASSERT_TRUE(cannon->Barrel);
        EXPECT_TRUE(cannon->Barrel->Animator) << "the barrel recoils";
    }
    for (auto& side : screen->Lines)
        for (auto& line : side) EXPECT_TRUE(line);
    EXPECT_TRUE(screen->ButtonMenu && screen->ButtonReplay && screen->ButtonHelp);
    // These pictures sit in the shared state, one for each kind of piece, so a single missing one
    // would affect all pieces of that kind.
    for (auto& image : {eg::miniGamesState.TBSPlayField.FieldImage, eg::miniGamesState.TBSField.PointImage, eg::miniGamesState.TBSShip.PartImage,
                        eg::miniGamesState.TBSShip.HitImage, eg::miniGamesState.TBattleShipGame.HoverImage, eg::miniGamesState.TBSCannonball.Image,
                        eg::miniGamesState.TBSCannonball.Hole})
        EXPECT_TRUE(image) << "every piece has its picture";
    ASSERT_TRUE(eg::miniGamesState.PutShipsWindow->ShipsEditor);
    EXPECT_TRUE(eg::miniGamesState.PutShipsWindow->ButtonOk && eg::miniGamesState.PutShipsWindow->ButtonResign);
}

TEST_F(BattleShipsTest, EveryGameStartsWithThePlacementOfARandomFleetAndNoLines) {
    eg::SeedRnd(3);
    Enter();
    EXPECT_EQ(TopPopUp(), eg::miniGamesState.PutShipsWindow);
    EXPECT_EQ(game->State, 3);
    for (auto& side : screen->Lines)
        for (auto& line : side) {
            EXPECT_EQ(line->isEnabled, 0);
            EXPECT_FLOAT_EQ(line->TFR->sx, 0.0f);
        }
    for (auto& caption : screen->PlayerCaption) EXPECT_EQ(caption->isEnabled, 0);
    auto editor = eg::miniGamesState.PutShipsWindow->ShipsEditor;
    EXPECT_EQ(game->Ships[1], editor->Ships) << "the editor's fleet is the game's";
    EXPECT_EQ(editor->Ships->Count(), 10);
    // A cell refers to one ship at most, so overlapping ships would bring the count below 20.
    EXPECT_EQ(ShipCellCount(*editor->PlayField), 20);
    EXPECT_EQ(ShipCellCount(*game->Fields[0]), 20) << "the computer's fleet is laid out too";
    EXPECT_EQ(editor->PlayField->DrawX, int(editor->x)) << "the editor's grid lies where the editor stands";
    EXPECT_EQ(editor->PlayField->DrawY, int(editor->y));
}

TEST_F(BattleShipsTest, OkHandsTheWholeLayoutToThePlayersGridAndTheSideToBeginIsDrawn) {
    eg::SeedRnd(3);
    Enter();
    auto editor = eg::miniGamesState.PutShipsWindow->ShipsEditor;
    // Copied before the confirmation, since OK empties the editor's grid and nothing would be left
    // to compare with.
    const auto layout = bstest::ShipCells(*editor->PlayField);
    ConfirmPlacement();
    EXPECT_NE(TopPopUp(), eg::miniGamesState.PutShipsWindow);
    EXPECT_EQ(bstest::ShipCells(*game->Fields[1]), layout);
    EXPECT_TRUE(editor->PlayField->Fields.empty());
    // The equal layout above does not tell which ship lies where. Counting the cells that refer to
    // each ship shows that the references moved along with the cells: a ship of Size 3 must be
    // found in exactly three.
    for (auto& ship : *game->Ships[1]) {
        int cells = 0;
        for (auto& row : game->Fields[1]->Fields)
            for (auto& cell : row) cells += cell->Ship == ship;
        EXPECT_EQ(cells, ship->Size);
    }
    // Either side may be drawn to begin, so both states are accepted and the enabled caption is
    // chosen to match: State 1 lights caption 1, State 2 lights caption 0.
    ASSERT_TRUE(game->State == 1 || game->State == 2);
    EXPECT_EQ(game->Moves, 3);
    EXPECT_EQ(screen->PlayerCaption[game->State == 1 ? 1 : 0]->isEnabled, 1);
}

TEST_F(BattleShipsTest, OkAndShuffleWaitWhileAShipIsHeld) {
    eg::SeedRnd(5);
    Enter();
    auto editor = eg::miniGamesState.PutShipsWindow->ShipsEditor;
    auto ship = editor->Ships->First();
    ClickAt(ship->xx + 30, ship->yy + 30);
    ASSERT_EQ(editor->Holded, ship);
    // Taken after the ship was picked up, so a later difference could come only from the two
    // buttons.
    const auto withoutIt = bstest::ShipCells(*editor->PlayField);
    Click(eg::miniGamesState.PutShipsWindow->ButtonResign);
    Click(eg::miniGamesState.PutShipsWindow->ButtonOk);
    Settle();
    EXPECT_EQ(TopPopUp(), eg::miniGamesState.PutShipsWindow) << "OK did not close the placement";
    EXPECT_EQ(editor->Holded, ship);
    EXPECT_EQ(bstest::ShipCells(*editor->PlayField), withoutIt) << "nor was a new layout made";
    ClickAt(ship->xx + 30, ship->yy + 30);  // put back where it was
    // Must hold before the placement is confirmed, because OK does nothing while a ship is held.
    ASSERT_FALSE(editor->Holded);
    ConfirmPlacement();
    EXPECT_EQ(ShipCellCount(*game->Fields[1]), 20);
}

TEST_F(BattleShipsTest, ShuffleLaysTheWholeFleetOutAgain) {
    eg::SeedRnd(8);
    Enter();
    auto editor = eg::miniGamesState.PutShipsWindow->ShipsEditor;
    const auto before = bstest::ShipCells(*editor->PlayField);
    Click(eg::miniGamesState.PutShipsWindow->ButtonResign);
    const auto after = bstest::ShipCells(*editor->PlayField);
    EXPECT_EQ(after.size(), 20u);
    // A random layout could in principle repeat the last one; the fixed seed makes the result the
    // same on every run.
    EXPECT_NE(after, before);
}

TEST_F(BattleShipsTest, ATurnIsThreeShotsAndNoShotLeavesWhileABallFlies) {
    eg::SeedRnd(4);
    Enter();
    ConfirmPlacement();
    // The computer may have been drawn to begin. The loop lets its turn run out, for at most 600
    // steps, and stops when the player has all three shots and no ball is in the air.
    for (int i = 0; i < 600 && !(game->State == 1 && game->Moves == 3 && !screen->isAnyCannonBall()); ++i) Steps(1);
    ASSERT_EQ(game->State, 1);
    auto water = Targets(false);
    ClickCell(water[0].first, water[0].second);
    EXPECT_EQ(game->Moves, 2);
    EXPECT_TRUE(screen->isAnyCannonBall());
    EXPECT_EQ(game->Fields[0]->At(water[0].first, water[0].second)->isHit, 0) << "shot only when the ball lands";
    // Aimed at a fresh cell on purpose: the only reason left to refuse it is the ball still
    // flying.
    ClickCell(water[1].first, water[1].second);
    EXPECT_EQ(game->Moves, 2) << "no click while a ball flies";
    WaitForBalls();
    EXPECT_EQ(game->Fields[0]->At(water[0].first, water[0].second)->isHit, 1);
    // No ball flies any more, so this refusal comes from the cell having been hit already.
    ClickCell(water[0].first, water[0].second);
    EXPECT_EQ(game->Moves, 2) << "a shot cell cannot be picked again";
    ClickCell(water[1].first, water[1].second);
    WaitForBalls();
    ClickCell(water[2].first, water[2].second);
    // The last shot is spent at the click, yet the turn stays with the player until that ball has
    // ended.
    EXPECT_EQ(game->Moves, 0);
    EXPECT_EQ(game->State, 1);
    WaitForBalls();
    Steps(1);
    EXPECT_EQ(game->State, 2) << "the turn passes once the third ball has ended";
    EXPECT_EQ(game->Moves, 3);
    // Read just after the turn has passed. The loop ends when the computer's first shot lowers
    // Moves from 3, and the 3000 ms limit keeps a computer that never shoots from hanging the
    // test. Time moves in whole steps, hence the two steps of tolerance in the upper bound.
    const int begun = eg::AppMilliSecs();
    while (game->Moves == 3 && eg::AppMilliSecs() - begun < 3000) Steps(1);
    EXPECT_GE(eg::AppMilliSecs() - begun, 1500) << "the computer's first shot comes 1500 ms into its turn";
    EXPECT_LE(eg::AppMilliSecs() - begun, 1500 + 2 * bstest::kStepMs);
}

TEST_F(BattleShipsTest, AWholeGameWonByScriptedClicksPaysTheRewardOnce) {
    eg::SeedRnd(21);
    Enter();
    ConfirmPlacement();
    player->Gold = 100;
    auto shown = PlayOut(Targets(true), 4000);
    // The cast brings the summary to the pop-up base type, so that the two references can be
    // compared.
    ASSERT_EQ(shown, eg::Cast<eg::TPopUp>(eg::miniGamesState.MiniSummary));
    EXPECT_TRUE(game->AreShipsDestroyed(0));
    EXPECT_FALSE(game->AreShipsDestroyed(1));
    EXPECT_EQ(game->AreLinesCrossed(0), 1) << "the pop-up waits for the last cross-out line";
    EXPECT_EQ(eg::miniGamesState.MiniSummary->Source, eg::miniGamesState.MiniBattleShips);
    // Extra steps with the summary open give a second payment the chance to happen: 100 + 250 is
    // 350, while paying twice would give 600.
    Steps(60);
    EXPECT_EQ(player->Gold, 350) << "250 for the win, once";
}

TEST_F(BattleShipsTest, AWholeGameLostByScriptedClicksShowsTheLostPopUp) {
    eg::SeedRnd(22);
    Enter();
    ConfirmPlacement();
    player->Gold = 100;
    // The player shoots only at water, so the computer's fleet stays afloat and the game can end
    // only by the computer's shots.
    auto shown = PlayOut(Targets(false), 9000);
    ASSERT_EQ(shown, eg::Cast<eg::TPopUp>(eg::miniGamesState.MiniLose));
    EXPECT_TRUE(game->AreShipsDestroyed(1));
    EXPECT_FALSE(game->AreShipsDestroyed(0));
    EXPECT_EQ(eg::miniGamesState.MiniLose->Source, eg::miniGamesState.MiniBattleShips);
    EXPECT_EQ(player->Gold, 100);
    // The water around every sunk ship of the player was marked when its last ball ended.
    for (auto& row : game->Fields[1]->Fields)
        for (auto& cell : row)
            if (cell->Ship)
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if (auto n = game->Fields[1]->At(cell->r + dr, cell->c + dc)) {
                            // The square of nine includes the ship's own cell, and neighbours
                            // beyond the edge are skipped through the test of At's result. A ship
                            // cell in a corner therefore checks four cells.
                            EXPECT_EQ(n->isHit, 1);
                        }

    // Replay: a new game that does not end at once, though the player's fleet is empty until placed.
    ASSERT_TRUE(eg::miniGamesState.MiniLose->ButtonReplay);
    Settle();
    Click(eg::miniGamesState.MiniLose->ButtonReplay);
    // The battleships screen is still the current one at the moment of the click, so the wait
    // below would end at once if the change had not begun.
    Steps(2);
    for (int i = 0; i < 200 && eg::GetCurrAppScreen() != screen; ++i) Steps(1);
    Settle();
    EXPECT_EQ(TopPopUp(), eg::miniGamesState.PutShipsWindow);
    EXPECT_EQ(game->State, 3);
    // The lost game left crossed lines on the player's side; they must be cleared, or the new game
    // would start with the old result.
    EXPECT_EQ(game->AreLinesCrossed(1), 0);
    ConfirmPlacement();
    EXPECT_EQ(ShipCellCount(*game->Fields[1]), 20);
    EXPECT_NE(TopPopUp(), eg::Cast<eg::TPopUp>(eg::miniGamesState.MiniLose));
}

// A first game offers its help before the fleet is placed; the placement opens alone once the
// question is answered.
TEST_F(BattleShipsTest, TheTutorialQuestionComesBeforeThePlacement) {
    // Slot 0 is this game's flag, and 0 means that the question has not been asked yet.
    player->MiniGamesTutorialQuestion[0] = 0;
    eg::SeedRnd(6);
    Enter();
    EXPECT_NE(TopPopUp(), eg::miniGamesState.PutShipsWindow) << "no placement before the question";
    Steps(40);  // past the second the question waits for
    EXPECT_EQ(player->MiniGamesTutorialQuestion[0], 1);
    ASSERT_EQ(TopPopUp(), eg::Cast<eg::TPopUp>(eg::frameState.InfoPopUp));
    // Looks through the open pop-ups rather than at the top one alone, so a placement hidden under
    // the question would be found.
    EXPECT_FALSE(screen->isPopUp(eg::miniGamesState.PutShipsWindow)) << "nothing waits behind the question";
    Click(eg::frameState.InfoPopUp->Button_Cancel);
    Settle();
    EXPECT_EQ(TopPopUp(), eg::miniGamesState.PutShipsWindow);
    EXPECT_FALSE(screen->isPopUp(eg::frameState.InfoPopUp));
}

// The placement pop-up has a way out: its Menu asks as the game's Menu does, and OK leaves the
// game for where it was entered from.
TEST_F(BattleShipsTest, ThePlacementsMenuLeavesTheGameAfterTheQuestion) {
    // A bare screen stands in for the place the game was entered from, giving the way out a target
    // that can be recognised.
    auto back = eg::New<eg::TAppScreen>();
    back->Name = "Map";
    eg::miniGamesState.TPickMiniGames.BackTo = back;
    Enter();
    ASSERT_EQ(TopPopUp(), eg::miniGamesState.PutShipsWindow);
    ASSERT_TRUE(eg::miniGamesState.PutShipsWindow->ButtonLeave);
    Click(eg::miniGamesState.PutShipsWindow->ButtonLeave);
    Settle();
    ASSERT_EQ(TopPopUp(), eg::Cast<eg::TPopUp>(eg::frameState.InfoPopUp));
    Click(eg::frameState.InfoPopUp->Button_Ok);
    for (int i = 0; i < 200 && eg::GetCurrAppScreen() != back; ++i) Steps(1);
    EXPECT_EQ(eg::GetCurrAppScreen(), back);
    // The way back is used up by leaving; if it stayed set, the shared state would keep holding
    // this screen.
    EXPECT_FALSE(eg::miniGamesState.TPickMiniGames.BackTo);
}

}  // namespace
