// The hand and the hammer on one tile: every outcome with what it books.
#include "tests/game/puzzle/puzzle_fixture.h"

#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_tile.h"

namespace puzzletest {
namespace {

using eg::Ref;

// Plays one-row levels and checks what one action on a tile books. Play builds the level, TileAt
// picks a tile by layer, row and column, and Show (the hand), Brake (the hammer) or
// ClearProperlyNice (the hint) acts on it. The results are then read from the tile, the level and
// the fixture's host, which records statistics, sounds and captions. CountCovers finds covers by
// dynamic_cast, so classes derived from C count too.
template <class C> int CountCovers(const eg::TMosaicsTile& t) {
    int n = 0;
    for (auto& c : t.Covers) n += dynamic_cast<C*>(c.get()) != nullptr;
    return n;
}

TEST_F(PuzzleTest, HandAndHammerOutcomes) {
    enum Cell { Own, OtherUncovered, Empty, OtherCovered };
    // The hand is right on the layer's own colour, the hammer on a cell that is not. A wrong tool
    // books statistic 5, a mistake and a lost star. A cell already uncovered in the other layer
    // accepts both tools and books nothing.
    struct Case {
        Cell cell;
        bool hammer;
        int result, score, counter, stat3, stat4, stat5, ok, wrong, mistakes, captions;
        // Finding the own colour clears the cell in layer 1 as well, even with the wrong tool. For
        // OtherUncovered it is 1 because the test cleared it beforehand.
        int uncoveredElsewhere;  // the cell's tile in layer 1
    } cases[] = {
        {Own, false, 1, 1, 3, 1, 0, 0, 1, 0, 0, 1, 1},
        {Own, true, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1},
        {OtherUncovered, false, 1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 1},
        {OtherUncovered, true, 1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 1},
        {Empty, false, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0},
        {Empty, true, 1, 0, -1, 0, 1, 0, 1, 0, 0, 0, 0},
        {OtherCovered, false, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0},
        {OtherCovered, true, 1, 0, -1, 0, 1, 0, 1, 0, 0, 0, 0},
    };
    for (auto& k : cases) {
        // Statistics, sounds and captions add up in the host, so each case needs a new one.
        FreshHost();
        Host().ProfilePresent = true;
        // A start value that no outcome books, so that an untouched counter can be told from one
        // that was set.
        Host().Counter = -1;
        // Cells: (0,0) layer 0's colour, (0,1) and (0,3) layer 1's colour, (0,2) empty.
        auto level = Play({"1 2 0 2"});
        ASSERT_TRUE(level);
        // Columns 1 and 3 hold the same colour. Clearing layer 1's tile in column 1 alone is what
        // makes one OtherUncovered and the other OtherCovered.
        level->TileAt(1, 0, 1)->ClearProperly();
        int c = k.cell == Own ? 0 : k.cell == OtherUncovered ? 1 : k.cell == Empty ? 2 : 3;
        auto tile = level->TileAt(0, 0, c);
        int result = k.hammer ? tile->Brake(0) : tile->Show(0);
        std::string what = std::to_string(int(k.cell)) + (k.hammer ? " hammer" : " hand");
        EXPECT_EQ(result, k.result) << what;
        // A mistake uncovers the tile too.
        EXPECT_EQ(tile->isUncovered, 1) << what;
        EXPECT_EQ(level->Score, k.score) << what;
        EXPECT_EQ(Host().Counter, k.counter) << what;
        EXPECT_EQ(Host().Stats[3], k.stat3) << what;
        EXPECT_EQ(Host().Stats[4], k.stat4) << what;
        EXPECT_EQ(Host().Stats[5], k.stat5) << what;
        EXPECT_EQ(Host().TileOkSounds, k.ok) << what;
        EXPECT_EQ(Host().TileWrongSounds, k.wrong) << what;
        EXPECT_EQ(level->Mistakes, k.mistakes) << what;
        EXPECT_EQ(level->StarsLost, k.mistakes) << what;
        EXPECT_EQ(logic->CatchEvent_MistakeMade(), k.mistakes) << what;
        EXPECT_EQ(tile->isX, k.mistakes) << what;
        EXPECT_EQ(int(Host().Captions.size()), k.captions) << what;
        EXPECT_EQ(level->TileAt(1, 0, c)->isUncovered, k.uncoveredElsewhere) << what;
        int actions = CountCovers<eg::TMosaicsTileCover_Action>(*tile);
        // Each booked action, right or wrong, adds one action cover; the unbooked ones add none.
        EXPECT_EQ(actions, k.ok + k.wrong) << what;
    }
}

TEST_F(PuzzleTest, CoinCaptionSitsAtTheTileCentreWithinItsDelay) {
    auto level = Play({"1 0"});
    auto tile = level->TileAt(0, 0, 0);
    tile->x = 100.9f;
    tile->y = 50.2f;
    eg::SeedRnd(7);
    tile->Show(0);
    ASSERT_EQ(Host().Captions.size(), 1u);
    // The centre lies 15 from the corner and the fraction is dropped, not rounded: 100.9 + 15 =
    // 115.9 gives 115.
    EXPECT_EQ(Host().Captions[0].x, 115);
    EXPECT_EQ(Host().Captions[0].y, 65);
    EXPECT_GE(Host().Captions[0].delay, 0);
    EXPECT_LE(Host().Captions[0].delay, 250);
    // The exact comparison needs a clock that stands still between Show and this line.
    EXPECT_EQ(Host().CounterTime, eg::AppMilliSecs() + 2000);
}

TEST_F(PuzzleTest, RepeatedActionsAndTheClosedGate) {
    auto level = Play({"1 0"});
    auto own = level->TileAt(0, 0, 0), empty = level->TileAt(0, 0, 1);
    Host().GateShow = 0;
    Host().GateBrake = 0;
    EXPECT_EQ(own->Show(0), 0);
    EXPECT_EQ(empty->Brake(0), 0);
    EXPECT_EQ(own->isUncovered + empty->isUncovered, 0);
    // Both tiles still have the three covers they began with, so a refused action leaves no trace.
    EXPECT_TRUE(own->Covers.size() == 3 && empty->Covers.size() == 3);
    Host().GateShow = 1;
    Host().GateBrake = 1;
    EXPECT_EQ(empty->Show(0), 0);   // a mistake
    // The mistake has uncovered the tile, and from then on either tool returns 1 without booking,
    // which keeps Mistakes at 1 below.
    EXPECT_EQ(empty->Brake(0), 1);  // acted on already: nothing more
    EXPECT_EQ(empty->Show(0), 1);
    EXPECT_EQ(level->Mistakes, 1);
    EXPECT_EQ(level->TileAt(1, 0, 1)->isUncovered, 0);  // the hand's mistake stays in its layer
}

TEST_F(PuzzleTest, HintBooksLikeAPlayerWithADelayedEffect) {
    logic->LineMoveTimeInterval = 40;
    auto level = Play({"1 0"});
    auto tile = level->TileAt(0, 0, 0);
    EXPECT_EQ(tile->ClearProperlyNice(), 1);
    EXPECT_EQ(level->Score, 1);
    EXPECT_EQ(Host().Counter, 3);
    // The action cover must be the last one added, or the cast gives null.
    auto& cover = *std::dynamic_pointer_cast<eg::TMosaicsTileCover_Action>(tile->Covers.back());
    // The effect waits one LineMoveTimeInterval, while score and counter were booked at once.
    EXPECT_EQ(cover.WaitTime, eg::AppMilliSecs() + 40);
}

TEST_F(PuzzleTest, NoProfileCountsNoStatistics) {
    auto level = Play({"1 0"});
    level->TileAt(0, 0, 0)->Show(0);
    EXPECT_EQ(Host().Stats[3], 0);
    // The missing profile holds back the statistics alone; the level's score still grows.
    EXPECT_EQ(level->Score, 1);
}

TEST_F(PuzzleTest, DisabledTileKeepsItsCountAndDrawsNothing) {
    auto level = Play({"1 0"});
    auto tile = level->TileAt(0, 0, 0);
    tile->Show(0);
    tile->Update();
    EXPECT_EQ(tile->SpecialCoversCounter, 1);
    tile->Disable();
    // The count was made by the Update before Disable. Later updates must neither clear it nor let
    // the cover finish.
    for (int i = 0; i < 20; ++i) tile->Update();
    EXPECT_EQ(tile->SpecialCoversCounter, 1);
    EXPECT_EQ(tile->isACoverAnimating(), 1);
}

}  // namespace
}  // namespace puzzletest
