// A frame that differs from the one on screen in a few small places is drawn only there, where the
// swap leaves the shown frame in place (as the off-screen surface does), and shows the very pixels
// the frame drawn whole would. One that differs widely or in what it draws is drawn whole.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/gfx/gfx_internal.h"
#include "platform/input/input.h"
#include "tests/platform/gfx_fixture.h"

namespace eg::testing {
namespace {

Ref<Pixmap> Noise(int w, int h, uint32_t alpha) {
    auto pm = CreatePixmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            pm->WritePixel(x, y, alpha << 24 | ((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) >> 8 & 0xFFFFFFu));
    return pm;
}

// Pixels that differ between two frames of one size.
int Differing(const Pixmap& a, const Pixmap& b) {
    int n = 0;
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++)
            n += a.ReadPixel(x, y) != b.ReadPixel(x, y);
    return n;
}

// What a frame holds; each case changes one thing between two frames.
struct Scene {
    float spriteX = 20, spriteY = 30, turn = 0, alpha = 0.6f, backX = 0;
    bool far = false;  // a sprite at the other corner
    float farX = 140, farY = 100;
    std::string text = "ab";
    bool extra = false;
    bool background = true;  // else the clear shows around the pictures
};

class PartialFrame : public ::testing::Test {
protected:
    static constexpr int kW = 160, kH = 120;
    Ref<Image> back, sprite;
    void SetUp() override {
        ASSERT_TRUE(Graphics(kW, kH)) << "no headless GL window";
        back = LoadImageFromPixmap(*Noise(kW, kH, 255), FILTEREDIMAGE);
        sprite = LoadImageFromPixmap(*Noise(12, 12, 200), FILTEREDIMAGE);
    }
    void TearDown() override {
        SetRotation(0);
        SetAlpha(1);
        SetBlend(ALPHABLEND);
    }
    void Draw(const Scene& s) {
        SetClsColor(10, 20, 30);
        Cls();
        SetAlpha(1);
        SetColor(255, 255, 255);
        if (s.background)
            DrawImage(back.get(), s.backX, 0);
        SetAlpha(0.5f);
        SetColor(200, 40, 40);
        DrawRect(10, 25, 60, 30);  // under and over the sprite's way, blended
        SetColor(255, 255, 255);
        SetAlpha(s.alpha);
        SetRotation(s.turn);
        DrawImage(sprite.get(), s.spriteX, s.spriteY);
        SetRotation(0);
        SetAlpha(1);
        SetBlend(LIGHTBLEND);
        DrawImage(sprite.get(), 100, 70);
        SetBlend(ALPHABLEND);
        DrawText(s.text, 100, 10);
        if (s.extra)
            DrawImage(sprite.get(), 130, 90);
        if (s.far)
            DrawImage(sprite.get(), s.farX, s.farY);
    }
    // The frame on the surface after the flip.
    Ref<Pixmap> Shown(const Scene& s) {
        Draw(s);
        Flip(false);
        return GrabPixmap(0, 0, kW, kH);
    }
};

TEST_F(PartialFrame, AFrameDrawnOnlyWhereItDiffersShowsWhatItWouldDrawnWhole) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool inPart;
        bool far = false;  // both frames have the sprite at the other corner
    };
    const Case cases[] = {
        {"a sprite moves", [](Scene& s) { s.spriteX += 7, s.spriteY += 3; }, true},
        {"a sprite turns", [](Scene& s) { s.turn = 30; }, true},
        {"a translucent sprite fades", [](Scene& s) { s.alpha = 0.2f; }, true},
        // Far apart, their bounds together cover more than half the surface, their own far less.
        {"sprites at two corners move", [](Scene& s) { s.spriteX += 2, s.farX -= 3, s.farY += 2; }, true, true},
        {"text gets letters its font has not drawn yet", [](Scene& s) { s.text = "Q%"; }, true},
        {"the background moves", [](Scene& s) { s.backX = 3; }, false},
        {"a sprite more", [](Scene& s) { s.extra = true; }, false},
    };
    for (const bool background : {true, false})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (background ? "" : ", over the clear"));
        Scene before;
        before.background = background;
        before.far = c.far;
        Scene after = before;
        c.change(after);
        // Frames on screen a while, as a screen that has settled.
        for (int i = 0; i < 3; i++)
            Shown(before);
        const uint64_t parts = gfx::Stats().partialFrames;
        const auto got = Shown(after);
        EXPECT_EQ(gfx::Stats().partialFrames, parts + (c.inPart ? 1 : 0));
        gfx::ForgetShownFrame();
        const auto want = Shown(after);
        EXPECT_EQ(gfx::Stats().partialFrames, parts + (c.inPart ? 1 : 0));
        EXPECT_EQ(Differing(*got, *want), 0);
        // And back: the part drawn again is the first frame's.
        const auto again = Shown(before);
        gfx::ForgetShownFrame();
        const auto whole = Shown(before);
        EXPECT_EQ(Differing(*again, *whole), 0);
    }
}

// A picture given the page cell another had: the same quad now draws other texels, so it is drawn
// again, in part.
TEST_F(PartialFrame, AQuadWhosePictureChangedUnderItIsDrawnAgain) {
    auto keeper = LoadImageFromPixmap(*SolidPixmap(8, 8, 0xFF00FF00u), 0);  // keeps the page
    auto first = LoadImageFromPixmap(*SolidPixmap(8, 8, 0xFFFF0000u), 0);
    auto frame = [&](const Image* cell) {
        Scene s;
        Draw(s);
        DrawImage(keeper.get(), 20, 4);
        DrawImage(cell, 4, 4);
        Flip(false);
        return GrabPixmap(0, 0, kW, kH);
    };
    for (int i = 0; i < 3; i++)
        frame(first.get());
    first = nullptr;  // its cell is free again
    auto second = LoadImageFromPixmap(*SolidPixmap(8, 8, 0xFF0000FFu), 0);
    const uint64_t parts = gfx::Stats().partialFrames;
    const auto got = frame(second.get());
    EXPECT_EQ(gfx::Stats().partialFrames, parts + 1);
    EXPECT_TRUE(Near(PixelAt(*got, 6, 6), {0, 0, 255}));
    gfx::ForgetShownFrame();
    const auto want = frame(second.get());
    EXPECT_EQ(Differing(*got, *want), 0);
}

// A window resized may be swapped another way from then on: its next frame is drawn whole, the
// swap is looked at again, and frames that differ a little are drawn in part again after that.
TEST_F(PartialFrame, AResizedWindowIsDrawnWholeThenInPartAgain) {
    Scene still, moved;
    moved.spriteX += 5;
    for (int i = 0; i < 3; i++)
        Shown(still);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&e);
    PollSystem();
    uint64_t parts = gfx::Stats().partialFrames;
    Shown(moved);
    EXPECT_EQ(gfx::Stats().partialFrames, parts);
    for (int i = 0; i < 3; i++)
        Shown(still);
    parts = gfx::Stats().partialFrames;
    const auto got = Shown(moved);
    EXPECT_EQ(gfx::Stats().partialFrames, parts + 1);
    gfx::ForgetShownFrame();
    const auto want = Shown(moved);
    EXPECT_EQ(Differing(*got, *want), 0);
}

// A large glow whose colour drifts a shade a frame is drawn again every few frames, never far from
// the frame drawn whole, and shows exactly that once it stops.
TEST_F(PartialFrame, AColourDriftingSlowlyIsDrawnAtALowerRateWithinAShade) {
    auto glow = LoadImageFromPixmap(*Noise(100, 70, 160), FILTEREDIMAGE);
    auto frame = [&](int step) {
        Scene s;
        Draw(s);
        SetBlend(LIGHTBLEND);
        SetAlpha(0.4f + float(std::min(step, 40)) / 255.0f);
        DrawImage(glow.get(), 20, 15);
        SetBlend(ALPHABLEND);
        SetAlpha(1);
        Flip(false);
        return GrabPixmap(0, 0, kW, kH);
    };
    constexpr int kSteps = 50;
    frame(0);  // the text's letters drawn into the font's page
    std::vector<Ref<Pixmap>> whole;
    for (int step = 0; step < kSteps; step++) {
        gfx::ForgetShownFrame();
        whole.push_back(frame(step));
    }
    for (int i = 0; i < 3; i++)
        frame(0);
    const gfx::BatchStats before = gfx::Stats();
    for (int step = 0; step < kSteps; step++) {
        SCOPED_TRACE("step " + std::to_string(step));
        const auto got = frame(step);
        const int worst = MostApart(*got, *whole[size_t(step)]);
        // A stop of the glow is shown in full within a few frames.
        if (step >= 45)
            EXPECT_EQ(worst, 0);
        else
            EXPECT_LE(worst, 4);
    }
    const gfx::BatchStats after = gfx::Stats();
    // Most frames left the glow as it was shown, and some drew it again.
    EXPECT_GE(after.repeatedFrames - before.repeatedFrames, uint64_t(kSteps / 2));
    EXPECT_GE(after.partialFrames - before.partialFrames, uint64_t(5));
}

// A cover fading in over the background it matches but for a box (the loading screen's room without
// its title) changes only that box and what lies between them: its frames are drawn there alone, and
// show what they would drawn whole within a shade of blending a colour with itself; the frame it
// ends opaque is drawn whole. A cover that differs everywhere is drawn whole in every frame.
TEST_F(PartialFrame, ACoverFadingInOverAPictureItMatchesButForABoxIsDrawnOnlyThere) {
    struct Case {
        const char* what;
        int w, h;            // of the pictures, drawn to fill the window
        int bx, by, bw, bh;  // where the cover differs, in its texels
        bool inPart;
        bool backClipped = false;  // the background drawn within a part of the window only
        int backGreen = 255;       // the background drawn in another colour than the cover
    };
    const Case cases[] = {
        {"texel for pixel", kW, kH, 60, 40, 50, 30, true},
        {"shrunk, from scaled copies", 200, 150, 80, 50, 60, 40, true},
        {"a cover that differs everywhere", kW, kH, 0, 0, kW, kH, false},
        {"over a background clipped to a part of it", kW, kH, 60, 40, 50, 30, false, true},
        {"over a background drawn in another colour", kW, kH, 60, 40, 50, 30, false, false, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto backPx = Noise(c.w, c.h, 255), coverPx = Noise(c.w, c.h, 255);
        for (int y = c.by; y < c.by + c.bh; y++)
            for (int x = c.bx; x < c.bx + c.bw; x++)
                coverPx->WritePixel(x, y, 0xFF000000u | (coverPx->ReadPixel(x, y) ^ 0x5A3C1Eu));
        auto backdrop = LoadImageFromPixmap(*backPx, FILTEREDIMAGE);
        auto cover = LoadImageFromPixmap(*coverPx, FILTEREDIMAGE);
        auto frame = [&](float alpha) {
            SetClsColor(10, 20, 30);
            Cls();
            SetBlend(ALPHABLEND);
            SetColor(255, 255, 255);
            SetAlpha(1);
            SetScale(float(kW) / float(c.w), float(kH) / float(c.h));
            if (c.backClipped)
                SetViewport(0, 0, kW / 2, kH);
            SetColor(255, c.backGreen, 255);
            DrawImage(backdrop.get(), 0, 0);
            SetColor(255, 255, 255);
            SetViewport(0, 0, kW, kH);
            SetScale(1, 1);
            DrawImage(sprite.get(), 10, 90);  // under the cover, away from the box
            SetAlpha(alpha);
            SetScale(float(kW) / float(c.w), float(kH) / float(c.h));
            DrawImage(cover.get(), 0, 0);
            SetScale(1, 1);
            SetAlpha(1);
            DrawImage(sprite.get(), 140, 5);  // over it
            Flip(false);
            return GrabPixmap(0, 0, kW, kH);
        };
        constexpr int kSteps = 10;
        auto alphaAt = [](int step) { return float(step + 1) / kSteps; };
        std::vector<Ref<Pixmap>> whole;
        for (int step = 0; step < kSteps; step++) {
            gfx::ForgetShownFrame();
            whole.push_back(frame(alphaAt(step)));
        }
        gfx::ForgetShownFrame();
        const uint64_t parts = gfx::Stats().partialFrames;
        for (int step = 0; step < kSteps; step++) {
            SCOPED_TRACE("alpha " + std::to_string(alphaAt(step)));
            const auto got = frame(alphaAt(step));
            const int worst = MostApart(*got, *whole[size_t(step)]);
            EXPECT_LE(worst, step == kSteps - 1 ? 0 : 1);
        }
        // The first three frames are drawn whole (after the surface was forgotten, two frames are
        // known before a change between them is seen), and so is the opaque last one.
        EXPECT_EQ(gfx::Stats().partialFrames - parts, uint64_t(c.inPart ? kSteps - 4 : 0));
    }
}

}  // namespace
}  // namespace eg::testing
