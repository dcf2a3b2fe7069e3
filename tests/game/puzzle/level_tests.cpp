// The level model: clue runs, layout, hover and the done tests.
#include "tests/game/puzzle/puzzle_fixture.h"

#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_tile.h"

namespace puzzletest {
namespace {

using eg::Ref;

// Builds small levels and checks the clue runs taken from their cells, the pixel places of the
// tiles, the tile found under a point and the answers of the lookups. Load writes a design file
// and reads it back as a level, while Play also hands that level to the logic. Tile widths come
// from the logic's TileSize table, so a test that needs another width changes the table before it
// loads or resizes.
TEST_F(PuzzleTest, RowCluesAreRunsInReverseScanOrder) {
    struct Case {
        const char* row;
        std::vector<int> layer0;  // values of layer 0's row clue, in list order
    } cases[] = {
        {"1 1 0 2 1 0 1 1 1", {3, 1, 2}},  // another colour splits a run like background
        {"0 0 0 0 0 0 0 0 0", {0}},        // no cell of the colour: the zero clue
        {"1 1 1 1 1 1 1 1 1", {9}},
        {"2 1 2 1 2 1 2 1 2", {1, 1, 1, 1}},
    };
    // In 1 1 0 2 1 0 1 1 1 the runs of colour 1 are 2, 1 and 3 from left to right, and the clue
    // lists them as 3, 1, 2.
    for (auto& k : cases) {
        auto level = Load({k.row});
        ASSERT_TRUE(level) << k.row;
        EXPECT_EQ(Values(level->LeftLine(0, 0)), k.layer0) << k.row;
    }
    auto level = Load({"1 1 0 2 1 0 1 1 1"});
    EXPECT_EQ(level->LeftLine(0, 0)->ToString(), "3 1 2 ");
    EXPECT_EQ(level->LeftLine(0, 0)->Numbers[1]->Tiles[0]->c, 4);  // tiles kept in scan order
}

TEST_F(PuzzleTest, ColumnCluesPutTheLowerRunFirst) {
    auto level = Load({"1", "1", "0", "1"});
    ASSERT_TRUE(level);
    EXPECT_EQ(Values(level->TopLine(0, 0)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(level->TopLine(1, 0)), (std::vector<int>{0}));
    EXPECT_TRUE(level->TopLine(1, 0)->Numbers[0]->Tiles.empty());
}

TEST_F(PuzzleTest, LayoutOfATenByTenBoard) {
    std::vector<std::string> rows(10, "0 0 0 0 0 0 0 0 0 1");
    auto level = Load(rows);
    ASSERT_TRUE(level);
    struct Cell { int r, c; float x, y; } cells[] = {
        {0, 0, 102, 52}, {0, 4, 222, 52}, {0, 5, 254, 52}, {6, 0, 102, 234}, {0, 9, 374, 52}};
    // Tiles are 30 wide and start 2 inside the position 100, 50. Column 4 stands at 102 + 4 * 30 =
    // 222 but column 5 at 102 + 5 * 30 + 2 = 254, as a gap of 2 follows the fifth tile. Both
    // layers share these places.
    for (auto& k : cells)
        for (int L = 0; L < 2; ++L) {
            EXPECT_EQ(level->TileAt(L, k.r, k.c)->x, k.x);
            EXPECT_EQ(level->TileAt(L, k.r, k.c)->y, k.y);
        }
    auto column = level->TopLine(0, 0)->Numbers[0];
    auto row = level->LeftLine(0, 0)->Numbers[0];
    EXPECT_EQ(column->x, 117);
    EXPECT_EQ(column->y, 37);
    EXPECT_EQ(row->x, 87);
    EXPECT_EQ(row->y, 67);
    EXPECT_EQ(level->Width, 304);
    EXPECT_EQ(level->Height, 304);
    EXPECT_EQ(level->GetCurrTileSize(), 30);
    EXPECT_EQ(level->GetFirstTileX(), 102);
}

TEST_F(PuzzleTest, HoverAreaReachesTwoBeforeAndFourPastATile) {
    logic->TileSize.assign(eg::MaxMosaicsTileSizes, 40);
    ASSERT_TRUE(Load({"1"}));  // the width is the current level's
    auto tile = eg::New<eg::TMosaicsTile>();
    tile->SetPosition(100, 100);
    for (auto [mx, over] : {std::pair{98, 1}, {144, 1}, {97, 0}, {145, 0}}) EXPECT_EQ(tile->isOver(mx, 120), over) << mx;
    for (auto [my, over] : {std::pair{98, 1}, {144, 1}, {97, 0}, {145, 0}}) EXPECT_EQ(tile->isOver(120, my), over) << my;
}

TEST_F(PuzzleTest, OverlappingHoverAreasGoToTheEarlierTile) {
    auto level = Load({"1 0 0", "0 1 0"});
    ASSERT_TRUE(level);
    auto first = level->TileAt(0, 0, 0);
    // Three pixels past the right edge of (0, 0): inside (0, 1) as well.
    EXPECT_EQ(level->FindHoverTile(int(first->x) + 33, int(first->y) + 5), first);
    // This point, 135, 85, lies in the hover areas of all four tiles around it: (0, 0) reaches to
    // 136, 86 and (1, 1) begins at 130, 80.
    EXPECT_EQ(level->FindHoverTile(int(first->x) + 33, int(first->y) + 33), first);
    EXPECT_EQ(level->FindHoverTile(0, 0), nullptr);
}

TEST_F(PuzzleTest, LookupsThatMissAnswerTheirOwnValues) {
    auto level = Load({"1 2 0"});
    ASSERT_TRUE(level);
    EXPECT_EQ(level->isColorDone(2), 0);
    // 0 is also a layer number, so this answer does not tell a colour the level lacks from a match
    // on layer 0.
    EXPECT_EQ(level->GetColorArrayIndex(7), 0);
    EXPECT_EQ(level->GetColorArrayIndex(2), 1);
    EXPECT_EQ(level->GetTileColorIndex(0, 1), 1);
    EXPECT_EQ(level->GetTileColorIndex(0, 2), -1);
    EXPECT_EQ(level->isTileColored(0, 1), -1);  // covered still
    level->TileAt(1, 0, 1)->ClearProperly();
    EXPECT_EQ(level->isTileColored(0, 1), 1);
    EXPECT_EQ(level->GetColorRGB(1), logic->RGBS[1]);
}

TEST_F(PuzzleTest, ResizingKeepsTheOldExtentUntilPlacedAgain) {
    auto level = Load({"1 0", "0 1"});
    ASSERT_TRUE(level);
    logic->TileSize[4] = 40;
    level->SetSize(4);
    // SetSize moves the tiles at once, column 1 to 102 + 40, but leaves Width at 2 * 30 + 2.
    // SetPosition then brings it to 2 * 40 + 2.
    EXPECT_EQ(level->Width, 62);
    EXPECT_EQ(level->TileAt(0, 0, 1)->x, 142);
    level->SetPosition(100, 50);
    EXPECT_EQ(level->Width, 82);
}

TEST_F(PuzzleTest, CheatResolveUncoversColouredCellsOnly) {
    auto level = Play({"1 0"});
    ASSERT_TRUE(level);
    level->CheatResolve(0, 1);
    // No frame has run yet, so the line rules have not touched this zero column; a Frame before
    // this check would let them resolve the cell.
    EXPECT_EQ(level->TileAt(0, 0, 1)->isDone(), 0);
    level->CheatResolve(0, 0);
    EXPECT_EQ(level->TileAt(0, 0, 0)->isDone(), 1);
    EXPECT_EQ(level->TileAt(1, 0, 0)->isDone(), 1);
    EXPECT_EQ(level->Mistakes, 0);
}

TEST_F(PuzzleTest, TestLevelHasThreeRings) {
    auto level = eg::CreateMosaicsTestLeveL();
    EXPECT_EQ(level->Layers(), 3);
    EXPECT_EQ(Values(level->LeftLine(0, 1)), (std::vector<int>{13}));
    EXPECT_EQ(Values(level->LeftLine(0, 5)), (std::vector<int>{1, 1}));
    EXPECT_EQ(Values(level->LeftLine(2, 7)), (std::vector<int>{1, 1}));
    level->Free();
}

}  // namespace
}  // namespace puzzletest
