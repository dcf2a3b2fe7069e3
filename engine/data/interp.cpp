/*
 * Computes points between two values by linear, quadratic, cubic or eased blending, and draws
 * Bezier curves from them. The drawing functions evaluate x and y separately with the same t and
 * hand the points to one shared segment loop.
 */
#include "engine/data/interp.h"

#include "platform/gfx/gfx.h"

namespace eg {

float CountStepValue(float start, float end, float t) { return start + t * (end - start); }

float CountBezier(float a, float b, float c, float t) { return a + 2 * t * (c - a) + t * t * (a - 2 * c + b); }

float CountStepValueBezier(float start, float end, float control, float t) {
    return CountBezier(start, end, control, t);
}

float CountDoubleBezier(float a, float b, float c1, float c2, float t) {
    double td = t, u = 1.0 - td;
    return static_cast<float>(a * u * u * u + 3.0 * c1 * td * u * u + 3.0 * c2 * td * td * u + b * td * td * td);
}

float CountStepValueDoubleBezier(float start, float end, float control1, float control2, float t) {
    return CountDoubleBezier(start, end, control1, control2, t);
}

float CountNiceMove(float start, float end, float t) { return CountDoubleBezier(start, end, start, end, t); }

  // namespace

namespace {
template <class F> void DrawSegments(float x1, float y1, float step, F point) {
    if (!(step > 0)) return;
    float px = x1, py = y1, t = 0;
    for (;;) {
        t += step;
        // The clamp makes the last segment end exactly at t = 1, which also ends the loop: step
        // 0.4 visits 0.4, 0.8 and 1.
        if (t > 1) t = 1;
        float x, y;
        point(t, x, y);
        DrawLine(px, py, x, y);
        if (t == 1) return;
        px = x;
        py = y;
    }
}
}  // namespace

int DrawBezierLine(float x1, float y1, float x2, float y2, float controlX, float controlY, float step) {
    DrawSegments(x1, y1, step, [&](float t, float& x, float& y) {
        x = CountBezier(x1, x2, controlX, t);
        y = CountBezier(y1, y2, controlY, t);
    });
    return 0;
}

int DrawDoubleBezierLine(float x1, float y1, float x2, float y2, float control1X, float control1Y, float control2X,
                         float control2Y, float step) {
    DrawSegments(x1, y1, step, [&](float t, float& x, float& y) {
        x = CountDoubleBezier(x1, x2, control1X, control2X, t);
        y = CountDoubleBezier(y1, y2, control1Y, control2Y, t);
    });
    return 0;
}

}  // namespace eg
