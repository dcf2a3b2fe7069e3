// What the level generator refuses and what it writes: the design-form level file and the diary's
// picture table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tools/levels/level_maker.h"
#include "tools/levels/level_rules.h"

namespace eg::levels {
namespace {

// A picture from text rows: '.' background, '1' to '9' the layers, coloured 2, 4, 6 ... of the table.
Picture P(const std::string& name, std::initializer_list<const char*> rows) {
    Picture p;
    p.name = name;
    p.line = 7;
    for (const char* row : rows) {
        std::string s(row);
        // The width is taken anew from each row and the last one stays, while the cells go into
        // one flat list row by row. Rows of unequal length would therefore shift the cells against
        // the width.
        p.grid.cols = static_cast<int>(s.size());
        for (char ch : s) {
            int v = ch == '.' ? 0 : ch - '0';
            p.grid.cells.push_back(v);
            // The highest digit sets the number of layers, so a picture should use its digits
            // without a gap; a skipped digit would still get a colour and a key.
            p.grid.layers = std::max(p.grid.layers, v);
        }
        ++p.grid.rows;
    }
    // Layer l gets colour 2 * l, so a layer number written where a colour number belongs shows up
    // in the results. Layer 3, for example, has colour 6 and key 'c'.
    for (int l = 1; l <= p.grid.layers; ++l) {
        p.colours.push_back(2 * l);
        p.keys.push_back(static_cast<char>('a' + l - 1));
    }
    return p;
}

TEST(LevelMaker, RefusesWhatLineLogicCannotFinishOrTheRulesForbid) {
    Stage stage;
    stage.scene = "Test";
    // Plus is the only one that passes. Diagonal has a clue of 1 on every line, which its mirror
    // image satisfies too.
    stage.pictures = {
        P("Plus", {".1.", "111", ".1."}),
        P("Diagonal", {"1.", ".1"}),
        P("Hidden", {"1....", "1...1", "...11", "..111", ".1..."}),
        P("Five colours", {"12345"}),
        P("Too wide", {"1.........................1"}),
    };
    std::vector<Level> levels;
    const std::vector<Stage> stages = {stage};
    // The stages are kept in a named vector because the accepted levels refer to their pictures by
    // pointer. The 21 is the size of the colour table, the highest colour number allowed.
    std::vector<std::string> refused = ProveLevels(stages, 21, levels);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].picture->name, "Plus");
    EXPECT_EQ(levels[0].stage, 1);
    EXPECT_EQ(levels[0].level, 1);
    EXPECT_EQ(levels[0].proof.outcome, LineSolve::Outcome::Solved);
    ASSERT_EQ(refused.size(), 4u);
    const char* expected[][2] = {
        {"level 1-2 'Diagonal' (line 7)", "more than one solution"},
        {"level 1-3 'Hidden'", "needs more than line logic"},
        {"level 1-4 'Five colours'", "at most 4 colours"},
        {"level 1-5 'Too wide'", "1 to 25 cells"},
    };
    // Refusals come in picture order and keep the number of the picture's place in its stage, so
    // the first of them is 1-2 and not 1-1.
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_NE(refused[i].find(expected[i][0]), std::string::npos) << refused[i];
        EXPECT_NE(refused[i].find(expected[i][1]), std::string::npos) << refused[i];
    }
    // The open cells are shown, in the picture's own characters.
    EXPECT_NE(refused[0].find("    ??\n    ??\n"), std::string::npos) << refused[0];

    // A colour beyond the table is refused as well.
    Stage beyond;
    beyond.scene = "Test";
    beyond.pictures = {P("Plus", {".1.", "111", ".1."})};
    // Replaces the colour 2 that P gave with the first number past a table of 21. The shape is the
    // one accepted above, so the colour alone causes the refusal.
    beyond.pictures[0].colours = {22};
    EXPECT_EQ(ProveLevels(std::vector<Stage>{beyond}, 21, levels).size(), 1u);
    // The vector still held Plus from the first call, so being empty now shows that ProveLevels
    // drops earlier results.
    EXPECT_TRUE(levels.empty());
}

// A directory with a random name, so runs side by side do not share files. The destructor removes
// it even when a failed ASSERT leaves the test early.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path = (std::filesystem::temp_directory_path() / ("eg-levels-" + std::to_string(rd()))).string();
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

TEST(LevelMaker, WritesTheDesignFormOfTheLevelFile) {
    Stage stage;
    stage.scene = "Test";
    stage.pictures = {P("Two colours", {"1122", "....", "2.11"})};
    std::vector<Level> levels;
    const std::vector<Stage> stages = {stage};
    ASSERT_TRUE(ProveLevels(stages, 21, levels).empty());
    // Fixed numbers for the layout, each different, so that a field written under the wrong name
    // changes the text.
    levels[0].layout.tileSize = 6;
    levels[0].layout.numberSize = 5;
    levels[0].layout.x = 812;
    levels[0].layout.y = 403;
    TempDir dir;
    const std::string path = dir.path + "/Level-1-1.ml";
    ASSERT_TRUE(WriteLevelFile(levels[0], path));
    // Binary mode keeps line ends as they were written, so the comparison covers the exact bytes.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text,
              "Data{\n"
              "\tColors = \"2 4 \"\n"
              "\tSize = 6\n"
              "\tNumberSize = 5\n"
              "\tDims = 3, 4\n"
              "\tScore = 0\n"
              "\tMistakes = 0, 5\n"
              "\tPosition = 812, 403\n"
              "\tHints = 3\n"
              "\tSecondsForStars = 0\n"
              "\tTime = 0, 0\n"
              "\tStarsLost = 0\n"
              "}\n"
              "Rows{\n"
              "\tRow0 = \"2 2 4 4\"\n"
              "\tRow1 = \"0 0 0 0\"\n"
              "\tRow2 = \"4 0 2 2\"\n"
              "}\n"
              "\n");
}

TEST(LevelMaker, PictureTableHoldsSizesAndColourNumbersAsLittleEndianWords) {
    // Rows 2 and columns 3 of colour numbers 2 0 4 / 0 0 6: the words 2, 3, 2, 0, 4, 0, 0, 6; then a
    // picture of one cell of colour 2.
    Stage stage;
    stage.scene = "Test";
    stage.pictures = {P("Three", {"1.2", "..3"}), P("One", {"1"})};
    std::vector<Level> levels;
    const std::vector<Stage> stages = {stage};
    ProveLevels(stages, 21, levels);
    ASSERT_EQ(levels.size(), 2u);
    const std::string table = PictureTable(levels);
    std::string expected;
    // Each word is below 128, so it fits in its first byte and the other three are zero. The sizes
    // come before the cells, and the second record follows the first with nothing between them.
    for (int word : {2, 3, 2, 0, 4, 0, 0, 6, 1, 1, 2}) {
        expected += static_cast<char>(word);
        expected += std::string(3, '\0');
    }
    EXPECT_EQ(table, expected);
}

}  // namespace
}  // namespace eg::levels
