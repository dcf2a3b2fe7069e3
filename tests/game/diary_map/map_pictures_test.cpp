// The map's art gives no level picture away: the seven strips of the built map are searched for the
// 100 pictures of the picture table at every pitch a panel could draw them at.
#include <gtest/gtest.h>

#include "tests/game/diary_map/level_pictures.h"

namespace {

eg::Ref<eg::Pixmap> Strip(int index) {
    return eg::LoadPixmap("DataFolder/Map/Map-" + std::to_string(index) + ".png");
}

TEST(MapPicturesTest, TheMapStripsShowNoLevelPicture) {
    auto finder = maptest::LevelPictureFinder("DataFolder");
    ASSERT_TRUE(finder);
    for (int i = 0; i < 7; ++i) {
        auto strip = Strip(i);
        ASSERT_TRUE(strip) << i;
        const auto found = finder->Find(*strip, 4, 24);
        EXPECT_TRUE(found.empty()) << "strip " << i << ":\n" << egtest::PictureFinder::Describe(found);
    }
}

// The search itself: a picture laid as mosaic glass on a strip is found, and only that one.
TEST(MapPicturesTest, APictureLaidOnAStripIsFound) {
    auto finder = maptest::LevelPictureFinder("DataFolder");
    ASSERT_TRUE(finder);
    const eg::TRGBArray rgbs = eg::LoadMosaicsRGBSArray("DataFolder/MainGame/MosaicsData/RGBS.txt");
    auto table = eg::ParsePictureTable(*eg::LoadBytes("DataFolder/Diary/LevelPics.dat"), int(rgbs.size()));
    ASSERT_TRUE(table);
    auto strip = Strip(1);
    ASSERT_TRUE(strip);
    const int picture = 42, pitch = 9, x0 = 300, y0 = 700;
    const eg::PictureRecord& rec = (*table)[picture];
    for (int r = 0; r < rec.Rows; ++r)
        for (int c = 0; c < rec.Cols; ++c) {
            const int t = rec.Tiles[size_t(r * rec.Cols + c)];
            if (t == 0) continue;
            const auto& rgb = rgbs[size_t(t - 1)];
            const uint32_t p = 0xFF000000u | uint32_t(rgb->r) << 16 | uint32_t(rgb->g) << 8 | uint32_t(rgb->b);
            // Cells one pixel apart, as glass in its lead.
            for (int y = 0; y < pitch - 1; ++y)
                for (int x = 0; x < pitch - 1; ++x) strip->WritePixel(x0 + c * pitch + x, y0 + r * pitch + y, p);
        }
    const auto found = finder->Find(*strip, 4, 24);
    ASSERT_EQ(found.size(), 1u) << egtest::PictureFinder::Describe(found);
    EXPECT_EQ(found[0].picture, picture);
    EXPECT_NEAR(found[0].x, x0 + pitch / 2, pitch);
    EXPECT_NEAR(found[0].y, y0 + pitch / 2, pitch);
}

}  // namespace
