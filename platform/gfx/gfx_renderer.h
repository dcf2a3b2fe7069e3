#pragma once
// The renderer's record, shared by the batch and the record of the frame sent.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/gfx_internal.h"

namespace eg::gfx {

constexpr int kMaxQuads = 32768;  // per flush
// A frame's first part sent ahead by SendPartAhead; each next one is twice as large, so that a long
// frame goes out in a few parts and the rasteriser makes few scenes of it.
constexpr int kFirstPartQuads = 1024;

struct Clip {
    int x = 0, y = 0, w = 0, h = 0;  // GL scissor, window pixels from the bottom
    bool operator==(const Clip&) const = default;
};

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

// Four programs: the masked one leaves out transparent texels; the plain one has no discard, which
// keeps the software rasteriser on its fast path, and tints the texels with the vertices' colour;
// the texel one draws the texels as they are and the tinted one tints them with a colour of its
// own, both on the rasteriser's faster linear path.
struct Program {
    unsigned id = 0;
    int uView = -1, uTex = -1, uColor = -1;
};

// Boxes of damage kept apart; past this many the two that lose least by joining are joined, as each
// box draws every run that reaches it once more.
constexpr int kMostBoxes = 16;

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
    // Adds a box (within the surface); as Add.
    bool AddBox(Box b);

private:
    void Insert(Box b);
};

// The scaled copies of pictures (gfx_scaled.cpp), each by the stamp of its picture's texels and
// its size on screen.
struct ScaledCopies {
    struct Copy {
        uint64_t stamp = 0;
        int w = 0, h = 0;
        float offX = 0, offY = 0, spanX = 0, spanY = 0;  // the quad within the copy's pixels
        uint64_t lastFlip = 0;  // the flip of the last frame that drew the picture so
        Ref<Texture> tex;       // null while that size was drawn in one frame only
    };
    std::vector<Copy> list;
    uint64_t flips = 0;  // frames drawn
    uint64_t made = 0;
};

// Layers blended over a picture they match but for a box (a cover crossfading over the background
// it was drawn from: the same room without its title): such a layer changes only that box when its
// colour alone changes (gfx_layers.cpp).
struct Layers {
    // The large opaque pictures the frame drew so far, by their quads, until the flip (not kept
    // alive for it: a picture let go goes as ever).
    struct Under {
        WeakRef<Texture> tex;
        uint64_t stamp = 0;
        Sampling sampling;
        Vertex v[4];
    };
    std::vector<Under> unders;
    // Pictures compared texel for texel: where `over` differs from `under`, in texels of both (of one
    // size), empty when nowhere.
    struct Pair {
        uint64_t over = 0, under = 0;
        Box texels;
        int w = 0, h = 0;
        uint64_t lastFlip = 0;  // the last frame that drew the two so
    };
    std::vector<Pair> pairs;
    uint64_t flips = 0;
};

struct Renderer {
    Program plain, masked, texel, tinted;
    bool linearPrograms = true;  // off: every unmasked run is tinted by its vertices (for tests)
    unsigned vao = 0, vbo = 0, ibo = 0;
    unsigned copyFbo = 0, copyVbo = 0;  // the scaled copies' framebuffer and quad
    ScaledCopies copies;
    Layers layers;
    // Samplers by FILTEREDIMAGE | MIPMAPPEDIMAGE over 2; the first (nearest) also serves quads whose
    // texels land one to one on pixels.
    unsigned samplers[4] = {};
    std::vector<Vertex> verts = std::vector<Vertex>(size_t(kMaxQuads) * 4);
    std::vector<Sampling> sampling = std::vector<Sampling>(size_t(kMaxQuads));
    std::vector<uint8_t> held = std::vector<uint8_t>(size_t(kMaxQuads));  // as SentFrame's
    // By quad of a flush: the set of samplers (a bit by index) that draw its pixels as its own
    // does; and room to put an additive run's quads in order of the cheapest of them.
    std::vector<uint8_t> allowed = std::vector<uint8_t>(size_t(kMaxQuads));
    std::vector<Vertex> orderedVerts;
    std::vector<Sampling> orderedSampling;
    std::vector<uint8_t> orderedAllowed;
    // A clear waits for the next flush: when the first draw after it covers all it would clear
    // with opaque pixels, it is left out.
    // Pixels waiting in the batch, counted up to quad `counted`; the first time in a frame they come
    // to half the surface the batch goes out at once, so the rasteriser's threads fill the
    // background while this thread walks the rest of the scene.
    double waitingArea = 0;
    int counted = 0;
    bool startedEarly = false;
    // The size at which a long sprite batch's next part goes out (SendPartAhead), from the first
    // part of a frame on.
    int partQuads = kFirstPartQuads;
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
Renderer& R();

// While the batch is held: whether its quads so far, written whole, are still the shown frame's,
// or (where the swap keeps the frame) differ from them only within the share of damage. Each quad
// is looked at once; the first that differs otherwise ends the hold.
void CompareHeld(Renderer& r);
// Adds what this flush sends to the frame being sent. The batch's quads lie in order, run by run.
void RecordSent(Renderer& r, int dw, int dh);
// A box as a scissor (window pixels from the bottom).
Clip BoxClip(const Box& b, int dh);
// The texture a quad from `t` is drawn from: a copy of `t` filtered to the quad's size when it
// draws a smooth picture whole, unturned, smaller and at a size none of its levels has, on whole
// pixels or blended (`blend`) off them, as the last frame drew it too or filling the window (made
// now if need be; the default framebuffer is bound again after), else null for `t` itself. With a
// copy, `box` is where it is drawn texel for pixel (the pixels whose centres the quad covers).
const Texture* ScaledCopy(Renderer& r, const Texture& t, const Vertex* v, const Sampling& s, int blend, Box& box);
// A frame was drawn: the copies none of its quads drew from go.
void ScaledCopiesFlipped(Renderer& r);
// Whether a quad reaches into a box.
bool QuadMeets(const Vertex* v, const Box& b);
// At a flush, while its runs hold their textures: notes the large opaque pictures drawn, and compares
// with them, once a pair, the pictures blended over them in the same place.
void NoteLayers(Renderer& r);
// A frame was drawn: the pictures under it are let go, and pairs not drawn for a while forgotten.
void LayersFlipped(Renderer& r);
// Where quad q of a frame (keys and corners by quad), whose colour alone changed and is translucent
// then and now, can change pixels when it is blended over a picture it was compared with, drawn
// unchanged earlier in the frame in the same place: the box where the two differ, in window pixels
// with room for the filter, and `under`, that quad's index (the quads between lie under it too).
// False when it is not so.
bool RevealedBox(const Renderer& r, const QuadKey* keys, const Vertex* verts, size_t q, Box& box, size_t& under);

}  // namespace eg::gfx
