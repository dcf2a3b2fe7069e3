// The picture table reader, the greys, where a picture draws its tiles, and the miniature pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/diary_map/diary_mini_level.h"
#include "game/diary_map/diary_pics.h"
#include "tests/game/frame/profile_fixture.h"

namespace {

// Checks the picture table reader on tables built in memory, then the grey conversion, the tile
// positions that drawing records, and the miniature pitch. Ints packs each number as four bytes,
// lowest byte first, which is how the reader takes its input: a row count, a column count, then
// the cells row by row. The table tests stand on the profile fixture because they count the lines
// written to reports; the other tests need no fixture.
std::string Ints(const std::vector<int>& values) {
    std::string b;
    for (int v : values)
        for (int k = 0; k < 4; ++k) b += char((uint32_t(v) >> (8 * k)) & 255);
    return b;
}

class PictureTableTest : public profiletest::ProfileTest {};

TEST_F(PictureTableTest, ReadsTheTwoByThreeExample) {
    const std::string bytes = Ints({2, 3, 1, 0, 2, 0, 0, 3});
    ASSERT_EQ(bytes.size(), 32u);
    auto table = eg::ParsePictureTable(bytes, 3, 1);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 1u);
    EXPECT_EQ((*table)[0].Rows, 2);
    EXPECT_EQ((*table)[0].Cols, 3);
    EXPECT_EQ((*table)[0].Tiles, (std::vector<int>{1, 0, 2, 0, 0, 3}));
}

TEST_F(PictureTableTest, KeepsRecordsInLevelOrder) {
    std::vector<int> v;
    // Each picture is a single cell whose colour is its index modulo 4, so a shifted record shows:
    // index 5 holds 1 and index 99 holds 3.
    for (int k = 0; k < 100; ++k) v.insert(v.end(), {1, 1, k % 4});
    auto table = eg::ParsePictureTable(Ints(v), 3);
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[5].Tiles[0], 1);   // stage 2, level 1
    EXPECT_EQ((*table)[99].Tiles[0], 3);  // stage 20, level 5
}

// A refusal must both return nothing and write a report. With three colours the tiles may run from
// 0 to 3, so 4 is refused. The oversized cases bring all 26 of their cells, which leaves the size
// as the only reason to refuse.
TEST_F(PictureTableTest, RefusesDamagedTablesWithAnError) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut inside the size", Ints({2}).substr(0, 4) + "\x01\x00"},
        {"cut inside the tiles", Ints({2, 3, 1, 0, 2})},
        {"larger than 25 rows", Ints({26, 1}) + std::string(26 * 4, '\0')},
        {"larger than 25 columns", Ints({1, 26}) + std::string(26 * 4, '\0')},
        {"no rows", Ints({0, 3})},
        {"negative size", Ints({-1, 3})},
        {"a colour the table lacks", Ints({1, 2, 1, 4})},
        {"bytes after the last picture", Ints({1, 1, 1, 9})},
    };
    for (const Case& c : cases) {
        // Counted anew for each case, so a report from an earlier case can't satisfy this one.
        const size_t before = reports->Lines().size();
        EXPECT_FALSE(eg::ParsePictureTable(c.bytes, 3, 1)) << c.what;
        EXPECT_GT(reports->Lines().size(), before) << c.what;
    }
}

// The expected values pin the rounding as well as the weights: 10 gives 6 and 100 gives 69, each
// one below seven tenths of the input.
TEST(Greys, FollowTheSinglePrecisionWeight) {
    struct Case {
        int r, g, b, grey;
    } cases[] = {{10, 10, 10, 6}, {255, 255, 255, 178}, {0, 0, 0, 0}, {20, 20, 20, 13},
                 {100, 100, 100, 69}, {255, 0, 0, 59}, {0, 0, 1, 0}, {40, 50, 60, 34}};
    for (const Case& c : cases) EXPECT_EQ(eg::GreyLevel(c.r, c.g, c.b), c.grey) << c.r << "," << c.g << "," << c.b;
}

TEST(PictureDrawing, RecordsTurnedTilePositions) {
    auto pic = eg::New<eg::TDiaryMiniPic>();
    pic->Init(2, 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) pic->SetTile(r, c, 1);
    pic->SetTile(0, 1, 0);
    pic->x = 100;
    pic->y = 50;
    pic->ScaleX = pic->ScaleY = 8;
    struct Case {
        float rotation;
        int dx[2], dy[2];  // per unit of column, per unit of row
    } cases[] = {{0, {8, 0}, {0, 8}}, {90, {0, -8}, {8, 0}}};
    for (const Case& k : cases) {
        pic->Rotation = k.rotation;
        pic->DrawPicImage();
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                // Drawing skips an empty cell and records nothing for it, so it is checked apart,
                // against the zero of a new picture.
                if (r == 0 && c == 1) continue;
                // Turned by 90 degrees, columns run down and rows run left: cell (1, 2) is
                // expected at x = 100 - 8 = 92 and y = 50 + 16 = 66.
                EXPECT_NEAR(pic->GetTileX(r, c), 100 + k.dx[0] * c + k.dx[1] * r, 1) << k.rotation << " " << r << c;
                EXPECT_NEAR(pic->GetTileY(r, c), 50 + k.dy[0] * c + k.dy[1] * r, 1) << k.rotation << " " << r << c;
            }
        EXPECT_EQ(pic->GetTileX(0, 1), 0) << "an empty cell keeps its position";
    }
    // The handle is counted in cells and scaled with them: 1.5 * 8 = 12 to the left gives 88, and
    // 1 * 8 up gives 42.
    pic->Rotation = 0;
    pic->HandleX = 1.5f;
    pic->HandleY = 1;
    pic->DrawPicImage();
    EXPECT_EQ(pic->GetTileX(0, 0), 88);
    EXPECT_EQ(pic->GetTileY(0, 0), 42);
}

TEST(MiniaturePitch, LongerSideFillsTheFrame) {
    struct Case {
        int rows, cols;
        float pitch;
    } cases[] = {{15, 10, 170.0f / 15}, {10, 15, 170.0f / 15}, {20, 20, 8.5f}, {10, 10, 17}, {25, 19, 6.8f}};
    // The pitch is 170 divided by the longer side, so 25 by 19 gives 6.8. The small allowance
    // below covers float error when the pitch is multiplied back.
    for (const Case& c : cases) {
        const float s = eg::MiniPixScale(c.rows, c.cols);
        EXPECT_FLOAT_EQ(s, c.pitch) << c.rows << "x" << c.cols;
        EXPECT_LE(float(std::max(c.rows, c.cols)) * s, 170.0f + 1e-3f);
    }
}

}  // namespace
