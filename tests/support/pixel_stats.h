#pragma once
// Measures of a read-back frame that look tests judge pictures by: the mean colour of a rectangle
// and the spread of its light (a flat box has none).
#include <cmath>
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

}  // namespace egtest
