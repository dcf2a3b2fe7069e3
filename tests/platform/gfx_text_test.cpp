// Text in image fonts: ink where the text should be, widths and heights, UTF-8, loaded fonts.
#include <cmath>
#include <functional>
#include <vector>

#include "platform/files/files.h"
#include "tests/support/temp_dir.h"
#include "tests/platform/gfx_fixture.h"

namespace eg::testing {
namespace {

// Tests that load this system font stop at an assertion where the file is not installed.
const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The starting bounds are inside out, so the first ink pixel sets all four; a frame without ink
// keeps count 0 and x1 at -1. The cases below also use it for expected areas, which leave count at
// 0.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive bounds of the ink
    int count = 0;
};

Box InkBox(const Pixmap& pm) {
    Box b;
    for (int y = 0; y < pm.height; y++)
        for (int x = 0; x < pm.width; x++) {
            const Rgb c = PixelAt(pm, x, y);
            // A pixel counts as ink when its channels sum to more than 96: a grey of 33 (99) does,
            // one of 32 (96) does not, so the faintest smoothed edges are left out.
            if (c.r + c.g + c.b > 96) {
                b.count++;
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
        }
    return b;
}

class GfxText : public GfxFrame {
protected:
    // This replaces the base fixture's SetUp without calling it. Font, colour and blend are set
    // anew so that nothing chosen by an earlier test shows in the next.
    void SetUp() override {
        ASSERT_TRUE(Graphics(128, 96));
        SetClsColor(0, 0, 0);
        Cls();
        SetImageFont(nullptr);
        SetColor(255, 255, 255);
        SetBlend(ALPHABLEND);
    }
};

TEST_F(GfxText, InkLiesInsideTheMeasuredBox) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        // The expected ink area for text of width w and height h drawn at (20, 30).
        std::function<Box(float w, float h)> area;
    };
    // Each area follows from the transform. A handle of (10, 10) moves the corner from (20, 30) to
    // (10, 20). A quarter turn sends the text's width down the screen and its height to the left,
    // so x runs from 20 - h to 20 and y from 30 to 30 + w.
    const std::vector<Case> cases = {
        {"plain", [] {}, [](float w, float h) { return Box{20, 30, 20 + int(w), 30 + int(h)}; }},
        {"handle", [] { SetHandle(10, 10); }, [](float w, float h) { return Box{10, 20, 10 + int(w), 20 + int(h)}; }},
        {"scale 2", [] { SetScale(2, 2); }, [](float w, float h) { return Box{20, 30, 20 + int(2 * w), 30 + int(2 * h)}; }},
        {"rotation 90", [] { SetRotation(90); }, [](float w, float h) { return Box{20 - int(h), 30, 20, 30 + int(w)}; }},
    };
    for (const Case& c : cases) {
        // The window is opened again for each case: the areas expected count on the handle, scale
        // or rotation of the case before being gone.
        SetUp();
        c.setup();
        // Measured after the setup, yet in unscaled units: the scale 2 case doubles w and h
        // itself.
        const float w = TextWidth("Hig"), h = TextHeight("Hig");
        DrawText("Hig", 20, 30);
        const Box ink = InkBox(*Frame());
        const Box want = c.area(w, h);
        SCOPED_TRACE(c.name);
        EXPECT_GT(ink.count, 20);
        // One pixel of slack on each side allows for rounding and smoothed edges.
        EXPECT_GE(ink.x0, want.x0 - 1);
        EXPECT_GE(ink.y0, want.y0 - 1);
        EXPECT_LE(ink.x1, want.x1 + 1);
        EXPECT_LE(ink.y1, want.y1 + 1);
        // The ink spans most of the box along the text.
        EXPECT_GT(std::max(ink.x1 - ink.x0, ink.y1 - ink.y0), int(0.6f * std::max(want.x1 - want.x0, want.y1 - want.y0)));
    }
}

TEST_F(GfxText, ColourAndAlphaTintTheInk) {
    SetColor(255, 0, 0);
    SetAlpha(0.5f);
    DrawText("MMMM", 4, 4);
    auto frame = Frame();
    int maxR = 0, maxG = 0;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 80; x++) {
            // The largest value is that of a fully covered pixel, where the tint shows undiluted:
            // red 255 at alpha 0.5 over black gives about 128. Smoothed edges are darker and do
            // not count.
            maxR = std::max(maxR, PixelAt(*frame, x, y).r);
            maxG = std::max(maxG, PixelAt(*frame, x, y).g);
        }
    EXPECT_NEAR(maxR, 128, 4);
    EXPECT_EQ(maxG, 0);
}

TEST_F(GfxText, WidthsAndHeights) {
    const float a = TextWidth("a");
    EXPECT_GT(a, 0);
    EXPECT_FLOAT_EQ(TextWidth("abcd"), 4 * a) << "the built-in font is monospaced";
    EXPECT_FLOAT_EQ(TextWidth(""), 0);
    EXPECT_GT(TextWidth("\xC3\x84\xE2\x82\xAC"), 0) << "UTF-8 letters";
    // The string is five bytes, a two-byte and a three-byte letter. Measuring by bytes would give
    // 5 * a.
    EXPECT_FLOAT_EQ(TextWidth("\xC3\x84\xE2\x82\xAC"), 2 * a) << "two code points";
    // 0xFF occurs nowhere in UTF-8, and 0xC3 opens a two-byte letter whose second byte is not
    // there.
    EXPECT_GE(TextWidth("\xFF\xC3"), 0) << "malformed UTF-8 is harmless";
    const float h = TextHeight("x");
    EXPECT_GE(h, 10);
    EXPECT_LE(h, 12) << "the console's line pitch";
    EXPECT_EQ(GetImageFont(), DefaultFont());

    auto big = LoadImageFont(kDejaVuSans, 32);
    ASSERT_TRUE(big);
    SetImageFont(big);
    EXPECT_EQ(GetImageFont(), big);
    EXPECT_GT(TextHeight("x"), h * 1.6f);
    EXPECT_GT(TextWidth("abc"), TextWidth("ab"));
    EXPECT_LT(TextWidth("iii"), TextWidth("MMM")) << "proportional";
    SetImageFont(nullptr);
    EXPECT_EQ(GetImageFont(), DefaultFont());
}

TEST_F(GfxText, TextIsRasterisedAtTheSizeItIsShownInTheWindow) {
    // Drawn under a virtual resolution, text looks exactly as the font rasterised at the window's
    // size would look drawn pixel for pixel, and measures as long; a new window size re-rasterises.
    auto font = LoadImageFont(kDejaVuSans, 16);
    ASSERT_TRUE(font);
    const std::string line = "Small: notes and hints in dim cream";
    struct Case {
        int w, h;  // the window for a virtual 512 x 64
    };
    // The scale runs from 0.5 to 1.5, with sizes that do not come out whole: 344 x 43 gives k =
    // 0.671875 and 16 * k = 10.75, which is shown as 11. The first size comes again at the end,
    // after the font has been drawn at others.
    for (const Case c : {Case{256, 32}, Case{344, 43}, Case{512, 64}, Case{384, 48}, Case{768, 96}, Case{256, 32}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const float k = float(c.h) / 64.0f;
        ASSERT_TRUE(Graphics(c.w, c.h));
        SetClsColor(0, 0, 0);
        Cls();
        SetColor(255, 255, 255);
        SetBlend(ALPHABLEND);
        SetVirtualResolution(512, 64);
        SetViewport(0, 0, 512, 64);
        SetImageFont(font);
        const float width = TextWidth(line), height = TextHeight(line);
        DrawText(line, 10, 10);
        // The frame has to be grabbed before the Cls below, which clears it for the reference
        // drawing.
        const auto scaled = Frame();

        auto shown = LoadImageFont(kDejaVuSans, int(std::lround(16 * k)));
        ASSERT_TRUE(shown);
        Cls();
        // Now one virtual unit is one window pixel, so the reference font is drawn without
        // scaling.
        SetVirtualResolution(float(c.w), float(c.h));
        SetViewport(0, 0, c.w, c.h);
        SetImageFont(shown);
        EXPECT_NEAR(width * k, TextWidth(line), 0.01f);
        EXPECT_NEAR(height * k, TextHeight(line), 0.01f);
        // The reference starts on a whole pixel, at k = 0.671875 on 7 instead of 6.72. The scaled
        // text has to snap to the same pixel for the frames to match.
        DrawText(line, std::round(10 * k), std::round(10 * k));
        const auto native = Frame();
        int differ = 0, ink = 0;
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                const int a = PixelAt(*scaled, x, y).r, b = PixelAt(*native, x, y).r;
                // A difference of up to 8 in 255 passes as rounding. The ink count is there so
                // that two blank frames cannot pass as equal.
                differ += std::abs(a - b) > 8;
                ink += b > 200;
            }
        EXPECT_GT(ink, 20);
        EXPECT_EQ(differ, 0);
    }
    SetImageFont(nullptr);
}

TEST_F(GfxText, FontsWithoutSmoothingHaveHardEdges) {
    // The flags are 0, without SMOOTHFONT, so each pixel has to be either full white or untouched
    // black.
    auto hard = LoadImageFont(kDejaVuSans, 20, 0);
    ASSERT_TRUE(hard);
    SetImageFont(hard);
    DrawText("Rag", 5, 5);
    auto frame = Frame();
    int ink = 0, between = 0;
    for (int y = 0; y < frame->height; y++)
        for (int x = 0; x < frame->width; x++) {
            const int r = PixelAt(*frame, x, y).r;
            ink += r == 255;
            between += r > 0 && r < 255;
        }
    EXPECT_GT(ink, 30);
    EXPECT_EQ(between, 0);
}

TEST_F(GfxText, FontsFromInsideTheExecutable) {
    // Static, so that the pointer handed to RegisterIncbin stays valid after this test has ended.
    static const std::string bytes = [] {
        auto b = LoadBytes(kDejaVuSans);
        return b ? *b : std::string();
    }();
    ASSERT_FALSE(bytes.empty());
    // Registered with capitals and loaded in lower case below: the lookup ignores case.
    RegisterIncbin("Fonts/Embedded.ttf", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    auto font = LoadImageFont("incbin::fonts/embedded.ttf", 20);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size, 20);
    SetImageFont(font);
    DrawText("Hi", 0, 0);
    EXPECT_GT(InkBox(*Frame()).count, 10);
}

// The sizes of one file share its bytes; a file changed on disk is read again, and fonts made
// from the old bytes keep drawing after the others are gone.
TEST_F(GfxText, SizesOfOneFileAndAFileChangedOnDisk) {
    egtest::TempDir dir("font-bytes");
    const std::string path = dir.Str("face.ttf");
    // A failed ASSERT_TRUE in here leaves only the lambda, not the test, which then goes on with
    // whatever file is there.
    auto copy = [&](const char* from) {
        auto b = LoadBytes(from);
        ASSERT_TRUE(b);
        ASSERT_TRUE(SaveBytes(*b, path));
    };
    copy(kDejaVuSans);
    auto small = LoadImageFont(path, 12), large = LoadImageFont(path, 30);
    ASSERT_TRUE(small && large);
    SetImageFont(large);
    const int sansWidth = TextWidth("Wide text");
    copy("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    auto mono = LoadImageFont(path, 30);
    ASSERT_TRUE(mono);
    SetImageFont(mono);
    EXPECT_NE(TextWidth("Wide text"), sansWidth) << "the changed file was read again";
    // Lets go of one size while the other, made from the same old bytes, is still to draw.
    large.reset();
    SetImageFont(small);
    DrawText("Hi", 0, 0);
    EXPECT_GT(InkBox(*Frame()).count, 5);
}

TEST_F(GfxText, ManyGlyphsAndSizesDraw) {
    // Enough distinct glyphs at a large size to need more than one atlas page.
    auto big = LoadImageFont(kDejaVuSans, 60, SMOOTHFONT | BOLDFONT | ITALICFONT);
    ASSERT_TRUE(big);
    SetImageFont(big);
    std::string all;
    for (int c = 33; c < 127; c++)
        all += char(c);
    for (int c = 0x410; c < 0x450; c++) {  // Cyrillic
        // Two-byte UTF-8: the upper five bits go into the first byte and the lower six into the
        // second, so 0x410 becomes 0xD0 0x90.
        all += char(0xC0 | (c >> 6));
        all += char(0x80 | (c & 0x3F));
    }
    DrawText(all, 0, 0);
    // The long line runs off the 128-pixel window, so one more glyph is drawn well inside it,
    // after all the others have been through the atlas.
    DrawText("W", 10, 10);
    EXPECT_GT(InkBox(*Frame()).count, 100);
}

}  // namespace
}  // namespace eg::testing
