// The record of the frame sent, and the comparisons that tell whether the next frame repeats it
// (nothing drawn or swapped) or differs from it only in a few boxes of damage (drawn only there).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/gfx/gfx_renderer.h"
#include "platform/os/system.h"

namespace eg::gfx {
namespace {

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

// A frame drawn in part redraws at most this share of the surface; past it, drawing it whole
// from the first quad on costs about as much and starts sooner.
constexpr double kMostDamage = 0.5;
// Two boxes whose joint bounds cover at most this many pixels more than they do are joined: the
// rasteriser works in tiles of 64×64, and a draw costs about that much.
constexpr long kJoinSlack = 64 * 64;

// How far a quad's colour may drift from the one on screen, in each byte of its vertex colour, and
// for how many frames in a row, before it is drawn again: a glow breathing over a large area then
// changes its pixels a few times a second by a shade or two, not every frame, which looks the same.
constexpr int kMostDrift = 3;
constexpr uint8_t kMostHeldFrames = 3;

}  // namespace

bool Damage::Add(const Vertex* v) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 4; i++) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    // On whole pixels with one to spare all round.
    auto px = [](float f) { return SaturatingInt(f); };
    return AddBox(Box{px(std::floor(x0)) - 1, px(std::floor(y0)) - 1, px(std::ceil(x1)) + 1, px(std::ceil(y1)) + 1});
}

bool Damage::AddBox(Box b) {
    any = true;
    const int dw = DrawableWidth(), dh = DrawableHeight();
    b = Box{std::max(0, b.x0), std::max(0, b.y0), std::min(dw, b.x1), std::min(dh, b.y1)};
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

Clip BoxClip(const Box& b, int dh) { return Clip{b.x0, dh - b.y1, b.x1 - b.x0, b.y1 - b.y0}; }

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

namespace {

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

// Whether a quad differs from another of the same texture, blend and clip only in its colour, which
// is translucent in both.
bool OnlyTranslucentColour(const QuadKey& ka, const Vertex* a, const Sampling& sa, const QuadKey& kb, const Vertex* b,
                           const Sampling& sb) {
    if (ka.stamp != kb.stamp || std::memcmp(&sa, &sb, sizeof(Sampling)) != 0)
        return false;
    for (int i = 0; i < 4; i++)
        if (std::memcmp(&a[i], &b[i], offsetof(Vertex, rgba)) != 0 || (a[i].rgba >> 24) == 0xFFu ||
            (b[i].rgba >> 24) == 0xFFu)
            return false;
    return true;
}

// The key of the held batch's quad q.
QuadKey HeldKey(const Renderer& r, size_t q) {
    for (const Command& c : r.cmds)
        if (q >= size_t(c.firstQuad) && q < size_t(c.firstQuad + c.quads))
            return QuadKey{c.texRaw, c.stamp, c.blend, c.clip};
    return QuadKey{};
}

// Adds the damage of quad q, whose translucent colour alone changed, blended over an unchanged
// picture it was compared with (`same(b)` tells whether quad b is unchanged): the box where the two
// differ, and the quads between them, which it covers. False when it is not so, or the damage is
// past its share.
template <class Same>
bool AddRevealed(const Renderer& r, Damage& d, const QuadKey* keys, const Vertex* verts, size_t q, Same same) {
    Box box;
    size_t under = 0;
    if (!RevealedBox(r, keys, verts, q, box, under) || !same(under))
        return false;
    bool fits = box.Area() == 0 || d.AddBox(box);
    for (size_t j = under + 1; j < q && fits; j++)
        fits = d.Add(verts + j * 4);
    return fits;
}

}  // namespace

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
            if (change == QuadChange::Drawn && r.swapKeepsFrame &&
                OnlyTranslucentColour(key, now, r.sampling[size_t(q)], f.keys[size_t(q)], then, f.sampling[size_t(q)]) &&
                AddRevealed(r, r.damage, f.keys.data(), f.verts.data(), size_t(q), [&](size_t b) {
                    return HeldKey(r, b) == f.keys[b] &&
                           std::memcmp(&r.verts[b * 4], &f.verts[b * 4], 4 * sizeof(Vertex)) == 0 &&
                           std::memcmp(&r.sampling[b], &f.sampling[b], sizeof(Sampling)) == 0;
                }))
                continue;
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

namespace {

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
        if (change == QuadChange::Drawn &&
            OnlyTranslucentColour(a.keys[q], &a.verts[q * 4], a.sampling[q], b.keys[q], &b.verts[q * 4], b.sampling[q]) &&
            AddRevealed(R(), d, a.keys.data(), a.verts.data(), q, [&](size_t u) {
                return Compare(a.keys[u], &a.verts[u * 4], a.sampling[u], b.keys[u], &b.verts[u * 4], b.sampling[u]) ==
                       QuadChange::Same;
            }))
            continue;
        if (change == QuadChange::Other || (change == QuadChange::Drawn && (!d.Add(&a.verts[q * 4]) || !d.Add(&b.verts[q * 4]))))
            return false;
    }
    return true;
}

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
    r.partQuads = kFirstPartQuads;
    if (!repeated) {
        r.still = SameFrame(r.sending, r.shown);
        r.inParts = r.swapKeepsFrame && !r.still && (r.drewInPart || DiffersInPart(r.sending, r.shown));
        std::swap(r.shown, r.sending);
        ScaledCopiesFlipped(r);
    }
    LayersFlipped(r);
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
}  // namespace eg::gfx
