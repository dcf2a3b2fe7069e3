// The drawing layer leaves out blending, the mask's test and filtering where they cannot change a
// pixel: these frames check that such pictures look exactly as the full pipeline draws them, and
// that pictures which do need the full pipeline still get it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/gfx_gl.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_renderer.h"
#include "tests/platform/gfx_fixture.h"

namespace eg::testing {
namespace {

// 16×16 of distinct opaque colours, so that any blur, shift or mirror shows.
uint32_t NoiseTexel(int x, int y) {
    const uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ 0x5bd1e995u;
    return 0xFF000000u | ((h * 2654435761u) >> 8);
}
Ref<Pixmap> NoisePixmap(int w = 16, int h = 16, uint8_t alpha = 0xFF) {
    auto pm = CreatePixmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            pm->WritePixel(x, y, (NoiseTexel(x, y) & 0xFFFFFFu) | (uint32_t(alpha) << 24));
    return pm;
}

Rgb TexelRgb(uint32_t argb) { return {int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255)}; }

// Every pixel of a w×h block at (x, y) of the frame is the texel `at(px, py)` of the picture.
template <typename At>
void ExpectBlock(Pixmap& frame, int x, int y, int w, int h, At at, const char* what) {
    int wrong = 0;
    for (int py = 0; py < h; py++)
        for (int px = 0; px < w; px++)
            if (!Near(PixelAt(frame, x + px, y + py), TexelRgb(at(px, py)), 0) && wrong++ < 3)
                ADD_FAILURE() << what << ": pixel (" << x + px << "," << y + py << ") is not texel (" << px << ","
                              << py << ")";
    EXPECT_EQ(wrong, 0) << what;
}

// Every pixel of frame `now` within `shades` of the same pixel of `then`, a frame of its size.
void ExpectFramesNear(Pixmap& now, Pixmap& then, int shades, const std::string& what) {
    int wrong = 0;
    for (int y = 0; y < now.height; y++)
        for (int x = 0; x < now.width; x++)
            if (!Near(PixelAt(now, x, y), PixelAt(then, x, y), shades) && wrong++ < 3)
                ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") "
                              << Near(PixelAt(now, x, y), PixelAt(then, x, y), shades).message();
    EXPECT_EQ(wrong, 0) << what;
}

const int kSmooth = FILTEREDIMAGE | MIPMAPPEDIMAGE;

// A frame `draw` makes as the batch samples it, and the same frame again with the samplers of one
// level made to filter across the levels as the mip-mapped pictures ask; with the quads the first
// still filtered across levels.
struct DrawnTwice {
    Ref<Pixmap> now, then;
    uint64_t trilinear = 0;
};
template <typename Draw>
DrawnTwice DrawnAndAcrossLevels(const Draw& draw) {
    gfx::Renderer& r = gfx::R();
    auto acrossLevels = [&](bool on) {
        gfx::gl.SamplerParameteri(r.samplers[0], GL_TEXTURE_MIN_FILTER, on ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
        gfx::gl.SamplerParameteri(r.samplers[1], GL_TEXTURE_MIN_FILTER, on ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    };
    DrawnTwice out;
    const uint64_t before = gfx::Stats().trilinearQuads;
    out.now = draw();
    out.trilinear = gfx::Stats().trilinearQuads - before;
    acrossLevels(true);
    out.then = draw();
    acrossLevels(false);
    return out;
}

TEST_F(GfxFrame, SmoothPicturesOnWholePixelsShowEveryTexelUnblurred) {
    auto pm = NoisePixmap();
    auto image = LoadImageFromPixmap(*pm, kSmooth);
    for (int blend : {MASKBLEND, SOLIDBLEND, ALPHABLEND}) {
        SetUp();
        SetBlend(blend);
        DrawImage(image.get(), 3, 5);
        // Mirrored about its handle: column 0 lands at 47.
        SetScale(-1, 1);
        DrawImage(image.get(), 48, 40);
        SetScale(1, 1);
        auto frame = Frame();
        ExpectBlock(*frame, 3, 5, 16, 16, [&](int x, int y) { return pm->ReadPixel(x, y); }, "plain");
        ExpectBlock(*frame, 32, 40, 16, 16, [&](int x, int y) { return pm->ReadPixel(15 - x, y); }, "mirrored");
        EXPECT_TRUE(Near(PixelAt(*frame, 2, 5), {0, 0, 0}, 0)) << "left of the picture, blend " << blend;
        EXPECT_TRUE(Near(PixelAt(*frame, 19, 20), {0, 0, 0}, 0)) << "right of the picture, blend " << blend;
    }
}

TEST_F(GfxFrame, FramesAndPartsOfAnAtlasOnWholePixelsStayExact) {
    // Four 8×8 frames share one texture with borders between them.
    auto pm = NoisePixmap(16, 16);
    auto anim = LoadAnimImageFromPixmap(*pm, 8, 8, 0, 4, kSmooth);
    ASSERT_TRUE(anim);
    DrawImage(anim.get(), 0, 0, 3);
    DrawSubImageRect(anim.get(), 20, 20, 4, 4, 2, 3, 4, 4, 0, 0, 1);
    auto frame = Frame();
    ExpectBlock(*frame, 0, 0, 8, 8, [&](int x, int y) { return pm->ReadPixel(8 + x, 8 + y); }, "frame 3");
    ExpectBlock(*frame, 20, 20, 4, 4, [&](int x, int y) { return pm->ReadPixel(8 + 2 + x, 3 + y); }, "part of frame 1");
}

TEST_F(GfxFrame, SmoothPicturesOffWholePixelsOrScaledAreStillFiltered) {
    // Black and white columns: filtered between two texels gives grey, never one of them.
    auto pm = CreatePixmap(2, 1);
    pm->WritePixel(0, 0, 0xFF000000u);
    pm->WritePixel(1, 0, 0xFFFFFFFFu);
    auto image = LoadImageFromPixmap(*pm, FILTEREDIMAGE);
    DrawImage(image.get(), 10.5f, 10);  // half a pixel across
    SetScale(8, 8);
    DrawImage(image.get(), 30, 30);     // magnified
    SetScale(1, 1);
    auto frame = Frame();
    const Rgb shifted = PixelAt(*frame, 11, 10);
    EXPECT_TRUE(Near(shifted, {128, 128, 128}, 12)) << "half a pixel off: " << shifted.r;
    // Magnified 8 times, the pixel just right of the middle of the two texels is a mix of both.
    const Rgb mid = PixelAt(*frame, 38, 33);
    EXPECT_GT(mid.r, 20);
    EXPECT_LT(mid.r, 235);
    // Unfiltered pictures stay sharp at any position.
    SetUp();
    auto sharp = LoadImageFromPixmap(*pm, 0);
    DrawImage(sharp.get(), 10.25f, 10);
    frame = Frame();
    EXPECT_TRUE(Near(PixelAt(*frame, 10, 10), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(PixelAt(*frame, 11, 10), {255, 255, 255}, 0));
}

// Drawn at their size or larger, turned or not, mip-mapped pictures are sampled from level 0 alone,
// which only a filter across levels could tell from the full pipeline's pixels; shrunk even a little
// in one direction, they keep filtering across levels. Each frame is compared with the same frame
// drawn with every sampler of one level made to filter across the levels as the pictures ask.
TEST_F(GfxFrame, MagnifiedMipMappedPicturesSkipTheirLevelsAndLookTheSame) {
    auto pm = NoisePixmap(16, 16, 200);
    auto smooth = LoadImageFromPixmap(*pm, kSmooth);
    auto sharp = LoadImageFromPixmap(*pm, MIPMAPPEDIMAGE);
    for (auto* image : {smooth.get(), sharp.get()})
        MidHandleImage(image);
    struct Case {
        const char* name;
        float x, y, rotation, sx, sy;
        bool magnified;
    };
    const Case cases[] = {
        {"its own size, turned 45 degrees", 20.3f, 21.7f, 45, 1, 1, true},
        {"its own size off whole pixels", 12.4f, 40.2f, 0, 1, 1, true},
        {"one and a half, turned", 30.5f, 30.5f, 30, 1.5f, 1.5f, true},
        {"three times, mirrored, turned", 32.2f, 31.1f, 200, -3, 3, true},
        {"stretched across, its size down", 31.6f, 20.1f, 10, 2.5f, 1, true},
        {"a tenth smaller, turned", 24.7f, 26.2f, 20, 0.9f, 0.9f, false},
        {"half, turned 45 degrees", 40.1f, 12.9f, 45, 0.5f, 0.5f, false},
        {"stretched across, squeezed down", 33.3f, 30.8f, 0, 2, 0.8f, false},
    };
    for (const Case& c : cases) {
        for (auto* image : {smooth.get(), sharp.get()}) {
            const bool filtered = image == smooth.get();
            auto draw = [&] {
                SetUp();
                SetClsColor(40, 60, 80);
                Cls();
                SetBlend(LIGHTBLEND);
                SetRotation(c.rotation);
                SetScale(c.sx, c.sy);
                DrawImage(image, c.x, c.y);
                std::vector<Sprite> sprites(
                    3, Sprite{c.x - 7, c.y + 5, c.rotation, c.sx, c.sy, SpriteColor(255, 200, 90, 0.8f)});
                for (size_t i = 0; i < sprites.size(); i++)
                    sprites[i].x += float(i) * 6.5f;
                DrawSprites(ImageSpriteSource(image), ALPHABLEND, sprites.data(), sprites.size());
                SetRotation(0);
                SetScale(1, 1);
                SetBlend(MASKBLEND);
                return Frame();
            };
            const auto [now, then, trilinear] = DrawnAndAcrossLevels(draw);
            const std::string what = std::string(c.name) + (filtered ? ", filtered" : ", nearest texels");
            EXPECT_EQ(trilinear, filtered && !c.magnified ? 4u : 0u) << what;
            ExpectFramesNear(*now, *then, 1, what);
        }
    }
}

// Shrunk a little, soft pictures are filtered on level 0 alone where level 1 lies so close to it
// that no pixel moves by more than the rasteriser's rounding; sharp pictures of the same texture
// and pictures shrunk further keep filtering across levels. Additive copies are drawn in any order.
// Each frame is compared with the same frame drawn with the samplers of one level made to filter
// across the levels as the pictures ask.
TEST_F(GfxFrame, SlightlyShrunkSoftPicturesSkipTheirLevelsAndLookTheSame) {
    // One texture: a soft round glow on the left, noise a little to the right of it (as apart as
    // an atlas keeps its parts), too large for a shared page.
    auto pm = CreatePixmap(128, 32);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const double r2 = (x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5);
            const uint32_t a = uint32_t(std::lround(255 * std::exp(-r2 / 50)));
            pm->WritePixel(x, y, a << 24 | 0xFFu << 16 | uint32_t(160 + y * 3) << 8 | uint32_t(60 + x * 4));
            pm->WritePixel(40 + x, y, (NoiseTexel(x, y) & 0xFFFFFFu) | 200u << 24);
        }
    auto atlas = LoadImageFromPixmap(*pm, kSmooth);
    const SpriteSource glow = SubImageSpriteSource(atlas.get(), 32, 32, 0, 0, 32, 32, 16, 16);
    const SpriteSource noise = SubImageSpriteSource(atlas.get(), 32, 32, 40, 0, 32, 32, 16, 16);
    struct Case {
        const char* name;
        const SpriteSource& source;
        int blend;
        float scales[3];  // of three copies, drawn in one run
        uint64_t trilinear;  // quads that must still filter across levels
    };
    const Case cases[] = {
        {"soft, a little smaller, additive", glow, LIGHTBLEND, {0.97f, 0.9f, 0.95f}, 0},
        {"soft, a little smaller, blended", glow, ALPHABLEND, {0.97f, 0.9f, 0.95f}, 0},
        {"soft, one copy much smaller, additive", glow, LIGHTBLEND, {0.97f, 0.55f, 0.9f}, 1},
        {"soft, one copy much smaller, blended", glow, ALPHABLEND, {0.97f, 0.55f, 0.9f}, 3},
        {"sharp, a little smaller, additive", noise, LIGHTBLEND, {0.97f, 0.98f, 0.95f}, 3},
        {"sharp, a little smaller, blended", noise, ALPHABLEND, {0.97f, 0.98f, 0.95f}, 3},
    };
    for (const Case& c : cases) {
        auto draw = [&] {
            SetUp();
            SetClsColor(40, 30, 60);
            Cls();
            std::vector<Sprite> sprites;
            for (int i = 0; i < 3; i++)
                sprites.push_back({20.3f + float(i) * 11.6f, 24.7f + float(i) * 7.2f, float(i) * 37, c.scales[i],
                                   c.scales[i], SpriteColor(255, 220, 150, 0.9f)});
            DrawSprites(c.source, c.blend, sprites.data(), sprites.size());
            return Frame();
        };
        const auto [now, then, trilinear] = DrawnAndAcrossLevels(draw);
        EXPECT_EQ(trilinear, c.trilinear) << c.name;
        ExpectFramesNear(*now, *then, 2, c.name);
    }
}

// Shrunk to a half or a quarter on whole pixels, a smooth picture shows the texels of that mip-map
// level: each pixel is the mean of the 2×2 (or 4×4) texels it covers, never a neighbour's.
TEST_F(GfxFrame, SmoothPicturesAtAHalfOrAQuarterShowTheirMipLevelUnshifted) {
    auto pm = NoisePixmap(32, 32);
    auto image = LoadImageFromPixmap(*pm, kSmooth);
    auto mean = [&](int x0, int y0, int n) {
        int sum[3] = {};
        for (int y = y0; y < y0 + n; y++)
            for (int x = x0; x < x0 + n; x++) {
                const Rgb c = TexelRgb(pm->ReadPixel(x, y));
                sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
            }
        return Rgb{sum[0] / (n * n), sum[1] / (n * n), sum[2] / (n * n)};
    };
    for (int n : {2, 4}) {
        SetUp();
        SetScale(1.0f / float(n), 1.0f / float(n));
        DrawImage(image.get(), 4, 6);
        SetScale(1, 1);
        auto frame = Frame();
        const int side = 32 / n;
        int wrong = 0;
        for (int py = 0; py < side; py++)
            for (int px = 0; px < side; px++) {
                const Rgb want = mean(px * n, py * n, n), got = PixelAt(*frame, 4 + px, 6 + py);
                if (!Near(got, want, 3) && wrong++ < 3)
                    ADD_FAILURE() << "1/" << n << ": pixel (" << px << "," << py << ") is " << got.r << "," << got.g
                                  << "," << got.b << ", not " << want.r << "," << want.g << "," << want.b;
            }
        EXPECT_EQ(wrong, 0) << "1/" << n;
        EXPECT_TRUE(Near(PixelAt(*frame, 3, 6), {0, 0, 0}, 0)) << "left of the picture at 1/" << n;
        EXPECT_TRUE(Near(PixelAt(*frame, 4 + side, 6), {0, 0, 0}, 0)) << "right of the picture at 1/" << n;
    }
}

TEST_F(GfxFrame, BlendingStaysWhereAPictureOrItsColourIsTranslucent) {
    const Rgb grey{100, 100, 100};
    auto opaque = LoadImageFromPixmap(*SolidPixmap(8, 8, 0xFFC83200u), kSmooth);
    auto half = LoadImageFromPixmap(*SolidPixmap(8, 8, 0x80C83200u), kSmooth);
    // One translucent texel makes the whole picture blend.
    auto spotted = SolidPixmap(8, 8, 0xFFC83200u);
    spotted->WritePixel(7, 7, 0x00000000u);
    auto spot = LoadImageFromPixmap(*spotted, kSmooth);
    SetClsColor(100, 100, 100);
    Cls();
    SetBlend(ALPHABLEND);
    DrawImage(opaque.get(), 0, 0);   // alpha 1, opaque texels: the picture itself
    SetAlpha(0.5f);
    DrawImage(opaque.get(), 16, 0);  // half alpha: mixed with the grey
    SetAlpha(1);
    DrawImage(half.get(), 32, 0);    // translucent texels: mixed
    DrawImage(spot.get(), 48, 0);
    // The same opaque picture twice in one run, the second at half alpha: the run blends.
    DrawImage(opaque.get(), 0, 16);
    SetAlpha(0.5f);
    DrawImage(opaque.get(), 16, 16);
    SetAlpha(1);
    auto frame = Frame();
    EXPECT_TRUE(Near(PixelAt(*frame, 3, 3), {200, 50, 0}, 1));
    EXPECT_TRUE(Near(PixelAt(*frame, 19, 3), {150, 75, 50}, 2));
    EXPECT_TRUE(Near(PixelAt(*frame, 35, 3), {150, 75, 50}, 2));
    EXPECT_TRUE(Near(PixelAt(*frame, 51, 3), {200, 50, 0}, 1));
    EXPECT_TRUE(Near(PixelAt(*frame, 55, 7), grey, 1)) << "the transparent texel shows the grey";
    EXPECT_TRUE(Near(PixelAt(*frame, 3, 19), {200, 50, 0}, 1));
    EXPECT_TRUE(Near(PixelAt(*frame, 19, 19), {150, 75, 50}, 2));
}

TEST_F(GfxFrame, MaskLeavesOutTransparentTexelsAndDrawsOpaqueOnesWhole) {
    SetClsColor(100, 100, 100);
    Cls();
    // Alpha 200 is over the mask's half: drawn opaque, as the masked pipeline draws it.
    auto strong = LoadImageFromPixmap(*NoisePixmap(8, 8, 200), kSmooth);
    auto holed = NoisePixmap(8, 8);
    holed->WritePixel(2, 2, 0x10FFFFFFu);
    auto hole = LoadImageFromPixmap(*holed, kSmooth);
    SetBlend(MASKBLEND);
    DrawImage(strong.get(), 0, 0);
    DrawImage(hole.get(), 20, 0);
    auto frame = Frame();
    auto want = NoisePixmap(8, 8);
    ExpectBlock(*frame, 0, 0, 8, 8, [&](int x, int y) { return want->ReadPixel(x, y); }, "alpha 200");
    EXPECT_TRUE(Near(PixelAt(*frame, 22, 22 - 20), {100, 100, 100}, 0)) << "the transparent texel is left out";
    EXPECT_TRUE(Near(PixelAt(*frame, 23, 2), TexelRgb(want->ReadPixel(3, 2)), 0));
}

TEST_F(GfxFrame, SmallPicturesInARowAreOneDrawCallAndDrawAsAlone) {
    auto a = NoisePixmap(16, 16);
    auto b = SolidPixmap(10, 6, 0xFF3366CCu);
    auto first = LoadImageFromPixmap(*a, 0);
    auto second = LoadImageFromPixmap(*b, kSmooth);
    FlushDrawing();
    const gfx::BatchStats before = gfx::Stats();
    for (int i = 0; i < 3; i++) {
        DrawImage(first.get(), float(i * 20), 0);
        DrawImage(second.get(), float(i * 20), 30);
    }
    auto frame = Frame();
    const gfx::BatchStats after = gfx::Stats();
    EXPECT_EQ(after.drawCalls - before.drawCalls, 1u);
    EXPECT_EQ(after.quads - before.quads, 6u);
    for (int i = 0; i < 3; i++) {
        ExpectBlock(*frame, i * 20, 0, 16, 16, [&](int x, int y) { return a->ReadPixel(x, y); }, "first");
        ExpectBlock(*frame, i * 20, 30, 10, 6, [&](int, int) { return 0xFF3366CCu; }, "second");
        EXPECT_TRUE(Near(PixelAt(*frame, i * 20 + 10, 30), {0, 0, 0}, 0)) << "right of the second";
        EXPECT_TRUE(Near(PixelAt(*frame, i * 20, 36), {0, 0, 0}, 0)) << "below the second";
    }
}

TEST_F(GfxFrame, SmallPicturesStretchedOrShrunkSeeOnlyTheirOwnTexels) {
    // Bright red neighbours on every side of the pictures under test, loaded around them.
    std::vector<Ref<Image>> neighbours;
    for (int i = 0; i < 4; i++)
        neighbours.push_back(LoadImageFromPixmap(*SolidPixmap(2, 2, 0xFFFF0000u), kSmooth));
    auto pm = CreatePixmap(2, 1);
    pm->WritePixel(0, 0, 0xFF000000u);
    pm->WritePixel(1, 0, 0xFFFFFFFFu);
    auto stripes = LoadImageFromPixmap(*pm, FILTEREDIMAGE);
    // Black and white squares of 4, shrunk 8 times: an even grey.
    auto checks = CreatePixmap(64, 64);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            checks->WritePixel(x, y, ((x / 4 + y / 4) % 2) ? 0xFFFFFFFFu : 0xFF000000u);
    auto shrunk = LoadImageFromPixmap(*checks, kSmooth);
    for (int i = 0; i < 4; i++)
        neighbours.push_back(LoadImageFromPixmap(*SolidPixmap(2, 2, 0xFFFF0000u), kSmooth));
    SetScale(16, 16);
    DrawImage(stripes.get(), 0, 0);  // 32 × 16
    SetScale(0.125f, 0.125f);
    DrawImage(shrunk.get(), 40, 40);  // 8 × 8
    SetScale(1, 1);
    auto frame = Frame();
    // The outer halves of the end texels are the texels themselves, as at a texture's own edge.
    for (int y : {0, 7, 15}) {
        EXPECT_TRUE(Near(PixelAt(*frame, 0, y), {0, 0, 0}, 0)) << "row " << y;
        EXPECT_TRUE(Near(PixelAt(*frame, 31, y), {255, 255, 255}, 0)) << "row " << y;
        const Rgb mid = PixelAt(*frame, 16, y);
        EXPECT_EQ(mid.r, mid.g) << "no red between the texels, row " << y;
    }
    for (int y = 40; y < 48; y++)
        for (int x = 40; x < 48; x++) {
            const Rgb p = PixelAt(*frame, x, y);
            EXPECT_TRUE(Near(p, {128, 128, 128}, 40)) << "shrunk at (" << x << "," << y << "): " << p.r << "," << p.g
                                                      << "," << p.b;
            EXPECT_LE(std::abs(p.r - p.g), 2) << "no red in the shrunk picture at (" << x << "," << y << ")";
        }
}

TEST_F(GfxFrame, ClearStaysUnderWhatDoesNotCoverItOpaquely) {
    const Rgb red{255, 0, 0};
    auto whole = LoadImageFromPixmap(*NoisePixmap(kW, kH), kSmooth);
    auto opaque = NoisePixmap(kW, kH);
    struct Case {
        const char* name;
        std::function<void()> draw;
        int x, y;
        bool cleared;  // whether the clear colour shows (alone or mixed) at (x, y)
    };
    const std::vector<Case> cases = {
        {"opaque, the whole window", [&] { DrawImage(whole.get(), 0, 0); }, 5, 5, false},
        {"opaque, part of the window", [&] { DrawImage(whole.get(), 10, 0); }, 5, 5, true},
        {"translucent colour, the whole window", [&] { SetBlend(ALPHABLEND); SetAlpha(0.5f); DrawImage(whole.get(), 0, 0); }, 5, 5, true},
        {"light blend, the whole window", [&] { SetBlend(LIGHTBLEND); DrawImage(whole.get(), 0, 0); }, 5, 5, true},
        {"nothing drawn", [] {}, 5, 5, true},
        {"a narrower viewport for the draw", [&] { SetViewport(0, 0, 32, 64); DrawImage(whole.get(), 0, 0); }, 40, 5, true},
    };
    for (const Case& c : cases) {
        SetUp();
        SetClsColor(255, 0, 0);
        Cls();
        c.draw();
        SetBlend(MASKBLEND);
        SetAlpha(1);
        SetViewport(0, 0, kW, kH);
        auto frame = Frame();
        const Rgb got = PixelAt(*frame, c.x, c.y);
        const Rgb texel = TexelRgb(opaque->ReadPixel(c.x, c.y));
        if (!c.cleared)
            EXPECT_TRUE(Near(got, texel, 0)) << c.name;
        else if (std::string(c.name) == "translucent colour, the whole window")
            EXPECT_TRUE(Near(got, {(255 + texel.r) / 2, texel.g / 2, texel.b / 2}, 2)) << c.name;
        else if (std::string(c.name) == "light blend, the whole window")
            EXPECT_TRUE(Near(got, {255, texel.g, texel.b}, 1)) << c.name;
        else
            EXPECT_TRUE(Near(got, red, 0)) << c.name;
    }
    // Strips stacked over the window: where one row is left between them, it keeps the clear.
    auto strip = LoadImageFromPixmap(*NoisePixmap(kW, 20), FILTEREDIMAGE);
    for (int gap : {0, 1}) {
        SetUp();
        SetClsColor(255, 0, 0);
        Cls();
        SetBlend(ALPHABLEND);
        for (int i = 0; i < 4; i++)
            DrawImage(strip.get(), 0, float(i * 20 + (i >= 2 ? gap : 0) - 10));
        SetBlend(MASKBLEND);
        auto frame = Frame();
        auto stripPixels = NoisePixmap(kW, 20);
        EXPECT_TRUE(Near(PixelAt(*frame, 7, 29), TexelRgb(stripPixels->ReadPixel(7, 19)), 0)) << "gap " << gap;
        EXPECT_TRUE(Near(PixelAt(*frame, 7, 30), gap ? red : TexelRgb(stripPixels->ReadPixel(7, 0)), 0))
            << "gap " << gap;
        EXPECT_TRUE(Near(PixelAt(*frame, 7, 63), TexelRgb(stripPixels->ReadPixel(7, 13 - gap)), 0)) << "gap " << gap;
    }
    // A clear limited to a viewport, under a picture that covers that viewport.
    SetUp();
    SetClsColor(0, 0, 0);
    Cls();
    SetViewport(0, 0, 32, 32);
    SetClsColor(0, 255, 0);
    Cls();
    DrawImage(whole.get(), 0, 0);
    SetViewport(0, 0, kW, kH);
    auto frame = Frame();
    EXPECT_TRUE(Near(PixelAt(*frame, 5, 5), TexelRgb(opaque->ReadPixel(5, 5)), 0));
    EXPECT_TRUE(Near(PixelAt(*frame, 40, 40), {0, 0, 0}, 0)) << "outside the viewport";
}

// Opaque strips stacked over the window, the first over half of it: the clear under them is left
// out where together they cover it, and each frame is the same as the frame drawn the plain way (a
// rectangle of the clear colour under the strips), on a surface that held another picture before.
TEST_F(GfxFrame, StripsThatTogetherCoverTheWindowLeaveOutTheClearUnderThem) {
    // Each strip a texture of its own, too wide for a shared page.
    auto strip = LoadImageFromPixmap(*NoisePixmap(130, 40), FILTEREDIMAGE);
    auto next = LoadImageFromPixmap(*NoisePixmap(130, 40), FILTEREDIMAGE);
    auto spot = LoadImageFromPixmap(*SolidPixmap(8, 8, 0x80FFFFFFu), 0);
    struct Case {
        const char* what;
        float first, second;  // the strips' tops; the second is left out below -100
        bool spotAfter;       // a translucent picture after the strips
        bool cleared;
        float left = 0;       // where both strips begin
    };
    const Case cases[] = {
        {"meeting on a whole row", 0, 40, false, false},
        {"meeting between rows", -0.25f, 39.75f, true, false},
        {"the second over the top, the first below", 24.5f, -15.5f, true, false},
        {"a row left between them", 0, 41, false, true},
        {"one strip alone, then a picture", 10, -1000, true, true},
        {"a hair right of the window's left edge", 0, 40, false, false, 1e-5f},
        {"a hair apart, no row's centre between them", 0, 40.001f, false, false},
        {"half a row apart, a row's centre between them", 0, 40.5f, false, true},
    };
    auto draw = [&](const Case& c, bool plain) {
        SetClsColor(20, 90, 160);
        Cls();
        if (plain) {
            SetColor(20, 90, 160);
            DrawRect(0, 0, kW, kH);
            SetColor(255, 255, 255);
        }
        SetBlend(SOLIDBLEND);
        DrawImage(strip.get(), c.left, c.first);
        if (c.second > -100) DrawImage(next.get(), c.left, c.second);
        if (c.spotAfter) {
            SetBlend(ALPHABLEND);
            DrawImage(spot.get(), 30, 30);
        }
        SetBlend(MASKBLEND);
        return Frame();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Pixmap> frames[2];
        uint64_t clears = 0;
        for (bool plain : {false, true}) {
            // Another picture on the surface first, which no pixel of the frame may keep.
            SetUp();
            SetColor(255, 0, 255);
            DrawRect(0, 0, kW, kH);
            SetColor(255, 255, 255);
            Flip(false);
            const uint64_t before = gfx::Stats().clears;
            frames[plain] = draw(c, plain);
            if (!plain) clears = gfx::Stats().clears - before;
            Flip(false);
        }
        EXPECT_EQ(clears, c.cleared ? 1u : 0u);
        int differ = 0;
        for (size_t p = 0; p < frames[0]->pixels.size(); p++) differ += frames[0]->pixels[p] != frames[1]->pixels[p];
        EXPECT_EQ(differ, 0) << "pixels unlike the frame drawn the plain way";
    }
}

TEST_F(GfxFrame, ACellGivenBackIsTakenAgainAndTooLargePicturesGetTheirOwnTexture) {
    const std::vector<uint32_t> px(100 * 100, 0xFF102030u);
    // Another picture keeps the page alive: a page whose last picture goes goes with it.
    gfx::PageCell keeper, first;
    ASSERT_TRUE(gfx::PlaceOnPage(100, 100, px.data(), keeper));
    ASSERT_TRUE(gfx::PlaceOnPage(100, 100, px.data(), first));
    ASSERT_EQ(first.tex.get(), keeper.tex.get());
    const gfx::Texture* page = first.tex.get();
    const float u0 = first.u0, v0 = first.v0;
    EXPECT_NEAR((first.u1 - first.u0) * float(page->width), 100.0f, 1e-3f);
    EXPECT_NEAR((first.v1 - first.v0) * float(page->height), 100.0f, 1e-3f);
    first = gfx::PageCell();  // the picture goes; its cell is free again
    gfx::PageCell second;
    ASSERT_TRUE(gfx::PlaceOnPage(100, 100, px.data(), second));
    EXPECT_EQ(second.tex.get(), page);
    EXPECT_EQ(second.u0, u0);
    EXPECT_EQ(second.v0, v0);
    // A picture over 126 texels a side does not go on a page.
    const std::vector<uint32_t> big(127 * 20, 0xFF102030u);
    gfx::PageCell none;
    EXPECT_FALSE(gfx::PlaceOnPage(127, 20, big.data(), none));
}

TEST_F(GfxFrame, ABatchSentAheadOfTheRestKeepsTheOrderOfDrawing) {
    // A background over the whole window is sent to the rasteriser as soon as the next run starts;
    // what follows must still land on top of it, in order, as one draw call a run.
    auto back = LoadImageFromPixmap(*NoisePixmap(kW, kH), kSmooth);
    auto half = LoadImageFromPixmap(*SolidPixmap(8, 8, 0x800000FFu), 0);
    auto anim = LoadAnimImageFromPixmap(*SolidPixmap(16, 8, 0xFF00FF00u), 8, 8, 0, 2, 0);
    for (int frame = 0; frame < 2; frame++) {
        SetUp();
        FlushDrawing();
        const gfx::BatchStats before = gfx::Stats();
        DrawImage(back.get(), 0, 0);
        SetBlend(ALPHABLEND);
        DrawImage(half.get(), 0, 0);
        DrawImage(anim.get(), 4, 4, 1);  // overlaps the half-blue square
        DrawImage(half.get(), 20, 20);
        DrawImage(half.get(), 24, 24);  // over itself: blended twice
        SetBlend(MASKBLEND);
        auto shot = Frame();
        const gfx::BatchStats after = gfx::Stats();
        EXPECT_EQ(after.drawCalls - before.drawCalls, 4u) << "frame " << frame;
        auto bg = NoisePixmap(kW, kH);
        const Rgb b = TexelRgb(bg->ReadPixel(1, 1));
        EXPECT_TRUE(Near(PixelAt(*shot, 1, 1), {b.r / 2, b.g / 2, (b.b + 255) / 2}, 2)) << "frame " << frame;
        EXPECT_TRUE(Near(PixelAt(*shot, 6, 6), {0, 255, 0}, 0)) << "frame " << frame;
        const Rgb c = TexelRgb(bg->ReadPixel(25, 25));
        EXPECT_TRUE(Near(PixelAt(*shot, 25, 25), {c.r / 4, c.g / 4, (c.b + 3 * 255) / 4}, 3)) << "frame " << frame;
        EXPECT_TRUE(Near(PixelAt(*shot, 40, 40), TexelRgb(bg->ReadPixel(40, 40)), 0)) << "frame " << frame;
        Flip(false);
    }
}

}  // namespace
}  // namespace eg::testing
