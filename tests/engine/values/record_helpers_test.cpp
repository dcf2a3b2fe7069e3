// Interpolation, geometry and colour helpers of the value records.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/geometry.h"
#include "engine/data/interp.h"
#include "engine/values/gradient.h"
#include "engine/values/record_geometry.h"
#include "engine/values/record_interp.h"
#include "engine/values/rgb_helpers.h"
#include "engine/values/tfr.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"

namespace eg {
namespace {

TEST(Interpolation, Records) {
    // Halfway between 0 and 255 is 127.5, cut to 127 in the integer channels; alpha stays a float.
    auto c = GetStepRGB(CreateRGB(0, 0, 0, 1.0f), CreateRGB(255, 255, 255, 0.0f), 0.5f);
    EXPECT_EQ(c->r, 127);
    EXPECT_EQ(c->g, 127);
    EXPECT_EQ(c->b, 127);
    EXPECT_FLOAT_EQ(c->a, 0.5f);
    EXPECT_EQ(c->position, 1.0f);
    EXPECT_EQ(GetStepRGB(CreateRGB(255, 0, 0), CreateRGB(0, 0, 0), 0.5f)->r, 127);

    auto grad = New<TGradient>();
    grad->rgb = {CreateRGB(10, 20, 30, 1, 0)};
    // With a single key there is no pair to blend, so a sample at 0.7 gives the key that sits at
    // 0.
    auto g = GetStepRGBFromGradient(grad, 0.7f);
    EXPECT_EQ(g->r, 10);
    EXPECT_EQ(g->b, 30);

    auto d = GetStepDim(CreateDim(0, 0, 10, 20), CreateDim(10, 20, 30, 40), 0.5f);
    EXPECT_EQ(d->x, 5);
    EXPECT_EQ(d->y, 10);
    EXPECT_EQ(d->w, 20);
    EXPECT_EQ(d->h, 30);
    // The third record is the quadratic handle: x is 0.5 * 10 + 0.25 * 10 = 7.5 and y is 0.5 * 10
    // = 5. Width and height are not carried over to the result, though both ends have 5.
    auto bz = GetStepDimBezier(CreateDim(0, 0, 5, 5), CreateDim(10, 0, 5, 5), CreateDim(10, 10), 0.5f);
    EXPECT_FLOAT_EQ(bz->x, 7.5f);
    EXPECT_FLOAT_EQ(bz->y, 5);
    EXPECT_EQ(bz->w, 0);
    EXPECT_EQ(bz->h, 0);
    // Start, end, then the two handles. At 0.25 the second handle weighs 0.140625 and the end
    // 0.015625, which gives x = 0.15625.
    auto cb = GetStepDimBezierDouble(CreateDim(0, 0), CreateDim(1, 100), CreateDim(0, 0), CreateDim(1, 100), 0.25f);
    EXPECT_FLOAT_EQ(cb->x, 0.15625f);
    EXPECT_FLOAT_EQ(cb->y, 15.625f);
    auto target = CreateDim(0, 0, 3, 4);
    // This form writes into an existing record and takes the handles as plain numbers; y is 0.375
    // * 100 + 0.125 * 100 = 50, and the width stays 3.
    CountStepDimBezierDouble(target, CreateDim(0, 0), CreateDim(0, 100), 0, 0, 0, 100, 0.5f);
    EXPECT_FLOAT_EQ(target->y, 50);
    EXPECT_EQ(target->w, 3);

    std::vector<Ref<TDim>> dims{CreateDim(1, 2, 3, 4), CreateDim(0, 0)};
    // Shifts x and y of the records in place and leaves their sizes alone.
    MoveDimArray(dims, 10, -1);
    EXPECT_EQ(dims[0]->x, 11);
    EXPECT_EQ(dims[0]->y, 1);
    EXPECT_EQ(dims[0]->w, 3);
    EXPECT_EQ(dims[1]->x, 10);
}

TEST(Interpolation, ScaleAndRotation) {
    auto start = CreateTFR(1, 2, 0), end = CreateTFR(3, 4, 90);
    // The easing mode is read from the start key. Mode 1 turns 0.5 into the sine of 45 degrees,
    // about 0.707, so the scale goes from 1 to about 2.414 instead of 2.
    start->isSplaszczenie = 1;
    auto r = GetStepTFR(start, end, 0.5f);
    float e = static_cast<float>(std::sin(45.0 * 3.14159265358979 / 180.0));
    EXPECT_NEAR(r->sx, 1 + 2 * e, 1e-5);
    EXPECT_NEAR(r->Rotation, 90 * e, 1e-4);
    // A mode outside the table gives a factor of 0, so the result stays at the start key.
    start->isSplaszczenie = 7;
    r = GetStepTFR(start, end, 0.5f);
    EXPECT_EQ(r->sx, 1);
    EXPECT_EQ(r->sy, 2);
    EXPECT_EQ(r->Rotation, 0);

    // The Bezier kind takes precedence: mode 7 is still set, yet the curve uses the plain 0.5.
    // With handle 10 the scale is 0.25 * 1 + 0.5 * 10 + 0.25 * 3 = 6.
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
    // CountDistance drops fractions of the coordinates first, so 3.9 and 4.9 count as 3 and 4 and
    // give 5. CountAngle keeps them and finds 45 degrees for 0.5, 0.5, while CountDimAngle drops
    // them and finds 0. Coinciding points give angle 0.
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

TEST(Geometry, Lines) {
    auto t = CreateDim(-1, -1, 7, 8);
    // On success the function returns the target it was given, with only the point replaced.
    EXPECT_EQ(LinesCrossingPoint(t, 0, 0, 10, 10, 0, 10, 10, 0), t);
    EXPECT_FLOAT_EQ(t->x, 5);
    EXPECT_FLOAT_EQ(t->y, 5);
    EXPECT_EQ(t->w, 7);
    auto u = CreateDim(-1, -1);
    // Parallel lines return null and leave the target as it was.
    EXPECT_EQ(LinesCrossingPoint(u, 0, 0, 1, 0, 0, 1, 1, 1), nullptr);
    EXPECT_EQ(u->x, -1);
    // The lines count as endless: these two meet at 2.5, 2.5, beyond the ends of both stretches
    // given.
    EXPECT_EQ(AreLinesCrossing(0, 0, 1, 1, 5, 0, 6, -1), 1);
    EXPECT_EQ(AreLinesCrossing(0, 0, 1, 0, 0, 1, 1, 1), 0);
}

TEST(ColourHelpers, PixelValues) {
    auto c = CreateRGB(255, 128, 0, 1.0f);
    EXPECT_EQ(static_cast<uint32_t>(RGBToPixelValue(c)), 0xFFFF8000u);
    // 256 does not fit in a byte; its low byte is 0, and the extra bit must not spill into alpha.
    c->r = 256;
    EXPECT_EQ(static_cast<uint32_t>(RGBToPixelValue(c)), 0xFF008000u);
    c->a = 0.5f;
    EXPECT_EQ(static_cast<uint32_t>(RGBToPixelValue(c)) >> 24, 127u);

    auto back = CreateRGB(0, 0, 0, 1.0f, 0.25f, 9);
    // Alpha goes from byte to float and back with truncation, so each of the 256 values is tried
    // to show that none slips down by one.
    for (uint32_t a = 0; a < 256; ++a) {
        int pixel = static_cast<int>((a << 24) | 0x123456u);
        PixelValueToRGB(back, pixel);
        ASSERT_EQ(RGBToPixelValue(back), pixel) << a;
    }
    EXPECT_EQ(back->r, 0x12);
    EXPECT_EQ(back->g, 0x34);
    EXPECT_EQ(back->b, 0x56);
    EXPECT_EQ(back->position, 0.25f);
    EXPECT_EQ(back->Index, 9);

    // Channels become 255 minus the value without clamping, so 300 gives -45. Alpha, position and
    // index are not taken over but start at their defaults.
    auto rev = GetReversedRGB(CreateRGB(300, 0, 255, 0.3f, 0.5f, 4));
    EXPECT_EQ(rev->r, -45);
    EXPECT_EQ(rev->g, 255);
    EXPECT_EQ(rev->b, 0);
    EXPECT_EQ(rev->a, 1.0f);
    EXPECT_EQ(rev->position, 1.0f);
    EXPECT_EQ(rev->Index, 0);
}

TEST(ColourHelpers, DrawingColourBetweenTwo) {
    struct Row { int from, to; float f; int want; };
    // The factor is not limited to 1: a step of 2 from 0 to 100 gives 200.
    for (Row r : {Row{0, 255, 0.5f, 127}, {0, 255, 0, 0}, {0, 255, 1, 255}, {0, 100, 2, 200}}) {
        SetColorStep(CreateRGB(r.from, r.from, r.from), CreateRGB(r.to, 0, r.to), r.f);
        int cr, cg, cb;
        GetColor(cr, cg, cb);
        EXPECT_EQ(cr, r.want);
        EXPECT_EQ(cb, r.want);
        EXPECT_EQ(cg, static_cast<int>(r.from - r.from * r.f));
    }
    // The drawing colour is shared state, so it is left white for whatever draws next.
    SetColor(255, 255, 255);
}

}  // namespace
}  // namespace eg
