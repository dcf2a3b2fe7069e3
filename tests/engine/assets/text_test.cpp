// Fonts, text styles, colour formats and text boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>
#include <vector>

#include "engine/assets/appfont.h"
#include "engine/assets/image_functions.h"
#include "engine/assets/sound.h"
#include "engine/assets/textbox.h"
#include "engine/assets/textclass.h"
#include "engine/assets/textformat.h"
#include "engine/values/dim.h"
#include "engine/values/rgb.h"
#include "tests/engine/assets/assets_fixture.h"
#include "tests/support/report_capture.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/base_state.h"

namespace eg {
namespace {

using egtest::AssetsTest;

const char* kBlock = "\xE2\x96\x88";  // a full block: one solid rectangle

class Fonts : public AssetsTest {
protected:
    // The ASSERT only returns from this helper, so a failed read leaves the calling test running
    // without the file. The given name keeps its spelling on disk, which lets tests ask for it in
    // another case.
    void CopySans(const std::string& name) {
        auto bytes = LoadBytes(SansPath());
        ASSERT_TRUE(bytes);
        File(name, *bytes);
    }
};

TEST_F(Fonts, CachedByUpperCasedUrlAndSize) {
    CopySans("Body.ttf");
    baseState.AppFontsFolder = dir.Str() + "/";
    // The file on disk is Body.ttf, so asking for body.ttf also shows that the search in the fonts
    // folder does not depend on case.
    auto a = LoadAppFont("body.ttf", 12);
    EXPECT_EQ(a, LoadAppFont("BODY.TTF", 12));
    EXPECT_NE(a, LoadAppFont("body.ttf", 14));
    EXPECT_EQ(a->url, "BODY.TTF");
    EXPECT_TRUE(a->Font) << "a bare name is found in the fonts folder";
    // Three spellings and sizes were asked for, but 12 and 14 are the only distinct keys, hence
    // two entries.
    EXPECT_EQ(imagesTextState.AppFonts.Count(), 2);
}

TEST_F(Fonts, PathsAndBuiltInFilesAreUsedAsTheyAre) {
    CreateDir(dir.Str("fonts"));
    CopySans("fonts/Title.ttf");
    // No font can be found under this folder, so the load below succeeds only if a path that
    // already has a folder is not prefixed with it.
    baseState.AppFontsFolder = "/nowhere/";
    EXPECT_TRUE(LoadAppFont(dir.Str("fonts/title.ttf"), 20)->Font);
    // Static storage keeps the bytes at one address until the program ends, so the pointer handed
    // to RegisterIncbin stays valid after the test returns.
    static const std::string bytes = *LoadBytes(SansPath());
    RegisterIncbin("title.ttf", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    auto inc = LoadAppFont("incbin::title.ttf", 20);
    EXPECT_EQ(inc->url, "INCBIN::TITLE.TTF");
    EXPECT_TRUE(inc->Font);
}

TEST_F(Fonts, AMissingFileGivesAnEmptyFontThatStaysCached) {
    baseState.AppFontsFolder = dir.Str() + "/";
    auto f = LoadAppFont("missing.ttf", 12);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Font);
    // The file now exists, yet size 12 still gets its cached empty font. Size 13 is a new key, so
    // that request does read the file.
    CopySans("missing.ttf");
    EXPECT_EQ(LoadAppFont("missing.ttf", 12), f);
    EXPECT_FALSE(f->Font) << "not tried again";
    auto g = LoadAppFont("missing.ttf", 13);
    EXPECT_TRUE(g->Font);
    // Free empties the font but leaves its cache entry, so the next request returns the same
    // object, still empty, and does not load it again.
    g->Free();
    EXPECT_EQ(LoadAppFont("MISSING.TTF", 13), g);
    EXPECT_FALSE(g->Font);
}

// Resources are cached without regard to case, but a file that cannot be read is named as it was
// asked for, never by its upper-cased cache key.
TEST_F(Fonts, UnreadableResourcesAreNamedAsSpelled) {
    baseState.AppFontsFolder = dir.Str() + "/";
    File("Broken.png", "not a picture");
    File("Broken.ttf", "not a font");
    struct Case {
        const char* file;
        // Most cases load the full path passed in. The bare Missing.ttf ignores it, so its report
        // must name the file as joined to the fonts folder, with the spelling kept.
        std::function<void(const std::string& path)> load;
    } cases[] = {
        {"Gfx/Missing.png", [](const std::string& p) { LoadAppImage(p); }},
        {"Broken.png", [](const std::string& p) { LoadAppImage(p + "|Part"); }},
        {"Fonts/Missing.ttf", [](const std::string& p) { LoadAppFont(p, 12); }},
        {"Broken.ttf", [](const std::string& p) { LoadAppFont(p, 12); }},
        {"Missing.ttf", [](const std::string&) { LoadAppFont("Missing.ttf", 12); }},
        {"Sfx/Missing.ogg", [](const std::string& p) { LoadAppSound(p, 0, 1, 1, "Missing", 0); }},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a report from an earlier load from satisfying this
        // one. The ASSERT on empty lines must come before the EXPECT, whose message reads the
        // first line.
        egtest::ReportCapture reports;
        c.load(dir.Str(c.file));
        ASSERT_FALSE(reports.Lines().empty()) << c.file;
        EXPECT_TRUE(reports.Has(dir.Str(c.file))) << c.file << ": " << reports.Lines()[0];
    }
}

class Styles : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        auto bytes = LoadBytes(SansPath());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no style test runs
        // without its font file.
        ASSERT_TRUE(bytes);
        File("Sans.ttf", *bytes);
        baseState.AppFontsFolder = dir.Str() + "/";
    }
};

TEST_F(Styles, MissingStyleFileIsReportedAndLeavesNoStyles) {
    egtest::ReportCapture reports;
    AppInit_Classes();
    EXPECT_TRUE(reports.Has("Can't read '" + dir.Str() + "/Classes.txt' - File not found!"));
    EXPECT_FALSE(imagesTextState.DefaultTextClass);
    EXPECT_FALSE(GetTextClass("Title"));
}

TEST_F(Styles, StylesAreFoundByTheirExactName) {
    // Four blocks give three styles: both Titles are kept, Body is added, and the Other block adds
    // none. Block and key words vary in case on purpose, and Outline is given as bare numbers
    // while Color is a quoted string, so both notations are read.
    File("Classes.txt",
         "TEXTCLASS {\n\tNAME = \"Title\"\n\tfont = \"Sans.ttf\"\n\tSIZE = 30\n\tColor = \"250,192,94,0.8\"\n}\n"
         "TextClass {\n\tname = \"Title\"\n\tShadow = \"2,2\"\n}\n"
         "Other {\n\tname = \"Body\"\n}\n"
         "TextClass {\n\tname = \"Body\"\n\tOutline = 1, 2, 3\n\tShadow = \"2,2,0.5\"\n}\n");
    egtest::ReportCapture reports;
    AppInit_Classes();
    EXPECT_TRUE(reports.Lines().empty());
    EXPECT_EQ(imagesTextState.Classes.Count(), 3);
    ASSERT_TRUE(imagesTextState.DefaultTextClass);
    EXPECT_FALSE(GetTextClass("title"));
    auto title = GetTextClass("Title");
    ASSERT_TRUE(title);
    ASSERT_TRUE(title->Font && title->Font->Font);
    EXPECT_EQ(title->Font->Size, 30);
    EXPECT_EQ(title->Color->b, 94);
    EXPECT_FLOAT_EQ(title->Color->a, 0.8f);
    EXPECT_FALSE(title->Shadow) << "the first of two styles of one name";
    auto body = GetTextClass("Body");
    ASSERT_TRUE(body && body->Outline && body->Shadow);
    EXPECT_EQ(body->Outline->b, 3);
    EXPECT_FLOAT_EQ(body->Shadow->w, 0.5f);
    // A copy loses its name and shares the font object, but gets a colour object of its own, so
    // recolouring the copy leaves the original style alone.
    auto copy = Cast<TTextClass>(title->Copy());
    EXPECT_EQ(copy->Name, "");
    EXPECT_EQ(copy->Font, title->Font);
    EXPECT_NE(copy->Color, title->Color);
}

TEST_F(Styles, TheGameStylesKeepEveryStrokeAtEveryWindowSize) {
    // Each style of the game's own file at the four windowed sizes over the 1920 x 1080 design:
    // every glyph, drawn white on black, keeps a pixel of at least seven-eighths ink (a stroke shrunk
    // below a pixel greys out instead).
    File("Classes.txt", *LoadBytes(std::string(EG_SOURCE_DIR) + "/data/App/Classes.txt"));
    // This replaces the folder chosen in SetUp. The test needs the fonts that the style file names
    // to be installed here, otherwise the font check in the loop stops it.
    baseState.AppFontsFolder = "/usr/share/fonts/truetype/dejavu/";
    AppInit_Classes();
    ASSERT_GE(imagesTextState.Classes.Count(), 8);
    const std::string glyphs = "Smal:notesndhintimcrAWTgjy0123456789il!|.,-";
    std::vector<std::string> faint;
    for (auto [w, h] : {std::pair{1920, 1080}, {1600, 900}, {1280, 720}, {960, 540}}) {
        ASSERT_TRUE(Graphics(w, h));
        // Positions and font sizes stay in design units while the window shrinks, so at 960 wide a
        // stroke has half the pixels it has at 1920.
        SetVirtualResolution(1920, 1080);
        SetClsColor(0, 0, 0);
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetBlend(ALPHABLEND);
        for (auto& c : imagesTextState.Classes) {
            auto style = Cast<TTextClass>(c);
            ASSERT_TRUE(style && style->Font && style->Font->Font) << c->Name;
            SetAppFont(style->Font);
            // The grab is measured in window pixels, so the box is scaled by hand. A style of size
            // 30 gives 60 design units, which at 960 x 540 is 30 pixels plus the margin of 8: a
            // 38-pixel square.
            const int box = style->Font->Size * 2;
            for (char g : glyphs) {
                Cls();
                DrawText(std::string(1, g), 8, 8);
                auto pm = GrabPixmap(0, 0, box * w / 1920 + 8, box * h / 1080 + 8);
                int most = 0;
                // White ink on black gives equal channels, so red alone, in bits 16 to 23,
                // measures the coverage.
                for (uint32_t p : pm->pixels) most = std::max(most, int((p >> 16) & 255));
                // 224 is seven-eighths of 256. Faint glyphs are collected rather than failed at
                // once, so one run lists them all.
                if (most < 224)
                    faint.push_back(c->Name + " '" + g + "' at " + std::to_string(w) + ": " + std::to_string(most));
            }
        }
    }
    std::string all;
    for (auto& f : faint) all += f + "\n";
    EXPECT_TRUE(faint.empty()) << all;
    // Later pixel tests scan frames of kW by kH, so the window goes back to that size.
    ASSERT_TRUE(Graphics(kW, kH));
}

TEST_F(Styles, FormatsAreFoundByTheirExactTag) {
    EXPECT_FALSE(GetAppTextFormat("\\r"));
    // Tags are written here without the backslash that lookups carry. Of the two r formats the
    // first wins, giving green 87 rather than 1, and k has no RGB, which leaves it black.
    File("Formats.BlockFile",
         "Format {\n\tTag = \"r\"\n\tRGB = \"228,87,46\"\n}\nFORMAT {\n\ttag = \"r\"\n\tRGB = \"1,1,1\"\n}\n"
         "Format {\n\tTag = \"k\"\n}\nFormat {\n\tTag = \"ab\"\n\tRGB = 1, 2, 3\n}\n");
    egtest::ReportCapture reports;
    AppInit_Formats();
    EXPECT_TRUE(reports.Lines().empty());
    auto r = GetAppTextFormat("\\r");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rgb->g, 87);
    EXPECT_EQ(r->ToString(), "TAG: \\r (228, 87, 46)");
    EXPECT_FALSE(GetAppTextFormat("\\R"));
    auto k = GetAppTextFormat("\\k");
    ASSERT_TRUE(k);
    EXPECT_EQ(k->rgb->r + k->rgb->g + k->rgb->b, 0);
    EXPECT_TRUE(GetAppTextFormat("\\ab"));
}

TEST_F(Styles, MissingFormatFileIsSilent) {
    // Unlike a missing style file, a missing format file produces no report and simply leaves the
    // list empty.
    egtest::ReportCapture reports;
    AppInit_Formats();
    EXPECT_TRUE(reports.Lines().empty());
    EXPECT_TRUE(imagesTextState.AppTextFormats.IsEmpty());
}

TEST_F(Styles, DrawingPutsTheCallersColourBack) {
    // The fill has its own opacity and there is also an outline and a shadow, so the draw has
    // several reasons to change colour and alpha before it must restore 10, 20, 30 and 0.5.
    auto style = CreateTExtClass(LoadAppFont("Sans.ttf", 20), CreateRGB(255, 255, 255, 0.8f), CreateRGB(255, 0, 0),
                                 CreateDIMFromString("2,2,0.5"));
    SetColor(10, 20, 30);
    SetAlpha(0.5f);
    SetTextClass(style);
    DrawTextClass("Hello", 5, 5);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(b, 30);
    EXPECT_EQ(GetAlpha(), 0.5f);
    EXPECT_EQ(GetImageFont(), style->Font->Font) << "the style's font stays current";
}

// A style drawn in pixels: the fill inside the glyph, the outline one pixel around it, and the
// black shadow further off.
TEST_F(Styles, OutlineAndShadowInPixels) {
    SetClsColor(100, 100, 100);
    Cls();
    // The third shadow number is its opacity, here full. An offset of 10 pushes the shadow well
    // clear of the one-pixel outline, so each can be sampled separately.
    auto style = CreateTExtClass(LoadAppFont("Sans.ttf", 40), CreateRGB(255, 255, 255), CreateRGB(255, 0, 0),
                                 CreateDIMFromString("10,10,1"));
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetTextClass(style);
    DrawTextClass(kBlock, 30, 20);
    auto f = Frame();
    // The block's solid white extent along its middle row and column.
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (Near(At(*f, x, y), {255, 255, 255}, 2)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // If no white pixel was found, right - left is -1 - INT_MAX, which still fits in an int, and
    // the check fails before any pixel is sampled.
    ASSERT_GT(right - left, 10);
    ASSERT_GT(bottom - top, 10);
    const int midY = (top + bottom) / 2, midX = (left + right) / 2;
    // These points lie one pixel outside the white extent. The loose limits allow for blended
    // edges, yet the grey background fails on red and the white fill fails on green.
    for (auto [x, y] : {std::pair{left - 1, midY}, {right + 1, midY}, {midX, top - 1}}) {
        auto p = At(*f, x, y);
        EXPECT_GT(p.r, 180) << x << "," << y;
        EXPECT_LT(p.g, 150) << x << "," << y;
    }
    // The shadow is the block moved by 10, so it reaches right + 10 and bottom + 10. A point 6 out
    // is inside it and past the outline.
    EXPECT_TRUE(Near(At(*f, right + 6, bottom + 6), {0, 0, 0}, 10)) << "the shadow";
    EXPECT_TRUE(Near(At(*f, left - 6, midY), {100, 100, 100}, 2)) << "nothing beyond the outline";
}

class TextBoxes : public Styles {
protected:
    void SetUp() override {
        Styles::SetUp();
        // With no font and no style set, TextClassWidth measures the built-in font, so both must
        // be cleared before the advance is taken.
        SetImageFont(nullptr);
        SetTextClass(nullptr);
        advance_ = TextClassWidth("a");
    }
    int advance_ = 0;
    static std::vector<float> LineWidths(const TTextBox& box) {
        std::vector<float> out;
        for (auto& l : box.lines) out.push_back(l->width);
        return out;
    }
};

TEST_F(TextBoxes, WrapsWordsToTheWidth) {
    // The built-in font has one advance for every character, space included: in units of it the
    // words are 8, 6 and 10 wide and the space 1, in a box 20 wide (and one exactly 15 wide).
    ASSERT_GT(advance_, 0);
    ASSERT_EQ(TextClassWidth(" "), advance_);
    const float a = static_cast<float>(advance_);
    // The first two words need 8 + 1 + 6 = 15 units. The third would make it 15 + 1 + 10 = 26, so
    // it wraps at either width. The space at the break is not counted, and a line that fits
    // exactly is not broken.
    for (float boxWidth : {20 * a, 15 * a}) {
        auto box = CreateTextBox("aaaaaaaa bbbbbb cccccccccc", nullptr, boxWidth, 1);
        EXPECT_EQ(LineWidths(*box), (std::vector<float>{15 * a, 10 * a})) << boxWidth;
        EXPECT_EQ(box->height, 2 * box->standardHeight);
    }
    auto narrow = CreateTextBox("aaaaaaaa b", nullptr, 2 * a, 1);
    EXPECT_EQ(LineWidths(*narrow), (std::vector<float>{8 * a, a})) << "a wide word stands alone";
    // A box of no width still ends up with one word on each line.
    EXPECT_EQ(CreateTextBox("a b", nullptr, 0, 1)->lines.Count(), 2);
}

TEST_F(TextBoxes, WordsSpacesAndTags) {
    File("Formats.BlockFile", "Format {\n\tTag = \"r\"\n\tRGB = \"228,87,46\"\n}\n");
    AppInit_Formats();
    auto empty = CreateTextBox("", nullptr, 100, 1);
    EXPECT_TRUE(empty->lines.IsEmpty());
    EXPECT_EQ(empty->height, 0);
    auto space = CreateTextBox(" ", nullptr, 100, 1);
    ASSERT_EQ(space->lines.Count(), 1);
    EXPECT_EQ(space->height, space->standardHeight);
    auto two = CreateTextBox("a  b", nullptr, 100 * float(advance_), 1);
    ASSERT_EQ(two->lines.Count(), 1);
    // Two spaces in a row enclose an empty word, so the width is 1 + 1 + 0 + 1 + 1 = 4 advances.
    EXPECT_EQ(two->lines.First()->words.Count(), 3);
    EXPECT_EQ(two->lines.First()->width, 4.0f * float(advance_)) << "two spaces stay two spaces wide";

    // A leading tag is cut from the word's text even when it names no format, while one inside a
    // word stays as text. The end flag is set for the tagged word with a comma but not for the
    // untagged one with a full stop.
    auto tagged = CreateTextBox("\\rHello, \\qHi \\r word a\\rb Bye.", nullptr, 1000, 1);
    std::vector<Ref<TWord>> words(tagged->lines.First()->words.begin(), tagged->lines.First()->words.end());
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[0]->t, "Hello,");
    EXPECT_EQ(words[0]->Tag, GetAppTextFormat("\\r"));
    EXPECT_EQ(words[0]->isSpecialCharAtEnd, 1);
    EXPECT_EQ(words[1]->t, "Hi");
    EXPECT_FALSE(words[1]->Tag) << "a tag that names no format";
    EXPECT_EQ(words[2]->t, "");
    EXPECT_TRUE(words[2]->Tag);
    EXPECT_FALSE(words[3]->Tag) << "a tag followed by a space colours nothing";
    EXPECT_EQ(words[4]->t, "a\\rb");
    EXPECT_EQ(words[5]->isSpecialCharAtEnd, 0) << "untagged";
}

TEST_F(TextBoxes, LineHeightIsTheSpacedFontHeightCut) {
    Ref<TTextClass> style;
    for (int size = 8; size < 24 && !style; ++size) {
        auto font = LoadAppFont("Sans.ttf", size);
        SetImageFont(font->Font);
        // The line height for a given size depends on the face, so sizes are tried until one
        // measures 15. Then 15 * 1.5 = 22.5, which tells cutting (22) from rounding up (23).
        if (TextHeight("") == 15) style = CreateTExtClass(font, nullptr, nullptr, nullptr);
    }
    ASSERT_TRUE(style) << "no size of the face has a 15-pixel line";
    auto box = CreateTextBox("one two", style, 500, 1.5f);
    EXPECT_EQ(box->standardHeight, 22);
    EXPECT_EQ(box->height, 22);
}

TEST_F(TextBoxes, DrawingSnapsAndRemembersItsCentre) {
    auto box = CreateTextBox("aa", nullptr, 5, 1);
    box->Draw(10.5f, 20.5f, 0, 0);
    // With alignment 0 the base is the anchor less half the box width of 5.
    EXPECT_EQ(box->BaseX, 10.5f - 2.5f);
    box->Draw(10.5f, 20.5f, 0, 0);
    EXPECT_EQ(box->BaseX, 8.0f) << "drawn again in place: whole pixels";
    for (int alignment : {3, 7}) {
        // Adding the alignment to y makes each draw a move to a new place. TheLastX keeps the
        // anchor as given, while the base is 40.5 - 2.5 = 38.
        box->Draw(40.5f, 30.5f + float(alignment), alignment, 0);
        EXPECT_EQ(box->TheLastX, 40.5f);
        EXPECT_EQ(box->BaseX, 38.0f);
    }
}

// A wrapped box drawn turned: its first line (red) lies above the second (white) when upright, and
// to the right of it when the layer is turned 90 degrees; both ways the box stays centred.
TEST_F(TextBoxes, RotatedWrappedBoxInPixels) {
    File("Formats.BlockFile", "Format {\n\tTag = \"r\"\n\tRGB = \"255,0,0\"\n}\n");
    AppInit_Formats();
    auto style = CreateTExtClass(LoadAppFont("Sans.ttf", 24), CreateRGB(255, 255, 255), nullptr, nullptr);
    // The style must be current before the block is measured. The box is one pixel wider than a
    // block, so two blocks and a space cannot share a line.
    SetTextClass(style);
    const float blockW = static_cast<float>(TextClassWidth(kBlock));
    auto box = CreateTextBox(std::string("\\r") + kBlock + " " + kBlock, style, blockW + 1, 1);
    ASSERT_EQ(box->lines.Count(), 2);
    struct Centroid {
        double x = 0, y = 0;
        int n = 0;
    };
    // Sums are added to the centroids passed in, so each call needs fresh ones. An ASSERT in here
    // leaves only the lambda, not the test.
    auto measure = [&](float rotation, Centroid& red, Centroid& white) {
        Cls();
        SetRotation(rotation);
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetBlend(ALPHABLEND);
        box->Draw(80, 60, 0, 1);
        SetRotation(0);
        auto f = Frame();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                auto p = At(*f, x, y);
                // Pixels with green from 60 to 200 are blended edges and count for neither line.
                Centroid* c = p.r > 200 && p.g > 200 ? &white : p.r > 200 && p.g < 60 ? &red : nullptr;
                if (!c) continue;
                c->x += x;
                c->y += y;
                c->n++;
            }
        // These checks also keep the divisions below from dividing by zero.
        ASSERT_GT(red.n, 50);
        ASSERT_GT(white.n, 50);
        red.x /= red.n;
        red.y /= red.n;
        white.x /= white.n;
        white.y /= white.n;
        // The two lines hold equal blocks, so the midpoint of their centroids is the centre of the
        // box, which should stay on the anchor at 80, 60.
        EXPECT_NEAR((red.x + white.x) / 2, 80, 4) << rotation;
        EXPECT_NEAR((red.y + white.y) / 2, 60, 4) << rotation;
    };
    Centroid red, white;
    measure(0, red, white);
    EXPECT_LT(red.y, white.y - 10);
    EXPECT_NEAR(red.x, white.x, 2);
    Centroid red90, white90;
    measure(90, red90, white90);
    // A quarter turn takes an offset of (0, -d) to (d, 0) with y pointing down, so what was above
    // is now to the right.
    EXPECT_GT(red90.x, white90.x + 10);
    EXPECT_NEAR(red90.y, white90.y, 2);
}

}  // namespace
}  // namespace eg
