/*
 * Blends colour, position and transform records between a start and an end by a fraction t. The
 * CountStep functions write into a record the caller owns and do nothing when a record they need
 * is missing. The GetStep functions hand a new record to them, so a missing input gives that
 * record back as New made it.
 */
#include "engine/values/record_interp.h"

#include "engine/data/interp.h"
#include "engine/values/gradient.h"

namespace eg {

namespace {
// Truncates toward zero and doesn't clamp to 0 to 255: from 255 to 0 at t = 0.5 gives 127, from
// 200 to 255 at t = 2 gives 310.
int BlendChannel(int a, int b, float t) {
    float v = static_cast<float>(a) + static_cast<float>(b - a) * t;
    // Converting a float outside the int range is undefined in C++, so it is pinned to the nearest
    // limit; NaN fails the test too and gives 0.
    if (!(v > -2147483648.0f && v < 2147483647.0f)) return v > 0 ? 2147483647 : (v < 0 ? -2147483647 - 1 : 0);
    return static_cast<int>(v);
}
}

// The target's position is left alone, so callers that need one set it afterwards.
int CountStepRGB(const Ref<TRGB>& target, const Ref<TRGB>& start, const Ref<TRGB>& end, float t) {
    if (!target || !start || !end) return 0;
    target->r = BlendChannel(start->r, end->r, t);
    target->g = BlendChannel(start->g, end->g, t);
    target->b = BlendChannel(start->b, end->b, t);
    target->a = start->a + (end->a - start->a) * t;
    return 0;
}

// A gradient without keys leaves the target as it was.
int CountStepGradientRGB(const Ref<TRGB>& target, const Ref<TGradient>& gradient, float t) {
    if (target && gradient) gradient->PutRGB(target, t);
    return 0;
}

Ref<TRGB> GetStepRGB(const Ref<TRGB>& start, const Ref<TRGB>& end, float t) {
    auto c = New<TRGB>();
    CountStepRGB(c, start, end, t);
    return c;
}

Ref<TRGB> GetStepRGBFromGradient(const Ref<TGradient>& gradient, float t) {
    auto c = New<TRGB>();
    CountStepGradientRGB(c, gradient, t);
    return c;
}

int CountStepDim(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end, float t) {
    if (!target || !start || !end) return 0;
    target->x = CountStepValue(start->x, end->x, t);
    target->y = CountStepValue(start->y, end->y, t);
    target->w = CountStepValue(start->w, end->w, t);
    target->h = CountStepValue(start->h, end->h, t);
    return 0;
}

// Writes x and y only; w and h stay, unlike in CountStepDim.
int CountStepDimBezier(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end, float controlX,
                       float controlY, float t) {
    if (!target || !start || !end) return 0;
    target->x = CountBezier(start->x, end->x, controlX, t);
    target->y = CountBezier(start->y, end->y, controlY, t);
    return 0;
}

int CountStepDimBezierDouble(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end, float control1X,
                             float control1Y, float control2X, float control2Y, float t) {
    if (!target || !start || !end) return 0;
    target->x = CountDoubleBezier(start->x, end->x, control1X, control2X, t);
    target->y = CountDoubleBezier(start->y, end->y, control1Y, control2Y, t);
    return 0;
}

int CountStepDimBezierByDim(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end,
                            const Ref<TDim>& control, float t) {
    // The control's fields are read in the call below, before the other records are checked, so it
    // needs its own test.
    if (!control) return 0;
    return CountStepDimBezier(target, start, end, control->x, control->y, t);
}

int CountStepDimBezierDoubleByDim(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end,
                                  const Ref<TDim>& control1, const Ref<TDim>& control2, float t) {
    if (!control1 || !control2) return 0;
    return CountStepDimBezierDouble(target, start, end, control1->x, control1->y, control2->x, control2->y, t);
}

Ref<TDim> GetStepDim(const Ref<TDim>& start, const Ref<TDim>& end, float t) {
    auto d = New<TDim>();
    CountStepDim(d, start, end, t);
    return d;
}

// The curve writes x and y, so w and h of the result stay as New set them.
Ref<TDim> GetStepDimBezier(const Ref<TDim>& start, const Ref<TDim>& end, const Ref<TDim>& control, float t) {
    auto d = New<TDim>();
    CountStepDimBezierByDim(d, start, end, control, t);
    return d;
}

Ref<TDim> GetStepDimBezierDouble(const Ref<TDim>& start, const Ref<TDim>& end, const Ref<TDim>& control1,
                                 const Ref<TDim>& control2, float t) {
    auto d = New<TDim>();
    CountStepDimBezierDoubleByDim(d, start, end, control1, control2, t);
    return d;
}

// A record listed twice is moved twice.
int MoveDimArray(const std::vector<Ref<TDim>>& dims, float dx, float dy) {
    for (auto& d : dims) {
        if (!d) continue;
        d->x += dx;
        d->y += dy;
    }
    return 0;
}

// The start record alone picks the curve and supplies its control values: isBezier 1 uses one per
// channel, 2 uses two, and other values take the straight blend.
int CountStepTFR(const Ref<TTFR>& target, const Ref<TTFR>& start, const Ref<TTFR>& end, float t) {
    if (!target || !start || !end) return 0;
    if (start->isBezier == 1) {
        target->sx = CountBezier(start->sx, end->sx, start->mx1, t);
        target->sy = CountBezier(start->sy, end->sy, start->my1, t);
        target->Rotation = CountBezier(start->Rotation, end->Rotation, start->mrot1, t);
    } else if (start->isBezier == 2) {
        target->sx = CountDoubleBezier(start->sx, end->sx, start->mx1, start->mx2, t);
        target->sy = CountDoubleBezier(start->sy, end->sy, start->my1, start->my2, t);
        target->Rotation = CountDoubleBezier(start->Rotation, end->Rotation, start->mrot1, start->mrot2, t);
    } else {
        // GetSplatPer turns t into the fraction for all three channels. Rotation is blended as a
        // plain number: 350 to 10 at e = 0.5 gives 180.
        float e = start->GetSplatPer(t);
        target->sx = start->sx + (end->sx - start->sx) * e;
        target->sy = start->sy + (end->sy - start->sy) * e;
        target->Rotation = start->Rotation + (end->Rotation - start->Rotation) * e;
    }
    return 0;
}

Ref<TTFR> GetStepTFR(const Ref<TTFR>& start, const Ref<TTFR>& end, float t) {
    auto r = New<TTFR>();
    CountStepTFR(r, start, end, t);
    return r;
}

}  // namespace eg
