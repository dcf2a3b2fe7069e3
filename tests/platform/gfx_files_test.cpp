// Pixel maps on disk and from the screen; broken pictures and fonts give null, not crashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/png_header.h"
#include "tests/support/temp_dir.h"
#include "tests/platform/gfx_fixture.h"

namespace eg::testing {
namespace {

namespace fs = std::filesystem;

// Checks that pictures survive the trip to disk and back, that grabs of the drawn frame come out
// the right way up, and that damaged input is refused with a message instead of a picture. Tests
// make their input as bytes or as a computed gradient, put it in a temporary directory owned by
// the fixture, and hand its path to the loaders under test. The fixture opens the window and
// clears the frame before it makes that directory, so loaders that build images have a graphics
// context to work with. Colours are compared exactly where the format is lossless and within a
// tolerance where it is not.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// Opening the stream truncates a file already there, so a path can be reused for new bytes. The
// stream closes on return, before a loader opens the same path. The string carries its length, so
// zero bytes are written like the rest.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

class GfxFiles : public GfxFrame {
protected:
    void SetUp() override {
        GfxFrame::SetUp();
        tmp = std::make_unique<egtest::TempDir>("gfx");
        dir = tmp->Path();
    }
    void TearDown() override { tmp.reset(); }
    std::string Path(const char* name) { return (dir / name).string(); }
    std::unique_ptr<egtest::TempDir> tmp;
    fs::path dir;
};

// Alpha falls by one per column while red and green rise by four per column and row, so swapped
// axes or channels show up. Pixel (5, 5) is 0xFA141440: alpha 250, red 20, green 20, blue 64. Keep
// both sides at 64 or less: from x = 64, x * 4 passes 255 and spills into alpha, and from y = 64,
// y * 4 spills into red.
Ref<Pixmap> Gradient(int w, int h) {
    auto pm = CreatePixmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            pm->WritePixel(x, y, (uint32_t(255 - x) << 24) | (uint32_t(x * 4) << 16) | (uint32_t(y * 4) << 8) | 0x40);
    return pm;
}

// A 24-bit BMP written by hand: 2×2, bottom row first.
std::string TinyBmp() {
    std::string b = "BM";
    // BMP fields are little-endian: the low byte goes out first.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) b += char(v >> (8 * i)); };
    auto u16 = [&](uint16_t v) { b += char(v); b += char(v >> 8); };
    // The file size is 14 + 40 bytes of headers plus 16 of pixels, 70 in all, and the pixels start
    // at offset 54. A row of two 3-byte pixels takes 6 bytes and is padded to 8, since BMP rows
    // end on a multiple of four.
    u32(70); u32(0); u32(54);
    u32(40); u32(2); u32(2); u16(1); u16(24); u32(0); u32(16); u32(2835); u32(2835); u32(0); u32(0);
    const char rows[] = {0, 0, char(255), 0, char(255), 0, 0, 0,       // bottom: red, green
                         char(255), 0, 0, char(255), char(255), char(255), 0, 0};  // top: blue, white
    // The length is passed because the rows contain zero bytes, at which a plain C string would
    // end.
    b.append(rows, sizeof rows);
    return b;
}

TEST_F(GfxFiles, PixmapsRoundTripThroughFiles) {
    auto pm = Gradient(40, 30);
    ASSERT_TRUE(SavePixmapPNG(*pm, Path("g.png")));
    auto png = LoadPixmap(Path("g.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 40);
    EXPECT_EQ(png->height, 30);
    EXPECT_EQ(png->pixels, pm->pixels) << "PNG keeps every pixel and its alpha";

    ASSERT_TRUE(SavePixmapJPeg(*pm, Path("g.jpg")));
    const std::string jpegBytes = ReadAll(dir / "g.jpg");
    ASSERT_GE(jpegBytes.size(), 3u);
    EXPECT_EQ(jpegBytes.substr(0, 3), "\xFF\xD8\xFF");
    auto jpg = LoadPixmap(Path("g.jpg"));
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width, 40);
    // Near compares red, green and blue and leaves alpha out, which JPEG cannot store. The colours
    // must also not be darkened by the lost alpha: at (35, 25) red is 140 and alpha 220, so
    // multiplying them would give about 121, outside the tolerance of 12.
    for (auto [x, y] : {std::pair{5, 5}, {20, 15}, {35, 25}})
        EXPECT_TRUE(Near(PixelAt(*jpg, x, y), PixelAt(*pm, x, y), 12)) << x << "," << y;
    // The source pixel has alpha 250 here; a picture loaded from JPEG is opaque.
    EXPECT_EQ(jpg->ReadPixel(5, 5) >> 24, 255u);
    ASSERT_TRUE(SavePixmapJPeg(*pm, Path("q10.jpg"), 10));
    EXPECT_LT(ReadAll(dir / "q10.jpg").size(), jpegBytes.size()) << "quality matters";

    WriteAll(dir / "t.bmp", TinyBmp());
    auto bmp = LoadPixmap(Path("t.bmp"));
    ASSERT_TRUE(bmp);
    // The file stores its bottom row first and its bytes as blue, green, red. Blue at (0, 0) and
    // red at (0, 1) show that both orders are turned round, and the missing alpha reads as 255.
    EXPECT_EQ(bmp->ReadPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(bmp->ReadPixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(bmp->ReadPixel(0, 1), 0xFFFF0000u);
    EXPECT_EQ(bmp->ReadPixel(1, 1), 0xFF00FF00u);
    auto image = LoadImage(Path("t.bmp"), 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(ImageWidth(image.get()), 2);
}

TEST_F(GfxFiles, PictureSizesAreReadFromTheHeaderAlone) {
    ASSERT_TRUE(SavePixmapPNG(*Gradient(37, 21), Path("g.png")));
    ASSERT_TRUE(SavePixmapJPeg(*Gradient(37, 21), Path("g.jpg")));
    const std::string jpeg = ReadAll(Path("g.jpg"));
    struct Case {
        // Doubles as the file name in the temporary directory, so it must be unique and hold no
        // slash.
        const char* what;
        std::string bytes;  // none: the file written above
        bool ok;
        int w, h;
    };
    // The header-only PNGs hold no pixel data, so a reader that decoded the picture could not
    // answer 8192 by 8192. The cut at 20 bytes falls after the 8-byte signature, the chunk's
    // length and type, and the width, which leaves the height out. The IDAT case has the length a
    // header chunk would have, but the wrong type.
    const Case cases[] = {
        {"g.png", "", true, 37, 21},
        {"g.jpg", "", true, 37, 21},
        {"a bmp", TinyBmp(), true, 2, 2},
        {"a PNG header claiming 8192x8192", egtest::PngHeaderOnly(8192, 8192), true, 8192, 8192},
        {"a PNG header past the largest side", egtest::PngHeaderOnly(20000, 10), false, 0, 0},
        {"a PNG cut inside its header", egtest::PngHeaderOnly(64, 64).substr(0, 20), false, 0, 0},
        {"a PNG whose first chunk is no header", "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\x0dIDAT", 8) +
                                                     std::string(16, '\0'), false, 0, 0},
        {"a JPEG cut before its frame header", jpeg.substr(0, 30), false, 0, 0},
        {"no picture", "just text", false, 0, 0},
        {"an empty file", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string path = Path(c.what);
        // The two saved pictures exist already and keep their contents; the other cases are
        // written here, the empty one as a file of no bytes.
        if (!fs::exists(path)) WriteAll(path, c.bytes);
        // Sizes that no case expects, so a call that reports success without setting them fails.
        int w = -1, h = -1;
        std::string error;
        EXPECT_EQ(ReadPictureSize(path, w, h, error), c.ok) << c.what << ": " << error;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.what;
            EXPECT_EQ(h, c.h) << c.what;
        } else {
            EXPECT_NE(error.find(path), std::string::npos) << c.what << ": the error names the file";
        }
    }
    int w = 0, h = 0;
    std::string error;
    // The loop above creates whatever file it does not find, so a path with no file is tried
    // separately.
    EXPECT_FALSE(ReadPictureSize(Path("missing.png"), w, h, error));
}

// Every kind of PNG comes out as the same 0xAARRGGBB words: grey, palettes, 16 bits, transparency
// chunks and interlacing, each 2x1, as tools other than ours write them.
TEST_F(GfxFiles, PngsOfEveryKindDecodeToTheSameWords) {
    struct Case {
        const char* kind;
        // A view with its length, made by the sv suffix in the table: PNG bytes contain zeros, and
        // a plain C string would stop at the first.
        std::string_view bytes;
        uint32_t left, right;
    };
    using namespace std::literals;
    const Case cases[] = {
        {"grey", "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
             "\x08\x00\x00\x00\x00\xd1\x49\x20\x56\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x50\x78\x00\x00"
             "\x01\x23\x01\x01\xf0\xbb\xab\x73\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
         0xFF202020u, 0xFFE0E0E0u},
        {"grey and alpha", "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
             "\x08\x04\x00\x00\x00\x5e\x2b\xb7\x01\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\x50\x68\x78\xf0"
             "\x1f\x00\x04\xc4\x02\x80\x73\x4d\x33\x98\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
         0x80202020u, 0xFFE0E0E0u},
        {"rgb", "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
             "\x08\x02\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\x10\x50\x30\xf8"
             "\xf0\xe0\x02\x00\x07\x27\x03\x01\xf7\xb1\x1c\x0d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
         0xFF102030u, 0xFFF0E0D0u},
        {"palette with transparency", "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
             "\x08\x03\x00\x00\x00\xc3\xfc\x8f\xb8\x00\x00\x00\x06\x50\x4c\x54\x45\x10\x20\x30\xf0\xe0\xd0\xfa"
             "\x32\x3e\x19\x00\x00\x00\x01\x74\x52\x4e\x53\x40\x36\x3a\x99\xf6\x00\x00\x00\x0b\x49\x44\x41\x54"
             "\x78\x9c\x63\x60\x60\x04\x00\x00\x04\x00\x02\xbf\x7a\x3f\x4a\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
             "\x42\x60\x82"sv,
         0x40102030u, 0xFFF0E0D0u},
        {"16-bit rgba", "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
             "\x10\x06\x00\x00\x00\xa4\xb2\xa3\xc9\x00\x00\x00\x19\x49\x44\x41\x54\x78\x9c\x63\x10\x10\x54\x50"
             "\x32\x30\x6e\xe8\xf8\xc0\xf0\x80\xe1\x02\xc3\xff\xff\x00\x26\xc0\x06\x6d\x17\x7f\x7c\xf1\x00\x00"
             "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
         0x80102030u, 0xFFF0E0D0u},
        {"1-bit grey", "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
             "\x01\x00\x00\x00\x00\xdc\x59\x42\x27\x00\x00\x00\x0a\x49\x44\x41\x54\x78\x9c\x63\x68\x00\x00\x00"
             "\x82\x00\x81\x77\xcd\x72\xb6\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
         0xFFFFFFFFu, 0xFF000000u},
        {"interlaced rgb", "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
             "\x08\x02\x00\x00\x01\x0c\x47\xd8\x4b\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\x10\x50\x30\x60"
             "\xf8\xf0\xe0\x02\x00\x07\x88\x03\x01\xda\xef\xba\x6c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60"
             "\x82"sv,
         0xFF102030u, 0xFFF0E0D0u},
    };
    for (const Case& c : cases) {
        // One path serves all kinds, so a picture has to be loaded before the next one overwrites
        // it.
        const std::string path = Path("kind.png");
        WriteAll(path, std::string(c.bytes));
        auto pm = LoadPixmap(path);
        ASSERT_TRUE(pm) << c.kind;
        ASSERT_EQ(pm->width, 2) << c.kind;
        EXPECT_EQ(pm->ReadPixel(0, 0), c.left) << c.kind;
        EXPECT_EQ(pm->ReadPixel(1, 0), c.right) << c.kind;
    }
}

TEST_F(GfxFiles, PixelAccessStaysInBounds) {
    auto pm = CreatePixmap(4, 3);
    ASSERT_TRUE(pm);
    pm->WritePixel(3, 2, 0x12345678);
    EXPECT_EQ(pm->ReadPixel(3, 2), 0x12345678u);
    // Just past the right, left and bottom edges. With pixels stored row by row, an unchecked (4,
    // 0) would land on index 4, which is (0, 1), while (-1, 0) and (0, 3) would give -1 and 12,
    // outside the twelve pixels.
    pm->WritePixel(4, 0, 1);
    pm->WritePixel(-1, 0, 1);
    pm->WritePixel(0, 3, 1);
    EXPECT_EQ(pm->ReadPixel(4, 0), 0u);
    EXPECT_EQ(pm->ReadPixel(0, -1), 0u);
    // Searches the whole store for the value written, so a stray write that wrapped into another
    // row is found too.
    EXPECT_EQ(std::count(pm->pixels.begin(), pm->pixels.end(), 1u), 0);
    EXPECT_FALSE(CreatePixmap(0, 5));
    EXPECT_FALSE(CreatePixmap(-3, 5));
}

TEST_F(GfxFiles, GrabbedPixmapsRunTopRowFirst) {
    SetColor(255, 0, 0);
    DrawRect(0, 0, 64, 1);
    SetColor(0, 0, 255);
    DrawRect(0, 63, 64, 1);
    auto top = GrabPixmap(0, 0, 64, 2);  // drawing still batched: the grab sends it first
    ASSERT_TRUE(top);
    EXPECT_TRUE(Near(PixelAt(*top, 10, 0), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(*top, 10, 1), {0, 0, 0}));
    EXPECT_EQ(top->ReadPixel(10, 1) >> 24, 255u) << "the screen is opaque";
    // The grab covers 60 to 67 both ways in a 64-pixel window, so its first four columns and rows
    // lie inside. It keeps the size asked for: (1, 3) is window pixel (61, 63), on the blue line,
    // and (5, 5) would be (65, 65), which reads as 0, alpha included.
    auto corner = GrabPixmap(60, 60, 8, 8);  // half outside the window
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->width, 8);
    EXPECT_TRUE(Near(PixelAt(*corner, 1, 3), {0, 0, 255}));
    EXPECT_EQ(corner->ReadPixel(5, 5), 0u);
    auto image = LoadImageFromPixmap(*top, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(ImageHeight(image.get()), 2);
}

TEST_F(GfxFiles, BrokenPicturesAndFontsGiveNull) {
    auto pm = Gradient(40, 30);
    ASSERT_TRUE(SavePixmapPNG(*pm, Path("ok.png")));
    ASSERT_TRUE(SavePixmapJPeg(*pm, Path("ok.jpg")));
    const std::string png = ReadAll(dir / "ok.png"), jpg = ReadAll(dir / "ok.jpg"), bmp = TinyBmp();
    // Damage starts at byte 60, past the signature and header chunk, which end at 33, so the
    // picture still looks like a PNG at first. XOR with a non-zero value changes each byte it
    // touches.
    std::string pngCorrupt = png;
    for (size_t i = 60; i < pngCorrupt.size() - 20; i += 7)
        pngCorrupt[i] = char(pngCorrupt[i] ^ 0x5A);
    // The second half is strewn with 0xFF, the byte that begins a JPEG marker; the last two bytes
    // are left as they were.
    std::string jpgCorrupt = jpg;
    for (size_t i = jpgCorrupt.size() / 2; i < jpgCorrupt.size() - 2; i += 5)
        jpgCorrupt[i] = char(0xFF);
    // A PNG header claiming an enormous picture.
    std::string pngHuge = png.substr(0, 33);
    // Width and height are big-endian at bytes 16 and 20, so this sets their top bytes: 40 becomes
    // 0x7F000028.
    pngHuge[16] = 0x7F;
    pngHuge[20] = 0x7F;
    std::string bmpHuge = bmp;
    bmpHuge[21] = 0x40;  // width 1 << 30

    const std::string font = ReadAll("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // ReadAll gives an empty string for a file it cannot open, so a machine without this font
    // stops here.
    ASSERT_GT(font.size(), 10000u);

    struct Case {
        // The file name, and also the text looked for in the error output.
        const char* name;
        std::string bytes;
        bool isFont;
    };
    const std::vector<Case> cases = {
        {"empty.png", "", false},
        {"words.png", "this is not a picture", false},
        {"truncated.png", png.substr(0, png.size() / 2), false},
        {"corrupt.png", pngCorrupt, false},
        {"huge.png", pngHuge, false},
        {"signature.png", png.substr(0, 8), false},
        {"truncated.jpg", jpg.substr(0, jpg.size() / 2), false},
        {"cut.jpg", jpg.substr(0, jpg.size() - 20), false},
        {"cut.png", png.substr(0, png.size() - 20), false},
        {"corrupt.jpg", jpgCorrupt, false},
        {"marker.jpg", "\xFF\xD8\xFF", false},
        {"truncated.bmp", bmp.substr(0, 30), false},
        {"huge.bmp", bmpHuge, false},
        {"empty.ttf", "", true},
        {"words.ttf", "this is not a font", true},
        {"truncated.ttf", font.substr(0, 2000), true},
        {"missing.png", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        if (std::string(c.name) != "missing.png")
            WriteAll(path, c.bytes);
        ::testing::internal::CaptureStderr();
        if (c.isFont) {
            auto f = LoadImageFont(path, 16);
            if (f) {  // FreeType may accept a cut face: it must still draw without harm
                SetImageFont(f);
                DrawText("Hello", 0, 0);
                TextWidth("Hello");
                SetImageFont(nullptr);
            }
            EXPECT_FALSE(f);
            EXPECT_FALSE(LoadImageFontFromMemory(c.bytes, 16));
        } else {
            EXPECT_FALSE(LoadImage(path));
            EXPECT_FALSE(LoadAnimImage(path, 8, 8, 0, 2));
            EXPECT_FALSE(LoadPixmap(path));
        }
        // Ends the capture begun in this pass; googletest allows one at a time. The checks between
        // are EXPECTs, since an ASSERT would return with the capture still open. The output of all
        // the loads in a case is searched together.
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.name), std::string::npos) << "the error names the file: " << err;
    }
}

}  // namespace
}  // namespace eg::testing
