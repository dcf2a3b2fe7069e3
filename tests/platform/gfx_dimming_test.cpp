// A fade drawn by dimming: a frame drawn under SetDimming looks as the same frame with a black quad
// of that alpha drawn over it, whatever the blends and however the pictures were drawn (added light
// short of white).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/platform/gfx_fixture.h"

namespace eg::testing {
namespace {

// 16×16 of four colours, half of them translucent.
Ref<Image> Quarters() {
    auto pm = CreatePixmap(16, 16);
    const uint32_t colours[4] = {0xFFE4572E, 0x803FA7D6, 0xFFFAC05E, 0x4059CD90};
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            pm->WritePixel(x, y, colours[(y / 8) * 2 + x / 8]);
    return LoadImageFromPixmap(*pm, 0);
}

// A scene of every blend, a rectangle, a rotated picture and sprite batches on a coloured clear,
// with the dimming set before the clear or after it.
void DrawScene(const Image* picture, float dimming, bool dimBeforeClear) {
    SetViewport(0, 0, 64, 64);
    SetClsColor(90, 60, 150);
    if (dimBeforeClear)
        SetDimming(dimming);
    Cls();
    SetDimming(dimming);
    SetRotation(0);
    SetScale(1, 1);
    // Added light stays short of white: where it saturates, black over it darkens what dimming
    // would keep brighter.
    struct Draw {
        int blend, r, g, b;
        float alpha, x, y;
    };
    const Draw draws[] = {{MASKBLEND, 255, 255, 255, 1, 0, 0},      {SOLIDBLEND, 255, 200, 255, 0.7f, 10, 8},
                          {ALPHABLEND, 255, 255, 200, 0.6f, 20, 16}, {LIGHTBLEND, 150, 150, 150, 0.6f, 44, 4},
                          {SHADEBLEND, 255, 180, 220, 1, 12, 12},    {ALPHABLEND, 255, 255, 255, 0.9f, 44, 30}};
    for (const Draw& d : draws) {
        SetBlend(d.blend);
        SetColor(d.r, d.g, d.b);
        SetAlpha(d.alpha);
        DrawImage(picture, d.x, d.y);
    }
    SetBlend(ALPHABLEND);
    SetColor(250, 180, 70);
    SetAlpha(0.6f);
    DrawRect(30, 2, 20, 14);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetRotation(30);
    DrawImage(picture, 40, 44);
    SetRotation(0);
    const Sprite lights[] = {{8, 50, 0, 1, 1, SpriteColor(120, 120, 120, 0.6f)},
                             {26, 56, 45, 1, 1, SpriteColor(90, 120, 60, 0.7f)}};
    const Sprite glass[] = {{4, 40, 10, 1, 1, SpriteColor(255, 255, 255, 1)},
                            {20, 30, 45, 1, 1, SpriteColor(200, 255, 120, 0.7f)}};
    DrawSprites(ImageSpriteSource(picture), LIGHTBLEND, lights, 2);
    DrawSprites(ImageSpriteSource(picture), ALPHABLEND, glass, 2);
    SetDimming(0);
}

int WorstChannelDifference(const Pixmap& a, const Pixmap& b) {
    int worst = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            const Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

TEST_F(GfxFrame, ADimmedFrameLooksAsTheFrameUnderBlackOfThatAlpha) {
    const Ref<Image> picture = Quarters();
    for (const float amount : {0.0f, 0.2f, 0.5f, 0.85f, 1.0f})
        for (const bool beforeClear : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "dimming " << amount << (beforeClear ? ", set before the clear" : ""));
            DrawScene(picture.get(), 0, false);
            SetBlend(ALPHABLEND);
            SetColor(0, 0, 0);
            SetAlpha(amount);
            DrawRect(-10, -10, 100, 100);
            const Ref<Pixmap> covered = Frame();
            DrawScene(picture.get(), amount, beforeClear);
            const Ref<Pixmap> dimmed = Frame();
            EXPECT_LE(WorstChannelDifference(*covered, *dimmed), 2);
            EXPECT_EQ(GetDimming(), 0.0f);
        }
}

// The clear takes the dimming only while nothing is drawn on it; what was drawn before the dimming
// is left as it is.
TEST_F(GfxFrame, DimmingReachesTheClearOnlyBeforeAnythingIsDrawn) {
    SetClsColor(200, 100, 40);
    Cls();
    SetDimming(0.5f);
    SetDimming(0);
    EXPECT_TRUE(Near(PixelAt(*Frame(), 5, 5), {100, 50, 20}, 1));

    const Ref<Image> picture = LoadImageFromPixmap(*SolidPixmap(8, 8, 0xFF3FA7D6), 0);
    Cls();
    SetBlend(SOLIDBLEND);
    SetColor(255, 255, 255);
    SetAlpha(1);
    DrawImage(picture.get(), 0, 0);
    SetDimming(0.5f);
    DrawImage(picture.get(), 20, 0);
    SetDimming(0);
    const Ref<Pixmap> frame = Frame();
    EXPECT_TRUE(Near(PixelAt(*frame, 4, 4), {0x3F, 0xA7, 0xD6}, 1));
    EXPECT_TRUE(Near(PixelAt(*frame, 24, 4), {0x20, 0x54, 0x6B}, 1));
    EXPECT_TRUE(Near(PixelAt(*frame, 40, 40), {200, 100, 40}, 1));
}

}  // namespace
}  // namespace eg::testing
