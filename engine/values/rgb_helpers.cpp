/*
 * Packs colour records into 32-bit pixels, with alpha in the top byte and blue in the lowest,
 * unpacks them again, and derives reversed or in-between colours.
 */
#include "engine/values/rgb_helpers.h"

#include <cstdint>

#include "platform/gfx/gfx.h"

namespace eg {

int PixelValueToRGB(const Ref<TRGB>& rgb, int pixel) {
    if (!rgb) return 0;
    // Shifting an unsigned value keeps the sign bit from spreading: 0x80FF4000 gives r 255, g 64,
    // b 0 and a 128/255.
    uint32_t p = static_cast<uint32_t>(pixel);
    rgb->b = static_cast<int>(p & 0xFF);
    rgb->g = static_cast<int>((p >> 8) & 0xFF);
    rgb->r = static_cast<int>((p >> 16) & 0xFF);
    rgb->a = static_cast<float>((p >> 24) & 0xFF) / 255.0f;
    return 0;
}

int RGBToPixelValue(const Ref<TRGB>& rgb) {
    if (!rgb) return 0;
    float fa = rgb->a * 255.0f;
    // Casting NaN or a float beyond the int range is undefined, so those become 0 first.
    int a = fa >= 2147483647.0f || fa <= -2147483648.0f || fa != fa ? 0 : static_cast<int>(fa);
    uint32_t p = (static_cast<uint32_t>(a & 255) << 24) | (static_cast<uint32_t>(rgb->r & 255) << 16) |
                 (static_cast<uint32_t>(rgb->g & 255) << 8) | static_cast<uint32_t>(rgb->b & 255);
    return static_cast<int>(p);
}

// Alpha, position and Index are not taken over; they keep a new record's defaults.
Ref<TRGB> GetReversedRGB(const Ref<TRGB>& rgb) {
    auto out = New<TRGB>();
    if (rgb) {
        out->r = 255 - rgb->r;
        out->g = 255 - rgb->g;
        out->b = 255 - rgb->b;
    }
    return out;
}

int SetColorStep(const Ref<TRGB>& from, const Ref<TRGB>& to, float fraction) {
    if (!from || !to) return 0;
    auto mix = [fraction](int a, int b) {
        float v = static_cast<float>(a) + static_cast<float>(b - a) * fraction;
        // Results beyond the int range saturate and NaN gives 0. Others are truncated: 0 to 255 at
        // 0.5 gives 127.
        if (!(v > -2147483648.0f && v < 2147483647.0f)) return v > 0 ? 2147483647 : (v < 0 ? -2147483647 - 1 : 0);
        return static_cast<int>(v);
    };
    SetColor(mix(from->r, to->r), mix(from->g, to->g), mix(from->b, to->b));
    return 0;
}

}  // namespace eg
