// The quad batch: every draw becomes one quad of 4 vertices in a CPU array; a run of quads from
// one texture under one blend and clip rectangle is one draw call. A flush (at the flip, a grab, a
// clear, or when the array is full) streams the vertices into one buffer object, orphaning its
// old store, and draws them through a static index buffer shared by every quad.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/gfx/gfx_gl.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/os/system.h"

namespace eg::gfx {
namespace {

constexpr int kMaxQuads = 32768;  // per flush

struct Clip {
    int x = 0, y = 0, w = 0, h = 0;  // GL scissor, window pixels from the bottom
    bool operator==(const Clip&) const = default;
};
Clip Intersect(const Clip& a, const Clip& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? Clip{x0, y0, x1 - x0, y1 - y0} : Clip{};
}

struct Command {
    Ref<Texture> tex;
    Texture* texRaw = nullptr;
    uint64_t stamp = 0;  // the texture's when the run began
    int blend = 0;
    unsigned clipVersion = 0;
    Clip clip;
    int firstQuad = 0, quads = 0;
};

// A frame as it was sent, quad by quad, kept to tell whether the next frame is the same again:
// then nothing is drawn or swapped, and the picture on screen stays. Quads are compared one by
// one with what each was drawn from, so how the frame was split into draws does not matter.
struct QuadKey {
    const Texture* tex = nullptr;
    uint64_t stamp = 0;
    int blend = 0;
    Clip clip;
    bool operator==(const QuadKey&) const = default;
};
struct SentFrame {
    std::vector<QuadKey> keys;
    std::vector<Vertex> verts;
    std::vector<Sampling> sampling;
    std::vector<uint8_t> held;  // by quad: frames in a row its colour was left as on screen
    bool cleared = false;
    Clip clearClip;
    float clearColor[3] = {};
    int dw = 0, dh = 0;
    // False when the frame cannot be told from its quads: a clear after its first, or nothing
    // known of it.
    bool known = false;
    void Reset() {
        keys.clear();
        verts.clear();
        sampling.clear();
        held.clear();
        cleared = false;
        known = true;
    }
};
// The last texture stamp given.
std::atomic<uint64_t> lastTextureStamp{0};

// How a quad compares with the one in its place in another frame: the same, drawn otherwise (its
// place, colour, texels or sampling), or of another texture, blend or clip.
enum class QuadChange { Same, Drawn, Other };
QuadChange Compare(const QuadKey& ka, const Vertex* va, const Sampling& sa, const QuadKey& kb, const Vertex* vb,
                   const Sampling& sb) {
    if (ka.tex != kb.tex || ka.blend != kb.blend || !(ka.clip == kb.clip))
        return QuadChange::Other;
    const bool same = ka.stamp == kb.stamp && std::memcmp(va, vb, 4 * sizeof(Vertex)) == 0 &&
                      std::memcmp(&sa, &sb, sizeof(Sampling)) == 0;
    return same ? QuadChange::Same : QuadChange::Drawn;
}

// Two programs: the masked one leaves out transparent texels; the plain one has no discard, which
// keeps the software rasteriser on its fast path.
struct Program {
    unsigned id = 0;
    int uView = -1, uTex = -1;
};

// A frame drawn in part redraws at most this share of the surface; past it, drawing it whole
// from the first quad on costs about as much and starts sooner.
constexpr double kMostDamage = 0.5;
// Boxes of damage kept apart; past this many the two that lose least by joining are joined, as each
// box draws every run that reaches it once more.
constexpr int kMostBoxes = 16;
// Two boxes whose joint bounds cover at most this many pixels more than they do are joined: the
// rasteriser works in tiles of 64×64, and a draw costs about that much.
constexpr long kJoinSlack = 64 * 64;

// A rectangle of whole window pixels, y down, [x0, x1) × [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long Area() const { return long(x1 - x0) * (y1 - y0); }
    bool Overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
    Box Joined(const Box& b) const {
        return {std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
    }
};

// Where a frame differs from the shown one: boxes around the quads that differ, then and now, apart
// from each other (no pixel lies in two, so a pixel is drawn once however many boxes there are).
struct Damage {
    bool any = false;
    int count = 0;
    Box boxes[kMostBoxes + 1];
    long area = 0;  // of all boxes
    // Adds a quad's bounds; false once the damage is past its share of the surface.
    bool Add(const Vertex* v);

private:
    void Insert(Box b);
};

// How far a quad's colour may drift from the one on screen, in each byte of its vertex colour, and
// for how many frames in a row, before it is drawn again: a glow breathing over a large area then
// changes its pixels a few times a second by a shade or two, not every frame, which looks the same.
constexpr int kMostDrift = 3;
constexpr uint8_t kMostHeldFrames = 3;

struct Renderer {
    Program plain, masked;
    unsigned vao = 0, vbo = 0, ibo = 0;
    // Samplers by FILTEREDIMAGE | MIPMAPPEDIMAGE over 2; the first (nearest) also serves quads whose
    // texels land one to one on pixels.
    unsigned samplers[4] = {};
    std::vector<Vertex> verts = std::vector<Vertex>(size_t(kMaxQuads) * 4);
    std::vector<Sampling> sampling = std::vector<Sampling>(size_t(kMaxQuads));
    std::vector<uint8_t> held = std::vector<uint8_t>(size_t(kMaxQuads));  // as SentFrame's
    // A clear waits for the next flush: when the first draw after it covers all it would clear
    // with opaque pixels, it is left out.
    // Pixels waiting in the batch, counted up to quad `counted`; the first time in a frame they come
    // to half the surface the batch goes out at once, so the rasteriser's threads fill the
    // background while this thread walks the rest of the scene.
    double waitingArea = 0;
    int counted = 0;
    bool startedEarly = false;
    bool clearPending = false;
    Clip clearClip;
    float clearColor[3] = {};
    int clearRgb[3] = {};  // the pending clear's colour before dimming
    int quads = 0;
    std::vector<Command> cmds;
    BatchStats stats;
    bool drawn = false;  // since TakeDrawnSinceAsked last answered
    // The frame on screen and the one being sent. Once two frames in a row were the same, the next
    // is held back (not sent ahead) while each of its quads matches the shown frame's: a still
    // screen then costs no fill at all, and a moving one sends its first part ahead as before.
    SentFrame shown, sending;
    bool still = false;
    bool holding = false;
    // Where the swap leaves the shown frame in the buffer drawn next, a frame that differs from it
    // only in a few quads is held too, and drawn only where those quads were and are: the
    // bounds of them (window pixels, y down) while held.
    bool swapKeepsFrame = false;
    Damage damage;
    // The last frame was drawn in part, or could have been: the next is held to see.
    bool inParts = false;
    bool partial = false;  // this flush draws only within the damage's boxes
    bool drewInPart = false;  // the frame being sent
    int matched = 0;        // quads of the held batch found the same as the shown frame's
    size_t matchedCmd = 0;  // the run that holds the first quad not yet looked at
};
Renderer& R() {
    static Renderer r;
    return r;
}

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

// Sets the blend of a mode; answers the program it draws with.
const Program& ApplyBlend(int blend) {
    Renderer& r = R();
    switch (blend) {
    case SOLIDBLEND:
        glDisable(GL_BLEND);
        return r.plain;
    case ALPHABLEND:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        return r.plain;
    case LIGHTBLEND:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        return r.plain;
    case SHADEBLEND:
        glEnable(GL_BLEND);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        return r.plain;
    default:  // MASKBLEND: the picture's own transparent pixels are left out, the rest drawn opaque
        glDisable(GL_BLEND);
        return r.masked;
    }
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

// The sampler a quad that is not pixel-exact at level 0 is drawn with: its own, or nearest on the
// nearest level when it is mip-mapped and lands one to one on the texels of one of its levels.
// There trilinear filtering weighs that level's texel centres alone, so the pixels are the same.
int QuadSampler(const Vertex* v, const Sampling& s, const Texture& t) {
    const int own = (s.flags & (FILTEREDIMAGE | MIPMAPPEDIMAGE)) >> 1;
    if (!(own & kNearestMipmapNearest))
        return own;
    const int last = t.maxLevel >= 0 ? t.maxLevel : 30;
    for (int level = 1; level <= std::min(last, 4) && (t.width >> level) > 0 && (t.height >> level) > 0; level++)
        if (QuadExact(v, t.width, t.height, level))
            return kNearestMipmapNearest;
    return own;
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
            if (x0 <= ax0 && x1 >= ax1 && low < high)
                rows.push_back({low, high});
        }
        if (looked >= 64)
            break;
    }
    std::sort(rows.begin(), rows.end());
    float reached = float(area.y);
    for (const auto& [low, high] : rows) {
        if (low > reached)
            break;
        reached = std::max(reached, high);
    }
    return reached >= float(area.y + area.h);
}

}  // namespace

bool Damage::Add(const Vertex* v) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 4; i++) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    any = true;
    const int dw = DrawableWidth(), dh = DrawableHeight();
    // On whole pixels with one to spare all round, within the surface.
    auto px = [](float f) { return SaturatingInt(f); };
    const Box b{std::max(0, px(std::floor(x0)) - 1), std::max(0, px(std::floor(y0)) - 1),
                std::min(dw, px(std::ceil(x1)) + 1), std::min(dh, px(std::ceil(y1)) + 1)};
    if (b.x1 > b.x0 && b.y1 > b.y0)
        Insert(b);
    return area <= kMostDamage * dw * dh;
}

void Damage::Insert(Box b) {
    // Joins every box it overlaps or lies close to, again with the joined box, until none is left.
    for (int i = 0; i < count;) {
        const Box& o = boxes[i];
        if (o.Overlaps(b) || b.Joined(o).Area() <= b.Area() + o.Area() + kJoinSlack) {
            b = b.Joined(o);
            area -= o.Area();
            boxes[i] = boxes[--count];
            i = 0;
        } else {
            i++;
        }
    }
    boxes[count++] = b;
    area += b.Area();
    if (count <= kMostBoxes)
        return;
    // One box too many: join the pair that grows least.
    int bi = 0, bj = 1;
    long least = -1;
    for (int i = 0; i < count; i++)
        for (int j = i + 1; j < count; j++) {
            const long grows = boxes[i].Joined(boxes[j]).Area() - boxes[i].Area() - boxes[j].Area();
            if (least < 0 || grows < least)
                least = grows, bi = i, bj = j;
        }
    const Box joined = boxes[bi].Joined(boxes[bj]);
    area -= boxes[bi].Area() + boxes[bj].Area();
    boxes[bj] = boxes[--count];
    boxes[bi] = boxes[--count];
    Insert(joined);
}

namespace {

// A box as a scissor (window pixels from the bottom).
Clip BoxClip(const Box& b, int dh) { return Clip{b.x0, dh - b.y1, b.x1 - b.x0, b.y1 - b.y0}; }

// Whether a quad reaches into a box.
bool QuadMeets(const Vertex* v, const Box& b) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 4; i++) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    return x0 < float(b.x1) && x1 > float(b.x0) && y0 < float(b.y1) && y1 > float(b.y0);
}

// Whether a quad differs from another of the same texture, blend and clip only in a colour that
// drifted at most kMostDrift in each byte.
bool OnlyColourDrifted(const QuadKey& ka, const Vertex* a, const Sampling& sa, const QuadKey& kb, const Vertex* b,
                       const Sampling& sb) {
    if (ka.stamp != kb.stamp || std::memcmp(&sa, &sb, sizeof(Sampling)) != 0)
        return false;
    for (int i = 0; i < 4; i++) {
        if (std::memcmp(&a[i], &b[i], offsetof(Vertex, rgba)) != 0)
            return false;
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = int(a[i].rgba >> shift & 0xFF) - int(b[i].rgba >> shift & 0xFF);
            if (d > kMostDrift || d < -kMostDrift)
                return false;
        }
    }
    return true;
}

// While the batch is held: whether its quads so far, written whole, are still the shown frame's,
// or (where the swap keeps the frame) differ from them only within the share of damage. Each quad
// is looked at once; the first that differs otherwise ends the hold.
void CompareHeld(Renderer& r) {
    if (!r.holding)
        return;
    const SentFrame& f = r.shown;
    if (size_t(r.quads) > f.keys.size()) {
        r.holding = false;
        return;
    }
    for (size_t ci = r.matchedCmd; ci < r.cmds.size(); ci++) {
        const Command& c = r.cmds[ci];
        const QuadKey key{c.texRaw, c.stamp, c.blend, c.clip};
        for (int q = std::max(c.firstQuad, r.matched); q < c.firstQuad + c.quads; q++) {
            const Vertex* now = &r.verts[size_t(q) * 4];
            const Vertex* then = &f.verts[size_t(q) * 4];
            const QuadChange change =
                Compare(key, now, r.sampling[size_t(q)], f.keys[size_t(q)], then, f.sampling[size_t(q)]);
            r.held[size_t(q)] = 0;
            if (change == QuadChange::Same)
                continue;
            if (change == QuadChange::Drawn && r.swapKeepsFrame && f.held[size_t(q)] < kMostHeldFrames &&
                OnlyColourDrifted(key, now, r.sampling[size_t(q)], f.keys[size_t(q)], then, f.sampling[size_t(q)])) {
                for (int i = 0; i < 4; i++)
                    r.verts[size_t(q) * 4 + size_t(i)].rgba = then[i].rgba;
                r.held[size_t(q)] = uint8_t(f.held[size_t(q)] + 1);
                continue;
            }
            if (change == QuadChange::Other || !r.swapKeepsFrame || !r.damage.Add(now) || !r.damage.Add(then)) {
                r.holding = false;
                return;
            }
        }
    }
    r.matched = r.quads;
    // The last run may still grow.
    r.matchedCmd = r.cmds.empty() ? 0 : r.cmds.size() - 1;
}

// Adds what this flush sends to the frame being sent. The batch's quads lie in order, run by run.
void RecordSent(Renderer& r, int dw, int dh) {
    SentFrame& f = r.sending;
    if (r.clearPending) {
        if (f.cleared || !f.keys.empty())
            f.known = false;
        f.cleared = true;
        f.clearClip = r.clearClip;
        std::memcpy(f.clearColor, r.clearColor, sizeof f.clearColor);
    }
    f.dw = dw;
    f.dh = dh;
    for (const Command& c : r.cmds)
        f.keys.insert(f.keys.end(), size_t(c.quads), QuadKey{c.texRaw, c.stamp, c.blend, c.clip});
    f.verts.insert(f.verts.end(), r.verts.begin(), r.verts.begin() + ptrdiff_t(r.quads) * 4);
    f.sampling.insert(f.sampling.end(), r.sampling.begin(), r.sampling.begin() + r.quads);
    f.held.insert(f.held.end(), r.held.begin(), r.held.begin() + r.quads);
}

// Whether n bytes at a and b are the same; an empty vector's data may be null.
bool SameBytes(const void* a, const void* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

// Whether a frame that clears so (or not at all) begins as `f` did.
bool SameClear(bool cleared, const Clip& clip, const float* color, const SentFrame& f) {
    return cleared == f.cleared &&
           (!cleared || (clip == f.clearClip && SameBytes(color, f.clearColor, sizeof f.clearColor)));
}

bool SameFrame(const SentFrame& a, const SentFrame& b) {
    return a.known && b.known && a.dw == b.dw && a.dh == b.dh &&
           SameClear(a.cleared, a.clearClip, a.clearColor, b) && a.keys == b.keys &&
           a.verts.size() == b.verts.size() &&
           SameBytes(a.verts.data(), b.verts.data(), a.verts.size() * sizeof(Vertex)) &&
           SameBytes(a.sampling.data(), b.sampling.data(), a.sampling.size() * sizeof(Sampling));
}

// Whether frame a, drawn whole, differs from b only where a frame drawn in part would redraw.
bool DiffersInPart(const SentFrame& a, const SentFrame& b) {
    if (!a.known || !b.known || a.dw != b.dw || a.dh != b.dh || a.keys.size() != b.keys.size() ||
        !SameClear(a.cleared, a.clearClip, a.clearColor, b))
        return false;
    Damage d;
    for (size_t q = 0; q < a.keys.size(); q++) {
        QuadChange change = Compare(a.keys[q], &a.verts[q * 4], a.sampling[q], b.keys[q], &b.verts[q * 4], b.sampling[q]);
        if (change == QuadChange::Drawn &&
            OnlyColourDrifted(a.keys[q], &a.verts[q * 4], a.sampling[q], b.keys[q], &b.verts[q * 4], b.sampling[q]))
            change = QuadChange::Same;
        if (change == QuadChange::Other || (change == QuadChange::Drawn && (!d.Add(&a.verts[q * 4]) || !d.Add(&b.verts[q * 4]))))
            return false;
    }
    return true;
}

void ClearNow(Renderer& r, const Clip& within) {
    if (!r.clearPending || within.w <= 0)
        return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(within.x, within.y, within.w, within.h);
    glClearColor(r.clearColor[0], r.clearColor[1], r.clearColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

// ---- Textures ----

std::atomic<int64_t> uploads{0}, uploadNs{0};

uint64_t NewTextureStamp() { return ++lastTextureStamp; }

Texture::~Texture() {
    if (id && ContextReady())
        glDeleteTextures(1, &id);
}

bool Texture::Ready() {
    if (uploaded)
        return id != 0;
    if (!ContextReady())
        return false;
    uploaded = true;
    stamp = NewTextureStamp();
    struct Cost {
        int64_t start = ThreadCpuNs();
        ~Cost() {
            uploads++;
            uploadNs += ThreadCpuNs() - start;
        }
    } cost;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const bool filtered = flags & FILTEREDIMAGE;
    const bool mipmapped = flags & MIPMAPPEDIMAGE;
    const int levels = mipmapped ? LevelCount(width, height, maxLevel) : 1;
    // Filters and levels before the first level: the driver then makes the storage of every level
    // at once, instead of moving level 0 into a larger one when level 1 comes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                              : (filtered ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 pending.empty() ? nullptr : pending.data());
    // The levels are made here rather than by the driver (see gfx_levels.cpp).
    PixelBuffer level;
    for (int l = 1, w = width, h = height; l < levels; l++) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        if (!pending.empty())
            level = NextLevel(l == 1 ? pending : level, w, h, nw, nh);
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, nw, nh, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     pending.empty() ? nullptr : level.data());
        w = nw;
        h = nh;
    }
    pending.clear();
    pending.shrink_to_fit();
    if (glGetError() != GL_NO_ERROR) {
        std::fprintf(stderr, "Cannot make a %dx%d texture\n", width, height);
        glDeleteTextures(1, &id);
        id = 0;
        return false;
    }
    return true;
}

void Texture::Update(int x, int y, int w, int h, const uint32_t* argb) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height)
        return;
    if (!uploaded || !id) {
        if (uploaded)
            return;
        if (pending.empty())
            pending.assign(size_t(width) * height, 0);
        for (int row = 0; row < h; row++)
            std::memcpy(&pending[size_t(y + row) * width + x], argb + size_t(row) * w, size_t(w) * 4);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    stamp = NewTextureStamp();
    minAlpha = 0;
    if (!(flags & MIPMAPPEDIMAGE))
        return;
    // A rectangle on whole blocks of the smallest level (a page's cell) makes its own levels;
    // any other leaves them to be made again before the next draw.
    const int levels = LevelCount(width, height, maxLevel);
    const int block = levels > 1 && levels <= 16 ? 1 << (levels - 1) : 0;
    if (!block || x % block || y % block || w % block || h % block) {
        mipsStale = true;
        return;
    }
    PixelBuffer level(argb, argb + size_t(w) * h);
    for (int l = 1; l < levels; l++, w /= 2, h /= 2) {
        level = NextLevel(level, w, h, w / 2, h / 2);
        glTexSubImage2D(GL_TEXTURE_2D, l, x >> l, y >> l, w / 2, h / 2, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        level.data());
    }
}

void Texture::FillRows(int level, int y, int rows, const uint32_t* argb) {
    const int w = std::max(1, width >> level), h = std::max(1, height >> level);
    if (!id || level < 0 || (maxLevel >= 0 && level > maxLevel) || y < 0 || rows <= 0 || y + rows > h)
        return;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, y, w, rows, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    stamp = NewTextureStamp();
}

Ref<Texture> AllocateTexture(int w, int h, int flags, int levels, uint8_t minAlpha) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->flags = flags;
    t->maxLevel = levels - 1;
    t->minAlpha = minAlpha;
    t->uploaded = true;
    if (!ContextReady() || w <= 0 || h <= 0 || levels < 1)
        return t;
    glGenTextures(1, &t->id);
    glBindTexture(GL_TEXTURE_2D, t->id);
    for (int level = 0; level < levels; level++)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, std::max(1, w >> level), std::max(1, h >> level), 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    // Complete with the levels it has, whatever the sampler asks for.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (glGetError() != GL_NO_ERROR) {
        std::fprintf(stderr, "Cannot make a %dx%d texture\n", w, h);
        glDeleteTextures(1, &t->id);
        t->id = 0;
    }
    return t;
}

Ref<Texture> MakeTexture(int w, int h, PixelBuffer argb, int flags, int maxLevel) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->flags = flags;
    t->maxLevel = maxLevel;
    uint32_t least = argb.empty() ? 0 : 0xFFu;
    for (uint32_t p : argb)
        least = std::min(least, p >> 24);
    t->minAlpha = uint8_t(least);
    t->pending = std::move(argb);
    t->Ready();
    return t;
}

const Ref<Texture>& WhiteTexture() {
    static Ref<Texture> white = MakeTexture(1, 1, {0xFFFFFFFFu}, 0);
    return white;
}

// ---- Drawing state helpers ----

State& S() {
    static State s;
    return s;
}

void UpdateMatrix() {
    State& s = S();
    RotationScale(s.rotation, s.scaleX, s.scaleY, s.ix, s.iy, s.jx, s.jy);
}

void DimPendingClear(float amount) {
    Renderer& r = R();
    if (!r.clearPending || r.quads > 0)
        return;
    for (int i = 0; i < 3; i++)
        r.clearColor[i] = float(std::clamp(r.clearRgb[i], 0, 255)) / 255.0f * (1.0f - amount);
}

uint32_t Dimmed(uint32_t rgba, int blend) {
    const float dimming = S().dimming;
    if (dimming <= 0 || blend == SHADEBLEND)
        return rgba;
    const float keep = 1.0f - dimming;
    uint8_t bytes[4];
    std::memcpy(bytes, &rgba, 4);
    for (int i = 0; i < 3; i++)
        bytes[i] = uint8_t(std::lround(float(bytes[i]) * keep));
    std::memcpy(&rgba, bytes, 4);
    return rgba;
}

uint32_t CurrentColor() {
    const State& s = S();
    auto clampByte = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    const uint32_t a = uint32_t(std::lround(s.alpha * 255.0f));
    const uint8_t bytes[4] = {uint8_t(clampByte(s.r)), uint8_t(clampByte(s.g)), uint8_t(clampByte(s.b)),
                              uint8_t(a)};
    uint32_t c;
    std::memcpy(&c, bytes, 4);
    return Dimmed(c, s.blend);
}

Xform CurrentXform(float x, float y) {
    const State& s = S();
    const float kx = s.virtualW > 0 ? float(DrawableWidth()) / s.virtualW : 1.0f;
    const float ky = s.virtualH > 0 ? float(DrawableHeight()) / s.virtualH : 1.0f;
    return Xform{s.ix * kx, s.iy * kx, s.jx * ky, s.jy * ky, (x + s.originX) * kx, (y + s.originY) * ky};
}

// ---- The batch ----

bool InitRenderer() {
    Renderer& r = R();
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    maxTextureSide = side > 0 ? int(side) : 0;
    const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    const unsigned mfs = Compile(GL_FRAGMENT_SHADER, kMaskedFragmentShader);
    if (!vs || !fs || !mfs || !Link(r.plain, vs, fs) || !Link(r.masked, vs, mfs))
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
    if (want <= 0 || !tex || DrawableWidth() <= 0 || !tex->Ready())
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
            if (r.waitingArea >= 0.5 * DrawableWidth() * DrawableHeight()) {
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

BatchStats Stats() { return R().stats; }

bool TakeDrawnSinceAsked() { return std::exchange(R().drawn, false); }

namespace {
// Whether the held batch is the whole of a frame that differs from the shown one, if at all, only
// in its damage.
bool HeldWhole(const Renderer& r) {
    const SentFrame& f = r.shown;
    return r.holding && size_t(r.quads) == f.keys.size() && SameClear(r.clearPending, r.clearClip, r.clearColor, f) &&
           DrawableWidth() == f.dw && DrawableHeight() == f.dh;
}
}  // namespace

bool FrameRepeatsShown() {
    Renderer& r = R();
    CompareHeld(r);
    if (!HeldWhole(r) || r.damage.any)
        return false;
    // The colours left as shown have been so a frame longer.
    std::copy(r.held.begin(), r.held.begin() + r.quads, r.shown.held.begin());
    r.quads = 0;
    r.cmds.clear();
    r.clearPending = false;
    r.waitingArea = 0;
    r.counted = 0;
    r.stats.repeatedFrames++;
    return true;
}

void FrameShown(bool repeated) {
    Renderer& r = R();
    r.startedEarly = false;
    if (!repeated) {
        r.still = SameFrame(r.sending, r.shown);
        r.inParts = r.swapKeepsFrame && !r.still && (r.drewInPart || DiffersInPart(r.sending, r.shown));
        std::swap(r.shown, r.sending);
    }
    r.sending.Reset();
    r.holding = r.shown.known && (r.still || r.inParts);
    r.damage = Damage();
    r.drewInPart = false;
    r.matched = 0;
    r.matchedCmd = 0;
}

void ForgetShownFrame() {
    Renderer& r = R();
    r.shown.known = false;
    r.sending.known = false;
    r.still = r.holding = r.inParts = false;
    r.damage = Damage();
}

void SetSwapKeepsFrame(bool keeps) {
    R().swapKeepsFrame = keeps;
    ForgetShownFrame();
}

void FlushFrame() {
    Renderer& r = R();
    CompareHeld(r);
    r.partial = HeldWhole(r) && r.damage.any;
    if (r.partial)
        r.stats.partialFrames++;
    Flush();
    r.drewInPart = r.partial;
    r.partial = false;
}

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
    int blend = -1;
    Clip clip{-1, -1, -1, -1};
    auto draw = [&](int first, int count, int samplerIndex) {
        const unsigned want = r.samplers[samplerIndex];
        if (want != sampler) {
            sampler = want;
            gl.BindSampler(0, sampler);
        }
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, at(size_t(first) * 6 * sizeof(uint32_t)));
        r.stats.drawCalls++;
        r.stats.quads += uint64_t(count);
        r.drawn = true;
    };
    for (const Command& c : r.cmds) {
        if (c.quads == 0)
            continue;
        if (c.tex->id != boundTex) {
            boundTex = c.tex->id;
            glBindTexture(GL_TEXTURE_2D, boundTex);
        }
        if (c.tex->mipsStale) {
            gl.GenerateMipmap(GL_TEXTURE_2D);
            c.tex->mipsStale = false;
        }
        const Vertex* v0 = &r.verts[size_t(c.firstQuad) * 4];
        const Sampling* s0 = &r.sampling[size_t(c.firstQuad)];
        const int mode = DrawnBlend(c, v0, s0);

        if (mode != blend) {
            blend = mode;
            const Program& p = ApplyBlend(blend);
            if (p.id != program) {
                program = p.id;
                gl.UseProgram(program);
                gl.Uniform2f(p.uView, 2.0f / float(dw), 2.0f / float(dh));
                gl.Uniform1i(p.uTex, 0);
            }
        }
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
            // One draw for the run, unless quads that are not pixel-exact want different filters
            // (pictures of one page); exact quads go with any.
            int start = first, filter = -1;  // the part's filter, -1 while only exact quads are in it
            for (int q = first; q < end; q++) {
                if ((s0[q].flags & kUniformPicture) || QuadExact(v0 + size_t(q) * 4, c.tex->width, c.tex->height))
                    continue;
                const int sampler = QuadSampler(v0 + size_t(q) * 4, s0[q], *c.tex);
                if (filter >= 0 && sampler != filter) {
                    draw(c.firstQuad + start, q - start, filter);
                    start = q;
                }
                filter = sampler;
            }
            draw(c.firstQuad + start, end - start, std::max(filter, 0));
        }
    }
    gl.BindSampler(0, 0);
    r.quads = 0;
    r.cmds.clear();
}

}  // namespace eg::gfx

namespace eg {

void Cls() {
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
