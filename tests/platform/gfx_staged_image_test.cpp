// A picture made a share at a time draws as the same picture made at once, at its own size and
// shrunk onto its mip-map levels, and draws nothing of itself until it is whole.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/gfx/gfx_internal.h"
#include "tests/platform/gfx_fixture.h"

namespace eg::testing {
namespace {

// Distinct colours texel by texel, with pure black here and there for the mask.
Ref<Pixmap> Picture(int w, int h) {
    auto pm = CreatePixmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint32_t n = (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) * 2654435761u;
            pm->WritePixel(x, y, (x + y) % 11 == 0 ? 0xFF000000u : 0xFF000000u | (n >> 8));
        }
    return pm;
}

// The largest difference of a channel between two frames over a rectangle.
int MaxDifference(const Pixmap& a, const Pixmap& b, int x0, int y0, int w, int h) {
    int most = 0;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            const Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return most;
}

class StagedImageFrame : public ::testing::Test {
protected:
    static constexpr int kW = 480, kH = 240;
    void SetUp() override { ASSERT_TRUE(Graphics(kW, kH)) << "no headless GL window"; }
    // The picture at its own size at the left, and shrunk twice at the right.
    Ref<Pixmap> Draw(const Image& image, int blend) {
        SetClsColor(20, 40, 60);
        Cls();
        SetBlend(blend);
        DrawImage(&image, 0, 0);
        DrawImageRect(&image, 320, 0, float(image.width) * 0.37f, float(image.height) * 0.37f);
        DrawImageRect(&image, 320, 120, float(image.width) / 9, float(image.height) / 9);
        return GrabPixmap(0, 0, kW, kH);
    }
};

TEST_F(StagedImageFrame, APictureMadeInStagesDrawsAsTheSamePictureMadeAtOnce) {
    struct Case {
        const char* what;
        int w, h, flags, blend;
    };
    const Case cases[] = {
        {"filtered and mip-mapped, odd sides", 301, 203, FILTEREDIMAGE | MIPMAPPEDIMAGE, SOLIDBLEND},
        {"mip-mapped, nearest texels", 256, 128, MIPMAPPEDIMAGE, SOLIDBLEND},
        {"filtered, no mip-maps", 300, 200, FILTEREDIMAGE, SOLIDBLEND},
        {"masked: opaque, so its black is left out", 200, 150, MASKEDIMAGE | FILTEREDIMAGE, MASKBLEND},
        {"small enough for a shared page", 40, 30, FILTEREDIMAGE | MIPMAPPEDIMAGE, SOLIDBLEND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pm = Picture(c.w, c.h);
        auto atOnce = LoadImageFromPixmap(*pm, c.flags);
        ASSERT_TRUE(atOnce);
        const auto want = Draw(*atOnce, c.blend);

        // A stand-in of the picture's size, with a handle of its own to keep.
        auto image = New<Image>();
        image->width = c.w;
        image->height = c.h;
        image->handleX = 3;
        const auto empty = Draw(*image, c.blend);
        auto copy = CreatePixmap(c.w, c.h);
        copy->pixels = pm->pixels;
        StagedImage staged(copy, c.flags);
        const int64_t texels = staged.TexelsLeft();
        EXPECT_GE(texels, int64_t(c.w) * c.h);
        const int64_t budget = 997;  // not a whole number of rows
        int steps = 1;
        for (; !staged.Step(*image, budget) && steps < 100000; steps++) {
            EXPECT_EQ(image->FrameCount(), 0) << "half made, at step " << steps;
            EXPECT_EQ(MaxDifference(*Draw(*image, c.blend), *empty, 0, 0, kW, kH), 0) << "nothing of it drawn yet";
        }
        EXPECT_FALSE(staged.Failed());
        EXPECT_EQ(staged.TexelsLeft(), 0);
        if (c.w > 126) EXPECT_GE(steps, texels / (budget + c.w)) << "a share a step";
        else EXPECT_EQ(steps, 1) << "made whole at once";
        ASSERT_EQ(image->FrameCount(), 1);
        EXPECT_EQ(image->handleX, 3);
        image->handleX = 0;
        const auto got = Draw(*image, c.blend);
        EXPECT_EQ(MaxDifference(*got, *want, 0, 0, c.w, c.h), 0) << "at its own size";
        // The mip-map levels are made on the processor: a level or two off the driver's filter.
        EXPECT_LE(MaxDifference(*got, *want, 320, 0, kW - 320, kH), 2) << "shrunk";
    }
}

// The storage of a big picture let go while another of its size lives serves the next of that
// size, which draws as itself while it comes in and once whole, nothing of the old picture left.
TEST_F(StagedImageFrame, APictureMadeOverTheStorageOfOneLetGoDrawsAsItself) {
    constexpr int w = 300, h = 200, flags = FILTEREDIMAGE | MIPMAPPEDIMAGE;
    auto made = [&](const Ref<Pixmap>& pm) {
        auto copy = CreatePixmap(pm->width, pm->height);
        copy->pixels = pm->pixels;
        StagedImage staged(copy, flags);
        auto image = New<Image>();
        while (!staged.Step(*image, 1 << 20)) {}
        return image;
    };
    auto first = made(Picture(w, h)), second = made(SolidPixmap(w, h, 0xFF306090u));
    ASSERT_EQ(first->FrameCount(), 1);
    EXPECT_EQ(gfx::SpareTextureCount(), 0);
    first.reset();
    EXPECT_EQ(gfx::SpareTextureCount(), 1) << "let go while another of its size lives";

    // Another size leaves the spare alone.
    auto other = made(Picture(w, h + 1));
    EXPECT_EQ(gfx::SpareTextureCount(), 1);

    auto pm = SolidPixmap(w, h, 0xFFE0A040u);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x++) pm->WritePixel(x, y, 0xFF102030u);
    auto atOnce = LoadImageFromPixmap(*pm, flags);
    ASSERT_TRUE(atOnce);
    const auto want = Draw(*atOnce, SOLIDBLEND);
    auto image = New<Image>();
    image->width = w;
    image->height = h;
    const auto empty = Draw(*image, SOLIDBLEND);
    auto copy = CreatePixmap(w, h);
    copy->pixels = pm->pixels;
    StagedImage staged(copy, flags);
    int steps = 0;
    for (; !staged.Step(*image, 4999) && steps < 1000; steps++) {
        EXPECT_EQ(gfx::SpareTextureCount(), 0) << "the spare taken";
        EXPECT_EQ(MaxDifference(*Draw(*image, SOLIDBLEND), *empty, 0, 0, kW, kH), 0) << "half made, at step " << steps;
    }
    EXPECT_GT(steps, 2);
    ASSERT_EQ(image->FrameCount(), 1);
    const auto got = Draw(*image, SOLIDBLEND);
    EXPECT_EQ(MaxDifference(*got, *want, 0, 0, w, h), 0) << "at its own size";
    EXPECT_LE(MaxDifference(*got, *want, 320, 0, kW - 320, kH), 2) << "shrunk";

    // Kept while frames are shown for a while, not for ever.
    image.reset();
    EXPECT_EQ(gfx::SpareTextureCount(), 1);
    for (int f = 0; f < 120; f++) Flip(false);
    EXPECT_EQ(gfx::SpareTextureCount(), 1) << "kept 120 frames";
    Flip(false);
    EXPECT_EQ(gfx::SpareTextureCount(), 0) << "gone after 120 frames";

    // A new screen coming lets it go at once.
    image = made(pm);
    image.reset();
    EXPECT_EQ(gfx::SpareTextureCount(), 1);
    EXPECT_TRUE(DropSpareTexture());
    EXPECT_EQ(gfx::SpareTextureCount(), 0);
    EXPECT_FALSE(DropSpareTexture());

    // The last of its size takes the spare with it.
    image = made(pm);
    EXPECT_EQ(gfx::SpareTextureCount(), 0);
    image.reset();
    EXPECT_EQ(gfx::SpareTextureCount(), 1);
    second.reset();
    EXPECT_EQ(gfx::SpareTextureCount(), 0);
    other.reset();
    EXPECT_EQ(gfx::SpareTextureCount(), 0);
}

// A big smooth picture staged for where it lands shrunk (its scale, and where its corner falls
// within a pixel) holds only the pixels it covers there, and draws as the picture filtered there.
TEST_F(StagedImageFrame, APictureStagedForWhereItLandsShrunkDrawsAsThePictureFilteredThere) {
    struct Case {
        const char* what;
        float scaleX, scaleY, x, y;
    };
    const Case cases[] = {
        {"five sixths, on whole pixels", 5.0f / 6, 5.0f / 6, 10, 12},
        {"five sixths, corner a third into a pixel", 5.0f / 6, 5.0f / 6, 10.33f, 12.67f},
        {"halved, corner half into a pixel", 0.5f, 0.5f, 7.5f, 3.5f},
        {"narrowed more than lowered, corner near a pixel's end", 0.37f, 0.75f, 100.9f, 0.1f},
    };
    constexpr int w = 300, h = 200, flags = FILTEREDIMAGE;
    const auto pm = Picture(w, h);
    auto whole = LoadImageFromPixmap(*pm, flags);
    ASSERT_TRUE(whole);
    auto draw = [&](const Image& image, const Case& c) {
        SetClsColor(20, 40, 60);
        Cls();
        SetBlend(SOLIDBLEND);
        SetScale(c.scaleX, c.scaleY);
        DrawImage(&image, c.x, c.y);
        SetScale(1, 1);
        return GrabPixmap(0, 0, kW, kH);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetScale(c.scaleX, c.scaleY);
        const PictureFit fit = FitOfDrawing(c.x, c.y, 0, 0);
        SetScale(1, 1);
        EXPECT_FALSE(ImageSuits(whole.get(), fit)) << "its own pixels are not those prepared for a shrinking fit";
        auto copy = CreatePixmap(w, h);
        copy->pixels = pm->pixels;
        StagedImage staged(copy, flags, fit);
        auto image = New<Image>();
        while (!staged.Step(*image, 4999)) {}
        ASSERT_FALSE(staged.Failed());
        EXPECT_EQ(image->width, w);
        EXPECT_EQ(image->height, h);
        EXPECT_LE(ImageTexels(image.get()), int64_t((w * c.scaleX + 3) * (h * c.scaleY + 3)));
        EXPECT_TRUE(ImageSuits(image.get(), fit));
        EXPECT_FALSE(ImageSuits(image.get(), PictureFit{fit.scaleX, fit.scaleY, fit.phaseX + 0.25f, fit.phaseY}))
            << "landing elsewhere within a pixel";
        EXPECT_FALSE(ImageSuits(image.get(), PictureFit{fit.scaleX * 0.9f, fit.scaleY, fit.phaseX, fit.phaseY}))
            << "in another window size";
        EXPECT_LE(MaxDifference(*draw(*image, c), *draw(*whole, c), 0, 0, kW, kH), 2);
    }
    // At its own size, or with mip-map levels of its own to filter it, it is staged as it is.
    for (const auto& [scale, picFlags] : {std::pair{1.0f, flags}, std::pair{0.5f, flags | MIPMAPPEDIMAGE}}) {
        SetScale(scale, scale);
        const PictureFit fit = FitOfDrawing(3.5f, 0, 0, 0);
        SetScale(1, 1);
        auto copy = CreatePixmap(w, h);
        copy->pixels = pm->pixels;
        StagedImage staged(copy, picFlags, fit);
        auto image = New<Image>();
        while (!staged.Step(*image, 1 << 20)) {}
        EXPECT_EQ(ImageTexels(image.get()), int64_t(w) * h) << scale;
        EXPECT_TRUE(ImageSuits(image.get(), fit)) << scale;
    }
}

// A picture file staged for a fit that shrinks it is resampled as its rows are decoded: the image
// holds the same texels as the picture decoded whole and staged, whatever the file (a PNG a row at
// a time, a JPEG whole first) or the picture's flags (one whose black may turn transparent is
// seen whole first); a damaged file fails with the decoder's error.
TEST_F(StagedImageFrame, APictureFileStagedForAShrinkingFitHoldsTheTexelsOfThePictureDecodedWhole) {
    constexpr int w = 300, h = 200;
    const auto pm = Picture(w, h);
    std::string png, jpeg;
    ASSERT_TRUE(gfx::EncodePNG(*pm, png));
    ASSERT_TRUE(gfx::EncodeJPEG(*pm, 90, jpeg));
    struct Case {
        const char* what;
        const std::string& bytes;
        int flags;
        float scale, x, y;
    };
    const Case cases[] = {
        {"a PNG, five sixths, a third into a pixel", png, FILTEREDIMAGE, 5.0f / 6, 10.33f, 12.67f},
        {"a PNG, halved, half into a pixel", png, FILTEREDIMAGE, 0.5f, 7.5f, 3.5f},
        {"a PNG, nearly its own size", png, FILTEREDIMAGE, 0.999f, 0, 0},
        {"a PNG with its black masked", png, FILTEREDIMAGE | MASKEDIMAGE, 5.0f / 6, 10, 12},
        {"a JPEG, five sixths", jpeg, FILTEREDIMAGE, 5.0f / 6, 10.33f, 12.67f},
    };
    auto texels = [](const Image& image) {
        SetClsColor(20, 40, 60);
        Cls();
        SetBlend(SOLIDBLEND);
        DrawImage(&image, 0, 0);  // its texels, one a pixel: fitted pixels stand at their own size
        return GrabPixmap(0, 0, kW, kH);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetScale(c.scale, c.scale);
        const PictureFit fit = FitOfDrawing(c.x, c.y, 0, 0);
        SetScale(1, 1);
        PictureFile file{"picture", c.bytes, nullptr, {}};
        const auto staged = StagePictureFile(file, c.flags, fit);
        ASSERT_TRUE(staged) << file.error;
        PictureFile whole{"picture", c.bytes, nullptr, {}};
        DecodePictureFile(whole);
        ASSERT_TRUE(whole.pixmap);
        StagedImage reference(whole.pixmap, c.flags, fit);
        auto image = New<Image>(), expected = New<Image>();
        while (!staged->Step(*image, 7001)) {}
        while (!reference.Step(*expected, 1 << 20)) {}
        ASSERT_FALSE(staged->Failed());
        EXPECT_EQ(ImageTexels(image.get()), ImageTexels(expected.get()));
        EXPECT_EQ(ImageFit(image.get()).scaleX, ImageFit(expected.get()).scaleX);
        EXPECT_EQ(ImageFit(image.get()).phaseY, ImageFit(expected.get()).phaseY);
        EXPECT_EQ(MaxDifference(*texels(*image), *texels(*expected), 0, 0, kW, kH), 0);
    }
    PictureFile damaged{"damaged", png.substr(0, png.size() / 2), nullptr, {}};
    SetScale(0.5f, 0.5f);
    const PictureFit fit = FitOfDrawing(0, 0, 0, 0);
    SetScale(1, 1);
    EXPECT_FALSE(StagePictureFile(damaged, FILTEREDIMAGE, fit));
    EXPECT_FALSE(damaged.error.empty());
}

TEST_F(StagedImageFrame, AnEmptyPictureFailsAndLeavesTheImageAsItWas) {
    auto image = New<Image>();
    for (Ref<Pixmap> pm : {Ref<Pixmap>(), CreatePixmap(0, 0)}) {
        StagedImage staged(pm, FILTEREDIMAGE);
        EXPECT_TRUE(staged.Step(*image, 1000));
        EXPECT_TRUE(staged.Failed());
        EXPECT_EQ(image->FrameCount(), 0);
    }
}

}  // namespace
}  // namespace eg::testing
