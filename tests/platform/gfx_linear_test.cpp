// Runs of one colour sampled nearest draw through the programs of the software rasteriser's linear
// path: these frames check which runs take them, and that a scene drawn so looks as it does with
// every run tinted by its vertices.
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

// w×h of distinct colours, alpha rising along the rows from `alpha0`, so that a texel fetched from
// the wrong place, a wrong weight or a wrong blend shows.
Ref<Pixmap> Picture(int w, int h, int alpha0) {
    auto pm = CreatePixmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint32_t n = (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) * 2654435761u;
            const uint32_t a = uint32_t(std::min(255, alpha0 + (255 - alpha0) * x / std::max(1, w - 1)));
            pm->WritePixel(x, y, (a << 24) | (n >> 8 & 0xFFFFFFu));
        }
    return pm;
}

class GfxLinear : public GfxFrame {
protected:
    // Several of the rasteriser's 64-pixel tiles, some with a turned quad among the rectangles.
    static constexpr int kSceneW = 200, kSceneH = 150;
    void SetUp() override {
        ASSERT_TRUE(Graphics(kSceneW, kSceneH)) << "no headless GL window";
        SetClsColor(20, 30, 40);
        Cls();
    }
    void TearDown() override { gfx::R().linearPrograms = true; }
    // Quads drawn through the linear path's programs by `draw`, flushed.
    template <typename Draw>
    uint64_t LinearQuads(Draw draw) {
        FlushDrawing();
        const uint64_t before = gfx::Stats().linearQuads;
        draw();
        FlushDrawing();
        return gfx::Stats().linearQuads - before;
    }
};

TEST_F(GfxLinear, RunsOfOneColourSampledNearestTakeTheLinearPrograms) {
    auto opaque = LoadImageFromPixmap(*Picture(16, 16, 255), 0);
    auto smooth = LoadImageFromPixmap(*Picture(16, 16, 255), FILTEREDIMAGE);
    auto masked = LoadImageFromPixmap(*Picture(16, 16, 0), MASKEDIMAGE);
    struct Case {
        const char* what;
        const Image* image;
        int blend;
        int r, g, b;
        float alpha, scale, rotation;
        bool colours;  // the second copy in another colour
        bool linear;
    } cases[] = {
        {"white, one to one", opaque.get(), ALPHABLEND, 255, 255, 255, 1, 1, 0, false, true},
        {"white, stretched, nearest", opaque.get(), ALPHABLEND, 255, 255, 255, 1, 2.5f, 0, false, true},
        {"tinted and faded", opaque.get(), ALPHABLEND, 200, 120, 40, 0.5f, 1, 0, false, true},
        {"added light", opaque.get(), LIGHTBLEND, 255, 255, 255, 0.7f, 1, 0, false, true},
        {"multiplied", opaque.get(), SHADEBLEND, 255, 255, 255, 1, 1, 0, false, true},
        {"filtered picture one to one", smooth.get(), ALPHABLEND, 255, 255, 255, 1, 1, 0, false, true},
        {"filtered picture stretched", smooth.get(), ALPHABLEND, 255, 255, 255, 1, 2.5f, 0, false, false},
        {"turned, filtered", smooth.get(), ALPHABLEND, 255, 255, 255, 1, 1, 30, false, false},
        {"copies in two colours", opaque.get(), ALPHABLEND, 255, 255, 255, 1, 1, 0, true, false},
        {"masked", masked.get(), MASKBLEND, 255, 255, 255, 1, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        const uint64_t linear = LinearQuads([&] {
            SetBlend(c.blend);
            SetColor(c.r, c.g, c.b);
            SetAlpha(c.alpha);
            SetScale(c.scale, c.scale);
            SetRotation(c.rotation);
            DrawImage(c.image, 10, 10);
            if (c.colours)
                SetColor(90, 200, 255);
            DrawImage(c.image, 100, 60);
            SetRotation(0);
            SetScale(1, 1);
            SetColor(255, 255, 255);
            SetAlpha(1);
        });
        EXPECT_EQ(linear, c.linear ? 2u : 0u) << c.what;
    }
}

TEST_F(GfxLinear, AScenesPixelsMatchTheSceneTintedByItsVertices) {
    auto back = LoadImageFromPixmap(*Picture(kSceneW, kSceneH, 255), 0);
    auto sprite = LoadImageFromPixmap(*Picture(24, 20, 0), 0);
    auto smooth = LoadImageFromPixmap(*Picture(24, 20, 40), FILTEREDIMAGE | MIPMAPPEDIMAGE);
    auto scene = [&] {
        Cls();
        SetBlend(SOLIDBLEND);
        DrawImage(back.get(), 0, 0);
        SetBlend(ALPHABLEND);
        for (int i = 0; i < 6; i++)
            DrawImage(sprite.get(), float(7 + 31 * i), float(5 + 9 * i));
        SetColor(250, 140, 60);
        SetAlpha(0.6f);
        DrawImage(sprite.get(), 60, 90);
        SetScale(3, 2);
        DrawImage(sprite.get(), 120, 95);  // stretched, nearest
        SetScale(1, 1);
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetBlend(LIGHTBLEND);
        SetAlpha(0.5f);
        DrawImage(sprite.get(), 150, 20);
        SetAlpha(1);
        SetBlend(SHADEBLEND);
        SetColor(200, 180, 255);
        DrawImage(sprite.get(), 30, 110);
        SetColor(255, 255, 255);
        SetBlend(ALPHABLEND);
        SetRotation(20);
        DrawImage(smooth.get(), 90, 40);  // turned: its tiles fall back on the general path
        SetRotation(0);
        SetScale(1.7f, 1.7f);
        DrawImage(smooth.get(), 10, 70);
        SetScale(1, 1);
        // A fade over everything, from the white picture of one texel.
        SetColor(0, 0, 0);
        SetAlpha(0.3f);
        DrawRect(0, 0, float(kSceneW), float(kSceneH));
        SetColor(255, 255, 255);
        SetAlpha(1);
        return Frame();
    };
    gfx::R().linearPrograms = false;
    auto before = scene();
    gfx::R().linearPrograms = true;
    const uint64_t linearBefore = gfx::Stats().linearQuads;
    auto after = scene();
    // The background, the light, the multiplied picture and the fade; the sprites' run mixes two
    // colours, and the smooth pictures are filtered.
    EXPECT_EQ(gfx::Stats().linearQuads, linearBefore + 4) << "the scene's runs of one colour sampled nearest";
    ASSERT_TRUE(before && after);
    // The linear path multiplies and blends in 8 bits: a shade apart at most in a layer, and the
    // scene's pixels lie under at most three tinted layers.
    int most = 0, apart = 0;
    for (size_t p = 0; p < before->pixels.size(); p++)
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = std::abs(int(before->pixels[p] >> shift & 255) - int(after->pixels[p] >> shift & 255));
            most = std::max(most, d);
            apart += d > 0;
        }
    EXPECT_LE(most, 2) << apart << " channels differ";
}

// An opaque picture tinted (a fade darkening a background, a picture drawn in a colour) is copied
// and multiplied by the blend's constant colour, within a shade of it tinted by its vertices; one
// blended or translucent keeps the tinted program.
TEST_F(GfxLinear, AnOpaqueTintIsTheBlendsAndLooksAsTheVerticesTint) {
    auto back = LoadImageFromPixmap(*Picture(kSceneW, kSceneH, 255), 0);
    auto smooth = LoadImageFromPixmap(*Picture(kSceneW, kSceneH, 255), FILTEREDIMAGE);
    auto sprite = LoadImageFromPixmap(*Picture(24, 20, 0), 0);
    struct Case {
        const char* what;
        const Image* image;
        int blend;
        int r, g, b;
        float alpha, dimming;
        bool byBlend;
    } cases[] = {
        {"a fade, a third through", back.get(), ALPHABLEND, 255, 255, 255, 1, 0.3f, true},
        {"a fade, nearly black", back.get(), ALPHABLEND, 255, 255, 255, 1, 0.96f, true},
        {"drawn in a colour", back.get(), SOLIDBLEND, 200, 120, 40, 1, 0, true},
        {"filtered, one to one, dimmed", smooth.get(), ALPHABLEND, 255, 255, 255, 1, 0.5f, true},
        {"translucent", back.get(), ALPHABLEND, 200, 120, 40, 0.6f, 0, false},
        {"a picture with transparent texels", sprite.get(), ALPHABLEND, 200, 120, 40, 1, 0.2f, false},
        {"added light", back.get(), LIGHTBLEND, 200, 120, 40, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = [&] {
            Cls();
            SetBlend(SOLIDBLEND);
            DrawImage(sprite.get(), 3, 4);
            SetBlend(c.blend);
            SetColor(c.r, c.g, c.b);
            SetAlpha(c.alpha);
            SetDimming(c.dimming);
            DrawImage(c.image, 0, 0);
            DrawImage(c.image, 70, 50);
            SetDimming(0);
            SetAlpha(1);
            SetColor(255, 255, 255);
            SetBlend(ALPHABLEND);
            DrawImage(sprite.get(), 150, 100);  // drawn after, with the blend as ever
            return Frame();
        };
        gfx::R().linearPrograms = false;
        auto want = frame();
        gfx::R().linearPrograms = true;
        const uint64_t before = gfx::Stats().blendTintedQuads;
        auto got = frame();
        EXPECT_EQ(gfx::Stats().blendTintedQuads - before, c.byBlend ? 2u : 0u);
        ASSERT_TRUE(want && got);
        int most = 0;
        for (size_t p = 0; p < want->pixels.size(); p++)
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(int(want->pixels[p] >> shift & 255) - int(got->pixels[p] >> shift & 255)));
        EXPECT_LE(most, 1);
    }
}

}  // namespace
}  // namespace eg::testing
