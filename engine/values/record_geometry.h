#pragma once
// Plane geometry on position records (screen coordinates, degrees).
#include "engine/values/dim.h"

namespace eg {

// Between whole-number offsets, as CountDistance.
float CountDimDist(const Ref<TDim>& start, const Ref<TDim>& end);
float CountDimAngle(const Ref<TDim>& start, const Ref<TDim>& end);
// The crossing of the two infinite lines written into the target; null when they are parallel.
Ref<TDim> LinesCrossingPoint(const Ref<TDim>& target, float x1, float y1, float x2, float y2, float x3, float y3,
                             float x4, float y4);

}  // namespace eg
