// The level file: both forms, what missing entries give, and the refusal of damaged data.
#include "tests/game/puzzle/puzzle_fixture.h"

#include <cmath>

#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/files/files.h"
#include "tests/support/report_capture.h"

namespace puzzletest {
namespace {

// Checks both forms of the level file: a design, whose rows hold colour numbers, and a saved
// puzzle, whose rows hold the state of each tile on each layer. The tests write text into the
// temporary folder, load it, and either save it again to compare or damage one entry to see it
// refused. LoadMosaicsLevel answers null for a damaged design and leaves the current level in
// place, while LoadKeptMosaicsLevel turns from a damaged save to the design. ReadAll gives empty
// text for a file it cannot load.
std::string ReadAll(const std::string& path) { return eg::LoadBytes(path).value_or(""); }

TEST_F(PuzzleTest, DesignFormSavedReadAndSavedAgain) {
    auto level = Play({"1 1 0", "0 2 2", "1 0 2"});
    ASSERT_TRUE(level);
    level->TileAt(0, 0, 0)->Show(0);
    level->Score = 7;
    // The file keeps whole pixels, so this fraction is there to be lost. The second save then
    // starts from 102 and the two files can match.
    level->CurrX = 102.7f;
    std::string first = dir.Str() + "/a.Level", second = dir.Str() + "/b.Level";
    ASSERT_EQ(eg::SaveMosaicsLevel(level, first), 0);
    auto back = eg::LoadMosaicsLevel(first);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CurrX, 102);
    EXPECT_EQ(back->Score, 7);
    EXPECT_EQ(back->TileAt(0, 0, 0)->isUncovered, 1);
    // Show on layer 0 also opens the same cell on layer 1, where it is empty.
    EXPECT_EQ(back->TileAt(1, 0, 0)->isUncovered, 1);
    for (int L = 0; L < 2; ++L)
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(back->LeftLine(L, r)->ToString(), level->LeftLine(L, r)->ToString());
            for (int c = 0; c < 3; ++c) EXPECT_EQ(back->TileAt(L, r, c)->Save(), level->TileAt(L, r, c)->Save());
        }
    ASSERT_EQ(eg::SaveMosaicsLevel(back, second), 0);
    EXPECT_EQ(ReadAll(first), ReadAll(second));
    auto root = eg::LoadBlockFile(first);
    EXPECT_EQ(eg::GetBFString(root, "Data::Colors"), "1 2 ");
    // Color1 is the block of layer 1, which is colour 2. The design row 0 2 2 gives -1 for the
    // empty cell and the layer index 1 for the other two, each followed by three flags.
    EXPECT_EQ(eg::GetBFString(root, "Rows::Color1::Row1"), "-1|0|0|0 1|0|0|0 1|0|0|0");
    EXPECT_EQ(eg::GetBFInt(root, "rows::wassaved"), 1);
}

TEST_F(PuzzleTest, MissingEntriesReadAsTheirDefaults) {
    struct Case {
        const char* extra;
        const char* mistakes;
        int max, hints;
    } cases[] = {
        {"", "0, 5", 5, 3},            // no Hints: three
        {"Hints = 0\n", "0, 5", 5, 0},
        {"", "0", 0, 3},               // one value: no allowance
        {"", "2, 4", 4, 3},
    };
    for (auto& k : cases) {
        std::string text = Design({"1 0"}, "1 ", 0, 0, k.extra);
        text.replace(text.find("0, 5"), 4, k.mistakes);
        auto level = eg::LoadMosaicsLevel(Write("m.ml", text));
        ASSERT_TRUE(level) << k.mistakes;
        EXPECT_EQ(level->MaxMistakes, k.max) << k.mistakes;
        EXPECT_EQ(level->Hints, k.hints) << k.extra;
    }
}

// A position past 100000000 either way is cut to that bound, and one within it passes unchanged.
// The lowest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an int.
TEST_F(PuzzleTest, PositionsAtTheEndsOfIntAreHeldWhereTilePlacesStayDefined) {
    struct Case {
        int x, y;
        float wantX, wantY;
    } cases[] = {
        {2147483647, -2147483647 - 1, 1.0e8f, -1.0e8f},
        {-2147483647 - 1, 2147483647, -1.0e8f, 1.0e8f},
        {100000000, -100000000, 1.0e8f, -1.0e8f},
        {640, 360, 640, 360},
    };
    for (const Case& c : cases) {
        auto level = eg::LoadMosaicsLevel(Write("far.ml", Design({"1 0", "0 2"}, "1 2 ", c.x, c.y)));
        ASSERT_TRUE(level) << c.x;
        EXPECT_EQ(level->CurrX, c.wantX) << c.x;
        EXPECT_EQ(level->CurrY, c.wantY) << c.y;
        // The clue lines stand beside the tiles, whose places are whole pixels.
        auto tile = level->TileAt(0, 0, 0);
        ASSERT_TRUE(tile);
        EXPECT_TRUE(std::isfinite(tile->x) && std::fabs(tile->x) <= 1.1e8f) << c.x;
    }
}

TEST_F(PuzzleTest, TileTextLeavesMissingPartsAlone) {
    eg::TMosaicsTile tile;
    tile.isX = 1;
    tile.isDot = 1;
    // Two parts set the colour index and the first flag. The last two flags keep the 1s given
    // above, and in the next text the fifth part is ignored.
    tile.Load("3|1");
    EXPECT_EQ(tile.Save(), "3|1|1|1");
    tile.Load("-1|0|0|0|9");
    EXPECT_EQ(tile.Save(), "-1|0|0|0");
}

TEST_F(PuzzleTest, DamagedDesignFilesAreRefusedByName) {
    std::string good = Design({"1 0", "0 2"});
    // replace throws when find gives no match, so a case that no longer fits the fixture's text
    // stops the test instead of loading an undamaged file.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Cells are held against the level's own Colors: 3 is in the table of five but not in 1 2, so
    // it is refused. The five-colour case names colours the table has, so there it is the count
    // that is refused.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"short row", with("Row1 = \"0 2\"", "Row1 = \"0\"")},
        {"missing row", with("Row1 = \"0 2\"", "")},
        {"long row", with("Row1 = \"0 2\"", "Row1 = \"0 2 1\"")},
        {"no colours", with("Colors = \"1 2 \"", "Colors = \"\"")},
        {"colour 0", with("Colors = \"1 2 \"", "Colors = \"0 2 \"")},
        {"colour past the table", with("Colors = \"1 2 \"", "Colors = \"1 6 \"")},
        {"colour twice", with("Colors = \"1 2 \"", "Colors = \"2 2 \"")},
        {"five colours", with("Colors = \"1 2 \"", "Colors = \"1 2 3 4 5 \"")},
        {"Dims 0", with("Dims = 2, 2", "Dims = 0, 2")},
        {"Dims 26", with("Dims = 2, 2", "Dims = 2, 26")},
        {"unknown cell", with("Row0 = \"1 0\"", "Row0 = \"1 3\"")},
        {"negative cell", with("Row0 = \"1 0\"", "Row0 = \"1 -1\"")},
        {"text cell", with("Row0 = \"1 0\"", "Row0 = \"1 x\"")},
        {"tile size 7", with("Size = 3", "Size = 7")},
        {"number size 6", with("NumberSize = 2", "NumberSize = 6")},
        {"no Data", "Rows{\nRow0 = \"1\"\n}\n"},
        {"empty file", ""},
    };
    ASSERT_TRUE(eg::LoadMosaicsLevel(Write("good.ml", good)));
    auto before = eg::GetCurrMosaicsLevel();
    for (auto& k : cases) {
        // Every case writes the same path, so with one capture for all of them an earlier report
        // could satisfy the check below.
        egtest::ReportCapture reports;
        std::string path = Write("bad.ml", k.text);
        EXPECT_FALSE(eg::LoadMosaicsLevel(path)) << k.what;
        EXPECT_TRUE(reports.Has(path)) << k.what;
        EXPECT_EQ(eg::GetCurrMosaicsLevel(), before) << k.what;
    }
}

TEST_F(PuzzleTest, DamagedSavedPuzzleFallsBackToTheDesign) {
    std::string design = Write("design.ml", Design({"1 0", "0 2"}));
    auto level = eg::LoadMosaicsLevel(design);
    ASSERT_TRUE(level);
    std::string saved = dir.Str() + "/p.Level";
    ASSERT_EQ(eg::SaveMosaicsLevel(level, saved), 0);
    std::string good = ReadAll(saved);
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // The text -1|0|0|0 1|0|0|0 occurs once in the save, as row 1 of layer 1, made from the design
    // row 0 2. The cases built on it thus damage just that row.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"missing Color block", with("Color1", "Colour1")},
        {"short row", with("-1|0|0|0 1|0|0|0", "-1|0|0|0")},
        {"colour of another layer", with("-1|0|0|0 1|0|0|0", "-1|0|0|0 0|0|0|0")},
        {"bad flag", with("-1|0|0|0 1|0|0|0", "-1|0|0|0 1|2|0|0")},
        {"text part", with("-1|0|0|0 1|0|0|0", "-1|0|0|0 1|a|0|0")},
    };
    for (auto& k : cases) {
        egtest::ReportCapture reports;
        std::string path = Write("bad.Level", k.text);
        auto got = eg::LoadKeptMosaicsLevel(path, design);
        ASSERT_TRUE(got) << k.what;
        EXPECT_TRUE(reports.Has(path)) << k.what;
        EXPECT_EQ(got->TileAt(0, 0, 0)->ColorIndex, 0) << k.what;
    }
    egtest::ReportCapture reports;
    EXPECT_TRUE(eg::LoadKeptMosaicsLevel(saved, design));
    EXPECT_TRUE(reports.Lines().empty());
}

}  // namespace
}  // namespace puzzletest
