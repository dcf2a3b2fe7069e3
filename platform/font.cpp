// Image fonts: TrueType faces rasterised by FreeType glyph by glyph into atlas textures, on demand.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/gfx_internal.h"
#include "platform/system.h"

// The built-in font's bytes, placed in the executable by the build.
extern "C" const unsigned char eg_default_font[];
extern "C" const unsigned char eg_default_font_end[];

namespace eg {

namespace {

// Started on the first call and shared by all fonts. A failed start is remembered as null and not
// tried again, so the message appears once.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            std::fprintf(stderr, "Cannot initialise FreeType\n");
            l = nullptr;
        }
        return l;
    }();
    return lib;
}

// Measures are in pixels. A page of -1 means there is nothing to draw, as for a space, but the
// advance still moves the pen.
struct Glyph {
    int w = 0, h = 0;     // bitmap size
    int left = 0, top = 0;  // bitmap offset from the pen, top above the baseline
    float advance = 0;
    int page = -1;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The next code point of UTF-8 text; malformed bytes give U+FFFD one byte at a time.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto b = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t c = b(i);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so 2 bytes. Stray continuation
    // bytes (0x80 to 0xBF) and 0xF8 upwards give 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 1) {
        i++;
        return c;
    }
    if (len == 0 || i + len > s.size()) {
        i++;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits, then each further byte adds six: E2 82 AC starts as 2,
    // becomes 0x82, then 0x20AC.
    uint32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; k++) {
        if ((b(i + k) & 0xC0) != 0x80) {
            i++;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // The smallest value each length may encode, which refuses overlong forms: C0 80 decodes to 0,
    // below 0x80. Surrogates and values above 0x10FFFF are refused too.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        i++;
        return 0xFFFD;
    }
    i += size_t(len);
    return cp;
}

}  // namespace

struct ImageFont::Impl {
    std::string bytes;  // the face reads from these
    FT_Face face = nullptr;
    int style = 0;
    int ascender = 0, height = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::vector<Ref<gfx::Texture>> pages;
    int pageSide = 512;
    int penX = 0, penY = 0, rowH = 0;  // shelf packing on the last page

    // Runs before the members are destroyed, so the face is closed while the bytes it reads still
    // exist.
    ~Impl() {
        if (face)
            FT_Done_Face(face);
    }

    // Finds room for a w×h bitmap (plus a one-pixel gap); false when it can never fit.
    bool Place(int w, int h, int& page, int& x, int& y) {
        if (w + 1 > pageSide || h + 1 > pageSide)
            return false;
        // The row is full: start the next one below the tallest bitmap of this row.
        if (!pages.empty() && penX + w + 1 > pageSide) {
            penX = 0;
            penY += rowH;
            rowH = 0;
        }
        // Only the last page is ever filled; space left on earlier pages is not used again. Pages
        // are only appended, so the page numbers stored in glyphs stay valid.
        if (pages.empty() || penY + h + 1 > pageSide) {
            const int flags = (style & SMOOTHFONT) ? FILTEREDIMAGE : 0;
            pages.push_back(gfx::MakeTexture(pageSide, pageSide,
                                             std::vector<uint32_t>(size_t(pageSide) * pageSide, 0), flags));
            penX = penY = rowH = 0;
        }
        page = int(pages.size()) - 1;
        // The gap lies left of and above the bitmap: with penX 0 and w 10 it covers columns 1 to
        // 10, penX becomes 11 and the next bitmap starts at 12.
        x = penX + 1;
        y = penY + 1;
        penX += w + 1;
        rowH = std::max(rowH, h + 1);
        return true;
    }

    // Failed and empty glyphs are cached too, so they are not rasterised again. The returned
    // reference survives later insertions, since unordered_map does not move its elements.
    const Glyph& Get(uint32_t cp) {
        auto it = glyphs.find(cp);
        if (it != glyphs.end())
            return it->second;
        Glyph g;
        // Upload reads the bitmap Rasterise left in the face's single glyph slot, so no other
        // glyph may be loaded between them. Control characters below 32 keep a zero advance, so a
        // line feed neither draws nor breaks the line.
        if (cp >= 32 && Rasterise(cp, g) && g.w > 0 && g.h > 0)
            Upload(g);
        return glyphs.emplace(cp, g).first->second;
    }

    bool Rasterise(uint32_t cp, Glyph& g) {
        const bool smooth = style & SMOOTHFONT;
        const FT_Int32 load = smooth ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
        if (FT_Load_Char(face, cp, load) != 0)
            return false;
        FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The strength is in 1/64 pixel: 48 pixels per em give 128, or 2 pixels; 9 give 24,
            // raised to 32, or half a pixel.
            if (style & BOLDFONT)
                FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(face->size->metrics.x_ppem * 64 / 24, 32));
            if (style & ITALICFONT) {
                FT_Matrix shear{0x10000, 0x5800, 0, 0x10000};  // about 20 degrees
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        if (FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
            return false;
        g.advance = float(slot->advance.x) / 64.0f;
        // Widens the advance by the same strength in whole pixels, so bold glyphs don't crowd: 128
        // adds 2, and 32 rounds up to 1.
        if (style & BOLDFONT)
            g.advance += std::round(float(std::max<FT_Pos>(face->size->metrics.x_ppem * 64 / 24, 32)) / 64.0f);
        // Only the coverage formats we rasterise to are copied; anything else (colour or
        // 2- and 4-bit bitmaps embedded in the face) keeps its advance but draws nothing.
        const FT_Bitmap& bm = slot->bitmap;
        const bool usable = (bm.pixel_mode == FT_PIXEL_MODE_GRAY || bm.pixel_mode == FT_PIXEL_MODE_MONO) &&
                            bm.pitch >= 0 && bm.buffer != nullptr;
        g.w = usable ? int(bm.width) : 0;
        g.h = usable ? int(bm.rows) : 0;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        return true;
    }

    // When no page can hold the bitmap, page stays -1 and the glyph only advances the pen.
    void Upload(Glyph& g) {
        FT_Bitmap& bm = face->glyph->bitmap;
        int page = 0, x = 0, y = 0;
        if (!Place(g.w, g.h, page, x, y))
            return;
        std::vector<uint32_t> px(size_t(g.w) * g.h);
        for (int r = 0; r < g.h; r++) {
            const unsigned char* row = bm.buffer + ptrdiff_t(r) * bm.pitch;
            for (int c = 0; c < g.w; c++) {
                unsigned a;
                // Mono rows pack eight pixels a byte, leftmost in the highest bit: column 10 is
                // bit 0x20 of byte 1.
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    a = (row[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
                else
                    a = row[c];
                // White with the coverage as alpha: 128 gives 0x80FFFFFF.
                px[size_t(r) * g.w + c] = (a << 24) | 0xFFFFFFu;
            }
        }
        pages[size_t(page)]->Update(x, y, g.w, g.h, px.data());
        const float side = float(pageSide);
        g.page = page;
        g.u0 = float(x) / side;
        g.v0 = float(y) / side;
        g.u1 = float(x + g.w) / side;
        g.v1 = float(y + g.h) / side;
    }
};

ImageFont::~ImageFont() { delete impl; }

namespace {

Ref<ImageFont> MakeFont(std::string bytes, int size, int style, const std::string& name) {
    if (size <= 0 || size > 1000) {
        ResourceError("Cannot load font \"" + name + "\": size " + std::to_string(size) + " out of range");
        return nullptr;
    }
    FT_Library lib = Library();
    if (!lib)
        return nullptr;
    auto impl = std::make_unique<ImageFont::Impl>();
    // The bytes must be in their final place before the face is opened, because FreeType keeps a
    // pointer to them and makes no copy.
    impl->bytes = std::move(bytes);
    impl->style = style;
    if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(impl->bytes.data()), FT_Long(impl->bytes.size()), 0,
                           &impl->face) != 0) {
        impl->face = nullptr;
        ResourceError("Cannot load font \"" + name + "\": not a usable font file");
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(impl->face, 0, FT_UInt(size)) != 0 || !impl->face->size) {
        ResourceError("Cannot load font \"" + name + "\" at " + std::to_string(size) + " pixels");
        return nullptr;
    }
    // Metrics are in 1/64 pixel and the descender is normally negative: 704 and -192 give an
    // ascender of 11 and a height of 14.
    const FT_Size_Metrics& m = impl->face->size->metrics;
    impl->ascender = int(m.ascender >> 6);
    impl->height = int((m.ascender - m.descender) >> 6);
    if (impl->height <= 0)
        impl->height = size;
    if (impl->ascender <= 0)
        impl->ascender = size;
    // Larger sizes get larger pages, so that a page holds many glyphs and a single one still fits.
    impl->pageSide = size <= 48 ? 512 : size <= 128 ? 1024 : 2048;
    auto font = New<ImageFont>();
    font->size = size;
    font->impl = impl.release();
    return font;
}

}  // namespace

Ref<ImageFont> LoadImageFont(const std::string& path, int size, int style) {
    std::string bytes;
    if (!gfx::ReadWholeFile(path, bytes)) {
        ResourceError("Cannot read font \"" + path + "\"" + gfx::ReadFailureReason(path));
        return nullptr;
    }
    return MakeFont(std::move(bytes), size, style, path);
}

Ref<ImageFont> LoadImageFontFromMemory(const std::string& bytes, int size, int style) {
    return MakeFont(bytes, size, style, "(memory)");
}

// 9 pixels: its 12-pixel line fits the console's line pitch, so console lines never overlap.
Ref<ImageFont> DefaultFont() {
    // Made once, on first use, and kept until the program ends; a null result is kept as well.
    static Ref<ImageFont> font = MakeFont(
        std::string(reinterpret_cast<const char*>(eg_default_font), size_t(eg_default_font_end - eg_default_font)), 9,
        SMOOTHFONT, "built-in font");
    return font;
}

void SetImageFont(const Ref<ImageFont>& font) { gfx::S().font = font; }

Ref<ImageFont> GetImageFont() {
    const Ref<ImageFont>& f = gfx::S().font;
    return f ? f : DefaultFont();
}

namespace {
// The pointer is borrowed: the graphics state or DefaultFont's static holds the font.
ImageFont::Impl* CurrentFontImpl() {
    const Ref<ImageFont>& f = gfx::S().font;
    ImageFont* font = f ? f.get() : DefaultFont().get();
    return font ? font->impl : nullptr;
}
}  // namespace

// The given y is the top of the line, not the baseline. Without a usable font nothing is drawn.
void DrawText(const std::string& text, float x, float y) {
    ImageFont::Impl* f = CurrentFontImpl();
    if (!f)
        return;
    const gfx::State& s = gfx::S();
    const gfx::Xform m = gfx::CurrentXform(x, y);
    const uint32_t c = gfx::CurrentColor();
    float pen = 0;
    for (size_t i = 0; i < text.size();) {
        // Get may add a page, so it has to come before the page is looked up.
        const Glyph& g = f->Get(NextCodePoint(text, i));
        if (g.page >= 0) {
            gfx::Vertex* v = gfx::AddQuad(f->pages[size_t(g.page)]);
            if (v) {
                // Turns the offset above the baseline into one below the line's top: ascender 11
                // and top 9 put the bitmap 2 pixels down.
                const float x0 = pen + float(g.left) - s.handleX, y0 = float(f->ascender - g.top) - s.handleY;
                const float x1 = x0 + float(g.w), y1 = y0 + float(g.h);
                gfx::Put(v[0], m, x0, y0, g.u0, g.v0, c);
                gfx::Put(v[1], m, x1, y0, g.u1, g.v0, c);
                gfx::Put(v[2], m, x1, y1, g.u1, g.v1, c);
                gfx::Put(v[3], m, x0, y1, g.u0, g.v1, c);
            }
        }
        pen += g.advance;
    }
}

// Sums the same advances DrawText uses, so it also rasterises and uploads glyphs not met before.
float TextWidth(const std::string& text) {
    ImageFont::Impl* f = CurrentFontImpl();
    if (!f)
        return 0;
    float w = 0;
    for (size_t i = 0; i < text.size();)
        w += f->Get(NextCodePoint(text, i)).advance;
    return w;
}

// The line height of the font, whatever the text holds, even when it is empty.
float TextHeight(const std::string& text) {
    (void)text;
    ImageFont::Impl* f = CurrentFontImpl();
    return f ? float(f->height) : 0.0f;
}

}  // namespace eg
