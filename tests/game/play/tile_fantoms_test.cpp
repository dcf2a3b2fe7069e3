// Tile ghosts: the fly-in wave at a level's start, the blow-away of a lost level, and the list they
// live in.
#include <cmath>
#include <map>

#include "game/puzzle/mosaics_tile.h"
#include "tests/game/play/board_effects_fixture.h"
#include "engine/base/base_state.h"

namespace {

using playtest::BoardEffectsTest;

// Creating a ghost puts it into the shared list in playState, and drawing the ghosts object moves
// what the list holds. The tests therefore create ghosts with free functions and drive them all
// through Pass.
class TileFantoms : public BoardEffectsTest {
public:
    eg::Ref<eg::TTilesFantomsObject> ghosts = eg::New<eg::TTilesFantomsObject>();

    void SetUp() override {
        BoardEffectsTest::SetUp();
        // With a delta of 1 each pass is one whole frame, which the frame counts below rely on.
        eg::baseState.delta = 1.0f;
    }
    // Whether the cell's tiles are switched on in every layer (1), in none (0), or mixed (-1).
    static int CellOn(const eg::TMosaicsLevel& level, int r, int c) {
        // isEnabled is 0 or 1, so the sum is the number of layers switched on. With two layers a
        // sum of 1 is mixed and gives -1.
        int on = 0;
        for (int L = 0; L < level.Layers(); ++L) on += level.TileAt(L, r, c)->isEnabled;
        return on == level.Layers() ? 1 : on == 0 ? 0 : -1;
    }
    // One drawing pass of the ghosts a millisecond later.
    void Pass() {
        // The clock moves first, so the drawing sees the new time. One pass is one millisecond as
        // well as one frame, which lets the tests compare delays and frame counts on the same
        // scale.
        Advance(1);
        ghosts->OnDraw();
    }
};

TEST_F(TileFantoms, CellsFlyInInADiagonalWaveAndAreSwitchedOffUntilTheirGhostArrives) {
    auto level = PlayGrid(15, 15);
    // Makes layer 1 the current one, so that a ghost drawn from layer 0 would be noticed.
    level->CurrColor = 1;
    std::map<std::pair<int, int>, std::pair<float, float>> home;
    std::map<std::pair<int, int>, eg::Ref<eg::TTileFantom>> made;
    const int t0 = Now();
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            auto t = level->TileAt(1, r, c);
            // Noted before the ghost is made, because the tile is moved along with its ghost
            // during the flight.
            home[{r, c}] = {t->x, t->y};
            // The delay is 500 ms plus 50 for each step away from the corner: cell (3, 4) waits 7
            // * 50 + 500 = 850, cell (14, 14) waits 1900.
            made[{r, c}] = eg::CreateTileFantom(r, c, (r + c) * 50 + 500);
        }
    for (auto& [cell, ghost] : made) {
        EXPECT_EQ(ghost->Tile, level->TileAt(1, cell.first, cell.second)) << "drawn from the current layer";
        EXPECT_EQ(CellOn(*level, cell.first, cell.second), 0);
    }
    std::map<std::pair<int, int>, int> started, arrived;
    const int w = eg::GetMosaicsTileWidth(-1);
    // The last ghost starts at 1900 and needs 14 more, so 2000 is enough and also ends the loop if
    // a ghost gets stuck.
    for (int ms = 1; ms <= 2000 && !ghosts->isFinished(); ++ms) {
        Pass();
        for (auto& [cell, ghost] : made) {
            if (!started.count(cell) && ghost->Per > 0) started[cell] = Now() - t0;
            const int on = CellOn(*level, cell.first, cell.second);
            // The layers of a cell must be switched together; a mixed state would show one layer
            // without the other.
            ASSERT_NE(on, -1);
            if (on && !arrived.count(cell)) arrived[cell] = Now() - t0;
            if (started.count(cell) && !arrived.count(cell)) {
                // Sliding in along one axis from at most one tile width away.
                float dx = ghost->x - float(ghost->RemX), dy = ghost->y - float(ghost->RemY);
                ASSERT_TRUE((dx == 0 && dy >= 0 && dy <= w) || (dy == 0 && dx >= 0 && dx <= w))
                    << dx << ", " << dy;
                ASSERT_EQ(ghost->Tile->x, ghost->x) << "the tile is drawn where its ghost is";
                ASSERT_EQ(ghost->Tile->y, ghost->y);
            }
        }
    }
    const std::pair<std::pair<int, int>, int> cases[] = {
        {{0, 0}, 500}, {{0, 1}, 550}, {{1, 0}, 550}, {{3, 4}, 850}, {{14, 14}, 1900}};
    for (auto& [cell, ms] : cases) EXPECT_EQ(started[cell], ms) << cell.first << ", " << cell.second;
    for (auto& [cell, ghost] : made) {
        ASSERT_TRUE(arrived.count(cell));
        EXPECT_EQ(started[cell], (cell.first + cell.second) * 50 + 500);
        // Fourteen frames of movement; the next pass ends it.
        EXPECT_EQ(arrived[cell] - started[cell], 14);
        auto t = level->TileAt(1, cell.first, cell.second);
        EXPECT_EQ(t->x, home[cell].first);
        EXPECT_EQ(t->y, home[cell].second);
    }
    EXPECT_TRUE(ghosts->isFinished());
    EXPECT_TRUE(eg::playState.TIleFantoms.empty());
}

// A ghost gets exactly one axis, and the choice is random. For 100 even choices the standard
// deviation is 5, so the limits 30 and 70 lie four of them from the middle and chance hardly ever
// breaks the test.
TEST_F(TileFantoms, HalfTheCellsSlideInFromTheRightAndHalfFromBelow) {
    PlayGrid(10, 10);
    int sideways = 0;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            auto ghost = eg::CreateTileFantom(r, c, 0);
            EXPECT_EQ(ghost->SigX + ghost->SigY, 1);
            sideways += ghost->SigX;
        }
    EXPECT_GT(sideways, 30);
    EXPECT_LT(sideways, 70);
}

TEST_F(TileFantoms, BlownTilesLeaveLaterTheFartherTheyAreFromTheCentreAndFlyOutward) {
    auto level = PlayGrid(5, 5);
    auto centre = level->TileAt(0, 2, 2);
    struct Case {
        float dx, dy;
        int later;             // ms beyond the given delay
        float outX, outY;      // where the flight's control points stand, from the tile
    };
    // The delay grows by half the distance, cut to whole milliseconds, and the control points lie
    // 1000 pixels out along the same direction. For (-120, 160) the distance is 200, so the delay
    // is 100 and the direction (-0.6, 0.8) gives (-600, 800); for (-41, 0) the 20.5 becomes 20.
    const Case cases[] = {
        {0, 0, 0, 1000, 0},         // the centre tile flies to the right
        {200, 0, 100, 1000, 0},     // half a millisecond per pixel
        {-120, 160, 100, -600, 800},
        {0, -90, 45, 0, -1000},
        {-41, 0, 20, -1000, 0},
    };
    // The clock stands still during the loop, so one start time serves all cases and the waiting
    // time can be compared exactly.
    const int t0 = Now();
    for (const auto& k : cases) {
        auto tile = level->TileAt(1, 0, 0);
        tile->x = centre->x + k.dx;
        tile->y = centre->y + k.dy;
        auto ghost = eg::CreateTileFantom_Blow(tile, 30);
        EXPECT_EQ(ghost->WaitTime, t0 + 30 + k.later) << k.dx << ", " << k.dy;
        EXPECT_NEAR(ghost->mx1 - tile->x, k.outX, 0.01f);
        EXPECT_NEAR(ghost->my1 - tile->y, k.outY, 0.01f);
        EXPECT_EQ(ghost->mx2, ghost->mx1);
        EXPECT_EQ(ghost->my2, ghost->my1);
        // The end: the same point 1600 pixels lower.
        EXPECT_NEAR(ghost->x2, ghost->mx1, 0.01f);
        EXPECT_NEAR(ghost->y2 - ghost->my1, 1600.0f, 0.01f);
        EXPECT_EQ(tile->isEnabled, 0);
    }
}

TEST_F(TileFantoms, ABlownTileWaitsInPlaceThenFliesForAboutAHundredFramesAndEndsOffTheScreen) {
    auto level = PlayGrid(5, 5);
    auto tile = level->TileAt(0, 1, 3);
    const float x0 = tile->x, y0 = tile->y;
    auto ghost = eg::CreateTileFantom_Blow(tile, 200);
    ghost.reset();  // the list keeps it
    EXPECT_EQ(eg::playState.TIleFantoms.size(), 2u) << "stands in the list twice";
    const int leaves = eg::playState.TIleFantoms.front()->WaitTime;
    // The last pass of this loop falls exactly on the starting time, and even then the tile must
    // still be in its place.
    while (Now() < leaves) {
        Pass();
        ASSERT_EQ(tile->x, x0);
        ASSERT_EQ(tile->y, y0);
        ASSERT_EQ(tile->isEnabled, 0);
    }
    int frames = 0;
    float lastAlpha = 1.0f;
    while (!ghosts->isFinished() && frames < 300) {
        Pass();
        ++frames;
        // The pass that ends the flight empties the list, so front() may be used only after this
        // check.
        if (!eg::playState.TIleFantoms.empty()) {
            auto& flying = eg::playState.TIleFantoms.front();
            ASSERT_LE(flying->Alpha, lastAlpha);
            lastAlpha = flying->Alpha;
            // At the end of the flight the tile is put at (-100, -100), away from the ghost's
            // path, so the two are compared only before that.
            if (flying->Per < 1.0f) {
                ASSERT_EQ(tile->x, flying->x);
                ASSERT_EQ(tile->y, flying->y);
            }
        }
    }
    EXPECT_NEAR(frames, 101, 2);
    EXPECT_EQ(tile->x, -100.0f);
    EXPECT_EQ(tile->y, -100.0f);
    // The tile is switched on again at the end; it is its place off the screen that keeps it from
    // being seen.
    EXPECT_EQ(CellOn(*level, 1, 3), 1);
}

TEST_F(TileFantoms, AllGhostsOfALostBoardEndAndLeaveEveryTileOfTheLayerOffTheScreenSwitchedOn) {
    auto level = PlayGrid(6, 7);
    level->CurrColor = 1;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) eg::CreateTileFantom_Blow(level->TileAt(1, r, c), eg::Rand(0, 500));
    // The cap leaves ample time for delays up to 500, the extra wait by distance and about a
    // hundred frames of flight, and stops the loop should a ghost never end.
    for (int i = 0; i < 3000 && !ghosts->isFinished(); ++i) Pass();
    ASSERT_TRUE(ghosts->isFinished());
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            auto t = level->TileAt(1, r, c);
            EXPECT_EQ(t->x, -100.0f);
            EXPECT_EQ(t->y, -100.0f);
            EXPECT_EQ(t->isEnabled, 1);
            EXPECT_NE(level->TileAt(0, r, c)->x, -100.0f) << "the other layer stays in place";
        }
}

TEST_F(TileFantoms, ClearingDropsEveryGhostAtOnceAndLeavesTheirTilesOff) {
    auto level = PlayGrid(3, 3);
    // An empty list counts as finished, so the check after clearing means something only because
    // the list is seen unfinished in between.
    EXPECT_TRUE(ghosts->isFinished());
    eg::CreateTileFantom(0, 0, 0);
    eg::CreateTileFantom_Blow(level->TileAt(0, 2, 2), 0);
    EXPECT_FALSE(ghosts->isFinished());
    eg::ClearTileFantoms();
    EXPECT_TRUE(ghosts->isFinished());
    // A fly-in without delay would be over after about 14 passes and switch its cell on, so fifty
    // passes show that the dropped ghost no longer acts.
    for (int i = 0; i < 50; ++i) Pass();
    EXPECT_EQ(CellOn(*level, 0, 0), 0);
    EXPECT_EQ(level->TileAt(0, 2, 2)->isEnabled, 0);
}

TEST_F(TileFantoms, TheScreenFileCanMakeEveryObjectOfTheseEffectsByClassName) {
    for (const char* name : {"TBackCover", "TTilesFantomsObject", "TCaptionsDisplayer", "TStarsPanel", "TGameStar",
                             "THintsPanel", "TGoldPanel", "TInfoPanel"}) {
        auto made = eg::Cast<eg::TGameObject>(eg::NewObjectOfClass(name));
        ASSERT_TRUE(made) << name;
        ASSERT_TRUE(made->GetClass()) << name;
        // Compares the name of the class actually made, since a bare TGameObject would pass the
        // cast above as well.
        EXPECT_EQ(made->GetClass()->name, name);
        EXPECT_TRUE(made->GetClass()->Extends("TGameObject")) << name;
    }
    EXPECT_TRUE(eg::Cast<eg::TBackCover>(eg::NewObjectOfClass("TBackCover")));
}

}  // namespace
