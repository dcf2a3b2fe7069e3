// Scaled copies: a smooth picture drawn whole, unturned, on whole pixels, smaller than it is and at a
// size none of its mip-map levels has (a 1920x1080 background in a 1600x900 window) is filtered for
// every pixel of every frame, from two levels when it has them: the software rasteriser's dearest
// fill. Such a picture is filtered once into a texture of its size on screen, which the frames then
// copy texel for pixel: the same filtering done once, so the pixels are the same but for one
// rounding of the filtered colour before its vertex colour (a fade's dimming) applies. Frames drawn
// in part use them too: an animated screen redraws its background in every box of damage, and
// filtered from the picture that costs it several times the copy's fill.
// A big picture that comes and goes with the view (a map strip) is instead resampled once on the
// worker that decodes it, for where it will land: the same filtering on the processor, so its
// frames copy texels from the start and its texture holds only the pixels the window shows.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/gfx/gfx_gl.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_renderer.h"

namespace eg::gfx {
namespace {

// Below this many pixels on screen a picture costs too little to be worth a texture of its own.
constexpr long kLeastCopiedPixels = 256 * 256;
// The most pixels all copies hold, in surfaces; a copy of a picture that fills the window may go
// past that by the smaller ones' share, up to the second figure.
constexpr double kMostCopiedSurfaces = 2;
constexpr double kMostWithFillingSurfaces = 2.5;

// Where a quad that draws its texture whole, unturned and upright, lands: the pixels whose centres
// it covers, as a box (0 and 1 the top row, 1 and 2 the right column, as quads are made), and its
// corner and size within it; false for any other quad, or one with an edge so near a pixel's
// centre that the rasteriser may give that pixel to either side.
struct Placement {
    int x = 0, y = 0, w = 0, h = 0;        // the box, window pixels
    float offX = 0, offY = 0, spanX = 0, spanY = 0;  // the quad within it
    bool Whole() const { return offX == 0 && offY == 0 && spanX == float(w) && spanY == float(h); }
    bool operator==(const Placement&) const = default;
};
bool PlacementOf(const Vertex* v, Placement& p) {
    const bool whole = v[0].u == 0 && v[0].v == 0 && v[1].u == 1 && v[1].v == 0 && v[2].u == 1 && v[2].v == 1 &&
                       v[3].u == 0 && v[3].v == 1;
    const bool square = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x;
    if (!whole || !square || !(v[1].x > v[0].x) || !(v[3].y > v[0].y) || !std::isfinite(v[1].x) ||
        !std::isfinite(v[3].y) || std::fabs(v[0].x) > 1e6f || std::fabs(v[0].y) > 1e6f || v[1].x - v[0].x > 1e6f ||
        v[3].y - v[0].y > 1e6f)
        return false;
    auto firstCentre = [](float edge) { return std::ceil(double(edge) - 0.5); };
    auto onCentre = [](float edge) {
        const double d = double(edge) - 0.5 - std::floor(double(edge) - 0.5);
        return d != 0 && (d < 1.0 / 256 || d > 1 - 1.0 / 256);
    };
    for (const float edge : {v[0].x, v[1].x, v[0].y, v[3].y})
        if (edge != std::floor(edge) && onCentre(edge))
            return false;
    const double x0 = firstCentre(v[0].x), x1 = firstCentre(v[1].x), y0 = firstCentre(v[0].y), y1 = firstCentre(v[3].y);
    p = Placement{int(x0), int(y0), int(x1 - x0), int(y1 - y0), float(v[0].x - x0), float(v[0].y - y0),
                  v[1].x - v[0].x, v[3].y - v[0].y};
    return p.w > 0 && p.h > 0;
}

// Fills `copy` (the placement's box, one level) with `t` filtered as the quad draws it, from its
// levels or from level 0 alone; pixels of the box the quad leaves out stay transparent.
bool FilterInto(Renderer& r, const Texture& t, bool levels, const Texture& copy, const Placement& place) {
    if (!r.copyFbo)
        gl.GenFramebuffers(1, &r.copyFbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, r.copyFbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.id, 0);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        const float w = float(copy.width), h = float(copy.height);
        // Texture rows go up from the bottom of the framebuffer: the picture's top row lands in the
        // copy's first row, where a quad drawn from the copy samples it.
        const float x0 = place.offX, x1 = place.offX + place.spanX, top = h - place.offY, bottom = top - place.spanY;
        const Vertex quad[4] = {{x0, top, 0, 0, 0xFFFFFFFFu}, {x1, top, 1, 0, 0xFFFFFFFFu},
                                {x1, bottom, 1, 1, 0xFFFFFFFFu}, {x0, bottom, 0, 1, 0xFFFFFFFFu}};
        gl.BindVertexArray(r.vao);
        if (!r.copyVbo)
            gl.GenBuffers(1, &r.copyVbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, r.copyVbo);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
        gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
        gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, rgba)));
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
        glViewport(0, 0, copy.width, copy.height);
        glDisable(GL_SCISSOR_TEST);
        if (!place.Whole()) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_BLEND);
        gl.UseProgram(r.plain.id);
        gl.Uniform2f(r.plain.uView, 2.0f / w, 2.0f / h);
        gl.Uniform1i(r.plain.uTex, 0);
        gl.ActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t.id);
        gl.BindSampler(0, r.samplers[(FILTEREDIMAGE | (levels ? MIPMAPPEDIMAGE : 0)) >> 1]);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        gl.BindSampler(0, 0);
    }
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

}  // namespace

bool FitPrepares(const PictureFit& fit, int w, int h, int flags) {
    constexpr float kLeast = 1.0f / 64, kNear = 1e-4f;
    if (!(flags & FILTEREDIMAGE) || (flags & MIPMAPPEDIMAGE) || FitsPage(w, h) || w <= 0 || h <= 0)
        return false;
    return fit.scaleX >= kLeast && fit.scaleY >= kLeast && fit.scaleX <= 1 + kNear && fit.scaleY <= 1 + kNear &&
           (fit.scaleX < 1 - kNear || fit.scaleY < 1 - kNear);
}

namespace {

// One axis of a fit: the first pixel's offset from the picture's edge (in window pixels), how many
// pixels the picture covers (with one more at each end, whose centre may lie on an edge, which
// rasterisers give to one side or the other), and, for each, the two picture pixels it is
// filtered from with the second's weight in 256ths, as a linear filter with clamped edges weighs
// them at that pixel's centre.
struct FitAxis {
    double edge = 0;
    int count = 0;
    std::vector<int> first, second;
    std::vector<uint16_t> weight;
};

FitAxis AxisOfFit(int size, double scale, double phase) {
    FitAxis a;
    // The pixels whose centres lie on the picture, as a quad from `phase` to `phase + size *
    // scale` covers them, and one more each side; as many wherever it falls within a pixel, so
    // that the strips of one picture take textures of one size, whose storage passes from one to
    // the next.
    const double start = std::ceil(phase - 0.5) - 1;
    a.edge = start - phase;
    a.count = int(std::ceil(size * scale)) + 2;
    a.first.resize(size_t(a.count));
    a.second.resize(size_t(a.count));
    a.weight.resize(size_t(a.count));
    for (int i = 0; i < a.count; i++) {
        // The picture's texel coordinate at the pixel's centre, less half a texel.
        const double t = (i + 0.5 + a.edge) / scale - 0.5;
        const double fixed = std::round(t * 256);
        const long i0 = long(std::floor(fixed / 256));
        a.weight[size_t(i)] = uint16_t(long(fixed) - i0 * 256);
        a.first[size_t(i)] = int(std::clamp<long>(i0, 0, size - 1));
        a.second[size_t(i)] = int(std::clamp<long>(i0 + 1, 0, size - 1));
    }
    return a;
}

}  // namespace

struct FitResampler::Axes {
    FitAxis x, y;
};

FitResampler::FitResampler(int w, int h, const PictureFit& fit)
    : axes_(std::make_unique<Axes>(Axes{AxisOfFit(w, fit.scaleX, fit.phaseX), AxisOfFit(h, fit.scaleY, fit.phaseY)})),
      w_(w) {
    const FitAxis &ax = axes_->x, &ay = axes_->y;
    out_.width = ax.count;
    out_.height = ay.count;
    out_.u0 = float(-ax.edge / ax.count);
    out_.u1 = float((w * double(fit.scaleX) - ax.edge) / ax.count);
    out_.v0 = float(-ay.edge / ay.count);
    out_.v1 = float((h * double(fit.scaleY) - ay.edge) / ay.count);
    out_.px = PixelBuffer(size_t(out_.width) * out_.height);
    last_.resize(size_t(w));
    row_.resize(size_t(w) * 4);
}

FitResampler::~FitResampler() = default;

void FitResampler::Row(const uint32_t* px) {
    const FitAxis &ax = axes_->x, &ay = axes_->y;
    const int at = rows_++;
    // The output rows whose second picture row this is: their first is this one or the one before.
    for (; next_ < out_.height && ay.second[size_t(next_)] <= at; next_++) {
        const int j = next_;
        const auto* a = reinterpret_cast<const uint8_t*>(ay.first[size_t(j)] == at ? px : last_.data());
        const auto* b = reinterpret_cast<const uint8_t*>(px);
        // The two picture rows weighed into one of 16-bit channels, then its columns.
        const unsigned wb = ay.weight[size_t(j)], wa = 256 - wb;
        for (size_t c = 0; c < size_t(w_) * 4; c++)
            row_[c] = uint16_t(a[c] * wa + b[c] * wb);
        auto* dst = reinterpret_cast<uint8_t*>(&out_.px[size_t(j) * out_.width]);
        for (int i = 0; i < out_.width; i++) {
            const uint16_t* p = &row_[size_t(ax.first[size_t(i)]) * 4];
            const uint16_t* q = &row_[size_t(ax.second[size_t(i)]) * 4];
            const unsigned qb = ax.weight[size_t(i)], qa = 256 - qb;
            for (int c = 0; c < 4; c++)
                dst[size_t(i) * 4 + size_t(c)] = uint8_t((p[c] * qa + q[c] * qb + 32768) >> 16);
        }
    }
    std::copy(px, px + w_, last_.begin());
}

FittedPixels FitResampler::Take() { return std::move(out_); }

FittedPixels ResampleForFit(const PixelBuffer& px, int w, int h, const PictureFit& fit) {
    FitResampler r(w, h, fit);
    for (int y = 0; y < h; y++)
        r.Row(&px[size_t(y) * w]);
    return r.Take();
}

const Texture* ScaledCopy(Renderer& r, const Texture& t, const Vertex* v, const Sampling& s, int blend, Box& box) {
    if (!(s.flags & FILTEREDIMAGE) || (s.flags & kUniformPicture) || !t.id || t.mipsStale)
        return nullptr;
    const bool levels = (s.flags & MIPMAPPEDIMAGE) && (t.flags & MIPMAPPEDIMAGE) && t.maxLevel != 0;
    Placement at;
    if (!PlacementOf(v, at))
        return nullptr;
    // Off whole pixels, the copy's pixels beyond the quad's are transparent, which only a blend
    // leaves as they were, and only for a picture never drawn opaque.
    const bool whole = at.Whole();
    if (!whole && ((blend != ALPHABLEND && blend != LIGHTBLEND) || s.minAlpha == 0xFF))
        return nullptr;
    const int w = at.w, h = at.h;
    // Only a picture made smaller, and to no level's own size (that one is drawn texel for pixel).
    if (long(w) * h < kLeastCopiedPixels || at.spanX >= float(t.width) || at.spanY >= float(t.height))
        return nullptr;
    for (int level = 1; whole && levels && level <= 16 && (t.width >> level) > 0; level++)
        if ((t.width >> level) == w && (t.height >> level) == h)
            return nullptr;
    box = Box{at.x, at.y, at.x + w, at.y + h};
    ScaledCopies& copies = r.copies;
    // Stamps differ between textures and change with their texels, so a copy of a stamp is of these.
    auto seen = std::find_if(copies.list.begin(), copies.list.end(), [&](const ScaledCopies::Copy& c) {
        return c.stamp == t.stamp && c.w == w && c.h == h && c.offX == at.offX && c.offY == at.offY &&
               c.spanX == at.spanX && c.spanY == at.spanY;
    });
    // A picture that changes size every frame (a panel opening, a picture gliding into place)
    // would only be filtered twice: the copy waits for the same size in the next frame. One that
    // fills the window from its corner is a background or a layer fading over one, drawn so for
    // many frames: its copy is made at once, which spares its first frame the dearer filter.
    const bool fillsWindow = whole && at.x == 0 && at.y == 0 && w == DrawableWidth() && h == DrawableHeight();
    if (seen == copies.list.end()) {
        copies.list.push_back({t.stamp, w, h, at.offX, at.offY, at.spanX, at.spanY, copies.flips, nullptr});
        if (!fillsWindow)
            return nullptr;
        seen = copies.list.end() - 1;
    } else {
        const uint64_t last = std::exchange(seen->lastFlip, copies.flips);
        if (seen->tex || last == copies.flips)
            return seen->tex.get();
    }
    // The copies together hold at most two surfaces' worth: a screen's background and a layer
    // fading over it are what cost the most, and they come first. The copies of smaller pictures
    // made before (a panel's) never keep a layer fading in over the background from its own: those
    // that fill the window hold two surfaces among themselves, and all half a surface more.
    const double surface = double(DrawableWidth()) * DrawableHeight();
    auto filling = [&](int cw, int ch) { return cw == DrawableWidth() && ch == DrawableHeight(); };
    double held = double(w) * h, heldFilling = held;
    for (const auto& c : copies.list)
        if (c.tex) {
            held += double(c.w) * c.h;
            heldFilling += filling(c.w, c.h) ? double(c.w) * c.h : 0;
        }
    if (filling(w, h) ? heldFilling > kMostCopiedSurfaces * surface || held > kMostWithFillingSurfaces * surface
                      : held > kMostCopiedSurfaces * surface)
        return nullptr;
    auto copy = std::make_shared<Texture>();
    copy->width = w;
    copy->height = h;
    copy->flags = FILTEREDIMAGE;
    copy->maxLevel = 0;
    copy->minAlpha = whole ? t.minAlpha : 0;
    copy->uploaded = true;
    glGenTextures(1, &copy->id);
    glBindTexture(GL_TEXTURE_2D, copy->id);
    glTexImage2D(GL_TEXTURE_2D, 0, kTextureFormat, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (glGetError() != GL_NO_ERROR || !FilterInto(r, t, levels, *copy, at))
        return nullptr;
    copies.made++;
    seen->tex = std::move(copy);
    return seen->tex.get();
}

void ScaledCopiesFlipped(Renderer& r) {
    ScaledCopies& copies = r.copies;
    copies.flips++;
    // A copy not drawn from in the last frame drawn goes (as does one of a picture replaced or let
    // go, and a size seen once): the screens that draw one do so in every frame, and a copy kept
    // longer would only hold memory for a picture that may not come back.
    std::erase_if(copies.list, [&](const ScaledCopies::Copy& c) { return copies.flips - c.lastFlip > 1; });
}

}  // namespace eg::gfx

namespace eg {

PictureFit FitOfDrawing(float x, float y, float handleX, float handleY, float drawScaleX, float drawScaleY) {
    const gfx::State& s = gfx::S();
    float ix, iy, jx, jy;
    gfx::RotationScale(s.rotation, s.scaleX * drawScaleX, s.scaleY * drawScaleY, ix, iy, jx, jy);
    const auto [kx, ky] = gfx::PixelsPerUnit();
    if (iy != 0 || jx != 0 || !(ix * kx > 0) || !(jy * ky > 0))
        return {};
    // The top-left corner as a quad drawn there puts it.
    const gfx::Xform m = gfx::CurrentXform(x, y);
    const float left = -handleX * (ix * kx) + m.tx, top = -handleY * (jy * ky) + m.ty;
    if (!std::isfinite(left) || !std::isfinite(top))
        return {};
    return {ix * kx, jy * ky, left - std::floor(left), top - std::floor(top)};
}

void SnapToPixels(float& x, float& y) {
    const gfx::State& s = gfx::S();
    const auto [kx, ky] = gfx::PixelsPerUnit();
    if (kx > 0 && std::isfinite(x))
        x = std::round((x + s.originX) * kx) / kx - s.originX;
    if (ky > 0 && std::isfinite(y))
        y = std::round((y + s.originY) * ky) / ky - s.originY;
}

bool ImageSuits(const Image* image, const PictureFit& drawn) {
    if (!image)
        return true;
    const PictureFit want = gfx::FitPrepares(drawn, image->width, image->height, image->flags) ? drawn : PictureFit{};
    const PictureFit have = ImageFit(image);
    // Within a 64th of a pixel a copied texel stands where the filter would have put it.
    auto samePhase = [](float a, float b) {
        const float d = std::fabs(a - b);
        return std::min(d, 1 - d) <= 1.0f / 64;
    };
    auto sameScale = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(a, b); };
    return sameScale(want.scaleX, have.scaleX) && sameScale(want.scaleY, have.scaleY) &&
           samePhase(want.phaseX, have.phaseX) && samePhase(want.phaseY, have.phaseY);
}

}  // namespace eg
