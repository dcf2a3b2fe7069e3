#pragma once
// Shared between the drawing layer's own files: the drawing state, textures and the quad batch.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/image/image_internal.h"

namespace eg::gfx {

uint64_t NewTextureStamp();

// A GL texture. Pixels given before a GL context exists wait in `pending` until the first draw.
struct Texture {
    unsigned id = 0;
    int width = 0, height = 0;
    int flags = 0;
    PixelBuffer pending;  // 0xAARRGGBB, top row first
    bool uploaded = false;
    // The least alpha of any texel (0 once a part is replaced): 255 lets blending be skipped and
    // 128 or more lets the mask's test be skipped, without changing a pixel.
    uint8_t minAlpha = 0;
    int maxLevel = -1;        // the last mip-map level made and sampled (-1: all)
    // New with every change of its texels, and never the same for two textures: a quad drawn from
    // a texture of the same stamp draws the same pixels again.
    uint64_t stamp = NewTextureStamp();
    bool mipsStale = false;   // parts were replaced since the mip-maps were made
    // A texture from AllocateTexture: its levels, whose storage may serve the next of its size.
    int allocatedLevels = 0;
    // LevelShifts of levels 0 and 1, read back when first asked; none are known for a texture
    // whose texels were replaced after its upload.
    std::vector<uint8_t> levelShifts;
    bool levelShiftsAsked = false;
    bool texelsReplaced = false;
    ~Texture();
    // Uploads pending pixels when a context exists; false when the texture cannot be used.
    bool Ready();
    // Replaces a rectangle of the texture (the font atlas grows glyph by glyph, pages take
    // pictures). A rectangle on whole blocks of the smallest level brings its own mip-map levels;
    // after any other the levels are made again before the texture is next drawn.
    void Update(int x, int y, int w, int h, const uint32_t* argb);
    // Writes whole rows of one level of a texture from AllocateTexture; nothing else changes.
    void FillRows(int level, int y, int rows, const uint32_t* argb);
};
Ref<Texture> MakeTexture(int w, int h, PixelBuffer argb, int flags, int maxLevel = -1);
// The mip-map level after a w×h one (nw×nh, each side halved, at least 1), as a linear filter
// samples the larger level at the centres of the smaller one's texels: where a side halves
// exactly, the mean of two texels.
PixelBuffer NextLevel(const PixelBuffer& src, int w, int h, int nw, int nh);
// How far level 1 moves a picture from level 0, by blocks of kLevelShiftBlock² texels of level 0
// (row by row): in each, the most any channel of a pixel drawn with the picture, blended or not,
// differs between level 1's and level 0's linear samples at the same place, in 255ths of a full
// shade times kLevelShiftUnits (at most 255). Filtering across the two levels with a weight w of
// level 1 moves that pixel by at most w times it. Empty for sides that are not even.
constexpr int kLevelShiftBlock = 8;
constexpr float kLevelShiftUnits = 4;
std::vector<uint8_t> LevelShifts(const PixelBuffer& level0, int w, int h, const PixelBuffer& level1);
// How many levels a w×h texture has, from level 0 down to 1×1 or to maxLevel (-1: no limit).
int LevelCount(int w, int h, int maxLevel);
// A texture of `levels` mip-map levels (each half the last, down to `levels` of them) whose texels
// come later through FillRows, with minAlpha known beforehand; only with a current context. Its id
// is 0 when it cannot be made. Such textures are big and come and go as a view moves (the strips
// of a tall picture), and the software rasteriser takes longer than a frame to make the storage of
// one: the storage of one let go while others of its size live is kept as a spare for the next,
// whose rows then come over the old texels. It goes with the last of its size, when no texture
// took it for 120 frames shown, or through DropSpareTexture.
Ref<Texture> AllocateTexture(int w, int h, int flags, int levels, uint8_t minAlpha);
// How many spare storages are kept (at most one), for tests.
int SpareTextureCount();
// A frame was shown: a spare kept too long goes.
void AgeSpareTexture();

// How one picture's texels may be sampled: its least alpha (as Texture::minAlpha) and its
// FILTEREDIMAGE and MIPMAPPEDIMAGE flags. Kept per quad, as the pictures of a page differ.
struct Sampling {
    uint8_t minAlpha = 0;
    uint8_t flags = 0;
};
// A flag of Sampling: every texel of the picture is the same, so any filter gives that colour.
constexpr uint8_t kUniformPicture = 1;
// The sampling of a picture of these pixels under these flags.
Sampling PictureSampling(const PixelBuffer& px, int flags);
// The flags an image is made with (-1: the default ones).
int ImageFlags(int flags);
// Under MASKEDIMAGE, whether the picture has no transparent pixel of its own, so that pure black is
// to become transparent (MakeBlackTransparent).
bool MasksBlack(const PixelBuffer& px, int flags);
void MakeBlackTransparent(PixelBuffer& px);
// The image becomes one frame: the whole of tex.
void SetImageTexture(Image& image, Ref<Texture> tex, Sampling sampling, int flags);
// A picture's pixels resampled for a fit that shrinks it (gfx_scaled.cpp): the window pixels its
// quad covers there, each filtered from the picture at the same point as drawing the picture so
// filters it, and the texture coordinates of the picture's corners in them (a little past 0 and 1:
// its edges fall within pixels), so that every way of drawing the picture draws these alike.
struct FittedPixels {
    PixelBuffer px;
    int width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
// Whether a w×h picture of these flags (as ImageFlags resolves them) drawn at this fit is prepared
// for it: a big smooth picture shrunk, without mip-map levels (those filter it otherwise).
bool FitPrepares(const PictureFit& fit, int w, int h, int flags);
FittedPixels ResampleForFit(const PixelBuffer& px, int w, int h, const PictureFit& fit);
// The same made as the picture's rows come, top first, so that the picture is never held whole:
// each output row is made once its second picture row has come.
class FitResampler {
public:
    FitResampler(int w, int h, const PictureFit& fit);
    ~FitResampler();
    void Row(const uint32_t* px);  // the picture's next row, w pixels
    FittedPixels Take();           // once every row has come

private:
    struct Axes;
    std::unique_ptr<Axes> axes_;
    int w_ = 0, rows_ = 0, next_ = 0;  // the rows that came, the next output row
    FittedPixels out_;
    std::vector<uint32_t> last_;  // the row before
    std::vector<uint16_t> row_;
};
// An image made of fitted pixels takes its picture's size, the fit and the corners' coordinates.
void MarkFitted(Image& image, int pictureW, int pictureH, const PictureFit& fit, const FittedPixels& fitted);
inline Sampling SamplingOf(const Texture& t) {
    return {t.minAlpha, uint8_t(t.flags & (FILTEREDIMAGE | MIPMAPPEDIMAGE))};
}

// Small pictures share page textures, so that drawing many of them in a row (the tiles of a board)
// stays one draw call, where a texture change apiece costs the software rasteriser far more than
// their pixels. A picture gets a square cell of a power-of-two side with its edges repeated out to
// the cell's border: filtering and each mip-map level up to the cell's own see only the picture.
struct PageCell {
    Ref<Texture> tex;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    std::shared_ptr<void> lease;  // the cell is free again once the last holder lets go
};
// Whether a picture of that size goes on a page.
bool FitsPage(int w, int h);
// False when the picture is too large for a page (the caller gives it a texture of its own).
bool PlaceOnPage(int w, int h, const uint32_t* argb, PageCell& cell);
// The 1×1 white texture that untextured primitives draw with, so they batch like images.
const Ref<Texture>& WhiteTexture();

struct State {
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    int blend = MASKBLEND;
    float scaleX = 1, scaleY = 1, rotation = 0;
    // rotation and scale as a matrix: local (x, y) -> (x*ix + y*iy, x*jx + y*jy)
    float ix = 1, iy = 0, jx = 0, jy = 1;
    float handleX = 0, handleY = 0;
    float lineWidth = 1;
    float originX = 0, originY = 0;
    float virtualW = 0, virtualH = 0;
    int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    int clsR = 0, clsG = 0, clsB = 0;
    float dimming = 0;  // SetDimming's amount
    bool unseen = false;  // SetDrawingUnseen's
    unsigned clipVersion = 0;  // bumped whenever the viewport's pixel rectangle may change
    Ref<ImageFont> font;
};
State& S();
void UpdateMatrix();
// Rotation (degrees) and scale as the state's matrix; the one formula for the state and batches.
inline void RotationScale(float degrees, float sx, float sy, float& ix, float& iy, float& jx, float& jy) {
    const double a = double(degrees) * M_PI / 180.0;
    const float c = float(std::cos(a)), n = float(std::sin(a));
    ix = c * sx;
    iy = -n * sy;
    jx = n * sx;
    jy = c * sy;
}

// Size of the GL drawable in pixels (0 while no mode is open).
int DrawableWidth();
int DrawableHeight();
bool ContextReady();  // a GL context exists and is current

// ---- The batch ----
struct Vertex {
    float x, y, u, v;
    uint32_t rgba;  // bytes r, g, b, a in memory order
};
// The current colour and alpha as a vertex colour.
uint32_t CurrentColor();
// A vertex colour as drawn under the current dimming with `blend`.
uint32_t Dimmed(uint32_t rgba, int blend);
// Dims a pending clear on which nothing is drawn yet (its colour as Cls took it, times 1 - amount).
void DimPendingClear(float amount);
// Reserves one quad drawn from `tex` under the current blend and viewport; fill its 4 vertices
// (corners in order around the quad, positions in window pixels, one colour for all four: the
// shaders do not blend colours across a quad). Null when nothing can be drawn.
// `sampling` is that of the picture drawn (null: the texture's own).
Vertex* AddQuad(const Ref<Texture>& tex, const Sampling* sampling = nullptr);
// As AddQuad for up to `want` quads in a row under `blend`: answers their vertices and how many
// were reserved in `got` (fewer when the array fills up; call again for the rest).
Vertex* AddQuads(const Ref<Texture>& tex, int blend, int want, int& got, const Sampling* sampling = nullptr);
// Sends batched quads to GL.
void Flush();
// Where a long batch of sprites is being made: once the batch holds a part's worth of quads, and
// the frame is not held to be compared with the shown one, sends it to the rasteriser at once,
// whose threads draw that part while this thread makes the rest (the next parts twice as large).
void SendPartAhead();
// Draw calls and quads sent to GL since the program started.
struct BatchStats {
    uint64_t drawCalls = 0, quads = 0;
    uint64_t trilinearQuads = 0;  // of them, filtered across two mip-map levels
    uint64_t linearQuads = 0;     // of them, drawn by the programs of the rasteriser's linear path
    uint64_t blendTintedQuads = 0;  // of those, opaque and tinted by the blend's constant colour
    uint64_t repeatedFrames = 0;  // flips that found the shown frame again and drew nothing
    uint64_t partialFrames = 0;   // flips that drew only where the frame differed from the shown one
    uint64_t clears = 0;          // clears filled (those covered by the opaque draws after them are not)
    uint64_t partsAhead = 0;      // parts of sprite batches sent ahead of their frame's end
};
BatchStats Stats();
// Whether anything was drawn since the last call: a frame that only cleared the whole surface
// leaves the driver nothing to hold on to.
bool TakeDrawnSinceAsked();
// At the flip, before anything is sent: whether the batch is the shown frame again, quad for
// quad, with no texture changed since. Its draws are then dropped, and nothing is to be swapped.
bool FrameRepeatsShown();
// A frame was shown (or, repeated, left on screen): the next one may again send its first part
// ahead of the rest.
void FrameShown(bool repeated);
// The surface no longer holds the last frame sent (a new mode, a window exposed or resized): the
// next frame is drawn whole.
void ForgetShownFrame();
// Whether a swap leaves the frame just shown in the buffer drawn next (told by the window when
// it opens): frames that differ from the shown one in a few places are then drawn only there.
void SetSwapKeepsFrame(bool keeps);
// At the flip: sends the batch, only where it differs from the shown frame when it can.
void FlushFrame();
// Builds the shader and buffers once the GL context exists.
bool InitRenderer();

// Window pixels to a unit of the design size, across and down (1 with no design size).
struct PixelScale {
    float x, y;
};
PixelScale PixelsPerUnit();

// Local coordinates under rotation and scale, placed at (x, y) plus origin, into window pixels.
struct Xform {
    float ix, iy, jx, jy, tx, ty;  // window pixels = (lx*ix + ly*iy + tx, lx*jx + ly*jy + ty)
};
Xform CurrentXform(float x, float y);
inline void Put(Vertex& v, const Xform& m, float lx, float ly, float u, float t, uint32_t c) {
    v.x = lx * m.ix + ly * m.iy + m.tx;
    v.y = lx * m.jx + ly * m.jy + m.ty;
    v.u = u;
    v.v = t;
    v.rgba = c;
}

// The running totals of the uploads in PictureCostSoFar (the decodes' are the picture library's).
extern std::atomic<int64_t> uploads, uploadNs;
// The renderer's largest texture side, once a context is made (0 before).
extern std::atomic<int> maxTextureSide;

}  // namespace eg::gfx
