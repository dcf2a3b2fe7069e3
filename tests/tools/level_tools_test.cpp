// The picture reader, the board layout and the level rules of the level generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tools/levels/board_layout.h"
#include "tools/levels/level_rules.h"
#include "tools/levels/pictures.h"

namespace eg::levels {
namespace {

// Puts the text of a stage file on disk for as long as the object lives, since ReadStage takes a
// path. The random name keeps tests running side by side apart.
class StageFile {
public:
    explicit StageFile(const std::string& text) {
        std::random_device rd;
        path = (std::filesystem::temp_directory_path() / ("eg-stage-" + std::to_string(rd()) + ".txt")).string();
        // The temporary stream closes at the end of the statement, so the text is complete on disk
        // before a test reads it.
        std::ofstream(path) << text;
    }
    ~StageFile() {
        // Failure to remove the file goes into ec and is ignored, as a destructor must not throw.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::string path;
};

TEST(LevelPictures, ReadsScenePicturesKeysAndGrids) {
    StageFile f(
        "% a comment\n"
        "scene Spring garden\n"
        "\n"
        "picture Tulip\n"
        "colours #=3 g=12\n"
        "  .#.\n"
        "  g#g\n"
        "  .g.\n"
        "\n"
        "picture Dot\n"
        "colours o=5\n"
        "o\n");
    Stage s;
    std::string error;
    ASSERT_TRUE(ReadStage(f.path, s, error)) << error;
    EXPECT_EQ(s.scene, "Spring garden");
    ASSERT_EQ(s.pictures.size(), 2u);
    const Picture& tulip = s.pictures[0];
    EXPECT_EQ(tulip.name, "Tulip");
    EXPECT_EQ(tulip.line, 4);
    EXPECT_EQ(tulip.colours, (std::vector<int>{3, 12}));
    EXPECT_EQ(tulip.grid.rows, 3);
    EXPECT_EQ(tulip.grid.cols, 3);
    EXPECT_EQ(tulip.grid.layers, 2);
    // Cells hold layers, numbered by the order of the keys on the colours line: '#' is 1 and 'g'
    // is 2. ColourCells then turns these into the table's colour numbers, 3 and 12. The
    // indentation of the rows is no part of the grid.
    EXPECT_EQ(tulip.grid.cells, (std::vector<int>{0, 1, 0, 2, 1, 2, 0, 2, 0}));
    EXPECT_EQ(tulip.ColourCells(), (std::vector<int>{0, 3, 0, 12, 3, 12, 0, 12, 0}));
    EXPECT_EQ(s.pictures[1].grid.cells, std::vector<int>{1});
}

TEST(LevelPictures, RefusesMalformedFilesNamingTheLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;  // part of the error, with its line
    };
    // Most errors name the line where the fault is seen. A picture without a grid is noticed only
    // when the next picture starts, so that line is named, while an unused colour is reported at
    // the picture's own line. A missing scene is reported at the last line of its text.
    const Case cases[] = {
        {"no scene", "picture A\ncolours #=1\n#\n", ":3: no scene"},
        {"second scene", "scene A\nscene B\n", ":2: a second scene"},
        {"grid before colours", "scene A\npicture P\n#\n", ":3: grid row outside"},
        {"colours without picture", "scene A\ncolours #=1\n", ":2: colours belong"},
        {"malformed key", "scene A\npicture P\ncolours #3\n", ":3: colour key '#3'"},
        {"colour number zero", "scene A\npicture P\ncolours #=0\n", ":3: colour key '#=0'"},
        {"background as a key", "scene A\npicture P\ncolours .=2\n", ":3: '.' is the background"},
        {"comment mark as a key", "scene A\npicture P\ncolours %=2\n", ":3: '%' starts a comment"},
        {"key twice", "scene A\npicture P\ncolours #=1 #=2\n", ":3: key '#' given twice"},
        {"colour twice", "scene A\npicture P\ncolours #=1 o=1\n", ":3: colour 1 given twice"},
        {"ragged grid", "scene A\npicture P\ncolours #=1\n##\n#\n", ":5: row of 1 cells in a grid 2 wide"},
        {"unknown character", "scene A\npicture P\ncolours #=1\n#x\n", ":4: 'x' is not in the colour key"},
        {"picture without grid", "scene A\npicture P\ncolours #=1\npicture Q\n", ":4: picture 'P' has no grid"},
        {"unused colour", "scene A\npicture P\ncolours #=1 o=2\n##\n", ":2: picture 'P' never uses 'o'"},
    };
    for (const Case& c : cases) {
        StageFile f(c.text);
        Stage s;
        std::string error;
        EXPECT_FALSE(ReadStage(f.path, s, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    Stage s;
    std::string error;
    // A file that cannot be opened has no line to name, so only the wording is checked.
    EXPECT_FALSE(ReadStage("/nonexistent/stage.txt", s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(LevelLayout, ClueSpacingIsExactForEveryNumberSize) {
    // cell x 1.3 computed in whole numbers: the single-precision product must not come out short.
    for (size_t z = 0; z < NumberCells.size(); ++z) EXPECT_EQ(NumberStep(static_cast<int>(z)), NumberCells[z] * 13 / 10) << z;
}

// Builds clues without a picture behind them, enough to measure a layout. Every line has one
// number except the middle row and column, which get the counts asked for and so decide the room
// for clues. Both sides must be at least 1, as the middle line is written by index.
Clues CluesWith(int rows, int cols, int rowNumbers, int colNumbers) {
    Clues c;
    c.rows = rows;
    c.cols = cols;
    c.layers = 1;
    c.rowRuns.assign(rows, Runs{1});
    c.colRuns.assign(cols, Runs{1});
    // The parentheses matter: this makes rowNumbers entries of 1, where braces would make a list
    // of two entries.
    c.rowRuns[rows / 2] = Runs(rowNumbers, 1);
    c.colRuns[cols / 2] = Runs(colNumbers, 1);
    return c;
}

TEST(LevelLayout, ExtentCoversBoardCluesAndStrips) {
    // Tiles of 24 with a 2-pixel gap before every group of five: a 10 x 10 grid spans 244 pixels.
    // Clues of cell 21 step 27 pixels; the first one stands half a tile (12) outside the first cell,
    // which lies 2 inside the origin, and the strip behind them reaches one tile further.
    Clues c = CluesWith(10, 10, 3, 2);
    Rect r = BoardExtent(c, 0, 0, 500, 300);
    // Three numbers take two steps: 12 - 2 + 54 = 64 pixels, and with the strip of 24 the left
    // edge is 500 - 88 = 412. Two numbers above take one step, which puts the top at 300 - 37 - 24
    // = 239.
    EXPECT_EQ(r.x, 500 - (12 - 2 + 2 * 27) - 24);
    EXPECT_EQ(r.y, 300 - (12 - 2 + 1 * 27) - 24);
    // Ten tiles take 240 pixels and the two gaps, one before each group of five, add 4.
    EXPECT_EQ(r.x + r.w, 500 + 244);
    EXPECT_EQ(r.y + r.h, 300 + 244);
    // A line without clues still shows its single 0.
    Clues none = CluesWith(10, 10, 0, 0);
    // No numbers must take the room of one, with no step added: -10 - 24 = -34.
    EXPECT_EQ(BoardExtent(none, 0, 0, 0, 0).x, -(12 - 2) - 24);
}

TEST(LevelLayout, ChoosesTheLargestSizeThatFitsCentredInThePlayArea) {
    struct Case {
        int rows, cols, rowNumbers, colNumbers;
        int tileSize;
    };
    // Longer clues cost tile size even on the same grid: 25 x 25 gets size 1 with 9 numbers a side
    // but only size 0 with 13.
    const Case cases[] = {
        {10, 10, 3, 3, 6},
        {15, 15, 5, 5, 4},
        {25, 25, 9, 9, 1},
        {25, 25, 13, 13, 0},
    };
    for (const Case& t : cases) {
        Clues c = CluesWith(t.rows, t.cols, t.rowNumbers, t.colNumbers);
        BoardLayout l;
        ASSERT_TRUE(ChooseLayout(c, l)) << t.rows;
        EXPECT_EQ(l.tileSize, t.tileSize) << t.rows;
        EXPECT_EQ(l.numberSize, NumberSizeForTile[l.tileSize]);
        // The extent is worked out again from the chosen sizes and position, so the checks below
        // do not rest on the extent that ChooseLayout stored.
        Rect e = BoardExtent(c, l.tileSize, l.numberSize, l.x, l.y);
        EXPECT_EQ(e.x, l.extent.x);
        EXPECT_GE(e.x, PlayArea.x);
        EXPECT_GE(e.y, PlayArea.y);
        EXPECT_LE(e.x + e.w, PlayArea.x + PlayArea.w);
        EXPECT_LE(e.y + e.h, PlayArea.y + PlayArea.h);
        // Left and right margins may differ by one pixel, because an odd remainder cannot be
        // halved in whole pixels. The next line asks the same of top and bottom.
        EXPECT_LE(std::abs((e.x - PlayArea.x) - (PlayArea.x + PlayArea.w - e.x - e.w)), 1) << t.rows;
        EXPECT_LE(std::abs((e.y - PlayArea.y) - (PlayArea.y + PlayArea.h - e.y - e.h)), 1) << t.rows;
        // The next size up must overflow in at least one direction, or the choice was not the
        // largest. The top size has no next one to try. The position is 0, 0 because only width
        // and height are compared.
        if (l.tileSize + 1 < static_cast<int>(TileWidths.size())) {
            Rect bigger = BoardExtent(c, l.tileSize + 1, NumberSizeForTile[l.tileSize + 1], 0, 0);
            EXPECT_TRUE(bigger.w > PlayArea.w || bigger.h > PlayArea.h) << t.rows;
        }
    }
    BoardLayout l;
    // A board of 45 rows does not fit even at the smallest size, and this has to be reported by
    // the return value.
    EXPECT_FALSE(ChooseLayout(CluesWith(45, 10, 1, 1), l));
}

TEST(LevelRules, AllowancesGrowWithTheBoard) {
    struct Case {
        int rows, cols, mistakes, hints;
    };
    // The two allowances step up at different sizes: from 14 x 14 to 15 x 15 mistakes go from 5 to
    // 6 while hints stay at 3, and 17 x 18 is where the fourth hint shows.
    const Case cases[] = {{10, 10, 5, 3}, {14, 14, 5, 3}, {15, 15, 6, 3}, {17, 18, 6, 4},
                          {20, 20, 6, 4}, {21, 21, 7, 4}, {23, 23, 7, 5}, {25, 25, 8, 5}};
    for (const Case& t : cases) {
        // The grid has no cells, so the allowances have to come from its dimensions and not from
        // the picture.
        Grid g{t.rows, t.cols, 1, {}};
        EXPECT_EQ(MistakesAllowed(g), t.mistakes) << t.rows << "x" << t.cols;
        EXPECT_EQ(HintsGiven(g), t.hints) << t.rows << "x" << t.cols;
    }
}

TEST(LevelRules, BoardSidesColoursAndTheColourTable) {
    auto picture = [](int rows, int cols, std::vector<int> colours) {
        Picture p;
        p.name = "P";
        p.colours = colours;
        // Every cell is of layer 1, even when several colours are listed, so this check is not the
        // one that finds unused colours; ReadStage does that. The cases differ only in sides and
        // colours.
        p.grid = Grid{rows, cols, static_cast<int>(colours.size()), std::vector<int>(rows * cols, 1)};
        return p;
    };
    // Both limits are met exactly here, 25 cells a side and 4 colours, and the next three cases
    // each go one past a limit.
    EXPECT_EQ(CheckPictureRules(picture(25, 25, {1, 2, 3, 4}), 21), "");
    EXPECT_NE(CheckPictureRules(picture(26, 10, {1}), 21), "");
    EXPECT_NE(CheckPictureRules(picture(10, 26, {1}), 21), "");
    EXPECT_NE(CheckPictureRules(picture(10, 10, {1, 2, 3, 4, 5}), 21), "");
    EXPECT_NE(CheckPictureRules(picture(10, 10, {22}), 21), "");
    // The last number in a table of 21 is still allowed, since colour numbers start at 1.
    EXPECT_EQ(CheckPictureRules(picture(10, 10, {21}), 21), "");
}

}  // namespace
}  // namespace eg::levels
