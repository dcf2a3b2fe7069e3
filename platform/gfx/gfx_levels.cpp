// Mip-map levels made from pixels in memory: uploading them beside level 0 costs the software
// rasteriser far less than making them itself, which draws every level and compiles its shaders for
// the first texture that asks.
#include <algorithm>
#include <cmath>

#include "platform/gfx/gfx_internal.h"

namespace eg::gfx {

namespace {

// A side halved exactly: each texel the rounded mean of a 2×2 block, as the linear filter samples
// the larger level at the smaller one's texel centres.
PixelBuffer HalvedLevel(const PixelBuffer& src, int w, int nw, int nh) {
    PixelBuffer dst(size_t(nw) * nh);
    for (int y = 0; y < nh; y++) {
        const uint32_t* top = &src[size_t(2 * y) * w];
        const uint32_t* bottom = top + w;
        uint32_t* out = &dst[size_t(y) * nw];
        for (int x = 0; x < nw; x++) {
            const uint32_t a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
            // Two channels at a time, each with room for the sum of four.
            const uint32_t m = 0x00FF00FFu;
            const uint32_t lo = ((a & m) + (b & m) + (c & m) + (d & m) + 0x00020002u) >> 2 & m;
            const uint32_t hi = (((a >> 8) & m) + ((b >> 8) & m) + ((c >> 8) & m) + ((d >> 8) & m) + 0x00020002u) >> 2 & m;
            out[x] = lo | hi << 8;
        }
    }
    return dst;
}

}  // namespace

PixelBuffer NextLevel(const PixelBuffer& src, int w, int h, int nw, int nh) {
    if (nw * 2 == w && nh * 2 == h)
        return HalvedLevel(src, w, nw, nh);
    struct Tap {
        int a, b;
        uint32_t wb;  // weight of b, in 256ths
    };
    auto taps = [](int from, int to) {
        std::vector<Tap> t(static_cast<size_t>(to));
        for (int i = 0; i < to; i++) {
            const double x = (i + 0.5) * from / to - 0.5, x0 = std::floor(x);
            t[size_t(i)] = {std::clamp(int(x0), 0, from - 1), std::clamp(int(x0) + 1, 0, from - 1),
                            uint32_t(std::lround((x - x0) * 256))};
        }
        return t;
    };
    const std::vector<Tap> tx = taps(w, nw), ty = taps(h, nh);
    PixelBuffer dst(size_t(nw) * nh);
    for (int y = 0; y < nh; y++) {
        const Tap& v = ty[size_t(y)];
        const uint32_t* top = &src[size_t(v.a) * w];
        const uint32_t* bottom = &src[size_t(v.b) * w];
        for (int x = 0; x < nw; x++) {
            const Tap& u = tx[size_t(x)];
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                auto at = [shift](const uint32_t* row, int i) { return (row[i] >> shift) & 0xFFu; };
                const uint32_t t = at(top, u.a) * (256 - u.wb) + at(top, u.b) * u.wb;
                const uint32_t b = at(bottom, u.a) * (256 - u.wb) + at(bottom, u.b) * u.wb;
                out |= ((t * (256 - v.wb) + b * v.wb + 32768) >> 16) << shift;
            }
            dst[size_t(y) * nw + x] = out;
        }
    }
    return dst;
}

int LevelCount(int w, int h, int maxLevel) {
    int levels = 1;
    for (; (w > 1 || h > 1) && (maxLevel < 0 || levels <= maxLevel); levels++) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    return levels;
}

}  // namespace eg::gfx
