// The build's check that every piece of a picture-swap picture can be told from every other by eye.
#include <gtest/gtest.h>

#include <string>

#include "game/minigames/picture_swap_screen.h"
#include "tests/support/temp_dir.h"
#include "tools/minigame_art/piece_likeness.h"

namespace eg::minigame_art {
namespace {

// Tests the check that tells whether two pieces of a picture look too much alike. SwapPieces cuts
// a given size into rectangles, FindAlikePieces lists the pairs that are too close, and
// CheckPicture does the job for a file and answers with text, empty for a pass. The first tests go
// through files, shipped or doctored; the later ones paint small pictures in memory, so the
// expected verdict follows from the pixels.
std::string ShippedPicture(int n) { return EG_DATAFOLDER "/Mini_Puzzles/Puzzle" + std::to_string(n) + ".jpg"; }

TEST(PieceLikeness, EveryShippedPictureKeepsItsPiecesApart) {
    for (int n = 0; n < TMiniPickPuzzles::kPictures; ++n) EXPECT_EQ(CheckPicture(ShippedPicture(n)), "") << "picture " << n;
}

TEST(PieceLikeness, CheckCutsTheGamesGrid) {
    const auto pieces = SwapPieces(805, 486);
    ASSERT_EQ(int(pieces.size()), TMiniPuzzles::kRows * TMiniPuzzles::kCols);
    EXPECT_EQ(pieces.front().x, 0);
    EXPECT_EQ(pieces.front().row, 1);
    EXPECT_EQ(pieces.front().column, 1);
    // The division comes first and drops the remainder, so the grid may end short of the picture's
    // edge: with 10 columns, for example, 805 / 10 * 10 gives 800 and the last 5 pixel columns
    // belong to no piece.
    EXPECT_EQ(pieces.back().x + pieces.back().width, 805 / TMiniPuzzles::kCols * TMiniPuzzles::kCols);
    EXPECT_EQ(pieces.back().y + pieces.back().height, 486 / TMiniPuzzles::kRows * TMiniPuzzles::kRows);
    EXPECT_EQ(pieces.back().row, TMiniPuzzles::kRows);
    EXPECT_EQ(pieces.back().column, TMiniPuzzles::kCols);
}

TEST(PieceLikeness, CheckFailsOnAPictureWithTwoEqualPieces) {
    // A shipped picture whose piece in row 3, column 5 is made a copy of the first one.
    auto picture = LoadPixmap(ShippedPicture(2));
    ASSERT_TRUE(picture);
    const auto pieces = SwapPieces(picture->width, picture->height);
    const PieceRect& from = pieces[0];
    // Pieces are listed row by row, so row 3, column 5, counted from 1, lies two full rows and
    // four pieces in.
    const PieceRect& to = pieces[2 * TMiniPuzzles::kCols + 4];
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x) picture->WritePixel(to.x + x, to.y + y, picture->ReadPixel(from.x + x, from.y + y));
    egtest::TempDir dir("piece-likeness");
    const std::string path = dir.Str("TwoEqual.png");
    // PNG keeps the pixels exactly, so the copy still differs by 0.00 when read back. Matching the
    // whole text also proves that no other pair is reported.
    ASSERT_TRUE(SavePixmapPNG(*picture, path));
    EXPECT_EQ(CheckPicture(path), path + ": pieces too alike, (row 1, column 1) and (row 3, column 5): difference 0.00 (at least 12.0 wanted)\n");
}

TEST(PieceLikeness, CheckFailsOnAPictureItCannotRead) {
    egtest::TempDir dir("piece-likeness");
    EXPECT_NE(CheckPicture(dir.Str("Missing.jpg")), "");
}

// Two pieces side by side, the second the first changed by `change`.
struct Fixture {
    Pixmap picture{160, 81};
    std::vector<PieceRect> pieces{{0, 0, 80, 81, 1, 1}, {80, 0, 80, 81, 1, 2}};
};

// Opaque colour. Each channel must lie in 0 to 255, or its bits run into the next one.
uint32_t Argb(int r, int g, int b) { return 0xff000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

TEST(PieceLikeness, TellsPiecesApartByWhatStandsOutInThem) {
    // A dusk sky, darker at the top: what the plain skies were made of.
    auto sky = [](int x, int y) {
        (void)x;
        // For y from 0 to 80 the channels stay within 59-85, 51-71 and 88-104, so adding 0x040404
        // below never carries from one into another.
        return Argb(59 + y / 3, 51 + y / 4, 88 + y / 5);
    };
    struct Case {
        const char* what;
        std::function<uint32_t(int x, int y, uint32_t sky)> second;
        bool alike;
    };
    // Coordinates are local to the piece. The star and the sail share one colour and differ in
    // size: 3 x 3 = 9 of the 6480 pixels against a triangle of 435.
    const Case cases[] = {
        {"the same patch of sky", [](int, int, uint32_t s) { return s; }, true},
        {"a shade lighter", [](int, int, uint32_t s) { return s + 0x030303u; }, true},
        {"speckled as a JPEG is", [](int x, int y, uint32_t s) { return (x * 7 + y * 13) % 5 == 0 ? s + 0x040404u : s; }, true},
        {"one small star", [](int x, int y, uint32_t s) { return x >= 40 && x < 43 && y >= 30 && y < 33 ? Argb(246, 239, 227) : s; }, true},
        {"a cloud across a quarter",
         [](int x, int y, uint32_t s) { return (x - 40) * (x - 40) / 4 + (y - 20) * (y - 20) < 300 ? Argb(255, 217, 194) : s; }, false},
        {"a white sail", [](int x, int y, uint32_t s) { return x >= 30 && x < 60 && y >= 20 && y < 50 && x - 30 < y - 20 ? Argb(246, 239, 227) : s; },
         false},
        {"the sea in its lower half", [](int, int y, uint32_t s) { return y >= 40 ? Argb(63, 167, 214) : s; }, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (int y = 0; y < 81; ++y)
            for (int x = 0; x < 80; ++x) {
                f.picture.WritePixel(x, y, sky(x, y));
                f.picture.WritePixel(80 + x, y, c.second(x, y, sky(x, y)));
            }
        const auto alike = FindAlikePieces(f.picture, f.pieces);
        EXPECT_EQ(!alike.empty(), c.alike) << c.what << ": difference "
                                           << PieceDifference(LookOf(f.picture, f.pieces[0]), LookOf(f.picture, f.pieces[1]));
    }
}

TEST(PieceLikeness, ReportsTheClosestPairFirst) {
    // Three pieces: the second a shade off the first, the third a copy of it.
    Pixmap picture(240, 81);
    for (int y = 0; y < 81; ++y)
        for (int x = 0; x < 80; ++x) {
            picture.WritePixel(x, y, Argb(90, 60, 120));
            picture.WritePixel(80 + x, y, Argb(92, 62, 122));
            picture.WritePixel(160 + x, y, Argb(90, 60, 120));
        }
    const std::vector<PieceRect> pieces{{0, 0, 80, 81, 1, 1}, {80, 0, 80, 81, 1, 2}, {160, 0, 80, 81, 1, 3}};
    const auto alike = FindAlikePieces(picture, pieces);
    // Three pieces make three pairs, all expected within the limit. The two pairs after the copies
    // compare the same two colours, so the test asks only that they are not out of order.
    ASSERT_EQ(alike.size(), 3u);
    EXPECT_EQ(alike[0].first.column, 1);
    EXPECT_EQ(alike[0].second.column, 3);
    EXPECT_DOUBLE_EQ(alike[0].difference, 0);
    EXPECT_LE(alike[1].difference, alike[2].difference);
}

}  // namespace
}  // namespace eg::minigame_art
