// Interpolation, geometry and number helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/geometry.h"
#include "engine/data/interp.h"
#include "engine/values/gradient.h"
#include "platform/system.h"

namespace eg {
namespace {

TEST(Interpolation, Numbers) {
    struct Row { float got, want; };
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

TEST(Interpolation, Records) {
    auto c = GetStepRGB(CreateRGB(0, 0, 0, 1.0f), CreateRGB(255, 255, 255, 0.0f), 0.5f);
    EXPECT_EQ(c->r, 127);
    EXPECT_EQ(c->g, 127);
    EXPECT_EQ(c->b, 127);
    EXPECT_FLOAT_EQ(c->a, 0.5f);
    EXPECT_EQ(c->position, 1.0f);
    EXPECT_EQ(GetStepRGB(CreateRGB(255, 0, 0), CreateRGB(0, 0, 0), 0.5f)->r, 127);

    auto grad = New<TGradient>();
    grad->rgb = {CreateRGB(10, 20, 30, 1, 0)};
    auto g = GetStepRGBFromGradient(grad, 0.7f);
    EXPECT_EQ(g->r, 10);
    EXPECT_EQ(g->b, 30);

    auto d = GetStepDim(CreateDim(0, 0, 10, 20), CreateDim(10, 20, 30, 40), 0.5f);
    EXPECT_EQ(d->x, 5);
    EXPECT_EQ(d->y, 10);
    EXPECT_EQ(d->w, 20);
    EXPECT_EQ(d->h, 30);
    auto bz = GetStepDimBezier(CreateDim(0, 0, 5, 5), CreateDim(10, 0, 5, 5), CreateDim(10, 10), 0.5f);
    EXPECT_FLOAT_EQ(bz->x, 7.5f);
    EXPECT_FLOAT_EQ(bz->y, 5);
    EXPECT_EQ(bz->w, 0);
    EXPECT_EQ(bz->h, 0);
    auto cb = GetStepDimBezierDouble(CreateDim(0, 0), CreateDim(1, 100), CreateDim(0, 0), CreateDim(1, 100), 0.25f);
    EXPECT_FLOAT_EQ(cb->x, 0.15625f);
    EXPECT_FLOAT_EQ(cb->y, 15.625f);
    auto target = CreateDim(0, 0, 3, 4);
    CountStepDimBezierDouble(target, CreateDim(0, 0), CreateDim(0, 100), 0, 0, 0, 100, 0.5f);
    EXPECT_FLOAT_EQ(target->y, 50);
    EXPECT_EQ(target->w, 3);

    std::vector<Ref<TDim>> dims{CreateDim(1, 2, 3, 4), CreateDim(0, 0)};
    MoveDimArray(dims, 10, -1);
    EXPECT_EQ(dims[0]->x, 11);
    EXPECT_EQ(dims[0]->y, 1);
    EXPECT_EQ(dims[0]->w, 3);
    EXPECT_EQ(dims[1]->x, 10);
}

TEST(Interpolation, ScaleAndRotation) {
    auto start = CreateTFR(1, 2, 0), end = CreateTFR(3, 4, 90);
    start->isSplaszczenie = 1;
    auto r = GetStepTFR(start, end, 0.5f);
    float e = static_cast<float>(std::sin(45.0 * 3.14159265358979 / 180.0));
    EXPECT_NEAR(r->sx, 1 + 2 * e, 1e-5);
    EXPECT_NEAR(r->Rotation, 90 * e, 1e-4);
    start->isSplaszczenie = 7;
    r = GetStepTFR(start, end, 0.5f);
    EXPECT_EQ(r->sx, 1);
    EXPECT_EQ(r->sy, 2);
    EXPECT_EQ(r->Rotation, 0);

    start->isBezier = 1;
    start->mx1 = 10;
    r = GetStepTFR(start, end, 0.5f);
    EXPECT_FLOAT_EQ(r->sx, CountBezier(1, 3, 10, 0.5f));
    start->isBezier = 2;
    start->mrot1 = 0;
    start->mrot2 = 90;
    r = GetStepTFR(start, end, 0.5f);
    EXPECT_FLOAT_EQ(r->Rotation, CountDoubleBezier(0, 90, 0, 90, 0.5f));
    EXPECT_EQ(r->Position, 0);
}

TEST(Geometry, DistancesAndAngles) {
    struct Row { float got, want; };
    const Row rows[] = {
        {CountDistance(0, 0, 3, 4), 5},      {CountDistance(0, 0, 3.9f, 4.9f), 5}, {CountDistance(0, 0, 2.9f, 0), 2},
        {CountAngle(0, 0, 0, 10), 90},       {CountAngle(0, 0, -10, 0), 180},      {CountAngle(5, 5, 5, 5), 0},
        {CountAngle(0, 0, 0, -3), -90},      {CountAngle(0, 0, 0.5f, 0.5f), 45},
        {CountDimAngle(CreateDim(0, 0), CreateDim(0.5f, 0.5f)), 0},
        {CountDimAngle(CreateDim(0, 0), CreateDim(0, 10)), 90},
        {CountDimDist(CreateDim(1, 1), CreateDim(4, 5)), 5},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.got, r.want, 1e-4);
}

TEST(Geometry, PointInPolygon) {
    std::vector<float> xs{0, 10, 10, 0}, ys{0, 0, 10, 10};
    struct Row { int x, y, inside; };
    const Row rows[] = {{5, 5, 1}, {0, 5, 0}, {10, 5, 1}, {5, 0, 0}, {5, 10, 1}, {11, 5, 0}, {-1, 5, 0}, {5, 11, 0}};
    for (const Row& r : rows) EXPECT_EQ(isPointInPoly(r.x, r.y, xs, ys), r.inside) << r.x << "," << r.y;
    EXPECT_EQ(isPointInPoly(0, 0, {}, {}), 0);
    std::vector<float> tx{0, 20, 10}, ty{0, 0, 20};
    EXPECT_EQ(isPointInPoly(10, 5, tx, ty), 1);
    EXPECT_EQ(isPointInPoly(2, 15, tx, ty), 0);
}

TEST(Geometry, Lines) {
    auto t = CreateDim(-1, -1, 7, 8);
    EXPECT_EQ(LinesCrossingPoint(t, 0, 0, 10, 10, 0, 10, 10, 0), t);
    EXPECT_FLOAT_EQ(t->x, 5);
    EXPECT_FLOAT_EQ(t->y, 5);
    EXPECT_EQ(t->w, 7);
    auto u = CreateDim(-1, -1);
    EXPECT_EQ(LinesCrossingPoint(u, 0, 0, 1, 0, 0, 1, 1, 1), nullptr);
    EXPECT_EQ(u->x, -1);
    EXPECT_EQ(AreLinesCrossing(0, 0, 1, 1, 5, 0, 6, -1), 1);
    EXPECT_EQ(AreLinesCrossing(0, 0, 1, 0, 0, 1, 1, 1), 0);
}

TEST(Geometry, Numbers) {
    EXPECT_FLOAT_EQ(NiceFloat(1), 1);
    EXPECT_NEAR(NiceFloat(0.5f), 0.7071f, 1e-4);
    EXPECT_EQ(FloatToPercent(0.999f), 99);
    EXPECT_EQ(FloatToPercent(-0.015f), -1);
    struct Row { int a, b, want; };
    for (Row r : {Row{2, 3, 1}, {3, 3, 0}, {4, 6, 0}, {-1, 2, 1}, {-3, -5, 0}}) EXPECT_EQ(CheckArrayDimsEven(r.a, r.b), r.want);
    SeedRnd(5);
    int plus = 0, minus = 0;
    for (int i = 0; i < 200; ++i) (RandSignum() == 1 ? plus : minus)++;
    EXPECT_EQ(plus + minus, 200);
    EXPECT_GT(plus, 50);
    EXPECT_GT(minus, 50);
}

}  // namespace
}  // namespace eg
