// The quad batch: every draw becomes one quad of 4 vertices in a CPU array; a run of quads from
// one texture under one blend and clip rectangle is one draw call. A flush (at the flip, a grab, a
// clear, when the array is full, or a part of a long sprite batch) streams the vertices into one
// buffer object, orphaning its old store, and draws them through a static index buffer shared by
// every quad.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/gfx/gfx_gl.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_renderer.h"
#include "platform/os/system.h"

namespace eg::gfx {
namespace {

Clip Intersect(const Clip& a, const Clip& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? Clip{x0, y0, x1 - x0, y1 - y0} : Clip{};
}

}  // namespace

Renderer& R() {
    static Renderer r;
    return r;
}

namespace {

// Every vertex of a quad carries the same colour, and w is always 1: a flat colour and linear
// texture coordinates look the same as perspective-correct interpolation of both, and spare the
// software rasteriser most of its per-triangle setup and per-pixel interpolation.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uView;
noperspective out vec2 vUV;
flat out vec4 vColor;
void main() {
    gl_Position = vec4(aPos.x * uView.x - 1.0, 1.0 - aPos.y * uView.y, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// A part of a run whose quads share one colour draws through programs the software rasteriser
// shades on its linear path, two to three times faster for textured rectangles: a texture
// coordinate interpolated in perspective (alike with w = 1) and no other input, the colour a
// uniform within 0..1 (none at all for white). With a colour input beside the texture coordinate
// that path fetches the wrong input; the plain program's flat colour keeps it off that path.
const char* kTexelVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
uniform vec2 uView;
out vec2 vUV;
void main() {
    gl_Position = vec4(aPos.x * uView.x - 1.0, 1.0 - aPos.y * uView.y, 0.0, 1.0);
    vUV = aUV;
}
)";

const char* kTexelFragmentShader = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUV);
}
)";

const char* kTintedFragmentShader = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUV) * uColor;
}
)";

const char* kFragmentShader = R"(#version 330 core
noperspective in vec2 vUV;
flat in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUV) * vColor;
}
)";

const char* kMaskedFragmentShader = R"(#version 330 core
noperspective in vec2 vUV;
flat in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    vec4 t = texture(uTex, vUV);
    if (t.a < 0.5) discard;
    oColor = t * vColor;
}
)";

unsigned Compile(unsigned type, const char* src) {
    unsigned sh = gl.CreateShader(type);
    gl.ShaderSource(sh, 1, &src, nullptr);
    gl.CompileShader(sh);
    int ok = 0;
    gl.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(sh, sizeof log, nullptr, log);
        std::fprintf(stderr, "Shader does not compile: %s\n", log);
        return 0;
    }
    return sh;
}

Clip ComputeClip() {
    const State& s = S();
    const int dw = DrawableWidth(), dh = DrawableHeight();
    Clip c;
    if (dw <= 0 || dh <= 0 || s.virtualW <= 0 || s.virtualH <= 0)
        return c;
    const float kx = float(dw) / s.virtualW, ky = float(dh) / s.virtualH;
    // A viewport far outside the window must not overflow on its way to pixels.
    auto px = [](float v) { return SaturatingInt(std::round(v)); };
    int x0 = px(float(s.viewX) * kx), x1 = px((float(s.viewX) + float(s.viewW)) * kx);
    int y0 = px(float(s.viewY) * ky), y1 = px((float(s.viewY) + float(s.viewH)) * ky);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, dw);
    y1 = std::min(y1, dh);
    if (x1 <= x0 || y1 <= y0)
        return c;
    c.x = x0;
    c.w = x1 - x0;
    c.y = dh - y1;
    c.h = y1 - y0;
    return c;
}

// Sets the blend of a mode.
void ApplyBlend(int blend) {
    switch (blend) {
    case ALPHABLEND:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case LIGHTBLEND:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case SHADEBLEND:
        glEnable(GL_BLEND);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
    default:  // SOLIDBLEND, and MASKBLEND, whose program leaves the transparent texels out
        glDisable(GL_BLEND);
        break;
    }
}

// Whether every quad of a run has the colour of its first.
bool OneColour(const Vertex* v, int quads) {
    for (int q = 1; q < quads; q++)
        if (v[size_t(q) * 4].rgba != v[0].rgba)
            return false;
    return true;
}

// The program a part of a run draws with, under the run's drawn blend and the part's sampler. The
// linear path's bilinear filter rounds apart from the general one by a shade or two, and which
// path a 64-pixel tile takes hangs on everything else drawn in it: only texels sampled nearest on
// one level, which both paths fetch alike, go through the linear programs.
const Program& PartProgram(int blend, int samplerIndex, const Vertex* v, int quads) {
    const Renderer& r = R();
    if (blend == MASKBLEND)
        return r.masked;
    if (!r.linearPrograms || samplerIndex != 0 || !OneColour(v, quads))
        return r.plain;
    return v[0].rgba == 0xFFFFFFFFu ? r.texel : r.tinted;
}

bool Link(Program& p, unsigned vs, unsigned fs) {
    p.id = gl.CreateProgram();
    gl.AttachShader(p.id, vs);
    gl.AttachShader(p.id, fs);
    gl.LinkProgram(p.id);
    int ok = 0;
    gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        std::fprintf(stderr, "Shader does not link: %s\n", log);
        return false;
    }
    p.uView = gl.GetUniformLocation(p.id, "uView");
    p.uTex = gl.GetUniformLocation(p.id, "uTex");
    p.uColor = gl.GetUniformLocation(p.id, "uColor");
    return true;
}

// Whether one axis of a quad maps texels one to one onto pixels with texel centres on pixel
// centres: p0..p1 in window pixels, t0..t1 in texture coordinates of a side of `size` texels.
// Closer than this (in texels) no filter weight of the rasteriser moves.
constexpr double kExactTolerance = 1.0 / 512;
bool AxisExact(float p0, float p1, float t0, float t1, int size) {
    const double dp = double(p1) - p0, dt = (double(t1) - t0) * size;
    if (std::fabs(std::fabs(dp) - std::fabs(dt)) > kExactTolerance || std::fabs(dp) < 0.5)
        return false;
    const double slope = (dp > 0) == (dt > 0) ? 1.0 : -1.0;
    // The texel coordinate at the pixel centre x = 0.5, less half a texel, must be whole.
    const double s = double(t0) * size + slope * (0.5 - p0) - 0.5;
    return std::fabs(s - std::round(s)) <= kExactTolerance;
}

// Whether a quad is unturned and maps the texels of mip-map level `level` one to one onto whole
// pixels: nearest sampling of that level then draws exactly what filtering and mip-maps would, for
// less (level 0: unscaled; level 1: a picture at half size, as a 1920x1080 design in a 960x540
// window). Corners go round the quad: 0 and 1 share a row, 1 and 2 a column.
bool QuadExact(const Vertex* v, int tw, int th, int level = 0) {
    const bool square = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x &&
                        v[0].v == v[1].v && v[2].v == v[3].v && v[0].u == v[3].u && v[1].u == v[2].u;
    return square && AxisExact(v[0].x, v[1].x, v[0].u, v[1].u, std::max(1, tw >> level)) &&
           AxisExact(v[0].y, v[3].y, v[0].v, v[3].v, std::max(1, th >> level));
}

// Samplers by index (as `Renderer::samplers`): bit 0 filtered, bit 1 mip-mapped.
constexpr int kNearestMipmapNearest = 2;
// Sets of samplers, a bit by index: those that draw a quad's pixels as its own does.
constexpr unsigned kAnySampler = 0xF;
unsigned SamplerBit(int sampler) { return 1u << sampler; }
// The one of a set the software rasteriser fills fastest with: nearest texels of one level before
// a filter of one level, and both before a filter across two levels.
int CheapestSampler(unsigned set) {
    for (const int sampler : {0, kNearestMipmapNearest, 1, 3})
        if (set & SamplerBit(sampler))
            return sampler;
    return 0;
}

// Texels of level 0 crossed by a step of one pixel, across or down, whichever is more, squared;
// infinite unless the quad's corners form a parallelogram.
double TexelsPerPixelSquared(const Vertex* v, int tw, int th) {
    constexpr double kNone = HUGE_VAL;
    // Turned corners are rounded apart by a few ulps.
    auto apart = [](float a0, float a2, float a1, float a3, float most) {
        return std::fabs((a0 + a2) - (a1 + a3)) > most;
    };
    if (apart(v[0].x, v[2].x, v[1].x, v[3].x, 1.0f / 256) || apart(v[0].y, v[2].y, v[1].y, v[3].y, 1.0f / 256) ||
        apart(v[0].u, v[2].u, v[1].u, v[3].u, 1e-6f) || apart(v[0].v, v[2].v, v[1].v, v[3].v, 1e-6f))
        return kNone;
    const double ax = double(v[1].x) - v[0].x, ay = double(v[1].y) - v[0].y;
    const double bx = double(v[3].x) - v[0].x, by = double(v[3].y) - v[0].y;
    const double det = ax * by - bx * ay;
    if (std::fabs(det) < 1e-6)
        return kNone;
    const double au = (double(v[1].u) - v[0].u) * tw, av = (double(v[1].v) - v[0].v) * th;
    const double bu = (double(v[3].u) - v[0].u) * tw, bv = (double(v[3].v) - v[0].v) * th;
    // Texels a pixel across and a pixel down: the texture's edges times the inverse of the window's.
    const double ux = (au * by - bu * ay) / det, vx = (av * by - bv * ay) / det;
    const double uy = (bu * ax - au * bx) / det, vy = (bv * ax - av * bx) / det;
    return std::max(ux * ux + vx * vx, uy * uy + vy * vy);
}

// Whether a quad is drawn at its picture's size or larger: a step of one pixel crosses at most one
// texel of level 0 anywhere. The level of detail is then at most 0 and only level 0's own filter
// applies: mip-maps change no pixel. A hair over one texel still counts, as such a weight of
// level 1 cannot move a byte.
bool QuadMagnified(double texelsPerPixelSquared) { return texelsPerPixelSquared <= 1.0001; }

// How far, in 255ths of a full shade, a pixel may move when a quad shrunk a little is filtered on
// level 0 alone instead of across levels 0 and 1: as little as the rasteriser's own rounding.
constexpr double kMostLevelShift = 1.5;

// Whether a quad shrunk by less than half, over texels whose level 1 lies close to level 0 (soft
// pictures), looks the same filtered on level 0 alone: trilinear filtering gives level 1 the weight
// log2 of the texels a pixel crosses, and `shifts` bound how far that weight moves a pixel.
bool NearlyLevelZero(const Vertex* v, const Texture& t, const std::vector<uint8_t>& shifts,
                     double texelsPerPixelSquared) {
    if (!(texelsPerPixelSquared < 4))
        return false;
    const double weight = 0.5 * std::log2(texelsPerPixelSquared);
    float u0 = v[0].u, u1 = v[0].u, v0 = v[0].v, v1 = v[0].v;
    for (int i = 1; i < 4; i++) {
        u0 = std::min(u0, v[i].u), u1 = std::max(u1, v[i].u);
        v0 = std::min(v0, v[i].v), v1 = std::max(v1, v[i].v);
    }
    // The blocks holding every place the quad samples: those its texture rectangle reaches into.
    const int gw = (t.width + kLevelShiftBlock - 1) / kLevelShiftBlock;
    const int gh = (t.height + kLevelShiftBlock - 1) / kLevelShiftBlock;
    auto block = [](float at, int side, int blocks, bool end) {
        const double b = double(at) * side / kLevelShiftBlock;
        return std::clamp(int(end ? std::ceil(b) - 1 : std::floor(b)), 0, blocks - 1);
    };
    const int bx0 = block(u0, t.width, gw, false), bx1 = std::max(bx0, block(u1, t.width, gw, true));
    const int by0 = block(v0, t.height, gh, false), by1 = std::max(by0, block(v1, t.height, gh, true));
    uint8_t most = 0;
    for (int by = by0; by <= by1; by++)
        for (int bx = bx0; bx <= bx1; bx++)
            most = std::max(most, shifts[size_t(by) * gw + bx]);
    return weight * most / kLevelShiftUnits <= kMostLevelShift;
}

// The level shifts of a mip-mapped texture's texels, read back from the driver the first time
// they are asked for; null when unknown: a large texture, odd sides, or texels replaced since the
// upload (whose levels the driver may still be making).
constexpr int kMostMeasuredTexels = 256 * 256;
const std::vector<uint8_t>* KnownLevelShifts(Texture& t) {
    if (!(t.flags & MIPMAPPEDIMAGE) || t.maxLevel == 0 || !t.id || t.texelsReplaced || t.width % 2 ||
        t.height % 2 || int64_t(t.width) * t.height > kMostMeasuredTexels)
        return nullptr;
    if (!std::exchange(t.levelShiftsAsked, true)) {
        PixelBuffer level0(size_t(t.width) * t.height), level1(size_t(t.width / 2) * (t.height / 2));
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, level0.data());
        glGetTexImage(GL_TEXTURE_2D, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, level1.data());
        t.levelShifts = LevelShifts(level0, t.width, t.height, level1);
    }
    return t.levelShifts.empty() ? nullptr : &t.levelShifts;
}

// The samplers a quad that is not pixel-exact at level 0 is drawn with: its own, or nearest on the
// nearest level when it is mip-mapped and lands one to one on the texels of one of its levels
// (there trilinear filtering weighs that level's texel centres alone, so the pixels are the same).
// A mip-mapped quad that is magnified may also take its own filter on level 0 alone, and so may a
// filtered one shrunk so little over texels so soft (`shifts`, when known) that level 1 could not
// move a pixel beyond the rasteriser's rounding.
unsigned QuadSamplers(const Vertex* v, const Sampling& s, const Texture& t, const std::vector<uint8_t>* shifts) {
    const int own = (s.flags & (FILTEREDIMAGE | MIPMAPPEDIMAGE)) >> 1;
    if (!(own & kNearestMipmapNearest))
        return SamplerBit(own);
    const double across = TexelsPerPixelSquared(v, t.width, t.height);
    if (QuadMagnified(across))
        return SamplerBit(own) | SamplerBit(own & ~kNearestMipmapNearest);
    if (shifts && (own & 1) && NearlyLevelZero(v, t, *shifts, across))
        return SamplerBit(own) | SamplerBit(own & ~kNearestMipmapNearest);
    const int last = t.maxLevel >= 0 ? t.maxLevel : 30;
    for (int level = 1; level <= std::min(last, 4) && (t.width >> level) > 0 && (t.height >> level) > 0; level++)
        if (QuadExact(v, t.width, t.height, level))
            return SamplerBit(kNearestMipmapNearest);
    return SamplerBit(own);
}

// The blend a run is drawn with: the software rasteriser fills far faster without blending or
// the mask's test, so each is left out where it cannot change a pixel.
int DrawnBlend(const Command& c, const Vertex* v, const Sampling* s) {
    if (c.blend != ALPHABLEND && c.blend != MASKBLEND)
        return c.blend;
    bool opaque = true, maskless = true;
    for (int q = 0; q < c.quads && (opaque || maskless); q++) {
        opaque = opaque && s[q].minAlpha == 0xFF && (v[size_t(q) * 4].rgba >> 24) == 0xFFu;
        maskless = maskless && s[q].minAlpha >= 0x80;
    }
    return (c.blend == ALPHABLEND && opaque) || (c.blend == MASKBLEND && maskless) ? int(SOLIDBLEND) : c.blend;
}

// Whether the opaque draws that open the batch, before anything blends, cover every pixel of
// `area` (window pixels from the bottom, as clips are) with unturned quads as wide as it: a full-
// screen background, or the strips of a tall picture.
bool LeadingDrawsCover(const Renderer& r, const Clip& area, int dh) {
    const float ax0 = float(area.x), ax1 = float(area.x + area.w);
    // Edges that miss by a hair, as placements rounded apart leave them (a picture at x = 1e-15,
    // two strips' shared edge computed twice), still cover every pixel unless a pixel's centre
    // lies between (on either end counts: the rasteriser may give it to neither).
    auto bare = [](float from, float to) { return from < to && std::ceil(from - 0.5f) + 0.5f <= to; };
    std::vector<std::pair<float, float>> rows;  // from the bottom, as [low, high)
    int looked = 0;
    for (const Command& c : r.cmds) {
        if (c.quads == 0)
            continue;
        const Vertex* v = &r.verts[size_t(c.firstQuad) * 4];
        if (DrawnBlend(c, v, &r.sampling[size_t(c.firstQuad)]) != SOLIDBLEND)
            break;
        for (int q = 0; q < c.quads && looked < 64; q++, looked++, v += 4) {
            if (!(v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x))
                continue;
            const float x0 = std::max(std::min(v[0].x, v[1].x), float(c.clip.x));
            const float x1 = std::min(std::max(v[0].x, v[1].x), float(c.clip.x + c.clip.w));
            const float low = std::max(float(dh) - std::max(v[0].y, v[3].y), float(c.clip.y));
            const float high = std::min(float(dh) - std::min(v[0].y, v[3].y), float(c.clip.y + c.clip.h));
            if (!bare(ax0, x0) && !bare(x1, ax1) && low < high)
                rows.push_back({low, high});
        }
        if (looked >= 64)
            break;
    }
    std::sort(rows.begin(), rows.end());
    float reached = float(area.y);
    for (const auto& [low, high] : rows) {
        if (bare(reached, low))
            break;
        reached = std::max(reached, high);
    }
    return !bare(reached, float(area.y + area.h));
}

// Whether the batch is still only opaque draws opening a frame, a few of them, that do not yet
// cover the pending clear: the strips of a tall picture. Sent ahead now, the clear would be filled
// under them although the next strip may cover the rest of it.
bool ClearMayYetBeCovered(const Renderer& r) {
    constexpr size_t kMostLeadingRuns = 8;
    if (!r.clearPending || r.cmds.size() > kMostLeadingRuns)
        return false;
    for (const Command& c : r.cmds)
        if (c.quads > 0 && DrawnBlend(c, &r.verts[size_t(c.firstQuad) * 4], &r.sampling[size_t(c.firstQuad)]) != SOLIDBLEND)
            return false;
    const Clip cleared = Intersect(r.clearClip, Clip{0, 0, DrawableWidth(), DrawableHeight()});
    return !LeadingDrawsCover(r, cleared, DrawableHeight());
}

void ClearNow(Renderer& r, const Clip& within) {
    if (!r.clearPending || within.w <= 0)
        return;
    r.stats.clears++;
    glEnable(GL_SCISSOR_TEST);
    glScissor(within.x, within.y, within.w, within.h);
    glClearColor(r.clearColor[0], r.clearColor[1], r.clearColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

bool InitRenderer() {
    Renderer& r = R();
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    maxTextureSide = side > 0 ? int(side) : 0;
    const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    const unsigned mfs = Compile(GL_FRAGMENT_SHADER, kMaskedFragmentShader);
    const unsigned tvs = Compile(GL_VERTEX_SHADER, kTexelVertexShader);
    const unsigned tfs = Compile(GL_FRAGMENT_SHADER, kTexelFragmentShader);
    const unsigned cfs = Compile(GL_FRAGMENT_SHADER, kTintedFragmentShader);
    if (!vs || !fs || !mfs || !tvs || !tfs || !cfs || !Link(r.plain, vs, fs) || !Link(r.masked, vs, mfs) ||
        !Link(r.texel, tvs, tfs) || !Link(r.tinted, tvs, cfs))
        return false;

    gl.GenVertexArrays(1, &r.vao);
    gl.BindVertexArray(r.vao);
    gl.GenBuffers(1, &r.vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, r.vbo);
    std::vector<uint32_t> idx(size_t(kMaxQuads) * 6);
    for (uint32_t q = 0; q < uint32_t(kMaxQuads); q++) {
        const uint32_t v = q * 4;
        uint32_t* p = &idx[size_t(q) * 6];
        p[0] = v; p[1] = v + 1; p[2] = v + 2;
        p[3] = v + 2; p[4] = v + 3; p[5] = v;
    }
    gl.GenBuffers(1, &r.ibo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    // The same filters as Texture::Ready gives a texture of those flags.
    gl.GenSamplers(4, r.samplers);
    for (int i = 0; i < 4; i++) {
        const bool filtered = i & 1, mipmapped = i & 2;
        const unsigned s = r.samplers[i];
        gl.SamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
        gl.SamplerParameteri(s, GL_TEXTURE_MIN_FILTER,
                             mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                       : (filtered ? GL_LINEAR : GL_NEAREST));
        gl.SamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.SamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    return glGetError() == GL_NO_ERROR;
}

Vertex* AddQuad(const Ref<Texture>& tex, const Sampling* sampling) {
    int got = 0;
    return AddQuads(tex, S().blend, 1, got, sampling);
}

Vertex* AddQuads(const Ref<Texture>& tex, int blend, int want, int& got, const Sampling* sampling) {
    Renderer& r = R();
    got = 0;
    if (want <= 0 || !tex || DrawableWidth() <= 0 || !tex->Ready() || S().unseen)
        return nullptr;
    if (r.quads >= kMaxQuads)
        Flush();
    CompareHeld(r);
    const State& s = S();
    Command* last = r.cmds.empty() ? nullptr : &r.cmds.back();
    if (!last || last->texRaw != tex.get() || last->stamp != tex->stamp || last->blend != blend ||
        last->clipVersion != s.clipVersion) {
        if (last && !r.startedEarly && !r.holding) {
            for (; r.counted < r.quads; r.counted++) {
                const Vertex* v = &r.verts[size_t(r.counted) * 4];
                r.waitingArea += std::fabs(double(v[1].x - v[0].x) * (v[3].y - v[0].y) -
                                           double(v[1].y - v[0].y) * (v[3].x - v[0].x));
            }
            if (r.waitingArea >= 0.5 * DrawableWidth() * DrawableHeight() && !ClearMayYetBeCovered(r)) {
                r.startedEarly = true;
                Flush();
                glFlush();
                last = nullptr;
            }
        }
        Clip clip = (last && last->clipVersion == s.clipVersion) ? last->clip : ComputeClip();
        if (clip.w <= 0 || clip.h <= 0)
            return nullptr;
        if (last && last->texRaw == tex.get() && last->stamp == tex->stamp && last->blend == blend &&
            last->clip == clip) {
            last->clipVersion = s.clipVersion;
        } else {
            Command c;
            c.tex = tex;
            c.texRaw = tex.get();
            c.stamp = tex->stamp;
            c.blend = blend;
            c.clipVersion = s.clipVersion;
            c.clip = clip;
            c.firstQuad = r.quads;
            r.cmds.push_back(std::move(c));
            last = &r.cmds.back();
        }
    }
    got = std::min(want, kMaxQuads - r.quads);
    last->quads += got;
    std::fill_n(r.sampling.begin() + r.quads, got, sampling ? *sampling : SamplingOf(*tex));
    std::fill_n(r.held.begin() + r.quads, got, uint8_t(0));
    Vertex* v = &r.verts[size_t(r.quads) * 4];
    r.quads += got;
    return v;
}

void SendPartAhead() {
    Renderer& r = R();
    if (r.holding || r.quads < r.partQuads)
        return;
    const int next = std::min(2 * r.partQuads, kMaxQuads);
    Flush();
    glFlush();
    r.partQuads = next;
    r.stats.partsAhead++;
}

BatchStats Stats() { return R().stats; }

bool TakeDrawnSinceAsked() { return std::exchange(R().drawn, false); }

void Flush() {
    Renderer& r = R();
    if (r.quads == 0 && !r.clearPending) {
        r.cmds.clear();
        return;
    }
    // Whatever asks for the batch now (a grab, a full array, a second clear, the flip) gets it
    // drawn.
    r.holding = false;
    const int dw = DrawableWidth(), dh = DrawableHeight();
    if (!ContextReady() || dw <= 0 || dh <= 0) {
        r.clearPending = false;
        r.quads = 0;
        r.cmds.clear();
        r.sending.known = false;
        return;
    }
    r.waitingArea = 0;
    r.counted = 0;
    RecordSent(r, dw, dh);
    NoteLayers(r);
    // The runs whose every quad draws from one scaled copy draw from it, in a frame drawn in part
    // as in one drawn whole; made before anything is drawn, as making one draws into a framebuffer
    // of its own.
    std::vector<const Texture*> copied(r.cmds.size(), nullptr);
    for (size_t ci = 0; ci < r.cmds.size(); ci++) {
        const Command& c = r.cmds[ci];
        const Vertex* v0 = &r.verts[size_t(c.firstQuad) * 4];
        const Sampling* s0 = &r.sampling[size_t(c.firstQuad)];
        Box box;
        for (int q = 0; q < c.quads; q++) {
            const Texture* copy = c.tex->id ? ScaledCopy(r, *c.tex, v0 + size_t(q) * 4, s0[q], c.blend, box) : nullptr;
            if (!copy || (q > 0 && copy != copied[ci])) {
                copied[ci] = nullptr;
                break;
            }
            copied[ci] = copy;
        }
        // Drawn texel for pixel over the pixels the quads cover (the same place on whole pixels).
        for (int q = 0; copied[ci] && q < c.quads; q++) {
            Vertex* v = &r.verts[size_t(c.firstQuad + q) * 4];
            const float x0 = float(box.x0), y0 = float(box.y0), x1 = float(box.x1), y1 = float(box.y1);
            v[0] = {x0, y0, 0, 0, v[0].rgba};
            v[1] = {x1, y0, 1, 0, v[1].rgba};
            v[2] = {x1, y1, 1, 1, v[2].rgba};
            v[3] = {x0, y1, 0, 1, v[3].rgba};
        }
    }
    // Where this flush draws: the damage's boxes, or all of the surface.
    std::vector<Clip> areas;
    if (r.partial) {
        for (int i = 0; i < r.damage.count; i++)
            areas.push_back(BoxClip(r.damage.boxes[i], dh));
    } else {
        areas.push_back(Clip{0, 0, dw, dh});
    }
    for (const Clip& area : areas) {
        const Clip cleared = Intersect(r.clearClip, area);
        if (r.clearPending && (r.quads == 0 || !LeadingDrawsCover(r, cleared, dh)))
            ClearNow(r, cleared);
    }
    r.clearPending = false;
    if (r.quads == 0) {
        r.cmds.clear();
        return;
    }
    // The samplers each quad allows. Additive blending adds the same whatever the order, so an
    // additive run's quads go in order of the cheapest sampler they allow, and each sampler's part
    // is one draw.
    for (size_t ci = 0; ci < r.cmds.size(); ci++) {
        const Command& c = r.cmds[ci];
        if (c.quads == 0)
            continue;
        const Texture& tex = copied[ci] ? *copied[ci] : *c.tex;
        Vertex* v0 = &r.verts[size_t(c.firstQuad) * 4];
        Sampling* s0 = &r.sampling[size_t(c.firstQuad)];
        uint8_t* allowed = &r.allowed[size_t(c.firstQuad)];
        const int mode = DrawnBlend(c, v0, s0);
        const std::vector<uint8_t>* shifts =
            !copied[ci] && (mode == LIGHTBLEND || mode == ALPHABLEND) ? KnownLevelShifts(*c.tex) : nullptr;
        unsigned cheapest = 0;  // a bit by sampler
        for (int q = 0; q < c.quads; q++) {
            const Vertex* qv = v0 + size_t(q) * 4;
            allowed[q] = uint8_t((s0[q].flags & kUniformPicture) || QuadExact(qv, tex.width, tex.height)
                                     ? kAnySampler
                                     : QuadSamplers(qv, s0[q], tex, shifts));
            cheapest |= SamplerBit(CheapestSampler(allowed[q]));
        }
        if (mode != LIGHTBLEND || std::has_single_bit(cheapest))
            continue;
        r.orderedVerts.resize(size_t(c.quads) * 4);
        r.orderedSampling.resize(size_t(c.quads));
        r.orderedAllowed.resize(size_t(c.quads));
        int n = 0;
        for (const int sampler : {0, kNearestMipmapNearest, 1, 3})
            for (int q = 0; q < c.quads && (cheapest & SamplerBit(sampler)); q++)
                if (CheapestSampler(allowed[q]) == sampler) {
                    std::copy_n(v0 + size_t(q) * 4, 4, &r.orderedVerts[size_t(n) * 4]);
                    r.orderedSampling[size_t(n)] = s0[q];
                    r.orderedAllowed[size_t(n++)] = allowed[q];
                }
        std::copy(r.orderedVerts.begin(), r.orderedVerts.end(), v0);
        std::copy(r.orderedSampling.begin(), r.orderedSampling.end(), s0);
        std::copy(r.orderedAllowed.begin(), r.orderedAllowed.end(), allowed);
    }
    gl.BindVertexArray(r.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, r.vbo);
    const size_t bytes = size_t(r.quads) * 4 * sizeof(Vertex);
    // A fresh store of exactly this size each time: the driver never waits for earlier draws.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), r.verts.data(), GL_STREAM_DRAW);
    // GL takes offsets into the bound buffer in pointer form.
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, rgba)));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
    glViewport(0, 0, dw, dh);
    gl.ActiveTexture(GL_TEXTURE0);
    glEnable(GL_SCISSOR_TEST);

    unsigned boundTex = ~0u, program = 0, sampler = ~0u;
    uint32_t tint = 0;  // the tinted program's colour
    uint32_t blendTint = 0;  // the blend's constant colour
    int blend = -1;  // as set: a mode, or the opaque tint by the blend's constant colour
    constexpr int kBlendTinted = -2;
    Clip clip{-1, -1, -1, -1};
    auto draw = [&](int mode, int first, int count, int samplerIndex) {
        const Vertex* v = &r.verts[size_t(first) * 4];
        const Program& chosen = PartProgram(mode, samplerIndex, v, count);
        // An opaque tint (a fade darkening a background) is the texels multiplied by the colour:
        // the blend does that for the texel program at the cost of a plain copy, where the tinted
        // program's multiply costs the software rasteriser about twice as much.
        const bool blendTinted = &chosen == &r.tinted && mode == SOLIDBLEND && (v[0].rgba >> 24) == 0xFFu;
        const Program& p = blendTinted ? r.texel : chosen;
        const int wantBlend = blendTinted ? kBlendTinted : mode;
        if (wantBlend != blend) {
            blend = wantBlend;
            if (blendTinted) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_CONSTANT_COLOR, GL_ZERO);
                blendTint = ~v[0].rgba;  // not yet set
            } else {
                ApplyBlend(mode);
            }
        }
        if (blendTinted && v[0].rgba != blendTint) {
            blendTint = v[0].rgba;
            gl.BlendColor(float(blendTint & 0xFF) / 255.0f, float(blendTint >> 8 & 0xFF) / 255.0f,
                          float(blendTint >> 16 & 0xFF) / 255.0f, 1.0f);
        }
        if (p.id != program) {
            program = p.id;
            gl.UseProgram(program);
            gl.Uniform2f(p.uView, 2.0f / float(dw), 2.0f / float(dh));
            gl.Uniform1i(p.uTex, 0);
            if (p.id == r.tinted.id)
                tint = ~v[0].rgba;  // not yet set in this program
        }
        if (p.id == r.tinted.id && v[0].rgba != tint) {
            tint = v[0].rgba;
            gl.Uniform4f(p.uColor, float(tint & 0xFF) / 255.0f, float(tint >> 8 & 0xFF) / 255.0f,
                         float(tint >> 16 & 0xFF) / 255.0f, float(tint >> 24) / 255.0f);
        }
        const unsigned want = r.samplers[samplerIndex];
        if (want != sampler) {
            sampler = want;
            gl.BindSampler(0, sampler);
        }
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, at(size_t(first) * 6 * sizeof(uint32_t)));
        r.stats.drawCalls++;
        r.stats.quads += uint64_t(count);
        if (samplerIndex == (FILTEREDIMAGE | MIPMAPPEDIMAGE) >> 1)
            r.stats.trilinearQuads += uint64_t(count);
        if (p.id == r.texel.id || p.id == r.tinted.id)
            r.stats.linearQuads += uint64_t(count);
        if (blendTinted)
            r.stats.blendTintedQuads += uint64_t(count);
        r.drawn = true;
    };
    for (size_t ci = 0; ci < r.cmds.size(); ci++) {
        const Command& c = r.cmds[ci];
        if (c.quads == 0)
            continue;
        const Texture& tex = copied[ci] ? *copied[ci] : *c.tex;
        if (tex.id != boundTex) {
            boundTex = tex.id;
            glBindTexture(GL_TEXTURE_2D, boundTex);
        }
        if (c.tex->mipsStale) {
            gl.GenerateMipmap(GL_TEXTURE_2D);
            c.tex->mipsStale = false;
        }
        const Vertex* v0 = &r.verts[size_t(c.firstQuad) * 4];
        const Sampling* s0 = &r.sampling[size_t(c.firstQuad)];
        const int mode = DrawnBlend(c, v0, s0);

        for (size_t a = 0; a < areas.size(); a++) {
            const Clip want = Intersect(c.clip, areas[a]);
            if (want.w <= 0)
                continue;
            // In a box, only the quads from the first to the last that reach into it.
            int first = 0, end = c.quads;
            if (r.partial) {
                const Box& box = r.damage.boxes[a];
                while (first < end && !QuadMeets(v0 + size_t(first) * 4, box))
                    first++;
                while (end > first && !QuadMeets(v0 + size_t(end - 1) * 4, box))
                    end--;
                if (first == end)
                    continue;
            }
            if (!(want == clip)) {
                clip = want;
                glScissor(clip.x, clip.y, clip.w, clip.h);
            }
            // One draw for the run, unless its quads have no sampler in common (pictures of one
            // page with filters of their own); exact quads go with any, and each part takes the
            // cheapest sampler all of its quads allow. An additive run, in order of the cheapest
            // sampler, is one draw for each.
            int start = first;
            unsigned allowed = kAnySampler;  // by the part's quads so far
            for (int q = first; q < end; q++) {
                const unsigned can = r.allowed[size_t(c.firstQuad + q)];
                if (q > start && (!(allowed & can) || (mode == LIGHTBLEND &&
                                                       CheapestSampler(allowed & can) != CheapestSampler(allowed)))) {
                    draw(mode, c.firstQuad + start, q - start, CheapestSampler(allowed));
                    start = q;
                    allowed = kAnySampler;
                }
                allowed &= can;
            }
            draw(mode, c.firstQuad + start, end - start, CheapestSampler(allowed));
        }
    }
    gl.BindSampler(0, 0);
    r.quads = 0;
    r.cmds.clear();
}

}  // namespace eg::gfx

namespace eg {

void Cls() {
    if (gfx::S().unseen)
        return;
    gfx::Flush();
    if (!gfx::ContextReady() || gfx::DrawableWidth() <= 0)
        return;
    const gfx::State& s = gfx::S();
    const gfx::Clip clip = gfx::ComputeClip();
    if (clip.w <= 0 || clip.h <= 0)
        return;
    gfx::Renderer& r = gfx::R();
    // A clear of part of the surface is drawn like a quad.
    if (clip.x != 0 || clip.y != 0 || clip.w != gfx::DrawableWidth() || clip.h != gfx::DrawableHeight())
        r.drawn = true;
    r.clearPending = true;
    r.clearClip = clip;
    r.clearRgb[0] = s.clsR;
    r.clearRgb[1] = s.clsG;
    r.clearRgb[2] = s.clsB;
    gfx::DimPendingClear(s.dimming);
}

}  // namespace eg
