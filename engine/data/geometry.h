#pragma once
// Plane geometry in screen coordinates (x right, y down, degrees) and small number helpers.
#include <vector>

#include "engine/values/dim.h"

namespace eg {

// Between whole-number offsets: (0,0) to (2.9,0) is 2.
float CountDistance(float x1, float y1, float x2, float y2);
float CountAngle(float x1, float y1, float x2, float y2);  // -180 to 180; 90 points down
float CountDimDist(const Ref<TDim>& start, const Ref<TDim>& end);
float CountDimAngle(const Ref<TDim>& start, const Ref<TDim>& end);

// Even-odd rule with crossings strictly left of the point.
int isPointInPoly(int px, int py, const std::vector<float>& xs, const std::vector<float>& ys);
// The crossing of the two infinite lines written into the target; null when they are parallel.
Ref<TDim> LinesCrossingPoint(const Ref<TDim>& target, float x1, float y1, float x2, float y2, float x3, float y3,
                             float x4, float y4);
int AreLinesCrossing(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

// The quarter of the design screen: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
int DetectScreenPart(int x, int y);

float NiceFloat(float x);
int FloatToPercent(float x);
int RandSignum();
int CheckArrayDimsEven(int a, int b);

}  // namespace eg
