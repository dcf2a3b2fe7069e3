// The mine-field screen played from its files by the pointer: every safe tile uncovered with the
// left button and every mine flagged with the right one wins once and pays 500; a mine loses.
#include "game/frame/frame_state.h"
#include "game/minigames/minefield_screen.h"
#include "game/minigames/minigames_state.h"
#include "tests/game/minigames/wmp_fixture.h"

namespace {

using eg::Ref;
using eg::TMSTile;
using egtest::Mean;
using egtest::Spread;

// Plays a field of 15 by 15 tiles and 36 mines with scripted clicks and checks the board, its
// labels, the pop-ups, the pictures drawn and the player's gold. SetUp builds the screen, and the
// tests that play then enter it and read fields such as isMine from the tiles to choose where to
// click, as no layout is written into them. A win must bring up MiniSummary and a loss MiniLose,
// both reached through the shared miniGamesState.
class MineFieldScreenTest : public wmptest::GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        // The classes are registered before the screen is created, so that the objects of its file
        // can be made by class name.
        eg::RegisterMineFieldClasses();
        screen = eg::CreateMiniMineSweeper();
        screen->Setup();
    }
    void TearDown() override {
        // The screen is let go before the base fixture takes down what it was built on.
        screen.reset();
        GameScreenTest::TearDown();
    }
    void ClickTile(const Ref<TMSTile>& t, int button) { ClickAt(t->CenterX, t->CenterY, button); }
    Ref<eg::TMiniMineSweeper> screen;
};

TEST_F(MineFieldScreenTest, TheScreenFileHoldsEveryNamedObjectAndThePictures) {
    ASSERT_TRUE(screen->Game);
    EXPECT_TRUE(screen->MinesLabel && screen->TimeLabel && screen->MovesLabel);
    EXPECT_TRUE(screen->ButtonMenu && screen->ButtonReplay && screen->ButtonHelp);
    for (auto& img : eg::miniGamesState.TMSTile.Img) {
        ASSERT_TRUE(img);
        EXPECT_EQ(eg::AppImageWidth(img), 48);
        EXPECT_EQ(eg::AppImageHeight(img), 48);
    }
    EXPECT_TRUE(eg::miniGamesState.TMSTile.Mine && eg::miniGamesState.TMSTile.Flag);
    for (auto& n : eg::miniGamesState.TMSTile.NumberImg) EXPECT_TRUE(n);
}

TEST_F(MineFieldScreenTest, AFieldClearedByThePointerWinsOnceAndPays500) {
    // A start of 10 tells adding from overwriting: a win must end at 510, not 500.
    profile->Gold = 10;
    Enter(screen);
    // g refers to the board itself and is read again after the replay, so a replay must refill
    // this board and not put another in its place.
    auto& g = *screen->Game;
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            auto t = g.Tile[r][c];
            // One click can open more than one tile, so isUncovered is asked again for each tile
            // just before its click.
            if (!t->isMine && !t->isUncovered) ClickTile(t, eg::MOUSE_LEFT);
        }
    EXPECT_FALSE(Over(screen, eg::miniGamesState.MiniSummary)) << "the mines are not flagged yet";
    // The label is held against the board's own count, because the number of clicks needed depends
    // on how the mines lie.
    EXPECT_EQ(screen->MovesLabel->CurrText, std::to_string(g.Moves));
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c)
            if (g.Tile[r][c]->isMine) ClickTile(g.Tile[r][c], eg::MOUSE_RIGHT);
    ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniSummary)) << "the last flag's click wins";
    EXPECT_FALSE(Over(screen, eg::miniGamesState.MiniLose));
    EXPECT_EQ(g.isGameActive, 0);
    EXPECT_EQ(eg::miniGamesState.MiniSummary->AddCash, 500);
    EXPECT_EQ(screen->MinesLabel->CurrText, "36 / 36") << "the last flag shows under the pop-up";
    Frames(60);
    EXPECT_EQ(profile->Gold, 510);

    // Replay lays a new field with the counters and the clock at zero.
    eg::TMiniMineSweeper::GoReplay();
    // Waits for the change of screen to end. The cap of 200 frames turns a change that never ends
    // into failed checks instead of a hang.
    for (int i = 0; i < 200 && eg::GetCurrAppScreen() != screen; ++i) Frames(1);
    Frames(1);
    EXPECT_EQ(g.isGameActive, 1);
    EXPECT_EQ(g.Moves, 0);
    EXPECT_EQ(g.MarkedMines, 0);
    EXPECT_EQ(screen->GetTimeString(), "00:00:00");
    EXPECT_EQ(profile->Gold, 510);
}

TEST_F(MineFieldScreenTest, AMineClickedFirstLosesAndARightClickTwiceLeavesNoFlag) {
    profile->Gold = 10;
    Enter(screen);
    auto& g = *screen->Game;
    Ref<TMSTile> mine, safe;
    for (auto& row : g.Tile)
        for (auto& t : row) {
            // The test for an empty Ref keeps the first mine and the first safe tile in row order;
            // later ones don't replace them.
            if (t->isMine && !mine) mine = t;
            if (!t->isMine && !safe) safe = t;
        }
    ClickTile(safe, eg::MOUSE_RIGHT);
    EXPECT_EQ(safe->isFlaged, 1);
    EXPECT_EQ(screen->MinesLabel->CurrText, "1 / 36") << "the flags beside the mines";
    ClickTile(safe, eg::MOUSE_RIGHT);
    EXPECT_EQ(safe->isFlaged, 0);
    ClickTile(mine, eg::MOUSE_LEFT);
    // Two right clicks and one left click came before this, so a count of 1 shows that flagging is
    // no move.
    EXPECT_EQ(g.Moves, 1);
    EXPECT_EQ(screen->MovesLabel->CurrText, "1");
    ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniLose));
    // The lost pop-up replays whatever its Source names, so the loss has to put this game there.
    EXPECT_EQ(eg::miniGamesState.MiniLose->Source, eg::miniGamesState.MiniMineSweeper);
    EXPECT_FALSE(Over(screen, eg::miniGamesState.MiniSummary));
    Frames(30);
    EXPECT_EQ(profile->Gold, 10);
}

TEST_F(MineFieldScreenTest, HoldingDShowsTheMinesOnlyWithTheCheatSwitch) {
    Enter(screen);
    Ref<TMSTile> mine;
    for (auto& row : screen->Game->Tile)
        for (auto& t : row)
            if (t->isMine && !mine) mine = t;
    auto coreRed = [&] {
        auto pm = Shot(screen, "minefield-cheat");
        // The red channel sits in bits 16 to 23 of the pixel: 0xFFC83214 shifted right by 16 is
        // 0xFFC8, and its low byte is 0xC8, or 200.
        return int((pm->ReadPixel(mine->CenterX, mine->CenterY) >> 16) & 255);
    };
    // Only the press is scripted here. The key stays down through both readings until the release
    // further below.
    runtimetest::Script(runtimetest::NextInputFrame(), eg::InputEvent::KeyPress, 68);
    Frames(2);
    // Without this check a key that never went down would make the first reading pass for the
    // wrong reason.
    ASSERT_TRUE(eg::KeyDown(68));
    const int without = coreRed();
    eg::frameState.Cheats = 1;
    const int with = coreRed();
    // The switch is global state, so it goes back to 0 before the checks and the tests that
    // follow.
    eg::frameState.Cheats = 0;
    runtimetest::Script(runtimetest::NextInputFrame(), eg::InputEvent::KeyRelease, 68);
    Frames(2);
    // The bounds leave a gap from 150 to 180, so a switch that changes nothing can't satisfy both
    // checks.
    EXPECT_LT(without, 150) << "a covered tile shows nothing of its mine";
    EXPECT_GT(with, 180) << "the mine's ember core shows through";
}

TEST_F(MineFieldScreenTest, LooksFinishedInPlayAndAtTheEnd) {
    Enter(screen);
    auto& g = *screen->Game;
    // A few safe tiles opened (the first zero region, if any), a few mines flagged.
    int opened = 0, flagged = 0;
    for (auto& row : g.Tile)
        for (auto& t : row) {
            // A zero tile already opened by the first click is passed over, so the second click
            // opens something new.
            if (!t->isMine && t->Counter == 0 && !t->isUncovered && opened < 2) {
                ClickTile(t, eg::MOUSE_LEFT);
                ++opened;
            }
            if (t->isMine && flagged < 4 && t->r > 6) {
                ClickTile(t, eg::MOUSE_RIGHT);
                ++flagged;
            }
        }
    // Rests the pointer 20 pixels inside the tile of row 14 and column 7, at 7 * 48 + 20 = 356
    // across and 14 * 48 + 20 = 692 down from the field's corner.
    MoveTo(int(g.x) + 7 * 48 + 20, int(g.y) + 14 * 48 + 20);
    Frames(30);
    auto play = Shot(screen, "minefield-play");
    ASSERT_TRUE(play);
    EXPECT_GT(Spread(*play, 600, 220, 720, 720), 30);
    // A covered tile is indigo glass, an opened one light.
    for (auto& row : g.Tile)
        for (auto& t : row) {
            // The patch covers pixels 6 to 16 of a 48 pixel tile each way, clear of its middle at
            // 24. The three channels add up to 765 at most; opened tiles with a number are not
            // measured.
            const auto m = Mean(*play, t->x + 6, t->y + 6, 10, 10);
            if (t->Over > 0) continue;  // the tile under the pointer glows
            if (!t->isUncovered) { EXPECT_LT(m.r + m.g + m.b, 400) << t->r << "," << t->c; }
            else if (t->Counter == 0) { EXPECT_GT(m.r + m.g + m.b, 550) << t->r << "," << t->c; }
        }
    for (auto& row : g.Tile)
        for (auto& t : row)
            if (!t->isMine && !t->isUncovered) ClickTile(t, eg::MOUSE_LEFT);
    // Mines flagged earlier are left alone, since a second right click would take the flag off
    // again.
    for (auto& row : g.Tile)
        for (auto& t : row)
            if (t->isMine && !t->isFlaged) ClickTile(t, eg::MOUSE_RIGHT);
    Frames(30);
    ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniSummary));
    Shot(screen, "minefield-won");
    eg::TMiniMineSweeper::GoReplay();
    for (int i = 0; i < 200 && eg::GetCurrAppScreen() != screen; ++i) Frames(1);
    Frames(2);
    for (auto& row : g.Tile)
        for (auto& t : row)
            if (t->isMine && !g.Tile[0][0]->isMine) {
                // Puts a flag on a tile without a mine before the loss, so the last picture holds
                // a wrong flag too.
                if (!g.Tile[0][0]->isFlaged) ClickTile(g.Tile[0][0], eg::MOUSE_RIGHT);
                ClickTile(t, eg::MOUSE_LEFT);
                // Leaves both loops at once, so a single mine is clicked; a break would end only
                // the inner loop.
                goto lost;
            }
lost:
    Frames(30);
    ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniLose));
    Shot(screen, "minefield-lost");
}

}  // namespace
