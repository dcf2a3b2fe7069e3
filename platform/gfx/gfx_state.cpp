// The drawing state: colour, blend, rotation and scale, origin, and the dimming of colours.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_renderer.h"

namespace eg::gfx {

// Keeps the one drawing state and derives from it the colour and transform for drawing.
// UpdateMatrix has to follow a change of rotation or scale, because CurrentXform reads the stored
// matrix, while origin and virtual resolution are read afresh. CurrentColor ends in Dimmed, so its
// result already carries the dimming.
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
    // Starts from clearRgb, not the last clearColor, so a second call replaces the dimming instead
    // of compounding it.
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
    // The fourth byte, alpha, stays as it is; dimming 0.25 turns 200 into 150.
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

PixelScale PixelsPerUnit() {
    const State& s = S();
    return {s.virtualW > 0 ? float(DrawableWidth()) / s.virtualW : 1.0f,
            s.virtualH > 0 ? float(DrawableHeight()) / s.virtualH : 1.0f};
}

Xform CurrentXform(float x, float y) {
    const State& s = S();
    const auto [kx, ky] = PixelsPerUnit();
    // The origin is scaled but not rotated: x 10 with origin 5 at 2 pixels per unit gives 30.
    return Xform{s.ix * kx, s.iy * kx, s.jx * ky, s.jy * ky, (x + s.originX) * kx, (y + s.originY) * ky};
}
}  // namespace eg::gfx
