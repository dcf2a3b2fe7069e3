// Images: pictures in textures, cut into frames, drawn with a handle under the drawing state.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gfx/gfx_internal.h"
#include "platform/os/system.h"

namespace eg {

struct Image::Impl {
    struct Frame {
        Ref<gfx::Texture> tex;
        float u0, v0, u1, v1;
        gfx::Sampling sampling;
        std::shared_ptr<void> lease;  // a cell of a shared page, when the frame lives on one
    };
    std::vector<Frame> frames;
    PictureFit fit;  // what its pixels were prepared for
};

Image::~Image() { delete impl; }
int Image::FrameCount() const { return impl ? int(impl->frames.size()) : 0; }

namespace {

// What a picture loaded with flags -1 gets.
constexpr int kDefaultFlags = FILTEREDIMAGE | MIPMAPPEDIMAGE;
constexpr int kAtlasSide = 8192;  // frames of one image share a texture up to this size

struct Cell {
    int x, y;
};

// Copies a w×h cell of src at (sx, sy) into dst (dw wide) at (dx, dy), with a one-pixel border
// repeating the cell's edge when `pad` is set, so that filtering never reaches a neighbour.
void CopyCell(const Pixmap& src, int sx, int sy, int w, int h, PixelBuffer& dst, int dw, int dx, int dy, bool pad) {
    const int p = pad ? 1 : 0;
    for (int y = -p; y < h + p; y++) {
        const int yy = std::clamp(y, 0, h - 1);
        for (int x = -p; x < w + p; x++) {
            const int xx = std::clamp(x, 0, w - 1);
            dst[size_t(dy + p + y) * dw + (dx + p + x)] = src.pixels[size_t(sy + yy) * src.width + (sx + xx)];
        }
    }
}

uint8_t LeastAlpha(const PixelBuffer& px) {
    uint32_t least = px.empty() ? 0 : 0xFFu;
    for (uint32_t p : px)
        least = std::min(least, p >> 24);
    return uint8_t(least);
}

// ---- Pages of small pictures ----

// A page is cut into square cells of 16 to 128 texels, each at a multiple of its own side (a
// larger free cell is split in four for a smaller one), so the mip-map levels up to the smallest
// cell's (1 texel) never mix two pictures; levels past that are not made.
// A page is made whole however few pictures it holds, so it is kept small: 5.6 MB with its levels.
constexpr int kPageSide = 1024;
constexpr int kCellSides = 4, kSmallestCell = 16, kLargestCell = kSmallestCell << (kCellSides - 1);
constexpr int kPageLevels = 4;  // log2 of the smallest cell
constexpr int kPageFlags = FILTEREDIMAGE | MIPMAPPEDIMAGE;  // samplers pick each picture's own filter

struct Page {
    Ref<gfx::Texture> tex;
    std::vector<std::pair<int, int>> free[kCellSides];  // corners of free cells, by side
    bool Take(int k, int& x, int& y) {
        if (k >= kCellSides)
            return false;
        if (free[k].empty()) {
            int px, py;
            if (!Take(k + 1, px, py))
                return false;
            const int side = kSmallestCell << k;
            free[k].push_back({px + side, py + side});
            free[k].push_back({px, py + side});
            free[k].push_back({px + side, py});
            free[k].push_back({px, py});
        }
        x = free[k].back().first;
        y = free[k].back().second;
        free[k].pop_back();
        return true;
    }
    // A cell back; four free quarters of a larger cell join again.
    void Give(int k, int x, int y) {
        const int side = kSmallestCell << k;
        if (k + 1 < kCellSides) {
            const int px = x & ~(2 * side - 1), py = y & ~(2 * side - 1);
            std::vector<size_t> siblings;
            for (size_t i = 0; i < free[k].size() && siblings.size() < 3; i++) {
                const auto [fx, fy] = free[k][i];
                if (fx >= px && fx < px + 2 * side && fy >= py && fy < py + 2 * side)
                    siblings.push_back(i);
            }
            if (siblings.size() == 3) {
                for (size_t n = siblings.size(); n-- > 0;)
                    free[k].erase(free[k].begin() + std::ptrdiff_t(siblings[n]));
                Give(k + 1, px, py);
                return;
            }
        }
        free[k].push_back({x, y});
    }
};
struct Lease {
    std::shared_ptr<Page> page;
    int side = 0, x = 0, y = 0;
    ~Lease() { page->Give(side, x, y); }
};
// The pages in order of making; a page lives while a picture on it does.
std::vector<std::weak_ptr<Page>>& Pages() {
    static std::vector<std::weak_ptr<Page>> pages;
    return pages;
}

}  // namespace

namespace gfx {
namespace {
// The side class of the page cell a picture takes (kCellSides: none).
int CellSideOf(int w, int h) {
    int k = 0;
    while (k < kCellSides && (kSmallestCell << k) < std::max(w, h) + 2)
        k++;
    return k;
}
}  // namespace

bool FitsPage(int w, int h) {
    return CellSideOf(w, h) < kCellSides && w > 0 && h > 0 && maxTextureSide.load() >= kPageSide;
}

bool PlaceOnPage(int w, int h, const uint32_t* argb, PageCell& out) {
    if (!FitsPage(w, h))
        return false;
    const int k = CellSideOf(w, h);
    auto& pages = Pages();
    std::shared_ptr<Page> page;
    int cx = 0, cy = 0;
    // The newest page first, so pictures loaded together (a screen's, a board's) share one; older
    // pages take pictures into cells given back; a page goes once its last picture does.
    pages.erase(std::remove_if(pages.begin(), pages.end(), [](const std::weak_ptr<Page>& p) { return p.expired(); }),
                pages.end());
    for (size_t i = pages.size(); i-- > 0 && !page;) {
        auto p = pages[i].lock();
        if (p->Take(k, cx, cy))
            page = p;
    }
    if (!page) {
        page = std::make_shared<Page>();
        // No pixels to start with: a cell is drawn only once a picture fills it, and the mip-map
        // levels made never reach past a cell.
        page->tex = MakeTexture(kPageSide, kPageSide, PixelBuffer(), kPageFlags, kPageLevels);
        if (!page->tex->id)
            return false;
        for (int y = kPageSide - kLargestCell; y >= 0; y -= kLargestCell)
            for (int x = kPageSide - kLargestCell; x >= 0; x -= kLargestCell)
                page->free[kCellSides - 1].push_back({x, y});
        if (!page->Take(k, cx, cy))
            return false;
        pages.push_back(page);
    }
    const int cell = kSmallestCell << k;
    // The picture in the middle of its cell, its edges repeated out to the cell's border.
    const int ox = (cell - w) / 2, oy = (cell - h) / 2;
    PixelBuffer px(size_t(cell) * cell);
    for (int y = 0; y < cell; y++) {
        const int sy = std::clamp(y - oy, 0, h - 1);
        for (int x = 0; x < cell; x++)
            px[size_t(y) * cell + x] = argb[size_t(sy) * w + std::clamp(x - ox, 0, w - 1)];
    }
    page->tex->Update(cx, cy, cell, cell, px.data());
    auto lease = std::make_shared<Lease>();
    lease->page = page;
    lease->side = k;
    lease->x = cx;
    lease->y = cy;
    out.tex = page->tex;
    out.u0 = float(cx + ox) / kPageSide;
    out.v0 = float(cy + oy) / kPageSide;
    out.u1 = float(cx + ox + w) / kPageSide;
    out.v1 = float(cy + oy + h) / kPageSide;
    out.lease = lease;
    return true;
}
}  // namespace gfx

namespace {

// A cell's pixels for a texture of their own: a whole picture that is ours (`own`) hands its
// buffer over, anything else is copied once.
PixelBuffer CellPixels(const Pixmap& source, Pixmap* own, const Cell& cell, int w, int h) {
    if (own && cell.x == 0 && cell.y == 0 && w == own->width && h == own->height)
        return std::move(own->pixels);
    PixelBuffer px(size_t(w) * h);
    CopyCell(source, cell.x, cell.y, w, h, px, w, 0, 0, false);
    return px;
}

}  // namespace

namespace gfx {

int ImageFlags(int flags) { return flags == -1 ? kDefaultFlags : flags; }

bool MasksBlack(const PixelBuffer& px, int flags) {
    return (flags & MASKEDIMAGE) && std::all_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
}

void MakeBlackTransparent(PixelBuffer& px) {
    for (uint32_t& p : px)
        if ((p & 0xFFFFFFu) == 0)
            p = 0;
}

Sampling PictureSampling(const PixelBuffer& px, int flags) {
    Sampling sampling{LeastAlpha(px), uint8_t(flags & (FILTEREDIMAGE | MIPMAPPEDIMAGE))};
    if (std::all_of(px.begin(), px.end(), [&](uint32_t p) { return p == px[0]; }))
        sampling.flags |= kUniformPicture;
    return sampling;
}

void SetImageTexture(Image& image, Ref<Texture> tex, Sampling sampling, int flags) {
    auto impl = new Image::Impl;
    impl->frames.push_back({std::move(tex), 0, 0, 1, 1, sampling, nullptr});
    delete image.impl;
    image.impl = impl;
    image.flags = flags;
}

void MarkFitted(Image& image, int pictureW, int pictureH, const PictureFit& fit, const FittedPixels& fitted) {
    if (!image.impl || image.impl->frames.empty())
        return;
    Image::Impl::Frame& f = image.impl->frames[0];
    f.u0 = fitted.u0;
    f.v0 = fitted.v0;
    f.u1 = fitted.u1;
    f.v1 = fitted.v1;
    image.impl->fit = fit;
    image.width = pictureW;
    image.height = pictureH;
}

}  // namespace gfx

PictureFit ImageFit(const Image* image) { return image && image->impl ? image->impl->fit : PictureFit{}; }

int64_t ImageTexels(const Image* image) {
    if (!image || !image->impl || image->impl->frames.empty() || !image->impl->frames[0].tex)
        return 0;
    const gfx::Texture& t = *image->impl->frames[0].tex;
    return int64_t(t.width) * t.height;
}

namespace {

// `own` is null or the source itself, when it is this call's to change and empty out (a picture
// just decoded).
Ref<Image> MakeImage(const Pixmap& source, Pixmap* own, int w, int h, const std::vector<Cell>& cells, int flags) {
    flags = gfx::ImageFlags(flags);
    const Pixmap* pix = &source;
    Pixmap masked(0, 0);
    // A picture without transparency of its own gets pure black as its transparent colour.
    if (gfx::MasksBlack(source.pixels, flags)) {
        if (!own) {
            masked = source;
            own = &masked;
        }
        pix = own;
        gfx::MakeBlackTransparent(own->pixels);
    }
    auto image = New<Image>();
    image->impl = new Image::Impl;
    image->width = w;
    image->height = h;
    image->flags = flags;
    auto& frames = image->impl->frames;
    const int n = int(cells.size());
    if (n == 1) {
        PixelBuffer px = CellPixels(*pix, own, cells[0], w, h);
        gfx::PageCell cell;
        const gfx::Sampling sampling = gfx::PictureSampling(px, flags);
        if (gfx::PlaceOnPage(w, h, px.data(), cell))
            frames.push_back({cell.tex, cell.u0, cell.v0, cell.u1, cell.v1, sampling, cell.lease});
        else
            frames.push_back({gfx::MakeTexture(w, h, std::move(px), flags), 0, 0, 1, 1, sampling, nullptr});
        return image;
    }
    const int cw = w + 2, ch = h + 2;
    int cols = std::clamp(int(std::ceil(std::sqrt(double(n) * ch / cw))), 1, n);
    cols = std::min(cols, std::max(1, kAtlasSide / cw));
    const int rows = (n + cols - 1) / cols;
    if (cols * cw <= kAtlasSide && rows * ch <= kAtlasSide) {
        const int tw = cols * cw, th = rows * ch;
        PixelBuffer px(size_t(tw) * th);
        for (int i = 0; i < n; i++)
            CopyCell(*pix, cells[i].x, cells[i].y, w, h, px, tw, (i % cols) * cw, (i / cols) * ch, true);
        // The cells of the last row that no frame takes stay transparent.
        for (int i = n; i < cols * rows; i++)
            for (int y = 0; y < ch; y++)
                std::fill_n(px.begin() + std::ptrdiff_t(size_t((i / cols) * ch + y) * tw + size_t((i % cols) * cw)), cw,
                            0u);
        auto tex = gfx::MakeTexture(tw, th, std::move(px), flags);
        for (int i = 0; i < n; i++) {
            const float x0 = float((i % cols) * cw + 1), y0 = float((i / cols) * ch + 1);
            frames.push_back({tex, x0 / tw, y0 / th, (x0 + w) / tw, (y0 + h) / th, gfx::SamplingOf(*tex), nullptr});
        }
    } else {
        for (int i = 0; i < n; i++) {
            auto tex = gfx::MakeTexture(w, h, CellPixels(*pix, nullptr, cells[i], w, h), flags);
            frames.push_back({tex, 0, 0, 1, 1, gfx::SamplingOf(*tex), nullptr});
        }
    }
    return image;
}

Ref<Image> MakeAnimImage(const Pixmap& pixmap, Pixmap* own, int cellWidth, int cellHeight, int first, int count, int flags,
                         const std::string& name) {
    if (cellWidth <= 0 || cellHeight <= 0 || first < 0 || count < 1 || cellWidth > pixmap.width ||
        cellHeight > pixmap.height) {
        ResourceError("Cannot cut \"" + name + "\" into " + std::to_string(count) + " frames of " +
                      std::to_string(cellWidth) + "x" + std::to_string(cellHeight) + " from frame " +
                      std::to_string(first));
        return nullptr;
    }
    const int cols = pixmap.width / cellWidth, total = cols * (pixmap.height / cellHeight);
    if (int64_t(first) + count > total) {
        ResourceError("Cannot cut \"" + name + "\" into " + std::to_string(count) + " frames of " +
                      std::to_string(cellWidth) + "x" + std::to_string(cellHeight) + " from frame " +
                      std::to_string(first));
        return nullptr;
    }
    std::vector<Cell> cells;
    for (int i = first; i < first + count; i++)
        cells.push_back({(i % cols) * cellWidth, (i / cols) * cellHeight});
    return MakeImage(pixmap, own, cellWidth, cellHeight, cells, flags);
}

Ref<Pixmap> ReadPicture(const std::string& path) {
    PictureFile file;
    if (!ReadPictureFile(path, file))
        return nullptr;
    DecodePictureFile(file);
    if (!file.pixmap)
        ResourceError("Cannot load image \"" + path + "\": " + file.error);
    return file.pixmap;
}

const Image::Impl::Frame* FrameOf(const Image* image, int frame) {
    if (!image || !image->impl || frame < 0 || frame >= int(image->impl->frames.size()))
        return nullptr;
    return &image->impl->frames[size_t(frame)];
}

// Local rectangle (x0, y0)-(x1, y1) of texture coordinates (u0, v0)-(u1, v1) at (x, y).
void TexturedQuad(const Image::Impl::Frame& f, float x, float y, float x0, float y0, float x1, float y1, float u0,
                  float v0, float u1, float v1) {
    gfx::Vertex* v = gfx::AddQuad(f.tex, &f.sampling);
    if (!v)
        return;
    const gfx::Xform m = gfx::CurrentXform(x, y);
    const uint32_t c = gfx::CurrentColor();
    gfx::Put(v[0], m, x0, y0, u0, v0, c);
    gfx::Put(v[1], m, x1, y0, u1, v0, c);
    gfx::Put(v[2], m, x1, y1, u1, v1, c);
    gfx::Put(v[3], m, x0, y1, u0, v1, c);
}

}  // namespace

int GetDefaultImageFlags() { return kDefaultFlags; }

bool ReadPictureFile(const std::string& path, PictureFile& file) {
    file = PictureFile{path, {}, nullptr, {}};
    if (gfx::ReadWholeFile(path, file.bytes))
        return true;
    ResourceError("Cannot read image \"" + path + "\"" + gfx::ReadFailureReason(path));
    return false;
}

void DecodePictureFile(PictureFile& file) {
    file.pixmap = gfx::DecodeImage(file.bytes, file.error, gfx::maxTextureSide.load()).pixmap;
    file.bytes = std::string();
}

Ref<Image> LoadDecodedImage(PictureFile& file, int flags) {
    Ref<Pixmap> pm = std::move(file.pixmap);
    if (!pm) {
        ResourceError("Cannot load image \"" + file.path + "\": " + file.error);
        return nullptr;
    }
    return MakeImage(*pm, pm.get(), pm->width, pm->height, {{0, 0}}, flags);
}

bool PictureFileSize(const PictureFile& file, int& width, int& height) {
    long w = 0, h = 0;
    std::string unused;
    if (!gfx::DeclaredSize(file.bytes, w, h) || !gfx::PictureSizeOk(w, h, gfx::maxTextureSide.load(), unused))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

Ref<Image> LoadImage(const std::string& path, int flags) {
    PictureFile file;
    if (!ReadPictureFile(path, file))
        return nullptr;
    DecodePictureFile(file);
    return LoadDecodedImage(file, flags);
}

Ref<Image> LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int first, int count, int flags) {
    Ref<Pixmap> pm = ReadPicture(path);
    if (!pm)
        return nullptr;
    return MakeAnimImage(*pm, pm.get(), cellWidth, cellHeight, first, count, flags, path);
}

Ref<Image> LoadImageFromPixmap(const Pixmap& pixmap, int flags) {
    if (pixmap.width <= 0 || pixmap.height <= 0 || pixmap.pixels.size() != size_t(pixmap.width) * pixmap.height)
        return nullptr;
    return MakeImage(pixmap, nullptr, pixmap.width, pixmap.height, {{0, 0}}, flags);
}

bool FillImageFromPixmap(Image& image, const Pixmap& pixmap, int flags) {
    Ref<Image> made = LoadImageFromPixmap(pixmap, flags);
    if (!made)
        return false;
    std::swap(image.impl, made->impl);
    image.width = made->width;
    image.height = made->height;
    image.flags = made->flags;
    return true;
}

Ref<Image> LoadAnimImageFromPixmap(const Pixmap& pixmap, int cellWidth, int cellHeight, int first, int count,
                                   int flags) {
    if (pixmap.width <= 0 || pixmap.height <= 0 || pixmap.pixels.size() != size_t(pixmap.width) * pixmap.height)
        return nullptr;
    return MakeAnimImage(pixmap, nullptr, cellWidth, cellHeight, first, count, flags, "pixmap");
}

int ImageWidth(const Image* image) { return image ? image->width : 0; }
int ImageHeight(const Image* image) { return image ? image->height : 0; }

void SetImageHandle(Image* image, float x, float y) {
    if (!image)
        return;
    image->handleX = x;
    image->handleY = y;
}

void MidHandleImage(Image* image) {
    if (!image)
        return;
    image->handleX = float(image->width) / 2;
    image->handleY = float(image->height) / 2;
}

SpriteSource ImageSpriteSource(const Image* image, int frame) {
    SpriteSource src;
    const auto* f = FrameOf(image, frame);
    if (!f)
        return src;
    src.image = image;
    src.frame = frame;
    src.x0 = -image->handleX;
    src.y0 = -image->handleY;
    src.x1 = src.x0 + float(image->width);
    src.y1 = src.y0 + float(image->height);
    src.u0 = f->u0;
    src.v0 = f->v0;
    src.u1 = f->u1;
    src.v1 = f->v1;
    return src;
}

SpriteSource SubImageSpriteSource(const Image* image, float width, float height, float sx, float sy, float sw,
                                  float sh, float hx, float hy, int frame) {
    SpriteSource src;
    const auto* f = FrameOf(image, frame);
    if (!f || image->width <= 0 || image->height <= 0 || sw == 0 || sh == 0)
        return src;
    src.image = image;
    src.frame = frame;
    src.x0 = -hx * width / sw;
    src.y0 = -hy * height / sh;
    src.x1 = src.x0 + width;
    src.y1 = src.y0 + height;
    const float du = (f->u1 - f->u0) / float(image->width), dv = (f->v1 - f->v0) / float(image->height);
    src.u0 = f->u0 + sx * du;
    src.v0 = f->v0 + sy * dv;
    src.u1 = f->u0 + (sx + sw) * du;
    src.v1 = f->v0 + (sy + sh) * dv;
    return src;
}

namespace {
void SourceQuad(const SpriteSource& src, float x, float y) {
    const auto* f = FrameOf(src.image, src.frame);
    if (!f)
        return;
    TexturedQuad(*f, x, y, src.x0, src.y0, src.x1, src.y1, src.u0, src.v0, src.u1, src.v1);
}
}  // namespace

void DrawImage(const Image* image, float x, float y, int frame) { SourceQuad(ImageSpriteSource(image, frame), x, y); }

void DrawImageRect(const Image* image, float x, float y, float width, float height, int frame) {
    const auto* f = FrameOf(image, frame);
    if (!f || image->width <= 0 || image->height <= 0)
        return;
    const float x0 = -image->handleX * width / float(image->width);
    const float y0 = -image->handleY * height / float(image->height);
    TexturedQuad(*f, x, y, x0, y0, x0 + width, y0 + height, f->u0, f->v0, f->u1, f->v1);
}

void DrawSubImageRect(const Image* image, float x, float y, float width, float height, float sx, float sy, float sw,
                      float sh, float hx, float hy, int frame) {
    SourceQuad(SubImageSpriteSource(image, width, height, sx, sy, sw, sh, hx, hy, frame), x, y);
}

uint32_t SpriteColor(int r, int g, int b, float alpha) {
    auto clampByte = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    const float a = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    const uint8_t bytes[4] = {clampByte(r), clampByte(g), clampByte(b), uint8_t(std::lround(a * 255.0f))};
    uint32_t c;
    std::memcpy(&c, bytes, 4);
    return c;
}

void DrawSprites(const SpriteSource& src, int blend, const Sprite* sprites, size_t count) {
    const auto* f = FrameOf(src.image, src.frame);
    if (!f || !sprites)
        return;
    const gfx::State& s = gfx::S();
    if (blend < MASKBLEND || blend > SHADEBLEND)
        blend = s.blend;  // as SetBlend ignores it
    // The same steps as the state's matrix and CurrentXform, so a copy lands on the same pixels as
    // the picture drawn alone.
    const auto [kx, ky] = gfx::PixelsPerUnit();
    // A few hundred at a time, so that a long batch goes out in parts as it is made.
    constexpr size_t kSpritesAtOnce = 256;
    while (count > 0) {
        int got = 0;
        gfx::Vertex* v = gfx::AddQuads(f->tex, blend, int(std::min(count, kSpritesAtOnce)), got, &f->sampling);
        if (!v)
            return;
        for (int i = 0; i < got; i++, sprites++, v += 4) {
            const Sprite& sp = *sprites;
            const uint32_t rgba = gfx::Dimmed(sp.rgba, blend);
            float ix, iy, jx, jy;
            gfx::RotationScale(sp.rotation, sp.scaleX, sp.scaleY, ix, iy, jx, jy);
            const gfx::Xform m{ix * kx, iy * kx, jx * ky, jy * ky, (sp.x + s.originX) * kx, (sp.y + s.originY) * ky};
            gfx::Put(v[0], m, src.x0, src.y0, src.u0, src.v0, rgba);
            gfx::Put(v[1], m, src.x1, src.y0, src.u1, src.v0, rgba);
            gfx::Put(v[2], m, src.x1, src.y1, src.u1, src.v1, rgba);
            gfx::Put(v[3], m, src.x0, src.y1, src.u0, src.v1, rgba);
        }
        count -= size_t(got);
        gfx::SendPartAhead();
    }
}

}  // namespace eg
