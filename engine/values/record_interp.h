/*
 * Forms the blending layer under the key curves: a caller finds two keys and a fraction between
 * them, then hands all three over to be mixed. Track and transform sampling go through the Count
 * forms, which lets one target record serve a whole run of samples, while the GetStep forms suit a
 * caller that keeps each result.
 */
#pragma once
// Blending two value records at a position t (normally 0 to 1, not clamped): positions,
// scale-and-rotation keys and colours, linearly or along Bezier curves. Count... functions fill a
// target the caller passes; GetStep... functions return a new record.
#include <vector>

#include "engine/values/dim.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"

namespace eg {

// A forward declaration is enough, since gradients are only passed by Ref here.
class TGradient;

int CountStepRGB(const Ref<TRGB>& target, const Ref<TRGB>& start, const Ref<TRGB>& end, float t);
int CountStepGradientRGB(const Ref<TRGB>& target, const Ref<TGradient>& gradient, float t);
Ref<TRGB> GetStepRGB(const Ref<TRGB>& start, const Ref<TRGB>& end, float t);
Ref<TRGB> GetStepRGBFromGradient(const Ref<TGradient>& gradient, float t);

int CountStepDim(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end, float t);
// TTrack::PutDim picks the plain, Bezier or BezierDouble form by the first key's isBezier (0, 1 or
// 2) and passes that key's handles as bare coordinates.
int CountStepDimBezier(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end, float controlX,
                       float controlY, float t);
int CountStepDimBezierDouble(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end, float control1X,
                             float control1Y, float control2X, float control2Y, float t);
int CountStepDimBezierByDim(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end,
                            const Ref<TDim>& control, float t);
int CountStepDimBezierDoubleByDim(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end,
                                  const Ref<TDim>& control1, const Ref<TDim>& control2, float t);
Ref<TDim> GetStepDim(const Ref<TDim>& start, const Ref<TDim>& end, float t);
Ref<TDim> GetStepDimBezier(const Ref<TDim>& start, const Ref<TDim>& end, const Ref<TDim>& control, float t);
Ref<TDim> GetStepDimBezierDouble(const Ref<TDim>& start, const Ref<TDim>& end, const Ref<TDim>& control1,
                                 const Ref<TDim>& control2, float t);
int MoveDimArray(const std::vector<Ref<TDim>>& dims, float dx, float dy);

// TTransform::PutTfr passes both keys on without reading isBezier itself.
int CountStepTFR(const Ref<TTFR>& target, const Ref<TTFR>& start, const Ref<TTFR>& end, float t);
Ref<TTFR> GetStepTFR(const Ref<TTFR>& start, const Ref<TTFR>& end, float t);

}  // namespace eg
