// Mip-map levels made from pixels in memory: uploading them beside level 0 costs the software
// rasteriser far less than making them itself, which draws every level and compiles its shaders for
// the first texture that asks.
#include <algorithm>
#include <array>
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

namespace {

// A linear filter's sample of a w×h level at (x, y) in its texels, edges clamped: alpha 0..1 and
// the colour channels 0..255.
struct Sample {
    float a;
    std::array<float, 3> c;
};
Sample Filtered(const uint32_t* px, int w, int h, float x, float y) {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float wx = fx - float(x0), wy = fy - float(y0);
    const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
    const int ya = std::clamp(y0, 0, h - 1), yb = std::clamp(y0 + 1, 0, h - 1);
    const uint32_t t[4] = {px[size_t(ya) * w + xa], px[size_t(ya) * w + xb], px[size_t(yb) * w + xa],
                           px[size_t(yb) * w + xb]};
    const float k[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
    float ch[4] = {};
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 4; c++)
            ch[c] += k[i] * float((t[i] >> (8 * c)) & 0xFFu);
    return {ch[3] / 255, {ch[2], ch[1], ch[0]}};
}

}  // namespace

std::vector<uint8_t> LevelShifts(const PixelBuffer& level0, int w, int h, const PixelBuffer& level1) {
    if (w < 2 || h < 2 || w % 2 || h % 2 || level0.size() != size_t(w) * h || level1.size() != size_t(w / 2) * (h / 2))
        return {};
    const int gw = (w + kLevelShiftBlock - 1) / kLevelShiftBlock, gh = (h + kLevelShiftBlock - 1) / kLevelShiftBlock;
    std::vector<uint8_t> grid(size_t(gw) * gh, 0);
    // Between level 0's texel centres and level 1's (on odd coordinates of level 0) both samples
    // are bilinear, so their difference is greatest on those lines: the points to look at.
    auto points = [](int side) {
        std::vector<float> p;
        for (int k = 0; k < side; k++) {
            p.push_back(float(k) + 0.5f);
            if (k % 2)
                p.push_back(float(k));
        }
        return p;
    };
    const std::vector<float> xs = points(w), ys = points(h);
    for (const float y : ys) {
        uint8_t* row = &grid[size_t(int(y) / kLevelShiftBlock) * gw];
        for (const float x : xs) {
            const Sample s0 = Filtered(level0.data(), w, h, x, y);
            const Sample s1 = Filtered(level1.data(), w / 2, h / 2, x / 2, y / 2);
            // A pixel takes colour times alpha, and, blended over another, loses alpha of that.
            const float da = (s1.a - s0.a) * 255;
            float most = std::fabs(da);
            for (int c = 0; c < 3; c++) {
                const float dac = s1.a * s1.c[size_t(c)] - s0.a * s0.c[size_t(c)];
                most = std::max({most, std::fabs(dac), std::fabs(dac - da)});
            }
            uint8_t& cell = row[int(x) / kLevelShiftBlock];
            cell = uint8_t(std::max<float>(cell, std::min(255.0f, std::ceil(most * kLevelShiftUnits))));
        }
    }
    return grid;
}

}  // namespace eg::gfx
