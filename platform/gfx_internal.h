#pragma once
// Shared between the drawing layer's own files: the drawing state, textures and the quad batch.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"

namespace eg::gfx {

// A GL texture. Pixels given before a GL context exists wait in `pending` until the first draw.
struct Texture {
    unsigned id = 0;
    int width = 0, height = 0;
    int flags = 0;
    std::vector<uint32_t> pending;  // 0xAARRGGBB, top row first
    bool uploaded = false;
    // The least alpha of any texel (0 once a part is replaced): 255 lets blending be skipped and
    // 128 or more lets the mask's test be skipped, without changing a pixel.
    uint8_t minAlpha = 0;
    ~Texture();
    // Uploads pending pixels when a context exists; false when the texture cannot be used.
    bool Ready();
    // Replaces a rectangle of the texture (the font atlas grows glyph by glyph).
    void Update(int x, int y, int w, int h, const uint32_t* argb);
};
Ref<Texture> MakeTexture(int w, int h, std::vector<uint32_t> argb, int flags);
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
// Reserves one quad drawn from `tex` under the current blend and viewport; fill its 4 vertices
// (corners in order around the quad, positions in window pixels, one colour for all four: the
// shaders do not blend colours across a quad). Null when nothing can be drawn.
Vertex* AddQuad(const Ref<Texture>& tex);
// As AddQuad for up to `want` quads in a row under `blend`: answers their vertices and how many
// were reserved in `got` (fewer when the array fills up; call again for the rest).
Vertex* AddQuads(const Ref<Texture>& tex, int blend, int want, int& got);
// Sends batched quads to GL.
void Flush();
// Draw calls and quads sent to GL since the program started.
struct BatchStats {
    uint64_t drawCalls = 0, quads = 0;
};
BatchStats Stats();
// Whether anything was drawn since the last call: a frame that only cleared the whole surface
// leaves the driver nothing to hold on to.
bool TakeDrawnSinceAsked();
// Builds the shader and buffers once the GL context exists.
bool InitRenderer();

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

// ---- Decoding and encoding (image_loaders.cpp) ----
struct Decoded {
    Ref<Pixmap> pixmap;
    bool hasAlpha = false;
};
// PNG, JPEG or BMP by content. On failure pixmap is null and `error` says why.
// maxSide (when positive) also bounds each side: pictures that become textures pass the renderer's.
Decoded DecodeImage(const std::string& bytes, std::string& error, long maxSide = 0);
bool EncodePNG(const Pixmap& pixmap, std::string& out);
bool EncodeJPEG(const Pixmap& pixmap, int quality, std::string& out);

// ": " and why a file could not be read, for a message that names it.
inline std::string ReadFailureReason(const std::string& path) {
    std::string why = FileFailure(path);
    return why.empty() ? ": file not found" : ": " + why;
}

// Reads a whole file through the platform's file layer.
bool ReadWholeFile(const std::string& path, std::string& bytes);
bool WriteWholeFile(const std::string& bytes, const std::string& path);

// Largest side of a picture we accept.
constexpr int kMaxPictureSide = 16384;
// The renderer's largest texture side, once a context is made (0 before).
extern std::atomic<int> maxTextureSide;
// Whether a picture of that size may be decoded: sides within kMaxPictureSide and maxSide (when
// positive), pixels within the budget. Checked from the header, before any pixel is decoded.
bool PictureSizeOk(long w, long h, long maxSide, std::string& error);

}  // namespace eg::gfx
