// Layers blended over a picture they match but for a box. A cover fading in over the background it
// was drawn from (the loading screen's room without its title) changes, as its alpha grows, only
// where its texels differ from the background's and where it covers what lies between them: a
// frame that changes the cover's colour alone is drawn in part there instead of whole. Elsewhere
// the pixels drawn whole would blend a colour with itself, the same within a shade of rounding.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gfx/gfx_gl.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_renderer.h"

namespace eg::gfx {
namespace {

// Below this share of the surface a layer is left to the quad-by-quad rules.
constexpr double kLeastLayerShare = 0.5;
// The most opaque pictures of one frame kept to be compared with.
constexpr size_t kMostUnders = 4;
// A pair no frame drew for this many frames is forgotten.
constexpr uint64_t kPairFrames = 120;
// Rows of two pictures read back at a time to compare them.
constexpr int kBandRows = 64;

// Whether a quad is an unturned rectangle (corners 0 and 1 share a row, 1 and 2 a column).
bool Upright(const Vertex* v) {
    return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x && v[0].v == v[1].v &&
           v[2].v == v[3].v && v[0].u == v[3].u && v[1].u == v[2].u && v[1].x != v[0].x && v[3].y != v[0].y &&
           v[1].u != v[0].u && v[3].v != v[0].v;
}

// Whether two quads have the same corners and texture coordinates, whatever their colours.
bool SamePlace(const Vertex* a, const Vertex* b) {
    for (int i = 0; i < 4; i++)
        if (std::memcmp(&a[i], &b[i], offsetof(Vertex, rgba)) != 0)
            return false;
    return true;
}

double Area(const Vertex* v) { return std::fabs(double(v[1].x - v[0].x) * (v[3].y - v[0].y)); }

template <class L>
auto* FindPair(L& l, uint64_t over, uint64_t under) {
    decltype(&l.pairs[0]) found = nullptr;
    for (auto& p : l.pairs)
        if (p.over == over && p.under == under)
            found = &p;
    return found;
}

// Reads rows [y, y + rows) of a texture's level 0 through the copies' framebuffer.
bool ReadRows(const Texture& t, int y, int rows, std::vector<uint32_t>& out) {
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    out.resize(size_t(t.width) * size_t(rows));
    glReadPixels(0, y, t.width, rows, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out.data());
    return glGetError() == GL_NO_ERROR;
}

// The box of texels where two textures of one size differ, a band of rows at a time.
bool CompareTexels(Renderer& r, const Texture& a, const Texture& b, Box& differs) {
    if (!r.copyFbo)
        gl.GenFramebuffers(1, &r.copyFbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, r.copyFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<uint32_t> ra, rb;
    int x0 = a.width, y0 = a.height, x1 = 0, y1 = 0;
    bool ok = true;
    for (int y = 0; ok && y < a.height; y += kBandRows) {
        const int rows = std::min(kBandRows, a.height - y);
        ok = ReadRows(a, y, rows, ra) && ReadRows(b, y, rows, rb);
        for (int row = 0; ok && row < rows; row++) {
            const uint32_t* pa = &ra[size_t(row) * size_t(a.width)];
            const uint32_t* pb = &rb[size_t(row) * size_t(a.width)];
            if (std::memcmp(pa, pb, size_t(a.width) * 4) == 0)
                continue;
            int first = 0, last = a.width - 1;
            while (pa[first] == pb[first])
                first++;
            while (pa[last] == pb[last])
                last--;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last + 1);
            y0 = std::min(y0, y + row);
            y1 = std::max(y1, y + row + 1);
        }
    }
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    differs = x1 > x0 ? Box{x0, y0, x1, y1} : Box{};
    return ok;
}

}  // namespace

void NoteLayers(Renderer& r) {
    Layers& l = r.layers;
    const double least = kLeastLayerShare * DrawableWidth() * DrawableHeight();
    for (const Command& c : r.cmds) {
        if (c.quads == 0 || !c.tex || !c.tex->id || (c.blend != SOLIDBLEND && c.blend != ALPHABLEND))
            continue;
        for (int q = 0; q < c.quads; q++) {
            const Vertex* v = &r.verts[size_t(c.firstQuad + q) * 4];
            const Sampling& s = r.sampling[size_t(c.firstQuad + q)];
            if (Area(v) < least || !Upright(v))
                continue;
            if (s.minAlpha == 0xFF && (v[0].rgba >> 24) == 0xFFu) {
                if (l.unders.size() < kMostUnders) {
                    Layers::Under u{c.tex, c.stamp, s, {}};
                    std::copy_n(v, 4, u.v);
                    l.unders.push_back(std::move(u));
                }
                continue;
            }
            if (c.blend != ALPHABLEND)
                continue;
            for (const Layers::Under& u : l.unders) {
                const Ref<Texture> under = u.tex.lock();
                if (!under || !SamePlace(u.v, v) || u.stamp != under->stamp || u.stamp == c.stamp ||
                    u.sampling.flags != s.flags || under->width != c.tex->width || under->height != c.tex->height ||
                    under->maxLevel != c.tex->maxLevel)
                    continue;
                Layers::Pair* p = FindPair(l, c.stamp, u.stamp);
                if (!p) {
                    // Pictures that cannot be read back are taken to differ everywhere.
                    Box differs;
                    if (!CompareTexels(r, *c.tex, *under, differs))
                        differs = Box{0, 0, c.tex->width, c.tex->height};
                    l.pairs.push_back({c.stamp, u.stamp, differs, c.tex->width, c.tex->height, l.flips});
                    p = &l.pairs.back();
                }
                p->lastFlip = l.flips;
            }
        }
    }
}

void LayersFlipped(Renderer& r) {
    Layers& l = r.layers;
    l.flips++;
    l.unders.clear();
    std::erase_if(l.pairs, [&](const Layers::Pair& p) { return l.flips - p.lastFlip > kPairFrames; });
}

bool RevealedBox(const Renderer& r, const QuadKey* keys, const Vertex* verts, size_t q, Box& box, size_t& under) {
    const Vertex* v = verts + q * 4;
    if (r.layers.pairs.empty() || keys[q].blend != ALPHABLEND || !Upright(v) ||
        Area(v) < kLeastLayerShare * DrawableWidth() * DrawableHeight())
        return false;
    for (size_t b = q; b-- > 0;) {
        if (!SamePlace(verts + b * 4, v))
            continue;
        // The nearest picture in the same place is the one it is blended over, all of it where
        // drawn within the same clip.
        const Layers::Pair* p = FindPair(r.layers, keys[q].stamp, keys[b].stamp);
        if (!p || !(keys[b].clip == keys[q].clip))
            return false;
        // Where their texels match they draw the same pixels only in the same colour.
        for (int i = 0; i < 4; i++)
            if ((verts[b * 4 + size_t(i)].rgba ^ v[i].rgba) & 0x00FFFFFFu)
                return false;
        under = b;
        box = Box{};
        if (p->texels.Area() == 0)
            return true;
        // Texels to window pixels, as the quad maps them; a filter reaches a few texels, and mip-map
        // levels a few more (each made of blocks of the one below), beyond the ones that differ.
        const double xs = double(v[1].x - v[0].x) / (double(v[1].u - v[0].u) * p->w);
        const double ys = double(v[3].y - v[0].y) / (double(v[3].v - v[0].v) * p->h);
        const double texelsPerPixel = std::max(1.0, std::max(1 / std::fabs(xs), 1 / std::fabs(ys)));
        const double reach = 4 * texelsPerPixel + 2;
        auto wx = [&](double t) { return v[0].x + (t - double(v[0].u) * p->w) * xs; };
        auto wy = [&](double t) { return v[0].y + (t - double(v[0].v) * p->h) * ys; };
        const double ax = wx(p->texels.x0 - reach), bx = wx(p->texels.x1 + reach);
        const double ay = wy(p->texels.y0 - reach), by = wy(p->texels.y1 + reach);
        auto px = [](double f) { return SaturatingInt(float(f)); };
        box = Box{px(std::floor(std::min(ax, bx))) - 1, px(std::floor(std::min(ay, by))) - 1,
                  px(std::ceil(std::max(ax, bx))) + 1, px(std::ceil(std::max(ay, by))) + 1};
        return true;
    }
    return false;
}

}  // namespace eg::gfx
