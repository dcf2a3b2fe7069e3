/*
 * Draws the editor's outlines and gradient bars into a 64 by 64 window and reads single pixels
 * back. Each test starts from a black picture at full alpha, draws, and then grabs the frame, so a
 * black pixel means nothing was drawn there.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/values/values.h"
#include "platform/gfx/gfx.h"

namespace eg {
namespace {

// Drops the top byte so that colours compare as red, green and blue alone.
uint32_t Rgb(const Pixmap& pm, int x, int y) { return pm.ReadPixel(x, y) & 0xFFFFFFu; }

class EditorDrawing : public testing::Test {
protected:
    void SetUp() override {
        // A skip during set-up keeps the test body from running without a window.
        if (!Graphics(64, 64)) GTEST_SKIP() << "no headless GL window";
        SetVirtualResolution(64, 64);
        SetOrigin(0, 0);
        SetClsColor(0, 0, 0);
        Cls();
        SetBlend(ALPHABLEND);
        SetAlpha(1);
    }
    Ref<Pixmap> Frame() { return GrabPixmap(0, 0, 64, 64); }
};

TEST_F(EditorDrawing, DimRectangleOutlineAndDot) {
    // A scale and a turn are set beforehand to show that the outline ignores both and resets them.
    SetScale(3, 3);
    SetRotation(30);
    SetColor(255, 255, 255);
    CreateDim(10, 10, 20, 20)->DrawDimRect();
    CreateDim(50, 50)->DrawDimRect();
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, 1);  // left at scale 1 and rotation 0
    EXPECT_EQ(GetRotation(), 0);
    auto pm = Frame();
    EXPECT_EQ(Rgb(*pm, 10, 10), 0xFFFFFFu);
    EXPECT_EQ(Rgb(*pm, 20, 10), 0xFFFFFFu);
    EXPECT_EQ(Rgb(*pm, 30, 20), 0xFFFFFFu);
    EXPECT_EQ(Rgb(*pm, 20, 20), 0u);  // outline only
    EXPECT_EQ(Rgb(*pm, 50, 50), 0xFFFFFFu);
    EXPECT_EQ(Rgb(*pm, 51, 51), 0u);
}

TEST_F(EditorDrawing, ChequerAndGradientBar) {
    DrawGradientBack(0, 0);
    auto g = CreateRedBlueGradient();
    DrawGradient100(g, 0, 30, 10);
    DrawGradient100(nullptr, 0, 50, 10);  // nothing without a gradient
    DrawGradientBar(nullptr, 0, 50, 10);
    auto pm = Frame();
    EXPECT_EQ(Rgb(*pm, 2, 2), 0xFFFFFFu);
    EXPECT_EQ(Rgb(*pm, 7, 2), 0x969696u);
    EXPECT_EQ(Rgb(*pm, 7, 7), 0xFFFFFFu);
    EXPECT_EQ(Rgb(*pm, 0, 35), 0xFF0000u);
    // Position 50 is the middle of a bar 100 pixels wide, whose right end lies outside the window.
    uint32_t mid = Rgb(*pm, 50, 35);
    EXPECT_NEAR(static_cast<int>(mid >> 16), 127, 3);
    EXPECT_NEAR(static_cast<int>(mid & 0xFF), 127, 3);
    EXPECT_EQ(Rgb(*pm, 10, 55), 0u);
    g->Free();
}

}  // namespace
}  // namespace eg
