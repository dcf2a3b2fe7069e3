// Direct text drawing: wrapping, heights, alignment on screen, strokes and shortened lines.
#include <gtest/gtest.h>

#include "engine/data/drawhelpers.h"
#include "engine/data/geometry.h"
#include "engine/data/specialtext.h"
#include "platform/gfx/gfx.h"

namespace eg {
namespace {

class SpecText : public ::testing::Test {
protected:
    static constexpr int kW = 200, kH = 120;
    void SetUp() override {
        ASSERT_TRUE(Graphics(kW, kH)) << "no headless GL window";
        SetVirtualResolution(kW, kH);
        SetImageFont(nullptr);
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetClsColor(0, 0, 0);
        Cls();
        lineH = static_cast<int>(TextHeight("A"));
    }
    int W(const std::string& s) { return static_cast<int>(TextWidth(s)); }
    // Leftmost and rightmost lit column within the rows [y0, y1).
    std::pair<int, int> LitColumns(int y0, int y1) {
        auto pm = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
        int lo = -1, hi = -1;
        for (int y = y0; y < y1 && y < pm->height; ++y)
            for (int x = 0; x < pm->width; ++x)
                if ((pm->ReadPixel(x, y) & 0xFF) > 128) {
                    if (lo < 0 || x < lo) lo = x;
                    if (x > hi) hi = x;
                }
        return {lo, hi};
    }
    int lineH = 0;
};

TEST_F(SpecText, WrappingHeights) {
    ASSERT_GT(lineH, 0);
    EXPECT_EQ(countSpecText("", 0, 0, 100, "LEFT", nullptr, 0), static_cast<float>(lineH));
    EXPECT_EQ(drawSpecText("", 0, 0, 100, 0, nullptr, 0), lineH);
    EXPECT_EQ(countSpecText("word", 0, 0, 1000, "", nullptr, 4), static_cast<float>(lineH + 4));
    // Three words each on its own line: the column holds one word with its blank but not two.
    float col = static_cast<float>(W(" aaaa")) + 1;
    EXPECT_EQ(countSpecText("aaaa bbbb cccc", 0, 0, col, "left", nullptr, 4), static_cast<float>(3 * (lineH + 4)));
    // A word wider than the column: line 0 is left empty and the word stands alone on line 1.
    EXPECT_EQ(countSpecText("toolongword x", 0, 0, static_cast<float>(W("tool")), "", nullptr, 0),
              static_cast<float>(3 * lineH));
    // Two blanks between words stay inside the line.
    EXPECT_EQ(countSpecText("a  b", 5, 5, static_cast<float>(W(" a  b")), "RIGHT", nullptr, 0), static_cast<float>(lineH));
}

TEST_F(SpecText, AlignmentOnScreen) {
    const float width = 160;
    struct Row { const char* name; int code; };
    for (Row r : {Row{"LEFT", 0}, {" center ", 1}, {"Right", 2}, {"MIDDLE", 0}}) {
        Cls();
        drawSpecText("IIII", 20, 10, width, r.code, nullptr, 0);
        auto [lo, hi] = LitColumns(10, 10 + lineH);
        ASSERT_GE(lo, 0) << r.name;
        int w = W("IIII");
        int want = r.code == 0 ? 20 : r.code == 1 ? 20 + static_cast<int>(width / 2) - w / 2 : 20 + static_cast<int>(width) - w;
        EXPECT_NEAR(lo, want, 3) << r.name;
        EXPECT_LE(hi, want + w + 1) << r.name;

        // The strokes follow the same alignment names.
        Cls();
        drawSpecTextCrossed("IIII", 20, 10, width, r.name, nullptr, 0);
        auto stroke = LitColumns(10, 10 + lineH);
        EXPECT_NEAR(stroke.first, want, 2) << r.name;
        EXPECT_NEAR(stroke.second, want + w, 2) << r.name;
    }
    // Justified: the first line spans the column, the last is left-aligned.
    Cls();
    std::string text = "ab cd ef gh ij kl mn op qr st uv wx";
    float col = static_cast<float>(W("ab cd ef gh")) + 2;
    int h = drawSpecText(text, 10, 0, col, 3, nullptr, 0);
    EXPECT_GE(h, 3 * lineH);
    auto first = LitColumns(0, lineH);
    EXPECT_NEAR(first.first, 10, 3);
    EXPECT_NEAR(first.second, 10 + static_cast<int>(col), 4);

    // Half strokes.
    Cls();
    drawSpecTextCrossedPer("IIIIIIII", 20, 10, width, 0.5f, "LEFT", nullptr, 0);
    auto half = LitColumns(10, 10 + lineH);
    EXPECT_NEAR(half.second, 20 + W("IIIIIIII") / 2, 2);
}

TEST_F(SpecText, ShortenedLines) {
    std::string hello = "Hello";
    // A text that fits is drawn whole behind ".." (its last character included).
    EXPECT_EQ(drawCutText(hello, 0, 0, 1000), "..Hello");
    EXPECT_EQ(drawCutText(hello, 0, 0, W("..llo")), "..llo");
    EXPECT_EQ(drawCutText(hello, 0, 0, 0), "");
    EXPECT_EQ(drawCutText("", 0, 0, 100), "");

    EXPECT_EQ(isStringLongerThanWidth(hello, 1000), 0);
    EXPECT_EQ(isStringLongerThanWidth("", 0), 0);
    EXPECT_EQ(isStringLongerThanWidth(hello, W("llo")), 2);
    EXPECT_EQ(isStringLongerThanWidth(hello, 0), 4);

    EXPECT_EQ(cutText(hello, 1000), hello);
    EXPECT_EQ(cutText(hello, W(hello)), hello);
    // Too wide: the longest beginning that fits with "..".
    int limit = W(hello) - 1;
    std::string cut = cutText(hello, limit);
    ASSERT_GE(cut.size(), 2u);
    EXPECT_EQ(cut.substr(cut.size() - 2), "..");
    std::string kept = cut.substr(0, cut.size() - 2);
    EXPECT_EQ(hello.substr(0, kept.size()), kept);
    EXPECT_LE(W(cut), limit);
    EXPECT_GT(W(hello.substr(0, kept.size() + 1) + ".."), limit);
    EXPECT_EQ(cutText(hello, W("..")), "..");
    EXPECT_EQ(cutText(hello, 0), "");
}

TEST_F(SpecText, SmallDrawingHelpers) {
    SetColor(255, 255, 255);
    auto lit = [&](int x, int y) {
        auto pm = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
        return (pm->ReadPixel(x, y) & 0xFF) > 128;
    };
    Cls();
    DrawSimpleBox(10, 10, 2, 2);
    EXPECT_TRUE(lit(10, 10));
    EXPECT_TRUE(lit(11, 10));
    EXPECT_TRUE(lit(10, 11));
    EXPECT_FALSE(lit(11, 11)) << "the bottom-right corner is left open";
    Cls();
    DrawSimpleBox(30, 30, 1, 1);
    EXPECT_FALSE(lit(30, 30));
    Cls();
    DrawBezier(10, 50, 100, 50, 55, 50);
    EXPECT_TRUE(lit(55, 50));
    EXPECT_TRUE(lit(99, 50));
    EXPECT_FALSE(lit(55, 60));
}

}  // namespace
}  // namespace eg
