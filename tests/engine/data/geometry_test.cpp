// Interpolation, geometry and number helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/geometry.h"
#include "engine/data/interp.h"
#include "platform/os/system.h"

namespace eg {
namespace {

TEST(Interpolation, Numbers) {
    struct Row { float got, want; };
    // A step of 2 gives 30, so the linear form extrapolates past its end value instead of
    // clamping. The third Bezier argument is the control point: 0.25 * 0 + 0.5 * 10 + 0.25 * 10 =
    // 7.5.
    const Row rows[] = {
        {CountStepValue(10, 20, 0.25f), 12.5f},     {CountStepValue(10, 20, 2), 30},
        {CountBezier(0, 10, 10, 0.5f), 7.5f},       {CountBezier(3, 9, -4, 0), 3},
        {CountBezier(3, 9, -4, 1), 9},              {CountStepValueBezier(0, 10, 10, 0.5f), 7.5f},
        {CountDoubleBezier(0, 1, 0, 1, 0.5f), 0.5f}, {CountStepValueDoubleBezier(0, 1, 0, 1, 0.5f), 0.5f},
        {CountDoubleBezier(2, 8, 30, -30, 0), 2},   {CountDoubleBezier(2, 8, 30, -30, 1), 8},
        {CountNiceMove(0, 100, 0.25f), 15.625f},    {CountNiceMove(0, 100, 0.5f), 50},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(r.got, r.want);
}

TEST(Geometry, PointInPolygon) {
    std::vector<float> xs{0, 10, 10, 0}, ys{0, 0, 10, 10};
    struct Row { int x, y, inside; };
    // Points on the left and y = 0 edges count as outside, those on the right and y = 10 edges as
    // inside.
    const Row rows[] = {{5, 5, 1}, {0, 5, 0}, {10, 5, 1}, {5, 0, 0}, {5, 10, 1}, {11, 5, 0}, {-1, 5, 0}, {5, 11, 0}};
    for (const Row& r : rows) EXPECT_EQ(isPointInPoly(r.x, r.y, xs, ys), r.inside) << r.x << "," << r.y;
    EXPECT_EQ(isPointInPoly(0, 0, {}, {}), 0);
    std::vector<float> tx{0, 20, 10}, ty{0, 0, 20};
    EXPECT_EQ(isPointInPoly(10, 5, tx, ty), 1);
    // Within the triangle's bounding box, but at y = 15 its left side is already at x = 7.5.
    EXPECT_EQ(isPointInPoly(2, 15, tx, ty), 0);
}

TEST(Geometry, Numbers) {
    EXPECT_FLOAT_EQ(NiceFloat(1), 1);
    EXPECT_NEAR(NiceFloat(0.5f), 0.7071f, 1e-4);
    EXPECT_EQ(FloatToPercent(0.999f), 99);
    // Truncation goes toward zero: -1.5 becomes -1, where rounding down would give -2.
    EXPECT_EQ(FloatToPercent(-0.015f), -1);
    struct Row { int a, b, want; };
    // The result is 1 only when one number is odd and the other even, negatives included.
    for (Row r : {Row{2, 3, 1}, {3, 3, 0}, {4, 6, 0}, {-1, 2, 1}, {-3, -5, 0}}) EXPECT_EQ(CheckArrayDimsEven(r.a, r.b), r.want);
    SeedRnd(5);
    int plus = 0, minus = 0;
    for (int i = 0; i < 200; ++i) (RandSignum() == 1 ? plus : minus)++;
    EXPECT_EQ(plus + minus, 200);
    // An even split would be near 100 each, so 50 leaves wide room for chance.
    EXPECT_GT(plus, 50);
    EXPECT_GT(minus, 50);
}

}  // namespace
}  // namespace eg
