// Frames drawn headless and read back: images under the drawing state, blends, sub-rectangles,
// frames, primitives, the viewport, the virtual resolution and mode switches.
#include <functional>
#include <vector>

#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/window_internal.h"
#include "tests/platform/gfx_fixture.h"

namespace eg::testing {
namespace {

// Pixels are written as 0xAARRGGBB, so 0xFFFF0000 is opaque red; the top byte has to be FF here
// for the pixel to count as opaque.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
// The colours expected when a pixel is read back, where alpha plays no part. K is the black that
// the fixture's empty frame shows wherever nothing was drawn.
const Rgb R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255}, W{255, 255, 255}, K{0, 0, 0};

// One pixel of the grabbed frame and the colour it must have. Cases tend to put probes in pairs on
// both sides of an edge, so that a picture landing one pixel off fails.
struct Probe {
    int x, y;
    Rgb want;
};

// 16×16: left half red, right half green.
Ref<Image> HalfImage() {
    // The two halves differ so that a mirrored or turned picture can be told from a plain one; a
    // single colour would only show the outline.
    auto pm = CreatePixmap(16, 16);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            pm->WritePixel(x, y, x < 8 ? kRed : kGreen);
    return LoadImageFromPixmap(*pm, 0);
}

// 16×16 quadrants: red, green / blue, white.
Ref<Image> QuadrantImage() {
    // Four different quadrants let a test see which part of the source was taken, both across and
    // down.
    auto pm = CreatePixmap(16, 16);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            pm->WritePixel(x, y, y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite));
    return LoadImageFromPixmap(*pm, 0);
}

// Uses EXPECT and not ASSERT, so one wrong pixel does not hide the others: the pattern of failed
// probes tells whether a picture is shifted, turned or missing.
void ExpectProbes(Pixmap& frame, const std::vector<Probe>& probes, const char* name) {
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(PixelAt(frame, p.x, p.y), p.want)) << name << " at (" << p.x << "," << p.y << ")";
}

TEST_F(GfxFrame, ImageLandsUnderHandleScaleRotationColourAlpha) {
    struct Case {
        // The setup takes the image because the handle belongs to the picture, while scale,
        // rotation, colour, alpha and blend are global drawing state.
        const char* name;
        std::function<void(Image&)> setup;
        float x, y;
        std::vector<Probe> probes;
    };
    // Expected edges follow from the 16-pixel size. Plain at 10 covers 10 to 25 with the seam at
    // 18; handle 8 at 32 starts at 32 - 8 = 24; scale -1 at 40 runs leftwards over 24 to 39, with
    // red now on the right. Colour multiplies the picture: (255, 128, 0) leaves red whole and
    // turns green into (0, 128, 0).
    const std::vector<Case> cases = {
        {"plain", [](Image&) {}, 10, 10,
         {{10, 10, R}, {17, 25, R}, {18, 10, G}, {25, 25, G}, {9, 10, K}, {26, 10, K}, {10, 26, K}, {10, 9, K}}},
        {"handle", [](Image& i) { SetImageHandle(&i, 8, 8); }, 32, 32,
         {{24, 24, R}, {31, 39, R}, {32, 24, G}, {39, 39, G}, {23, 30, K}, {40, 30, K}, {30, 23, K}, {30, 40, K}}},
        {"scale 2", [](Image&) { SetScale(2, 2); }, 0, 0, {{0, 0, R}, {15, 31, R}, {16, 0, G}, {31, 31, G}, {32, 5, K}, {5, 32, K}}},
        {"mirror", [](Image&) { SetScale(-1, 1); }, 40, 10, {{39, 10, R}, {32, 25, R}, {31, 10, G}, {24, 25, G}, {40, 10, K}, {23, 10, K}}},
        {"rotation 90 about the handle",
         [](Image& i) {
             // With the handle at 8,8 the turn is about the picture's centre, so it still covers
             // 24 to 39 both ways. Positive angles turn clockwise on screen: the red left half
             // comes out on top, in rows 24 to 31.
             MidHandleImage(&i);
             SetRotation(90);
         },
         32, 32, {{24, 24, R}, {39, 31, R}, {24, 32, G}, {39, 39, G}, {32, 23, K}, {32, 40, K}, {23, 32, K}, {40, 32, K}}},
        {"rotation 180", [](Image&) { SetRotation(180); }, 40, 40, {{39, 39, R}, {32, 24, R}, {31, 39, G}, {24, 24, G}, {40, 40, K}}},
        {"colour", [](Image&) { SetColor(255, 128, 0); }, 10, 10, {{12, 12, R}, {20, 12, {0, 128, 0}}}},
        {"alpha", [](Image&) {
             // The blend has to be set as well, since MASKBLEND takes no notice of alpha (see
             // EveryBlendMode). Over black, half of 255 gives about 128.
             SetBlend(ALPHABLEND);
             SetAlpha(0.5f);
         }, 10, 10, {{12, 12, {128, 0, 0}}, {20, 12, {0, 128, 0}}}},
    };
    for (const Case& c : cases) {
        // The fixture's set-up runs again for each row, because the row before has left its scale,
        // rotation, colour or blend behind.
        SetUp();
        // A new picture for each row, as a handle set on it would carry over into the next one.
        auto image = HalfImage();
        ASSERT_TRUE(image);
        c.setup(*image);
        DrawImage(image.get(), c.x, c.y);
        auto frame = Frame();
        ExpectProbes(*frame, c.probes, c.name);
    }
}

TEST_F(GfxFrame, EveryBlendMode) {
    // Left half transparent, right half opaque (200, 50, 0); drawn at alpha 0.5 over grey 100.
    auto pm = CreatePixmap(16, 16);
    // The transparent half holds zero colour as well as zero alpha. That is why blends that do not
    // look at alpha turn the grey black there.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            pm->WritePixel(x, y, x < 8 ? 0x00000000u : 0xFFC83200u);
    struct Case {
        int blend;
        Rgb clear, opaque;
    };
    const Rgb grey{100, 100, 100};
    // With source (200, 50, 0), alpha 0.5 and grey 100: ALPHABLEND gives 100 + 50 = 150 for red,
    // LIGHTBLEND adds half the source, 100 + 100 = 200, and SHADEBLEND multiplies, 200 * 100 / 255
    // = 78, without alpha. SOLIDBLEND copies even the transparent half, and MASKBLEND drops that
    // half but draws the rest at full strength.
    const Case cases[] = {
        {SOLIDBLEND, {0, 0, 0}, {200, 50, 0}},  {MASKBLEND, grey, {200, 50, 0}},
        {ALPHABLEND, grey, {150, 75, 50}},      {LIGHTBLEND, grey, {200, 125, 100}},
        {SHADEBLEND, {0, 0, 0}, {78, 20, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        auto image = LoadImageFromPixmap(*pm, 0);
        SetClsColor(100, 100, 100);
        Cls();
        SetBlend(c.blend);
        EXPECT_EQ(GetBlend(), c.blend);
        SetAlpha(0.5f);
        DrawImage(image.get(), 20, 20);
        auto frame = Frame();
        EXPECT_TRUE(Near(PixelAt(*frame, 22, 22), c.clear)) << "blend " << c.blend << " transparent half";
        EXPECT_TRUE(Near(PixelAt(*frame, 32, 30), c.opaque)) << "blend " << c.blend << " opaque half";
        // A pixel clear of the picture, which covers 20 to 35, must keep the grey of the clear
        // under each blend.
        EXPECT_TRUE(Near(PixelAt(*frame, 10, 10), grey)) << "blend " << c.blend << " outside";
    }
}

TEST_F(GfxFrame, SubRectanglesAndStretchedImages) {
    auto image = QuadrantImage();
    // The green quadrant stretched to 20×20 with its handle 4,4 source pixels in.
    DrawSubImageRect(image.get(), 20, 20, 20, 20, 8, 0, 8, 8, 4, 4);
    // The whole picture stretched to 16×32, its lower half off the bottom edge.
    DrawImageRect(image.get(), 48, 48, 16, 32);
    auto frame = Frame();
    // The handle is given in source pixels and grows with the stretch: 4 * 20 / 8 = 10, so the
    // green square starts at 20 - 10 = 10 and ends at 29. The second picture is 32 high from row
    // 48, so its upper half, red and green, fills the rows down to 63.
    ExpectProbes(*frame,
                 {{10, 10, G}, {29, 29, G}, {9, 10, K}, {30, 29, K}, {10, 30, K},
                  {48, 48, R}, {55, 63, R}, {56, 48, G}, {63, 63, G}, {47, 50, K}},
                 "sub-rectangles");
}

TEST_F(GfxFrame, FramesOfAnAnimImageStayApart) {
    // Four cells of 8×8, each in one colour, so any mixing between neighbours shows as a colour
    // that is not in the strip.
    auto strip = CreatePixmap(32, 8);
    const uint32_t colours[4] = {kRed, kGreen, kBlue, kWhite};
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 32; x++)
            strip->WritePixel(x, y, colours[x / 8]);
    // Filtered, so a frame that shared its texture carelessly would bleed into its neighbours.
    auto anim = LoadAnimImageFromPixmap(*strip, 8, 8, 1, 3, FILTEREDIMAGE);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->FrameCount(), 3);
    EXPECT_EQ(ImageWidth(anim.get()), 8);
    // Doubled, a frame covers 16 pixels, and at steps of 20 a gap of 4 stays between them.
    // Enlarging also makes the filter sample between texels at the edges, which is where a
    // neighbour would show.
    SetScale(2, 2);
    for (int f = 0; f < 3; f++)
        DrawImage(anim.get(), float(f * 20), 0, f);
    DrawImage(anim.get(), 0, 40, 3);  // no such frame: nothing drawn
    auto frame = Frame();
    // Loading starts at cell 1, so frame 0 is the strip's second colour; red is never part of this
    // image.
    const Rgb want[3] = {G, B, W};
    for (int f = 0; f < 3; f++) {
        // Besides the middle, the four corner pixels are read, as bleeding from a neighbouring
        // frame reaches those first.
        SCOPED_TRACE(f);
        for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}, {7, 7}})
            EXPECT_TRUE(Near(PixelAt(*frame, f * 20 + x, y), want[f]));
    }
    // Lies inside the square from 0,40 to 15,55 that a fourth frame would have filled.
    EXPECT_TRUE(Near(PixelAt(*frame, 5, 45), K));
    // The strip has four cells, and three frames from cell 2 would need cells 2, 3 and 4. The
    // loader returns null and does not load a shorter run.
    EXPECT_FALSE(LoadAnimImageFromPixmap(*strip, 8, 8, 2, 3, 0)) << "more frames than cells";
    // A cell width of zero must be refused too, with null as the result.
    EXPECT_FALSE(LoadAnimImageFromPixmap(*strip, 0, 8, 0, 1, 0));
}

TEST_F(GfxFrame, RunsOfOneTextureAndStateAreOneDrawCall) {
    // The strip is left unwritten, since this test reads the counters and no pixel.
    auto strip = CreatePixmap(32, 8);
    auto anim = LoadAnimImageFromPixmap(*strip, 8, 8, 0, 4, 0);
    auto other = HalfImage();
    struct Case {
        const char* name;
        std::function<void()> draw;
        // What the batcher's counters must grow by: draw calls sent, and quads within them.
        uint64_t calls, quads;
    };
    const std::vector<Case> cases = {
        {"frames of one image, own position, rotation, scale, colour and alpha",
         [&] {
             // Everything that varies here is held per quad, so it does not end the run. The first
             // picture has alpha 0 and still counts as one of the 100 quads.
             for (int i = 0; i < 100; i++) {
                 SetRotation(float(i));
                 SetScale(1 + i % 3, 1);
                 SetAlpha(float(i) / 100);
                 SetColor(i, 255 - i, 7);
                 DrawImage(anim.get(), float(i % 50), float(i / 2), i % 4);
             }
         },
         1, 100},
        {"rectangles, lines and points", [] { DrawRect(0, 0, 5, 5); DrawLine(0, 0, 9, 9); Plot(3, 3); DrawRect(9, 9, 1, 1); }, 1, 4},
        {"a blend change", [&] { DrawImage(anim.get(), 0, 0); SetBlend(LIGHTBLEND); DrawImage(anim.get(), 5, 0); }, 2, 2},
        {"a viewport change", [&] { DrawImage(anim.get(), 0, 0); SetViewport(0, 0, 32, 32); DrawImage(anim.get(), 5, 0); }, 2, 2},
        {"alternating textures", [&] {
             // Order has to be kept, so each change of texture ends the run even though only two
             // textures are in use: six pictures, six calls.
             for (int i = 0; i < 6; i++)
                 DrawImage(i % 2 ? other.get() : anim.get(), 0, 0);
         }, 6, 6},
        {"more quads than one flush holds", [] {
             // The 40,000 rectangles share one state, so the split into two calls comes from the
             // size of a flush alone.
             for (int i = 0; i < 40000; i++)
                 DrawRect(float(i % 64), float(i % 61), 1, 1);
         }, 2, 40000},
        {"nothing visible", [&] { SetViewport(0, 0, 0, 0); DrawImage(anim.get(), 0, 0); DrawRect(0, 0, 9, 9); }, 0, 0},
        {"a sprite batch between draws of its texture and blend", [&] {
             // The single draws join the batch, as they share its texture and blend: 1 + 50 + 1
             // quads go in the first call. The last sprite changes the blend to LIGHTBLEND and
             // makes the second call, 53 quads in all.
             std::vector<Sprite> sprites(50, Sprite{3, 4, 10, 1, 1, SpriteColor(255, 255, 255, 1)});
             DrawImage(anim.get(), 0, 0);
             DrawSprites(ImageSpriteSource(anim.get(), 2), MASKBLEND, sprites.data(), sprites.size());
             DrawImage(anim.get(), 0, 0, 3);
             DrawSprites(ImageSpriteSource(anim.get(), 2), LIGHTBLEND, sprites.data(), 1);
         }, 2, 53},
        // Sent ahead in parts of 1,024, 2,048, ... 16,384 quads, then the rest at the flush.
        {"a sprite batch larger than one flush holds", [&] {
             // The parts sent ahead add up to 1,024 + 2,048 + 4,096 + 8,192 + 16,384 = 31,744
             // quads. The 8,256 left over go at the flush, which makes six calls.
             std::vector<Sprite> sprites(40000, Sprite{3, 4, 0, 1, 1, SpriteColor(255, 255, 255, 1)});
             DrawSprites(ImageSpriteSource(anim.get(), 1), ALPHABLEND, sprites.data(), sprites.size());
         }, 6, 40000},
        {"sprites of nothing", [&] {
             // Three ways to have nothing to draw: frame 4 of an image whose frames are 0 to 3, a
             // null image, and a source part of zero width. None may reach the batcher.
             std::vector<Sprite> sprites(5, Sprite{3, 4, 0, 1, 1, 0});
             DrawSprites(ImageSpriteSource(anim.get(), 4), ALPHABLEND, sprites.data(), sprites.size());
             DrawSprites(ImageSpriteSource(nullptr), ALPHABLEND, sprites.data(), sprites.size());
             DrawSprites(SubImageSpriteSource(anim.get(), 4, 4, 0, 0, 0, 4, 0, 0), ALPHABLEND, sprites.data(), 5);
         }, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Sends whatever the set-up left pending, so that it is not counted as part of the case.
        FlushDrawing();
        const gfx::BatchStats before = gfx::Stats();
        c.draw();
        // Quads wait in the batch until a flush, so the counters are complete only after this one.
        FlushDrawing();
        const gfx::BatchStats after = gfx::Stats();
        // The counters run on through the whole process of drawing, so a case is judged by the
        // difference and not by the total.
        EXPECT_EQ(after.drawCalls - before.drawCalls, c.calls) << c.name;
        EXPECT_EQ(after.quads - before.quads, c.quads) << c.name;
    }
}

TEST_F(GfxFrame, SpriteBatchesDrawWhatSingleDrawsDrew) {
    auto image = QuadrantImage();
    // An off-centre handle with unequal parts makes a batch that ignores it, or swaps x and y,
    // land elsewhere.
    SetImageHandle(image.get(), 5, 3);
    // Besides turns, shrinking and a mirrored height, some values are out of range (colour 300 and
    // -4, alpha 1.5), so SpriteColor has to treat them as SetColor and SetAlpha do.
    struct Look {
        float x, y, rotation, sx, sy, alpha;
        int r, g, b;
    } looks[] = {
        {4, 4, 0, 1, 1, 1, 255, 255, 255},   {12.5f, 6.25f, 30, 0.5f, 0.75f, 0.8f, 255, 90, 30},
        {20, 20, -90, 1, 1, 0.5f, 300, -4, 128}, {8, 24, 200, 0.75f, -0.5f, 1.5f, 10, 200, 255},
        {26, 10, 45, 0.25f, 0.25f, 0.7f, 255, 255, 0},
    };
    // The same picture reached in two ways: as a source for a batch, and as a function that draws
    // it once at a position.
    struct Source {
        const char* name;
        std::function<SpriteSource()> batch;
        std::function<void(float, float)> alone;
    };
    const std::vector<Source> sources = {
        {"whole frame", [&] { return ImageSpriteSource(image.get()); },
         [&](float x, float y) { DrawImage(image.get(), x, y); }},
        {"part stretched", [&] { return SubImageSpriteSource(image.get(), 20, 10, 4, 2, 10, 12, 3, 6); },
         [&](float x, float y) { DrawSubImageRect(image.get(), x, y, 20, 10, 4, 2, 10, 12, 3, 6); }},
    };
    for (const Source& src : sources)
        for (int blend : {ALPHABLEND, LIGHTBLEND, MASKBLEND}) {
            // A virtual resolution and origin of their own, so the batch must take both as a draw does.
            auto draw = [&](bool batched) {
                SetUp();
                SetVirtualResolution(40, 32);
                SetOrigin(3, -2);
                if (batched) {
                    std::vector<Sprite> sprites;
                    for (const Look& l : looks)
                        sprites.push_back({l.x, l.y, l.rotation, l.sx, l.sy, SpriteColor(l.r, l.g, l.b, l.alpha)});
                    // State that no sprite uses. If the batch took its blend, colour, alpha,
                    // rotation or scale from here, the picture would differ; and the values are
                    // read back below to show that the batch left them alone.
                    SetBlend(SHADEBLEND);
                    SetColor(1, 2, 3);
                    SetAlpha(0.25f);
                    SetRotation(7);
                    SetScale(3, 4);
                    DrawSprites(src.batch(), blend, sprites.data(), sprites.size());
                    int r, g, b;
                    GetColor(r, g, b);
                    float sx, sy;
                    GetScale(sx, sy);
                    EXPECT_EQ(GetBlend(), SHADEBLEND);
                    EXPECT_EQ(std::vector<float>({float(r), float(g), float(b), GetAlpha(), GetRotation(), sx, sy}),
                              std::vector<float>({1, 2, 3, 0.25f, 7, 3, 4}));
                } else {
                    for (const Look& l : looks) {
                        SetBlend(blend);
                        SetRotation(l.rotation);
                        SetScale(l.sx, l.sy);
                        SetColor(l.r, l.g, l.b);
                        SetAlpha(l.alpha);
                        src.alone(l.x, l.y);
                    }
                }
                auto frame = Frame();
                // Put back after the grab, so the 40×32 resolution, the origin and the last
                // sprite's state do not reach later drawing.
                SetVirtualResolution(kW, kH);
                SetOrigin(0, 0);
                SetBlend(MASKBLEND);
                SetRotation(0);
                SetScale(1, 1);
                SetColor(255, 255, 255);
                SetAlpha(1);
                return frame;
            };
            auto alone = draw(false), batched = draw(true);
            int differing = 0, lit = 0;
            for (int y = 0; y < kH; y++)
                for (int x = 0; x < kW; x++) {
                    // Compared as whole pixels with no tolerance, as both ways must give exactly
                    // the same result.
                    differing += alone->ReadPixel(x, y) != batched->ReadPixel(x, y);
                    // The mask drops alpha, so only pixels with some colour count. Without this
                    // count two black frames would pass as equal.
                    lit += (alone->ReadPixel(x, y) & 0xFFFFFF) != 0;
                }
            EXPECT_EQ(differing, 0) << src.name << ", blend " << blend;
            EXPECT_GT(lit, 200) << src.name << ", blend " << blend;
        }
}

// A long sprite batch goes to the rasteriser in parts as it is made (a frame's first part of 1,024
// sprites, each next one twice as large) and draws what the same sprites drawn one by one draw:
// faint light sprites, where one lost or drawn twice at a part's end shows, and translucent ones,
// where the order does; a soft mip-mapped picture grown and shrunk, so that the quads of a part
// take samplers of their own. A frame held to be compared with the shown one sends nothing ahead,
// so a still frame of many sprites is still left on screen.
TEST_F(GfxFrame, ALongSpriteBatchGoesOutInPartsAndDrawsTheSame) {
    // Red runs from 160 to 216 across and green from 100 to 170 down, so a quad filtered with the
    // wrong sampler or level gives other pixels.
    auto soft = CreatePixmap(8, 8);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            soft->WritePixel(x, y, 0xFF000000u | uint32_t(160 + 8 * x) << 16 | uint32_t(100 + 10 * y) << 8 | 0x50);
    auto image = LoadImageFromPixmap(*soft, FILTEREDIMAGE | MIPMAPPEDIMAGE);
    MidHandleImage(image.get());
    // Positions, angles and sizes come from the index through remainders, so the sprites look
    // scattered and yet are the same on each run. Width scales go from 0.5 to 1.5 and height
    // scales from 0.5 to 1, which mixes grown and shrunk quads.
    auto sprites = [](int n, int blend) {
        std::vector<Sprite> s;
        for (int i = 0; i < n; i++) {
            const float alpha = blend == LIGHTBLEND ? 0.02f + 0.01f * float(i % 4) : 0.5f + 0.1f * float(i % 5);
            s.push_back({float((i * 37) % 61) + 0.25f * float(i % 4), float((i * 53) % 59) + 0.5f * float(i % 2),
                         float((i * 29) % 360), 0.5f + 0.25f * float(i % 5), 0.5f + 0.25f * float(i % 3),
                         SpriteColor(255, 80 + i % 170, 40 + i % 90, alpha)});
        }
        return s;
    };
    auto parts = [] { return gfx::Stats().partsAhead; };
    // A part goes out once it is full: 1,000 sprites fill none and 1,024 just fill the first.
    // 5,000 fill 1,024 + 2,048 = 3,072, and the 1,928 left are too few for the next part of 4,096.
    // 8,000 fill three parts, 7,168 sprites, with 832 left.
    struct Case {
        int sprites, blend;
        uint64_t parts;  // sent ahead, the rest at the grab
    } cases[] = {
        {1000, LIGHTBLEND, 0}, {1024, ALPHABLEND, 1}, {5000, LIGHTBLEND, 2}, {5000, ALPHABLEND, 2}, {8000, LIGHTBLEND, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        const std::vector<Sprite> batch = sprites(c.sprites, c.blend);
        // Twice, as each frame starts with a small part again.
        for (int frame = 0; frame < 2; frame++) {
            Cls();
            const gfx::BatchStats before = gfx::Stats();
            DrawSprites(ImageSpriteSource(image.get()), c.blend, batch.data(), batch.size());
            // Has to be read before the grab, which sends the rest of the batch.
            EXPECT_EQ(parts() - before.partsAhead, c.parts) << c.sprites << " sprites, blend " << c.blend << ", frame " << frame;
            auto batched = Frame();
            // Taken after the grab, when the last quads have gone out too. A count above zero but
            // below the number of sprites shows that both samplers were in use.
            const uint64_t trilinear = gfx::Stats().trilinearQuads - before.trilinearQuads;
            EXPECT_GT(trilinear, 0u);
            EXPECT_LT(trilinear, uint64_t(c.sprites)) << "the grown sprites are filtered on level 0 alone";
            // Ends the batched frame, so that the single draws start on a frame of their own.
            Flip(false);
            Cls();
            for (const Sprite& s : batch) {
                SetBlend(c.blend);
                SetRotation(s.rotation);
                SetScale(s.scaleX, s.scaleY);
                // The packed colour has red in the lowest byte, then green, blue and alpha.
                // Unpacking it, instead of working out the values again, gives the single draws
                // the same rounded alpha as the batch.
                SetColor(int(s.rgba & 0xFF), int(s.rgba >> 8 & 0xFF), int(s.rgba >> 16 & 0xFF));
                SetAlpha(float(s.rgba >> 24) / 255.0f);
                DrawImage(image.get(), s.x, s.y);
            }
            auto alone = Frame();
            Flip(false);
            SetRotation(0);
            SetScale(1, 1);
            SetColor(255, 255, 255);
            SetAlpha(1);
            int differing = 0, lit = 0;
            for (int y = 0; y < kH; y++)
                for (int x = 0; x < kW; x++) {
                    differing += alone->ReadPixel(x, y) != batched->ReadPixel(x, y);
                    lit += (alone->ReadPixel(x, y) & 0xFFFFFF) != 0;
                }
            EXPECT_EQ(differing, 0) << c.sprites << " sprites, blend " << c.blend << ", frame " << frame;
            EXPECT_GT(lit, 3000) << c.sprites << " sprites, blend " << c.blend;
        }
    }

    SetUp();
    const std::vector<Sprite> still = sprites(5000, LIGHTBLEND);
    auto stillFrame = [&] {
        Cls();
        DrawSprites(ImageSpriteSource(image.get()), LIGHTBLEND, still.data(), still.size());
        Flip(false);
    };
    auto repeated = [] { return gfx::Stats().repeatedFrames; };
    uint64_t before = repeated();
    // How many frames it takes until one is left on screen is not fixed here; the limit of 6 keeps
    // a failure from looping for ever.
    for (int drawn = 0; repeated() == before && drawn < 6; drawn++)
        stillFrame();
    ASSERT_GT(repeated(), before) << "the still frame is left on screen";
    before = repeated();
    const uint64_t partsBefore = parts();
    // One more frame alike: it must count as repeated, and no part may have gone ahead, since
    // drawing would already have begun before the comparison was done.
    stillFrame();
    EXPECT_EQ(repeated() - before, 1u);
    EXPECT_EQ(parts(), partsBefore);
    SetBlend(MASKBLEND);
}

TEST_F(GfxFrame, MaskedImageDropsBlack) {
    auto pm = CreatePixmap(8, 8);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            pm->WritePixel(x, y, x < 4 ? 0xFF000000u : kWhite);
    // The black pixels are opaque in the pixmap (alpha FF), so it is the MASKEDIMAGE flag that
    // makes them transparent on loading.
    auto image = LoadImageFromPixmap(*pm, MASKEDIMAGE);
    SetClsColor(0, 0, 255);
    Cls();
    DrawImage(image.get(), 0, 0);
    auto frame = Frame();
    EXPECT_TRUE(Near(PixelAt(*frame, 1, 1), B));
    EXPECT_TRUE(Near(PixelAt(*frame, 6, 1), W));
}

TEST_F(GfxFrame, DrawsUnseenReachNoFrameAndTheNextAreSeenAgain) {
    // A screen drawn once before it is shown, to have its pictures ready: pictures, primitives,
    // sprite batches, text and a clear all leave the frame as it was, and what is drawn after shows.
    auto image = HalfImage();
    const Sprite sprite{20, 20, 0, 1, 1, 0xFFFFFFFFu};
    SetClsColor(0, 0, 255);
    Cls();
    // The count is compared after the grab, by which time any quad still waiting would have been
    // sent.
    const uint64_t quads = gfx::Stats().quads;
    SetDrawingUnseen(true);
    DrawImage(image.get(), 0, 0);
    DrawRect(30, 30, 10, 10);
    DrawSprites(ImageSpriteSource(image.get()), ALPHABLEND, &sprite, 1);
    DrawText("unseen", 2, 40);
    SetClsColor(255, 255, 255);
    Cls();
    SetDrawingUnseen(false);
    auto unseen = Frame();
    EXPECT_EQ(gfx::Stats().quads, quads) << "nothing was sent";
    // A probe for each thing drawn unseen: the picture's two halves, the rectangle and the sprite.
    // All must be the blue of the first clear, which also shows that the white clear did nothing.
    ExpectProbes(*unseen, {{2, 2, B}, {12, 2, B}, {35, 35, B}, {24, 24, B}}, "drawn unseen");
    // Drawn on the same frame with no new clear, so the blue at 35,35 must still be there.
    DrawImage(image.get(), 0, 0);
    ExpectProbes(*Frame(), {{2, 2, R}, {12, 2, G}, {35, 35, B}}, "drawn after");
}

TEST_F(GfxFrame, Primitives) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"rect with handle", [] { SetHandle(5, 5); DrawRect(20, 20, 10, 10); },
         {{15, 15, W}, {24, 24, W}, {14, 15, K}, {25, 24, K}, {15, 25, K}}},
        {"rotated rect", [] { SetRotation(90); DrawRect(40, 10, 20, 10); },
         {{35, 15, W}, {31, 28, W}, {41, 15, K}, {35, 31, K}, {29, 15, K}}},
        {"line 1 wide", [] { DrawLine(10, 30, 50, 30); }, {{30, 30, W}, {30, 29, K}, {30, 31, K}}},
        {"line 3 wide", [] { SetLineWidth(3); DrawLine(10, 30, 50, 30); },
         {{30, 29, W}, {30, 30, W}, {30, 31, W}, {30, 28, K}, {30, 32, K}}},
        {"oval", [] { DrawOval(10, 10, 40, 40); }, {{30, 30, W}, {30, 11, W}, {11, 30, W}, {12, 12, K}, {48, 48, K}}},
        {"plot", [] { Plot(5, 7); }, {{5, 7, W}, {4, 7, K}, {6, 7, K}, {5, 6, K}, {5, 8, K}}},
        {"poly", [] { DrawPoly({0, 0, 40, 0, 0, 40}); }, {{5, 5, W}, {30, 5, W}, {5, 30, W}, {35, 35, K}}},
        {"poly with origin", [] { SetOrigin(20, 20); DrawPoly({0, 0, 20, 0, 20, 20, 0, 20}); },
         {{21, 21, W}, {38, 38, W}, {19, 21, K}, {41, 30, K}}},
    };
    for (const Case& c : cases) {
        // Handle, rotation, line width and origin set by one row must not move the shapes of the
        // next.
        SetUp();
        c.draw();
        auto frame = Frame();
        ExpectProbes(*frame, c.probes, c.name);
    }
}

TEST_F(GfxFrame, DrawingStateReadsBack) {
    SetColor(1, 2, 3);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ((std::vector{r, g, b}), (std::vector{1, 2, 3}));
    // Alpha is held to the range 0 to 1: 2.5 reads back as 1 and -1 as 0.
    SetAlpha(2.5f);
    EXPECT_EQ(GetAlpha(), 1.0f);
    SetAlpha(-1);
    EXPECT_EQ(GetAlpha(), 0.0f);
    SetAlpha(0.25f);
    EXPECT_EQ(GetAlpha(), 0.25f);
    SetBlend(LIGHTBLEND);
    // An unknown blend is ignored, so the one set before stays in force.
    SetBlend(42);
    EXPECT_EQ(GetBlend(), LIGHTBLEND);
    SetScale(2, 3);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 3);
    SetRotation(33);
    EXPECT_EQ(GetRotation(), 33);
    SetLineWidth(4);
    EXPECT_EQ(GetLineWidth(), 4);
    SetOrigin(5, 6);
    GetOrigin(sx, sy);
    EXPECT_EQ(sx, 5);
    EXPECT_EQ(sy, 6);
    SetClsColor(7, 8, 9);
    GetClsColor(r, g, b);
    EXPECT_EQ((std::vector{r, g, b}), (std::vector{7, 8, 9}));
}

TEST_F(GfxFrame, ViewportClipsDrawingAndClearing) {
    SetViewport(16, 16, 32, 32);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ((std::vector{x, y, w, h}), (std::vector{16, 16, 32, 32}));
    SetClsColor(0, 0, 255);
    Cls();
    SetColor(255, 0, 0);
    // Reaches past the viewport above, below and to the left, so the clip cuts it to columns 16 to
    // 31 and rows 16 to 47. The rest of the viewport keeps the blue clear, and outside it the
    // frame stays black.
    DrawRect(0, 0, 32, 64);
    auto frame = Frame();
    ExpectProbes(*frame,
                 {{10, 10, K}, {16, 16, R}, {31, 47, R}, {32, 16, B}, {47, 47, B}, {48, 47, K}, {20, 48, K}, {15, 20, K}},
                 "viewport");
}

TEST_F(GfxFrame, VirtualResolutionScalesOntoTheWindow) {
    ASSERT_TRUE(Graphics(160, 120));
    // Virtual units are half a window pixel here, as 320×240 goes onto 160×120.
    SetVirtualResolution(320, 240);
    EXPECT_EQ(VirtualResolutionWidth(), 320);
    EXPECT_EQ(VirtualResolutionHeight(), 240);
    SetViewport(0, 0, 320, 240);
    SetClsColor(0, 0, 0);
    Cls();
    SetViewport(0, 0, 160, 120);  // the top-left quarter of the window
    SetClsColor(0, 0, 255);
    Cls();
    SetViewport(0, 0, 320, 240);
    DrawRect(100, 100, 40, 40);
    auto frame = Frame();
    // The rectangle at 100 with size 40 lands on pixels 50 to 69, across the lower edge of the
    // blue quarter, which ends at column 79 and row 59. So its lower part has black beside it and
    // its upper part blue.
    ExpectProbes(*frame,
                 {{50, 50, W}, {69, 69, W}, {49, 55, B}, {70, 55, B}, {70, 65, K}, {55, 70, K}, {79, 59, B}, {80, 59, K}, {79, 60, K}},
                 "virtual");
    float vx, vy, wx, wy;
    // The conversions undo each other's scale: window 80,60 is virtual 160,120, and virtual
    // 320,120 is window 160,60.
    platform_internal::WindowToVirtual(80, 60, vx, vy);
    EXPECT_FLOAT_EQ(vx, 160);
    EXPECT_FLOAT_EQ(vy, 120);
    platform_internal::VirtualToWindow(320, 120, wx, wy);
    EXPECT_FLOAT_EQ(wx, 160);
    EXPECT_FLOAT_EQ(wy, 60);
}

TEST_F(GfxFrame, ModeSwitchKeepsImagesAndFontsDrawable) {
    auto image = HalfImage();
    DrawImage(image.get(), 0, 0);  // both used once in the old mode
    DrawText("M", 0, 0);
    ASSERT_TRUE(Graphics(96, 80));
    EXPECT_EQ(GraphicsWidth(), 96);
    EXPECT_EQ(GraphicsHeight(), 80);
    EXPECT_FALSE(GraphicsFullscreen());
    EXPECT_EQ(VirtualResolutionWidth(), 96) << "a new mode starts with its own size as virtual resolution";
    Cls();
    // Covers 70 to 85 across and 60 to 75 down, which lies outside the old 64-pixel window, so the
    // new size must be in force. The second probe is the picture's last pixel.
    DrawImage(image.get(), 70, 60);
    SetColor(255, 255, 255);
    DrawText("M", 0, 0);
    auto frame = Frame();
    EXPECT_TRUE(Near(PixelAt(*frame, 72, 62), R));
    EXPECT_TRUE(Near(PixelAt(*frame, 85, 75), G));
    // Counting bright pixels shows that a glyph was drawn without depending on its exact shape.
    int ink = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 12; x++)
            ink += PixelAt(*frame, x, y).r > 128;
    EXPECT_GT(ink, 10);
}

TEST_F(GfxFrame, ModesThatCannotOpenLeaveNothingOpen) {
    // A size of zero fails, and the mode opened by the set-up is closed as well, so the width
    // reads 0.
    EXPECT_FALSE(Graphics(0, 64));
    EXPECT_FALSE(GraphicsOpen());
    EXPECT_EQ(GraphicsWidth(), 0);
    ASSERT_TRUE(Graphics(64, 64));
    EXPECT_FALSE(Graphics(100000, 64)) << "larger than any screen";
    EXPECT_FALSE(GraphicsOpen()) << "the open mode closed first";
    // The desktop's size and rate must be known even while no mode is open.
    EXPECT_GT(DesktopWidth(), 0);
    EXPECT_GT(DesktopHeight(), 0);
    EXPECT_GT(DesktopHz(), 0);
    // Drawing with no mode open is harmless.
    DrawRect(0, 0, 10, 10);
    // Nothing is checked after these calls; the test passes when they return.
    Cls();
    Flip(false);
}

TEST_F(GfxFrame, FullScreenModeDraws) {
    // The headless driver takes any full-screen size.
    ASSERT_TRUE(Graphics(80, 60, 32));
    EXPECT_TRUE(GraphicsFullscreen());
    // The depth argument is what asks for full screen: calls without it open a window, as the mode
    // switch test checks.
    EXPECT_EQ(GraphicsDepth(), 32);
    DrawRect(70, 50, 10, 10);
    auto frame = Frame();
    EXPECT_TRUE(Near(PixelAt(*frame, 75, 55), W));
    EXPECT_TRUE(Near(PixelAt(*frame, 65, 55), K));
    // At the desktop's size, as the game opens it.
    ASSERT_TRUE(Graphics(DesktopWidth(), DesktopHeight(), 32));
    EXPECT_TRUE(GraphicsFullscreen());
    EXPECT_EQ(GraphicsWidth(), DesktopWidth());
    // A fixed virtual size puts the rectangle in the bottom right corner whatever the desktop's
    // size is.
    SetVirtualResolution(1920, 1080);
    SetViewport(0, 0, 1920, 1080);
    Cls();
    DrawRect(1900, 1060, 20, 20);
    // The grab counts in window pixels, not virtual ones, and takes only the last 4×4 so the whole
    // desktop need not be read back.
    auto corner = GrabPixmap(DesktopWidth() - 4, DesktopHeight() - 4, 4, 4);
    EXPECT_TRUE(Near(PixelAt(*corner, 3, 3), W));
}

TEST_F(GfxFrame, FlipShowsTheFrameAndStartsAnother) {
    SetColor(255, 0, 0);
    DrawRect(0, 0, 64, 64);
    Flip(false);
    // Another clear colour and a smaller rectangle, so red left over from the flipped frame would
    // show at 30,30.
    SetClsColor(0, 255, 0);
    Cls();
    SetColor(0, 0, 255);
    DrawRect(0, 0, 8, 8);
    auto frame = Frame();
    EXPECT_TRUE(Near(PixelAt(*frame, 2, 2), B));
    EXPECT_TRUE(Near(PixelAt(*frame, 30, 30), G));
}

// A still screen costs no fill: once two frames in a row were the same, a third the same again is
// neither drawn nor swapped, and the picture on the surface is still that frame. Any quad that
// differs, a new mode or a window shown again makes the next frame drawn whole.
TEST_F(GfxFrame, AFrameTheSameAsTheOneShownIsLeftOnScreen) {
    auto red = LoadImageFromPixmap(*SolidPixmap(8, 8, 0xFFFF0000u), 0);
    // Draws and flips a whole frame that depends only on x, so equal arguments make equal frames.
    // The colour goes back to white because it would otherwise tint the picture of the next one.
    auto frameAt = [&](float x) {
        Cls();
        DrawImage(red.get(), x, 4);
        SetColor(0, 0, 255);
        DrawRect(40, 40, 8, 8);
        SetColor(255, 255, 255);
        Flip(false);
    };
    auto repeated = [] { return gfx::Stats().repeatedFrames; };
    // The first frames upload the picture and have no frame alike before them.
    uint64_t before = repeated();
    int drawn = 0;
    while (repeated() == before && drawn < 6) {
        frameAt(4);
        drawn++;
    }
    EXPECT_LE(drawn, 4);
    before = repeated();
    // Each further frame alike counts once, so two of them add 2.
    frameAt(4);
    frameAt(4);
    EXPECT_EQ(repeated() - before, 2u);
    // Nothing was drawn since the last flip, so the grab reads what the repeated frames left on
    // the surface.
    auto shown = Frame();
    EXPECT_TRUE(Near(PixelAt(*shown, 6, 6), R));
    EXPECT_TRUE(Near(PixelAt(*shown, 42, 42), B));
    EXPECT_TRUE(Near(PixelAt(*shown, 20, 6), K));

    before = repeated();
    frameAt(20);  // one quad moved
    EXPECT_EQ(repeated(), before);
    shown = Frame();
    EXPECT_TRUE(Near(PixelAt(*shown, 22, 6), R));
    EXPECT_TRUE(Near(PixelAt(*shown, 6, 6), K));

    // A grab in the middle of a frame gets that frame drawn, even when it is the shown one again.
    frameAt(20);
    before = repeated();
    Cls();
    DrawImage(red.get(), 20, 4);
    EXPECT_TRUE(Near(PixelAt(*Frame(), 22, 6), R));
    Flip(false);
    EXPECT_EQ(repeated(), before);

    for (auto forget : std::vector<std::function<void()>>{[] { ASSERT_TRUE(Graphics(kW, kH)); },
                                                           [] { gfx::ForgetShownFrame(); }}) {
        // Drawn twice so that a third would be left on screen, were it not for the call to forget
        // in between.
        frameAt(20);
        frameAt(20);
        before = repeated();
        forget();
        frameAt(20);
        EXPECT_EQ(repeated(), before) << "the surface may no longer hold the frame";
        EXPECT_TRUE(Near(PixelAt(*Frame(), 22, 6), R));
    }
}

// The same quads from a page of small pictures show other pixels once a cell is taken again by
// another picture: such a frame is drawn, not left as it was.
TEST_F(GfxFrame, AFrameWhosePicturesChangedUnderTheSameQuadsIsDrawnAgain) {
    auto keeper = LoadImageFromPixmap(*SolidPixmap(8, 8, 0xFF00FF00u), 0);  // keeps the page
    auto first = LoadImageFromPixmap(*SolidPixmap(8, 8, 0xFFFF0000u), 0);
    // Enough equal frames for the next one to count as a repeat if only the quads were compared.
    for (int i = 0; i < 3; i++) {
        Cls();
        DrawImage(keeper.get(), 40, 40);
        DrawImage(first.get(), 4, 4);
        Flip(false);
    }
    const uint64_t before = gfx::Stats().repeatedFrames;
    first = nullptr;  // its cell is free again
    // Of the same size as the one let go, so it can take the free cell, and its quad then has the
    // same corners and texture coordinates as before.
    auto second = LoadImageFromPixmap(*SolidPixmap(8, 8, 0xFF0000FFu), 0);
    Cls();
    DrawImage(keeper.get(), 40, 40);
    DrawImage(second.get(), 4, 4);
    Flip(false);
    EXPECT_EQ(gfx::Stats().repeatedFrames, before);
    auto shown = Frame();
    EXPECT_TRUE(Near(PixelAt(*shown, 6, 6), B));
    // The other picture on the page must be untouched by the new upload.
    EXPECT_TRUE(Near(PixelAt(*shown, 42, 42), G));
}

}  // namespace
}  // namespace eg::testing
