// The looks the level maker holds a level's colours apart by are those of the puzzle's own
// pictures, at every tile size: a covered cell's indigo face, and the mean grey of the face an
// uncovered tile tints with its colour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "platform/gfx/gfx.h"
#include "tools/levels/board_layout.h"
#include "tools/levels/level_colours.h"

namespace {

// The mean colour of a picture's pixels, each weighed by its opacity.
std::array<double, 3> Mean(const eg::Pixmap& pm) {
    std::array<double, 3> sum = {0, 0, 0};
    double weight = 0;
    for (int y = 0; y < pm.height; ++y)
        for (int x = 0; x < pm.width; ++x) {
            const uint32_t p = pm.ReadPixel(x, y);
            const double a = double((p >> 24) & 255) / 255.0;
            sum[0] += a * double((p >> 16) & 255);
            sum[1] += a * double((p >> 8) & 255);
            sum[2] += a * double(p & 255);
            weight += a;
        }
    for (double& v : sum) v = weight > 0 ? v / weight : 0;
    return sum;
}

TEST(CellLooks, TheLevelMakersCellLooksAreThoseOfThePuzzlesPictures) {
    using eg::levels::CoveredCell;
    for (size_t k = 0; k < eg::levels::TileWidths.size(); ++k) {
        const std::string base = "DataFolder/MainGame/MosaicsData/Set-0-";
        SCOPED_TRACE("tile size " + std::to_string(k));
        auto covered = eg::LoadPixmap(base + "Empty-" + std::to_string(k) + ".png");
        auto tile = eg::LoadPixmap(base + "Tile-" + std::to_string(k) + ".png");
        ASSERT_TRUE(covered && tile) << "run from the build's bin folder";
        const auto c = Mean(*covered);
        EXPECT_NEAR(c[0], CoveredCell.r, 3);
        EXPECT_NEAR(c[1], CoveredCell.g, 3);
        EXPECT_NEAR(c[2], CoveredCell.b, 3);
        const auto t = Mean(*tile);
        for (double grey : t) EXPECT_NEAR(grey / 255.0, eg::levels::TileFaceShade, 0.03);
    }
}

}  // namespace
