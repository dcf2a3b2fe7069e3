#pragma once
// Blending two values at a position t (normally 0 to 1, not clamped): linearly, along quadratic
// and cubic Bezier curves, or eased; for numbers, positions, scale-and-rotation keys and colours.
// Count... functions fill a target the caller passes; GetStep... functions return a new record.
#include <vector>

#include "engine/values/dim.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"

namespace eg {

class TGradient;

float CountStepValue(float start, float end, float t);
float CountBezier(float start, float end, float control, float t);
float CountStepValueBezier(float start, float end, float control, float t);
// control1 lies next to the start, control2 next to the end; evaluated in double precision.
float CountDoubleBezier(float start, float end, float control1, float control2, float t);
float CountStepValueDoubleBezier(float start, float end, float control1, float control2, float t);
float CountNiceMove(float start, float end, float t);

int CountStepRGB(const Ref<TRGB>& target, const Ref<TRGB>& start, const Ref<TRGB>& end, float t);
int CountStepGradientRGB(const Ref<TRGB>& target, const Ref<TGradient>& gradient, float t);
Ref<TRGB> GetStepRGB(const Ref<TRGB>& start, const Ref<TRGB>& end, float t);
Ref<TRGB> GetStepRGBFromGradient(const Ref<TGradient>& gradient, float t);

int CountStepDim(const Ref<TDim>& target, const Ref<TDim>& start, const Ref<TDim>& end, float t);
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

int CountStepTFR(const Ref<TTFR>& target, const Ref<TTFR>& start, const Ref<TTFR>& end, float t);
Ref<TTFR> GetStepTFR(const Ref<TTFR>& start, const Ref<TTFR>& end, float t);

// The curve drawn as straight segments, one per step (a step of 0 or less draws nothing).
int DrawBezierLine(float x1, float y1, float x2, float y2, float controlX, float controlY, float step);
int DrawDoubleBezierLine(float x1, float y1, float x2, float y2, float control1X, float control1Y, float control2X,
                         float control2Y, float step);

}  // namespace eg
