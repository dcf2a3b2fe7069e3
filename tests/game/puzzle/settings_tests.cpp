// Tile-image sets, the colour table and the getters' guards.
#include "tests/game/puzzle/puzzle_fixture.h"

#include <filesystem>

#include "game/puzzle/mosaics_numbers.h"
#include "tests/support/report_capture.h"

namespace puzzletest {
namespace {

// Feeds small hand-written files and directly set fields to the puzzle's settings code and checks
// what comes back. Write puts a file in the fixture's temporary folder and gives its path, which
// goes to the colour loader or is found by the set counting. The tests then read the fixture's
// shared logic object, so each one fills the fields its getters depend on before calling them.
// Where a fault should be mentioned once or not at all, a ReportCapture counts the lines.
TEST_F(PuzzleTest, ColourTableReadsTheCountedEntries) {
    auto path = Write("RGBS.txt",
                      "RGBS{\n i = 3\n RGB1 = 1, 2, 3\n RGB2 = 250, 0, 9\n RGB3 = 7\n RGB4 = 9, 9, 9\n}\n");
    auto table = eg::LoadMosaicsRGBSArray(path);
    ASSERT_EQ(table.size(), 3u);
    // RGB3 gives only red, so its green and blue must come back as 0. RGB4 lies past i = 3 and
    // must be dropped.
    int want[3][3] = {{1, 2, 3}, {250, 0, 9}, {7, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table[size_t(i)]->r, want[i][0]);
        EXPECT_EQ(table[size_t(i)]->g, want[i][1]);
        EXPECT_EQ(table[size_t(i)]->b, want[i][2]);
        // Keys count from 1 and Index from 0: RGB1 becomes entry 0.
        EXPECT_EQ(table[size_t(i)]->Index, i);
        EXPECT_EQ(table[size_t(i)]->a, 1.0f);
    }
    EXPECT_TRUE(eg::LoadMosaicsRGBSArray(Write("e.txt", "RGBS{\n}\n")).empty());
    // An absurd count is not taken at its word: at most one entry may come back.
    EXPECT_LE(eg::LoadMosaicsRGBSArray(Write("h.txt", "RGBS{\n i = 2000000000\n}\n")).size(), 1u);
    logic->RGBS = table;
    EXPECT_EQ(logic->Get_RGB(-1), nullptr);
    EXPECT_EQ(logic->Get_RGB(3), nullptr);
    EXPECT_EQ(logic->Get_RGB(2), table[2]);
}

TEST_F(PuzzleTest, ColourTableCountsItsColoursNotItsCount) {
    // "i = n" is n colours whichever are listed; each one left out is black and warned about.
    struct Case {
        std::string entries;
        size_t size;
        std::vector<std::string> missing;
    };
    // The gaps fall at the end, at the front and everywhere. The second case puts the count after
    // RGB1, so the order of lines must not matter.
    const std::vector<Case> cases = {
        {" i = 5\n RGB1 = 1, 2, 3\n RGB2 = 4, 5, 6\n RGB3 = 7, 8, 9\n", 5, {"RGB4", "RGB5"}},
        {" RGB1 = 1, 2, 3\n i = 2\n RGB2 = 4, 5, 6\n", 2, {}},
        {" i = 3\n RGB2 = 4, 5, 6\n", 3, {"RGB1", "RGB3"}},
        {" i = 1\n", 1, {"RGB1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        egtest::ReportCapture reports;
        auto table = eg::LoadMosaicsRGBSArray(Write("RGBS.txt", "RGBS{\n" + c.entries + "}\n"));
        ASSERT_EQ(table.size(), c.size);
        // Comparing the number of lines also catches a stray warning, which looking up the missing
        // keys alone would let through.
        EXPECT_EQ(reports.Lines().size(), c.missing.size());
        for (auto& key : c.missing) {
            EXPECT_TRUE(reports.Has(key)) << key;
            // The key's number is turned into a place in the table: "RGB4" gives 4, so entry 3.
            const auto& rgb = table[size_t(std::stoi(key.substr(3)) - 1)];
            EXPECT_EQ(rgb->r + rgb->g + rgb->b, 0) << key;
        }
        for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i]->Index, int(i));
    }
    // A level may name every counted colour, and none past them.
    logic->RGBS = eg::LoadMosaicsRGBSArray(Write("RGBS.txt", "RGBS{\n" + cases[0].entries + "}\n"));
    // Colour 5 is counted by the first case but not listed there, and a level using it still
    // loads. Colour 6 is one past the count.
    EXPECT_TRUE(Load({"1 5", "5 1"}, "1 5 "));
    EXPECT_FALSE(Load({"1 6", "6 1"}, "1 6 "));
}

TEST_F(PuzzleTest, TheGameColourTableHasNoDarkSurprises) {
    auto table = eg::LoadMosaicsRGBSArray(std::string(EG_SOURCE_DIR) + "/data/MainGame/MosaicsData/RGBS.txt");
    // The length is a floor, so adding colours to the game's table does not break the test.
    ASSERT_GE(table.size(), 8u);
    for (auto& rgb : table) EXPECT_TRUE(rgb->r <= 255 && rgb->g <= 255 && rgb->b <= 255);
}

TEST_F(PuzzleTest, SetsAreCountedToTheHighestProbeFound) {
    namespace fs = std::filesystem;
    fs::create_directories(dir.Str() + "/MosaicsData");
    // The files are empty, so finding them must not depend on their content. Tile set 1 is missing
    // on purpose: the result is the highest set number plus one, 2 + 1 = 3, not the two files
    // present.
    for (auto name : {"Set-0-Tile-0.png", "Set-2-Tile-0.png", "Set-0-X-0.png", "Set-1-Num-0-0.png", "Set-0-Dot-0.png"})
        Write(std::string("MosaicsData/") + name, "");
    logic->Path = dir.Str() + "/MosaicsData/";
    logic->SetupCounters();
    EXPECT_EQ(logic->TileSetsCounter, 3);
    // The file is written with a capital X and must be found all the same.
    EXPECT_EQ(logic->XSetsCounter, 1);  // the probe asks for a lower-case x
    EXPECT_EQ(logic->NumberSetsCounter, 2);
    EXPECT_EQ(logic->DotSetsCounter, 1);
    EXPECT_EQ(logic->EmptySetsCounter, 0);
}

TEST_F(PuzzleTest, GettersWithoutSetZeroReportOnceAndGiveNone) {
    auto settings = eg::New<eg::MosaicsSettings>();
    egtest::ReportCapture reports;
    // Fifteen calls are made, but only the first call of each getter may report, whatever index
    // the later ones ask for.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(settings->Get_TileImage(0), nullptr);
        EXPECT_EQ(settings->Get_DotImage(1), nullptr);
        EXPECT_EQ(settings->Get_XImage(2), nullptr);
        EXPECT_EQ(settings->Get_EmptyImage(-1), nullptr);
        EXPECT_EQ(settings->Get_NumberImage(0, 3, 0), nullptr);
    }
    EXPECT_EQ(reports.Lines().size(), 5u);  // one for each kind
    EXPECT_EQ(settings->Get_TileSize(0), 0.0f);
    // Cleared so that the last count holds only what SetupData itself reports.
    reports.Clear();
    settings->SetupData();
    EXPECT_EQ(settings->TileSize, std::vector<int>(eg::MaxMosaicsTileSizes, 0));
    EXPECT_EQ(reports.Lines().size(), 1u);  // 0-wide tiles are worth a word
}

TEST_F(PuzzleTest, NumberImagesStopAtTwentyFive) {
    logic->NumberSetsCounter = 1;
    // Room for two sets of 26 images, numbers 0 to 25, at each size, while only one set is
    // counted.
    logic->NumberImg.assign(2 * eg::MaxMosaicsNumberSizes * 26, nullptr);
    egtest::ReportCapture reports;
    EXPECT_EQ(logic->Get_NumberImage(0, 26, 0), nullptr);
    EXPECT_EQ(logic->Get_NumberImage(1, -1, 0), nullptr);
    EXPECT_EQ(logic->Get_NumberImage(0, 5, 6), nullptr);
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(PuzzleTest, DarkColours) {
    struct Case {
        // The plain verdict needs every channel low: 59, 59, 59 is dark, but a green of 60 ends
        // it. A clue number is called dark more readily, as 100, 100, 180 shows, though not for a
        // lone red of 160 or blue of 200.
        int r, g, b, dark, numberDark;
    } cases[] = {{59, 59, 59, 1, 1}, {59, 60, 0, 0, 1}, {100, 100, 180, 0, 1}, {160, 0, 0, 0, 0}, {0, 0, 200, 0, 0}};
    for (auto& k : cases) {
        auto rgb = eg::CreateRGB(k.r, k.g, k.b);
        EXPECT_EQ(eg::isMosaicsColorDark(rgb), k.dark) << k.r << "," << k.g << "," << k.b;
        eg::TMosaicsNumber n;
        n.Color = rgb;
        EXPECT_EQ(n.isDark(), k.numberDark) << k.r << "," << k.g << "," << k.b;
    }
}

TEST_F(PuzzleTest, CluePlacementStepsByTheWidestNumber) {
    eg::TMosaicsNumberLine line;
    line.isHorizontal = 1;
    line.Numbers = {eg::New<eg::TMosaicsNumber>(), eg::New<eg::TMosaicsNumber>()};
    // No number images: the step is 0 and both stand at the anchor.
    line.SetPosition(0, 500, 300);
    EXPECT_EQ(line.Numbers[1]->x, 500);
    EXPECT_EQ(line.GetMinX(), 500);
    eg::TMosaicsNumberLine empty;
    // With no number to lower it, the minimum stays at its start value of 5000, so an empty line
    // does not pull down a minimum taken over several lines with smaller positions.
    EXPECT_EQ(empty.GetMinX(), 5000);
    EXPECT_EQ(empty.GetMinY(), 5000);
}

}  // namespace
}  // namespace puzzletest
