// The colour differences of the level generator and the limits that keep a level's colours apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/puzzle/hover_look.h"
#include "tools/levels/level_colours.h"
#include "tools/levels/level_maker.h"

namespace eg::levels {
namespace {

TEST(LevelColours, DeltaE2000MatchesPublishedReferencePairs) {
    // Pairs from the CIEDE2000 reference data set (Sharma, Wu, Dalal), among them the hue-wrap and
    // the near-neutral cases.
    struct Case {
        Lab x, y;
        double deltaE;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
    };
    // Each pair is measured in both directions, since the difference has to come out the same
    // whichever colour is given first. The tolerance of 1e-4 is one unit in the last of the four
    // decimals of the expected values.
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaE2000(c.x, c.y), c.deltaE, 1e-4) << c.x.L << " " << c.x.a << " " << c.x.b;
        EXPECT_NEAR(DeltaE2000(c.y, c.x), c.deltaE, 1e-4);
    }
}

// The greys matter as much as the strong colours here. White, black and 119,119,119 must all come
// out with a and b at 0, which holds only if the conversion's white point agrees with the white of
// the sRGB input.
TEST(LevelColours, SrgbToLabUnderD65) {
    struct Case {
        Rgb rgb;
        Lab lab;
    };
    const Case cases[] = {
        {{255, 255, 255}, {100, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{255, 0, 0}, {53.2408, 80.0925, 67.2032}},
        {{0, 0, 255}, {32.2970, 79.1875, -107.8602}},
        {{119, 119, 119}, {50.0344, 0, 0}},
    };
    for (const Case& c : cases) {
        const Lab lab = ToLab(c.rgb);
        EXPECT_NEAR(lab.L, c.lab.L, 1e-3) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(lab.a, c.lab.a, 1e-3) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(lab.b, c.lab.b, 1e-3) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
    }
}

// 1 orange, 2 a barely different orange, 3 near the backing, 4 blue, 5 cream.
const std::vector<Rgb> Table = {{255, 120, 58}, {255, 128, 64}, {40, 36, 52}, {41, 93, 171}, {253, 249, 236}};

// Colour numbers count from 1, so colour n is Table[n - 1]. CheckLevelColours returns an empty
// string when the colours pass, and otherwise a sentence that opens with the offending colour or
// pair.
TEST(LevelColours, RefusesColoursTooCloseToEachOtherOrToTheBacking) {
    struct Case {
        std::vector<int> colours;
        std::string names;  // "" when the colours pass
    };
    // In {4, 1, 2} the blue comes first but the message must name 1 and 2, the pair that is too
    // close. In {5, 3} the two colours are far apart, so only the distance to the backing can
    // refuse them. A single colour has no pair but is still held against the backing.
    const Case cases[] = {
        {{1, 4, 5}, ""},
        {{4}, ""},
        {{4, 1, 2}, "colours 1 and 2 lie "},
        {{5, 3}, "colour 3 lies "},
        {{3}, "colour 3 lies "},
    };
    for (const Case& c : cases) {
        const std::string why = CheckLevelColours(c.colours, Table);
        SCOPED_TRACE(why);
        if (c.names.empty()) {
            EXPECT_EQ(why, "");
            continue;
        }
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the names.
        EXPECT_EQ(why.rfind(c.names, 0), 0u);
    }
    // The difference is given, to one decimal, with the limit it breaks.
    const std::string pair = CheckLevelColours({1, 2}, Table);
    char expected[64];
    // The number is computed from the same two table entries, so a change in the table's colours
    // does not need a new literal here. The limits, 20.0 for a pair and 25.0 for the backing, are
    // spelled out, so changing either one means changing this test.
    std::snprintf(expected, sizeof expected, "lie %.1f apart", DeltaE2000(Table[0], Table[1]));
    EXPECT_NE(pair.find(expected), std::string::npos) << pair;
    EXPECT_NE(pair.find("20.0"), std::string::npos) << pair;
    const std::string backing = CheckLevelColours({3}, Table);
    std::snprintf(expected, sizeof expected, "lies %.1f from the board's backing", DeltaE2000(Table[2], BoardBacking));
    EXPECT_NE(backing.find(expected), std::string::npos) << backing;
    EXPECT_NE(backing.find("25.0"), std::string::npos) << backing;
}

// The colours are given out of order, yet the closest pair is reported with the lower number
// first. The fields hold colour numbers, not positions in the list: the blue is third in {5, 1, 4,
// 2} and is reported as 4.
TEST(LevelColours, SpreadNamesTheClosestPairAndTheColourNearestTheBacking) {
    const ColourSpread s = SpreadOf({5, 1, 4, 2}, Table);
    EXPECT_EQ(s.pairA, 1);
    EXPECT_EQ(s.pairB, 2);
    EXPECT_NEAR(s.pairDeltaE, DeltaE2000(Table[0], Table[1]), 1e-9);
    EXPECT_EQ(s.nearBacking, 4);
    EXPECT_NEAR(s.backingDeltaE, DeltaE2000(Table[3], BoardBacking), 1e-9);
    // One colour forms no pair, so pairA stays 0, which cannot be mistaken for a colour because
    // the numbers start at 1. The distance to the backing is still worked out.
    const ColourSpread one = SpreadOf({5}, Table);
    EXPECT_EQ(one.pairA, 0);
    EXPECT_EQ(one.nearBacking, 5);
}

TEST(LevelColours, TheMakerRefusesTheLevelByName) {
    // Level holds a pointer to its picture, so both pictures have to live as long as the levels
    // vector does.
    Picture close, fine;
    close.name = "Embers";
    close.line = 7;
    close.colours = {1, 2};
    fine.name = "Sky";
    fine.colours = {4, 5};
    std::vector<Level> levels(2);
    levels[0].picture = &fine;
    levels[0].stage = 3;
    levels[0].level = 1;
    levels[1].picture = &close;
    levels[1].stage = 3;
    levels[1].level = 2;
    // Only the level with the close pair comes back. Its message puts stage, level, picture name
    // and source line ahead of the sentence from the colour check.
    const std::vector<std::string> refused = RefuseCloseColours(levels, Table);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].rfind("level 3-2 'Embers' (line 7): colours 1 and 2 lie ", 0), 0u) << refused[0];
}

TEST(LevelColours, ReadsTheColourTableAndRefusesAnIncompleteOne) {
    struct Case {
        std::string text;
        std::vector<int> reds;  // the red of each colour read; empty when the table is refused
    };
    // The entry i gives the number of colours, and each of RGB1 to RGBi has to be there. The
    // second text promises 3 but has no RGB2, the third has no count at all, and the last is an
    // empty file.
    const Case cases[] = {
        {"RGBS{\n\ti = 2\n\tRGB1 = 255, 120, 58\n\tRGB2 = 41, 93, 171\n}\n", {255, 41}},
        {"RGBS{\n\ti = 3\n\tRGB1 = 255, 120, 58\n\tRGB3 = 41, 93, 171\n}\n", {}},
        {"RGBS{\n\tRGB1 = 255, 120, 58\n}\n", {}},
        {"", {}},
    };
    const std::string path = (std::filesystem::temp_directory_path() / "eg-colour-table-test.txt").string();
    for (const Case& c : cases) {
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before the table is read. Truncating lets each case reuse the one path.
        std::ofstream(path, std::ios::trunc) << c.text;
        std::vector<Rgb> table;
        std::string error;
        const bool read = ReadColourTable(path, table, error);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read, !c.reds.empty());
        if (!read) {
            EXPECT_NE(error.find(path), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(table.size(), c.reds.size());
        for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].r, c.reds[i]);
        // Only the case with two colours gets this far, so both entries exist. Green of the first
        // and blue of the second show that the three channels are not swapped.
        EXPECT_EQ(table[0].g, 120);
        EXPECT_EQ(table[1].b, 171);
    }
    std::filesystem::remove(path);
}

// A tile shows its colour on a face of mean grey; a hovered covered cell is its indigo under the
// highlight's wash, from the faintest to the strongest point of the pulse.
TEST(LevelColours, TheHoverHighlightIsTheWashOverACoveredCellAndATileItsColourShaded) {
    const Rgb faint = HoverLook(0), strong = HoverLook(1);
    // Blends from the cell towards the wash by a and rounds once at the end: 40 under a wash of
    // 200 at 0.25 gives 40 + 160 * 0.25 = 80.
    auto mixed = [](int under, int wash, float a) { return static_cast<int>(std::lround(under + (wash - under) * a)); };
    EXPECT_EQ(faint.r, mixed(CoveredCell.r, TileHover.r, TileHover.alphaLow));
    EXPECT_EQ(faint.g, mixed(CoveredCell.g, TileHover.g, TileHover.alphaLow));
    EXPECT_EQ(strong.b, mixed(CoveredCell.b, TileHover.b, TileHover.alphaHigh));
    const Rgb cream = TileLook({253, 249, 236});
    EXPECT_EQ(cream.r, static_cast<int>(std::lround(253 * TileFaceShade)));
    EXPECT_EQ(cream.b, static_cast<int>(std::lround(236 * TileFaceShade)));
    // The least difference over the pulse is no more than at either end.
    for (Rgb c : {Rgb{41, 93, 171}, Rgb{253, 249, 236}, Rgb{114, 106, 123}}) {
        // The small allowance absorbs floating-point noise when the least difference falls exactly
        // at an end of the pulse.
        EXPECT_LE(HoverDeltaE(c), DeltaE2000(TileLook(c), faint) + 1e-9);
        EXPECT_LE(HoverDeltaE(c), DeltaE2000(TileLook(c), strong) + 1e-9);
    }
    // And the highlight shows on the covered cell it lights.
    EXPECT_GE(DeltaE2000(faint, CoveredCell), 10.0);
}

TEST(LevelColours, RefusesAColourWhoseTileLooksLikeTheHoverHighlight) {
    // A colour whose tile is the hovered cell half way through the pulse.
    const Rgb middle = HoverLook(0.5);
    // Undoes the shading of TileLook, so that the tile drawn from this colour lands on the hovered
    // cell up to rounding. The cap keeps a channel within 255 when the division goes beyond it.
    auto unshade = [](int c) { return std::min(255, static_cast<int>(std::lround(c / TileFaceShade))); };
    const Rgb lookalike = {unshade(middle.r), unshade(middle.g), unshade(middle.b)};
    // The shared Table is copied, and the lookalike goes on the end, so its number equals the new
    // size, 6.
    std::vector<Rgb> table = Table;
    table.push_back(lookalike);
    const int n = static_cast<int>(table.size());
    struct Case {
        std::vector<int> colours;
        bool refused;
    };
    for (const Case& c : {Case{{n}, true}, Case{{5, n}, true}, Case{{1, 4, 5}, false}}) {
        const std::string why = CheckLevelColours(c.colours, table);
        SCOPED_TRACE(why);
        if (!c.refused) {
            EXPECT_EQ(why, "");
            continue;
        }
        char expected[96];
        std::snprintf(expected, sizeof expected, "colour %d lies %.1f from the hover highlight", n,
                      HoverDeltaE(lookalike));
        // The message has to open with the hover highlight, so neither the pair limit nor the
        // backing limit may speak first for these colours.
        EXPECT_EQ(why.rfind(expected, 0), 0u);
        EXPECT_NE(why.find("15.0"), std::string::npos);
    }
    const ColourSpread s = SpreadOf({1, n, 4}, table);
    EXPECT_EQ(s.nearHover, n);
    EXPECT_NEAR(s.hoverDeltaE, HoverDeltaE(lookalike), 1e-9);
}

// Every colour a level may use, the pale and the slate ones among them, stands apart from the
// highlight.
TEST(LevelColours, TheShippedColoursStandApartFromTheHoverHighlight) {
    std::vector<Rgb> table;
    std::string error;
    // The two literals are joined at compile time, so EG_DATAFOLDER has to be defined as a quoted
    // string.
    const std::string path = EG_DATAFOLDER "/MainGame/MosaicsData/RGBS.txt";
    ASSERT_TRUE(ReadColourTable(path, table, error)) << error;
    // With an empty table the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(table.empty());
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_GE(HoverDeltaE(table[i]), MinHoverDeltaE)
            << "colour " << i + 1 << " " << table[i].r << "," << table[i].g << "," << table[i].b;
}

}  // namespace
}  // namespace eg::levels
