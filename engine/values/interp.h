#pragma once
// Blending of plain numbers used by the curves.
namespace eg::valmath {

inline float Linear(float a, float b, float t) { return a + (b - a) * t; }

inline float Bezier(float a, float b, float c, float t) {
    return a + 2 * t * (c - a) + t * t * (a - 2 * c + b);
}

inline float DoubleBezier(float a, float b, float c1, float c2, float t) {
    double u = 1.0 - t, td = t;
    return static_cast<float>(a * u * u * u + 3.0 * c1 * td * u * u + 3.0 * c2 * td * td * u + b * td * td * td);
}

}  // namespace eg::valmath
