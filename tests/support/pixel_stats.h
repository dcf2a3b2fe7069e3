#pragma once
// Measures of a read-back frame that look tests judge pictures by: the mean colour of a rectangle
// and the spread of its light (a flat box has none), and how far apart two frames lie.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>

#include "platform/gfx/gfx.h"

namespace egtest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb Mean(const eg::Pixmap& pm, int x0, int y0, int w, int h) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y0 + h; y += 2)
        for (int x = x0; x < x0 + w; x += 2, ++n) {
            uint32_t p = pm.ReadPixel(x, y);
            r += (p >> 16) & 255;
            g += (p >> 8) & 255;
            b += p & 255;
        }
    return {int(r / n), int(g / n), int(b / n)};
}

inline double Spread(const eg::Pixmap& pm, int x0, int y0, int w, int h) {
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = y0; y < y0 + h; y += 3)
        for (int x = x0; x < x0 + w; x += 3, ++n) {
            uint32_t p = pm.ReadPixel(x, y);
            double l = double((p >> 16) & 255) + double((p >> 8) & 255) + double(p & 255);
            sum += l;
            sq += l * l;
        }
    return std::sqrt(sq / n - (sum / n) * (sum / n));
}

// The largest difference of one colour channel between two frames of one size.
inline int MostApart(const eg::Pixmap& a, const eg::Pixmap& b) {
    int most = 0;
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++) {
            const uint32_t p = a.ReadPixel(x, y), q = b.ReadPixel(x, y);
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)));
        }
    return most;
}

}  // namespace egtest
