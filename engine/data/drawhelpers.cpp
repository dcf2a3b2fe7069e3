/*
 * Draws curves and box outlines with the plain line and rectangle calls of the 2D layer. Both
 * curve functions hand a point formula to one shared loop.
 */
#include "engine/data/drawhelpers.h"

#include "engine/data/interp.h"
#include "platform/gfx/gfx.h"

namespace eg {

namespace {
// point(t, x, y) writes the curve position at t into its last two arguments. Each line ends at t +
// 0.05, the value the next one starts from, so the pieces join.
template <class F> void DrawTwentyLines(F point) {
    for (float t = 0; t <= 1.0f; t += 0.05f) {
        float ax, ay, bx, by;
        point(t, ax, ay);
        point(t + 0.05f, bx, by);
        DrawLine(ax, ay, bx, by);
    }
}
}  // namespace

int DrawBezier(float x1, float y1, float x2, float y2, float x3, float y3) {
    DrawTwentyLines([&](float t, float& x, float& y) {
        x = CountBezier(x1, x2, x3, t);
        y = CountBezier(y1, y2, y3, t);
    });
    return 0;
}

int DrawBezierDouble(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    DrawTwentyLines([&](float t, float& x, float& y) {
        x = CountDoubleBezier(x1, x2, x3, x4, t);
        y = CountDoubleBezier(y1, y2, y3, y4, t);
    });
    return 0;
}

int DrawSimpleBox(int x, int y, int width, int height) {
    // The strips lie inside the given size: with x = 10 and width = 5 the right edge is column 14.
    DrawRect(static_cast<float>(x), static_cast<float>(y), 1, static_cast<float>(height - 1));
    DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width - 1), 1);
    DrawRect(static_cast<float>(x + width - 1), static_cast<float>(y), 1, static_cast<float>(height - 1));
    DrawRect(static_cast<float>(x), static_cast<float>(y + height - 1), static_cast<float>(width - 1), 1);
    return 0;
}

}  // namespace eg
