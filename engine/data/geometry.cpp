/*
 * Measures distances and angles, tests points against polygons and converts small numbers.
 * Distances drop the fraction of each offset before squaring, so offsets of 3.9 and 4.9 give 5.
 */
#include "engine/data/geometry.h"

#include <cmath>
#include <cstdint>

#include "platform/os/system.h"

namespace eg {

int32_t TruncInt(float v) {
    // The negated range test also catches NaN, which fails every comparison and so ends at 0.
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return v > 0 ? INT32_MAX : (v < 0 ? INT32_MIN : 0);
    return static_cast<int32_t>(v);
}

namespace {
float WholeDistance(float dxf, float dyf) {
    // Squares and sum in 32-bit integers, wrapping like them beyond an offset of 46340.
    uint32_t dx = static_cast<uint32_t>(TruncInt(dxf)), dy = static_cast<uint32_t>(TruncInt(dyf));
    int32_t sum = static_cast<int32_t>(dx * dx + dy * dy);
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}
}  // namespace

float CountDistance(float x1, float y1, float x2, float y2) { return WholeDistance(x2 - x1, y2 - y1); }

float CountAngle(float x1, float y1, float x2, float y2) {
    return static_cast<float>(ATan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1)));
}

int isPointInPoly(int px, int py, const std::vector<float>& xs, const std::vector<float>& ys) {
    size_t n = xs.size() < ys.size() ? xs.size() : ys.size();
    if (n == 0) return 0;
    int inside = 0;
    float fx = static_cast<float>(px), fy = static_cast<float>(py);
    size_t j = n - 1;
    for (size_t i = 0; i < n; j = i++) {
        // Counting one end strictly and the other inclusively makes a shared vertex count once and
        // skips level edges, which would divide by zero. In a square from 0 to 10, point (5,5) has
        // only the edge at x = 0 on its left, so it is inside.
        if ((ys[i] < fy && ys[j] >= fy) || (ys[j] < fy && ys[i] >= fy)) {
            float xc = xs[i] + (fy - ys[i]) * (xs[j] - xs[i]) / (ys[j] - ys[i]);
            if (xc < fx) inside = 1 - inside;
        }
    }
    return inside;
}

// Compares directions only: parallel lines give 0, others 1, wherever their end points lie.
int AreLinesCrossing(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    float d1 = (y2 - y1) * (x4 - x3) - (y4 - y3) * (x2 - x1);
    return d1 == 0 ? 0 : 1;
}

float NiceFloat(float x) { return static_cast<float>(Sin(90.0 * static_cast<double>(x))); }

int FloatToPercent(float x) { return TruncInt(x * 100.0f); }

int RandSignum() { return Rand(0, 1) == 1 ? 1 : -1; }

// Gives 1 when exactly one number is odd: (3,4) gives 1, (2,4) and (3,5) give 0.
int CheckArrayDimsEven(int a, int b) { return ((a % 2) != 0) != ((b % 2) != 0) ? 1 : 0; }

}  // namespace eg
