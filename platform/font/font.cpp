// Image fonts: TrueType faces rasterised by FreeType glyph by glyph into atlas textures, on demand.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/gfx/gfx_internal.h"
#include "platform/os/system.h"

// The built-in font's bytes, placed in the executable by the build.
extern "C" const unsigned char eg_default_font[];
extern "C" const unsigned char eg_default_font_end[];

namespace eg {

namespace {

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            std::fprintf(stderr, "Cannot initialise FreeType\n");
            l = nullptr;
        }
        // The fonts' own hinting in both directions: at 8 to 16 pixels it sets every stem on whole
        // pixels, where the default (hinting across the baseline only) leaves the thin stems of
        // "i", "l" and ":" half-grey.
        FT_UInt version = 35;
        if (l)
            FT_Property_Set(l, "truetype", "interpreter-version", &version);
        return l;
    }();
    return lib;
}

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
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 1) {
        i++;
        return c;
    }
    if (len == 0 || i + len > s.size()) {
        i++;
        return 0xFFFD;
    }
    uint32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; k++) {
        if ((b(i + k) & 0xC0) != 0x80) {
            i++;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        i++;
        return 0xFFFD;
    }
    i += size_t(len);
    return cp;
}

}  // namespace

namespace {

// One face at one pixel size with its glyph atlas.
struct Raster {
    FT_Face face = nullptr;  // reads from the font's bytes
    int px = 0;
    int style = 0;
    int ascender = 0, height = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::vector<Ref<gfx::Texture>> pages;
    int pageSide = 512;
    int penX = 0, penY = 0, rowH = 0;  // shelf packing on the last page

    ~Raster() {
        if (face)
            FT_Done_Face(face);
    }

    // Finds room for a w×h bitmap (plus a one-pixel gap); false when it can never fit.
    bool Place(int w, int h, int& page, int& x, int& y) {
        if (w + 1 > pageSide || h + 1 > pageSide)
            return false;
        if (!pages.empty() && penX + w + 1 > pageSide) {
            penX = 0;
            penY += rowH;
            rowH = 0;
        }
        if (pages.empty() || penY + h + 1 > pageSide) {
            const int flags = (style & SMOOTHFONT) ? FILTEREDIMAGE : 0;
            pages.push_back(gfx::MakeTexture(pageSide, pageSide,
                                             PixelBuffer(size_t(pageSide) * pageSide, 0), flags));
            penX = penY = rowH = 0;
        }
        page = int(pages.size()) - 1;
        x = penX + 1;
        y = penY + 1;
        penX += w + 1;
        rowH = std::max(rowH, h + 1);
        return true;
    }

    const Glyph& Get(uint32_t cp) {
        auto it = glyphs.find(cp);
        if (it != glyphs.end())
            return it->second;
        Glyph g;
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
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    a = (row[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
                else
                    a = row[c];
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

// A face of the font's bytes at px pixels; null (and a line naming the font) when it cannot be made.
std::unique_ptr<Raster> OpenRaster(const std::string& bytes, int px, int style, const std::string& name) {
    FT_Library lib = Library();
    if (!lib)
        return nullptr;
    auto r = std::make_unique<Raster>();
    r->px = px;
    r->style = style;
    if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()), 0, &r->face) !=
        0) {
        r->face = nullptr;
        ResourceError("Cannot load font \"" + name + "\": not a usable font file");
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(r->face, 0, FT_UInt(px)) != 0 || !r->face->size) {
        ResourceError("Cannot load font \"" + name + "\" at " + std::to_string(px) + " pixels");
        return nullptr;
    }
    const FT_Size_Metrics& m = r->face->size->metrics;
    r->ascender = int(m.ascender >> 6);
    r->height = int((m.ascender - m.descender) >> 6);
    if (r->height <= 0)
        r->height = px;
    if (r->ascender <= 0)
        r->ascender = px;
    r->pageSide = px <= 48 ? 512 : px <= 128 ? 1024 : 2048;
    return r;
}

}  // namespace

// Glyphs scaled from another pixel size lose their hairlines or blur, so text is rasterised at the
// size it covers in window pixels: the design size times the window's pixels per virtual unit.
// Besides the design size, the last two shown sizes are kept (a frame may draw under two virtual
// resolutions); a new window size makes a new one.
struct ImageFont::Impl {
    std::shared_ptr<const std::string> bytes;  // the faces read from these; shared by the sizes of one file
    std::string name;
    int style = 0;
    int size = 0;
    std::unique_ptr<Raster> design;
    std::vector<std::unique_ptr<Raster>> shown;  // most recently used first

    Raster* At(int px) {
        if (px == size || px <= 0 || px > 1000)
            return design.get();
        for (size_t i = 0; i < shown.size(); i++)
            if (shown[i]->px == px) {
                std::rotate(shown.begin(), shown.begin() + ptrdiff_t(i), shown.begin() + ptrdiff_t(i) + 1);
                return shown.front().get();
            }
        auto r = OpenRaster(*bytes, px, style, name);
        if (!r)
            return design.get();
        if (shown.size() >= 2)
            shown.pop_back();
        shown.insert(shown.begin(), std::move(r));
        return shown.front().get();
    }
};

ImageFont::~ImageFont() { delete impl; }

namespace {

Ref<ImageFont> MakeFont(std::shared_ptr<const std::string> bytes, int size, int style, const std::string& name) {
    if (size <= 0 || size > 1000) {
        ResourceError("Cannot load font \"" + name + "\": size " + std::to_string(size) + " out of range");
        return nullptr;
    }
    auto impl = std::make_unique<ImageFont::Impl>();
    impl->bytes = std::move(bytes);
    impl->name = name;
    impl->style = style;
    impl->size = size;
    impl->design = OpenRaster(*impl->bytes, size, style, name);
    if (!impl->design)
        return nullptr;
    auto font = New<ImageFont>();
    font->size = size;
    font->impl = impl.release();
    return font;
}

// A game loads one file at many sizes: the sizes share its bytes while any of them lives. A file
// changed on disk since it was read is read again.
std::shared_ptr<const std::string> FontFileBytes(const std::string& path) {
    struct Read {
        std::weak_ptr<const std::string> bytes;
        std::filesystem::file_time_type time;
        uintmax_t size = 0;
    };
    static std::mutex mutex;
    static std::unordered_map<std::string, Read> read;
    std::error_code e1, e2;
    const auto time = std::filesystem::last_write_time(path, e1);
    const uintmax_t size = std::filesystem::file_size(path, e2);
    std::lock_guard<std::mutex> lock(mutex);
    Read& known = read[path];
    if (!e1 && !e2 && known.time == time && known.size == size)
        if (auto bytes = known.bytes.lock())
            return bytes;
    auto bytes = std::make_shared<std::string>();
    if (!gfx::ReadWholeFile(path, *bytes))
        return nullptr;
    known = {bytes, e1 ? std::filesystem::file_time_type{} : time, e2 ? 0 : size};
    return bytes;
}

}  // namespace

Ref<ImageFont> LoadImageFont(const std::string& path, int size, int style) {
    auto bytes = FontFileBytes(path);
    if (!bytes) {
        ResourceError("Cannot read font \"" + path + "\"" + gfx::ReadFailureReason(path));
        return nullptr;
    }
    return MakeFont(std::move(bytes), size, style, path);
}

Ref<ImageFont> LoadImageFontFromMemory(const std::string& bytes, int size, int style) {
    return MakeFont(std::make_shared<const std::string>(bytes), size, style, "(memory)");
}

// 9 pixels: its 12-pixel line fits the console's line pitch, so console lines never overlap.
Ref<ImageFont> DefaultFont() {
    static Ref<ImageFont> font = MakeFont(
        std::make_shared<const std::string>(reinterpret_cast<const char*>(eg_default_font),
                                            size_t(eg_default_font_end - eg_default_font)),
        9,
        SMOOTHFONT, "built-in font");
    return font;
}

void SetImageFont(const Ref<ImageFont>& font) { gfx::S().font = font; }

Ref<ImageFont> GetImageFont() {
    const Ref<ImageFont>& f = gfx::S().font;
    return f ? f : DefaultFont();
}

namespace {
ImageFont::Impl* CurrentFontImpl() {
    const Ref<ImageFont>& f = gfx::S().font;
    ImageFont* font = f ? f.get() : DefaultFont().get();
    return font ? font->impl : nullptr;
}

// Window pixels per virtual unit down the screen (1 while nothing is open): fonts are rasterised
// by it, and their pixels turned back into virtual units by it.
float WindowScale() {
    const gfx::State& s = gfx::S();
    const int dh = gfx::DrawableHeight();
    return dh > 0 && s.virtualH > 0 ? float(dh) / s.virtualH : 1.0f;
}

// The current font's raster at the size it is shown; k receives the window scale.
Raster* ShownRaster(float& k) {
    ImageFont::Impl* f = CurrentFontImpl();
    k = WindowScale();
    return f ? f->At(int(std::lround(float(f->size) * k))) : nullptr;
}
}  // namespace

void DrawText(const std::string& text, float x, float y) {
    float k = 1;
    Raster* f = ShownRaster(k);
    if (!f)
        return;
    const gfx::State& s = gfx::S();
    gfx::Xform m = gfx::CurrentXform(x, y);
    // Unrotated, the line starts on a whole window pixel, so glyphs drawn at their own size land
    // pixel for pixel instead of being resampled.
    if (m.iy == 0 && m.jx == 0) {
        const float bx = m.tx - s.handleX * m.ix, by = m.ty - s.handleY * m.jy;
        m.tx += std::round(bx) - bx;
        m.ty += std::round(by) - by;
    }
    const uint32_t c = gfx::CurrentColor();
    const float unit = 1.0f / k;  // virtual units per raster pixel
    float pen = 0;
    for (size_t i = 0; i < text.size();) {
        const Glyph& g = f->Get(NextCodePoint(text, i));
        if (g.page >= 0) {
            gfx::Vertex* v = gfx::AddQuad(f->pages[size_t(g.page)]);
            if (v) {
                const float x0 = (pen + float(g.left)) * unit - s.handleX;
                const float y0 = float(f->ascender - g.top) * unit - s.handleY;
                const float x1 = x0 + float(g.w) * unit, y1 = y0 + float(g.h) * unit;
                gfx::Put(v[0], m, x0, y0, g.u0, g.v0, c);
                gfx::Put(v[1], m, x1, y0, g.u1, g.v0, c);
                gfx::Put(v[2], m, x1, y1, g.u1, g.v1, c);
                gfx::Put(v[3], m, x0, y1, g.u0, g.v1, c);
            }
        }
        pen += g.advance;
    }
}

// Measured in the raster that draws, so a measured line is as long as the drawn one.
float TextWidth(const std::string& text) {
    float k = 1;
    Raster* f = ShownRaster(k);
    if (!f)
        return 0;
    float w = 0;
    for (size_t i = 0; i < text.size();)
        w += f->Get(NextCodePoint(text, i)).advance;
    return w / k;
}

float TextHeight(const std::string& text) {
    (void)text;
    float k = 1;
    Raster* f = ShownRaster(k);
    return f ? float(f->height) / k : 0.0f;
}

}  // namespace eg
