// A smooth picture drawn whole, smaller and at a size none of its mip-map levels has (a 1920x1080
// design in a 1600x900 window), is filtered once into a copy of its size on screen, and the frames
// copy that: they must show the pixels the picture filtered for every frame would, within one
// rounding, under every blend and dimming, in frames drawn whole and in part, and the copy must go
// once the picture is no longer drawn.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_renderer.h"
#include "tests/platform/gfx_fixture.h"

namespace eg::testing {
namespace {

constexpr int kPictureW = 480, kPictureH = 270;  // a quarter of the design
constexpr int kShownW = 400, kShownH = 225;      // as 1600x900 shows the design
constexpr int kWindowW = 480, kWindowH = 300;

// Smooth shading with fine detail on it, so that a filter from the wrong level, a texel out of place
// or a row upside down all show; `alpha` 255 is opaque, otherwise alpha varies across the picture.
Ref<Pixmap> Picture(int alpha, int w = kPictureW, int h = kPictureH) {
    auto pm = CreatePixmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint32_t grain = (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) >> 27;
            const uint32_t r = uint32_t(x * 255 / w) ^ grain, g = uint32_t(y * 255 / h) ^ (grain << 2);
            const uint32_t b = (x / 6 + y / 6) % 2 ? 230u : 20u;
            const uint32_t a = alpha == 255 ? 255u : uint32_t(std::min(255, alpha + x / 4));
            pm->WritePixel(x, y, a << 24 | (r & 255) << 16 | (g & 255) << 8 | b);
        }
    return pm;
}

class ScaledCopy : public GfxFrame {
protected:
    void SetUp() override {
        ASSERT_TRUE(Graphics(kWindowW, kWindowH)) << "no headless GL window";
        SetBlend(ALPHABLEND);
    }
    void TearDown() override {
        SetDimming(0);
        SetBlend(ALPHABLEND);
    }
    // A frame over a coloured clear, the picture at (x, y) shown at w×h: whole (one quad from its
    // first texel to its last) or as two halves, which the copy never serves.
    Ref<Pixmap> Draw(const Image* image, float x, float y, float w, float h, bool whole) {
        SetClsColor(40, 90, 160);
        Cls();
        if (whole) {
            DrawImageRect(image, x, y, w, h);
        } else {
            const float iw = float(ImageWidth(image)), ih = float(ImageHeight(image));
            DrawSubImageRect(image, x, y, w / 2, h, 0, 0, iw / 2, ih);
            DrawSubImageRect(image, x + w / 2, y, w / 2, h, iw / 2, 0, iw / 2, ih);
        }
        return Frame();
    }
    static uint64_t Made() { return gfx::R().copies.made; }
};

TEST_F(ScaledCopy, ShowsThePixelsOfThePictureFilteredEachFrame) {
    constexpr int kLevels = FILTEREDIMAGE | MIPMAPPEDIMAGE;
    struct Case {
        const char* what;
        int flags;
        int blend;
        int alpha;
        float dimming;
        float x, y;
        float w = kShownW, h = kShownH;
    };
    const Case cases[] = {
        {"opaque, as a background", kLevels, ALPHABLEND, 255, 0, 0, 0},
        {"opaque, half through a fade", kLevels, ALPHABLEND, 255, 0.5f, 0, 0},
        {"opaque, nearly black", kLevels, ALPHABLEND, 255, 0.93f, 0, 0},
        {"away from the corner", kLevels, SOLIDBLEND, 255, 0, 37, 11},
        {"blended over the clear", kLevels, ALPHABLEND, 60, 0, 13, 40},
        {"blended and dimmed", kLevels, ALPHABLEND, 60, 0.3f, 13, 40},
        {"added light", kLevels, LIGHTBLEND, 90, 0.2f, 5, 5},
        {"masked", kLevels, MASKBLEND, 40, 0, 0, 0},
        {"without mip-maps, fading", FILTEREDIMAGE, ALPHABLEND, 255, 0.4f, 0, 0},
        {"without mip-maps, blended", FILTEREDIMAGE, ALPHABLEND, 60, 0, 13, 40},
        // A picture placed and sized off whole pixels (a 1920x1080 design's panel in a 1600x900
        // window): its copy holds the pixels whose centres it covers, transparent beyond its edges.
        {"blended, off whole pixels", kLevels, ALPHABLEND, 60, 0, 13.4f, 40.3f, 366.67f, 205.8f},
        {"blended and dimmed, off whole pixels", FILTEREDIMAGE, ALPHABLEND, 60, 0.6f, 20.6f, 7.7f, 401.6f, 220.5f},
        {"added light, off whole pixels", kLevels, LIGHTBLEND, 90, 0.2f, 5.7f, 5.2f, 380.2f, 200.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = LoadImageFromPixmap(*Picture(c.alpha), c.flags);
        SetBlend(c.blend);
        SetDimming(c.dimming);
        const uint64_t before = Made();
        auto halves = Draw(image.get(), c.x, c.y, c.w, c.h, false);
        Flip(false);
        Draw(image.get(), c.x, c.y, c.w, c.h, false);
        Flip(false);
        EXPECT_EQ(Made(), before) << "a picture drawn in parts is filtered as it is drawn";
        Draw(image.get(), c.x, c.y, c.w, c.h, true);
        Flip(false);
        EXPECT_EQ(Made(), before) << "the first frame of a size filters the picture itself";
        auto whole = Draw(image.get(), c.x, c.y, c.w, c.h, true);
        Flip(false);
        EXPECT_EQ(Made(), before + 1) << "the picture drawn whole again comes from a copy";
        EXPECT_LE(MostApart(*whole, *halves), 1);
        // The next frame draws from the same copy.
        Draw(image.get(), c.x, c.y, c.w, c.h, true);
        Flip(false);
        EXPECT_EQ(Made(), before + 1);
    }
}

TEST_F(ScaledCopy, OnlyForSmoothPicturesShrunkBetweenLevels) {
    struct Case {
        const char* what;
        int flags;
        int x, y, w, h;
        float subX;  // a shift off whole pixels
    };
    const Case cases[] = {
        {"texel for pixel", FILTEREDIMAGE | MIPMAPPEDIMAGE, 0, 0, kPictureW, kPictureH, 0},
        {"exactly half size, one level's own", FILTEREDIMAGE | MIPMAPPEDIMAGE, 0, 0, kPictureW / 2, kPictureH / 2, 0},
        {"enlarged", FILTEREDIMAGE | MIPMAPPEDIMAGE, 0, 0, kWindowW, kWindowH, 0},
        {"unfiltered", MIPMAPPEDIMAGE, 0, 0, kShownW, kShownH, 0},
        {"off whole pixels", FILTEREDIMAGE | MIPMAPPEDIMAGE, 0, 0, kShownW, kShownH, 0.5f},
        // Its copy's transparent edges would be drawn as they are where the picture is opaque.
        {"opaque, off whole pixels", FILTEREDIMAGE | MIPMAPPEDIMAGE, 0, 0, kShownW, kShownH, 0.3f},
        {"too small to be worth it", FILTEREDIMAGE | MIPMAPPEDIMAGE, 0, 0, 200, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = LoadImageFromPixmap(*Picture(255), c.flags);
        const uint64_t before = Made();
        for (int frame = 0; frame < 3; frame++) {
            SetClsColor(0, 0, 0);
            Cls();
            DrawImageRect(image.get(), float(c.x) + c.subX, float(c.y), float(c.w), float(c.h));
            Flip(false);
        }
        EXPECT_EQ(Made(), before);
    }
}

TEST_F(ScaledCopy, NotForAPictureThatChangesSizeEveryFrame) {
    // A panel opening, a picture gliding into place: a copy would only filter it twice a frame.
    auto image = LoadImageFromPixmap(*Picture(255), FILTEREDIMAGE | MIPMAPPEDIMAGE);
    const uint64_t before = Made();
    for (int frame = 0; frame < 6; frame++) {
        Draw(image.get(), 0, 0, kShownW - 8 * frame, kShownH - 4 * frame, true);
        Flip(false);
    }
    EXPECT_EQ(Made(), before);
    // Come to rest, it has one from its second frame at that size on.
    for (int frame = 0; frame < 2; frame++) {
        Draw(image.get(), 0, 0, kShownW, kShownH, true);
        Flip(false);
    }
    EXPECT_EQ(Made(), before + 1);
}

TEST_F(ScaledCopy, GoesOnceThePictureIsNoLongerDrawn) {
    auto image = LoadImageFromPixmap(*Picture(255), FILTEREDIMAGE | MIPMAPPEDIMAGE);
    auto other = LoadImageFromPixmap(*Picture(120), FILTEREDIMAGE | MIPMAPPEDIMAGE);
    auto held = [] {
        int n = 0;
        for (const auto& c : gfx::R().copies.list)
            n += c.tex != nullptr;
        return n;
    };
    for (int frame = 0; frame < 3; frame++) {
        Draw(image.get(), 0, 0, kShownW, kShownH, true);
        Flip(false);
    }
    ASSERT_EQ(held(), 1) << "one copy serves every frame";
    // Another screen: the first picture's copy goes, the new one's comes and stays while it is drawn.
    for (int frame = 0; frame < 2; frame++) {
        Draw(other.get(), 0, 0, kShownW, kShownH, true);
        Flip(false);
    }
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(gfx::R().copies.list.size(), 1u);
    Cls();
    Flip(false);
    EXPECT_TRUE(gfx::R().copies.list.empty());
}

TEST_F(ScaledCopy, HoldAtMostTwoSurfacesWorth) {
    // Four pictures of 400×225 each frame in a 480×300 window: three copies fit in two surfaces.
    std::vector<Ref<Image>> images;
    for (int alpha : {255, 200, 150, 100})
        images.push_back(LoadImageFromPixmap(*Picture(alpha), FILTEREDIMAGE | MIPMAPPEDIMAGE));
    const uint64_t before = Made();
    for (int frame = 0; frame < 3; frame++) {
        Cls();
        for (const auto& image : images)
            DrawImageRect(image.get(), 0, 0, kShownW, kShownH);
        Flip(false);
    }
    EXPECT_EQ(Made(), before + 3);
}

// The loading screen's end: its background, its panel off whole pixels and a cover fading in over
// all: the copies of the two that fill the window take two surfaces, the panel's a little more.
TEST_F(ScaledCopy, ALayerFadingInOverTheBackgroundHasACopyBesideASmallerPicturesOne) {
    auto back = LoadImageFromPixmap(*Picture(255, 600, 375), FILTEREDIMAGE | MIPMAPPEDIMAGE);
    auto panel = LoadImageFromPixmap(*Picture(60, 360, 264), FILTEREDIMAGE | MIPMAPPEDIMAGE);
    auto cover = LoadImageFromPixmap(*Picture(255, 600, 375), FILTEREDIMAGE | MIPMAPPEDIMAGE);
    auto frame = [&](bool covered) {
        Cls();
        SetAlpha(1);
        DrawImageRect(back.get(), 0, 0, kWindowW, kWindowH);
        DrawImageRect(panel.get(), 90.33f, 40.5f, 300.2f, 220.4f);
        if (covered) {
            SetAlpha(0.5f);
            DrawImageRect(cover.get(), 0, 0, kWindowW, kWindowH);
            SetAlpha(1);
        }
        Flip(false);
    };
    const uint64_t before = Made();
    for (int i = 0; i < 2; i++)
        frame(false);
    EXPECT_EQ(Made(), before + 2) << "the background's and the panel's";
    frame(true);
    EXPECT_EQ(Made(), before + 3) << "the cover's, in its first frame";
}

TEST_F(ScaledCopy, FillingTheWindowItIsCopiedInItsFirstFrame) {
    // A background or a layer fading over one: its first frame already draws from the copy, and
    // shows what the picture filtered for it would. A picture that fills less of the window waits
    // for a second frame at its size.
    constexpr int kLargeW = 600, kLargeH = 375;  // shown at the window's 480x300, no level's size
    struct Case {
        const char* what;
        int x, y, w, h;
        bool copiedAtOnce;
    };
    const Case cases[] = {
        {"the whole window", 0, 0, kWindowW, kWindowH, true},
        {"all but two columns", 0, 0, kWindowW - 2, kWindowH, false},
        {"its size, off the corner", 1, 0, kWindowW, kWindowH, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = LoadImageFromPixmap(*Picture(255, kLargeW, kLargeH), FILTEREDIMAGE | MIPMAPPEDIMAGE);
        auto halves = Draw(image.get(), c.x, c.y, c.w, c.h, false);
        Flip(false);
        const uint64_t before = Made();
        auto first = Draw(image.get(), c.x, c.y, c.w, c.h, true);
        Flip(false);
        EXPECT_EQ(Made(), before + (c.copiedAtOnce ? 1 : 0));
        EXPECT_LE(MostApart(*first, *halves), 1);
        Draw(image.get(), c.x, c.y, c.w, c.h, true);
        Flip(false);
        EXPECT_EQ(Made(), before + 1) << "the second frame at the size has the copy either way";
    }
}

TEST_F(ScaledCopy, ServesTheFramesDrawnInPartWhileThePictureIsDrawn) {
    // A still background under a small moving mark, as an animated screen left alone: the frames
    // drawn only around the mark redraw the background there from the copy, as long as it is
    // drawn, and show what frames drawn whole show.
    auto back = LoadImageFromPixmap(*Picture(255), FILTEREDIMAGE | MIPMAPPEDIMAGE);
    auto mark = LoadImageFromPixmap(*SolidPixmap(8, 8, 0xFFFF0000u), 0);
    auto held = [] {
        int n = 0;
        for (const auto& c : gfx::R().copies.list)
            n += c.tex != nullptr;
        return n;
    };
    auto frame = [&](int i) {
        Cls();
        DrawImageRect(back.get(), 0, 0, kShownW, kShownH);
        DrawImage(mark.get(), float(20 + 3 * (i % 8)), 30);
    };
    const uint64_t partBefore = gfx::Stats().partialFrames, madeBefore = Made();
    for (int i = 0; i < 150; i++) {
        frame(i);
        Flip(false);
        // Not drawn whole before, it has its copy from its second frame on.
        EXPECT_EQ(held(), i == 0 ? 0 : 1) << "frame " << i;
        if (i % 75 == 74) {
            // The frame as shown, then the same drawn whole.
            auto shown = Frame();
            gfx::ForgetShownFrame();
            frame(i);
            Flip(false);
            EXPECT_LE(MostApart(*shown, *Frame()), 1) << "frame " << i;
        }
    }
    EXPECT_GT(gfx::Stats().partialFrames, partBefore + 100) << "the frames were to be drawn in part";
    EXPECT_EQ(Made(), madeBefore + 1) << "one copy serves them all";
}

}  // namespace
}  // namespace eg::testing
