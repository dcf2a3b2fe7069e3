#pragma once
// Plane geometry in screen coordinates (x right, y down, degrees) and small number helpers.
#include <vector>

#include <cstdint>

namespace eg {

// Between whole-number offsets: (0,0) to (2.9,0) is 2.
float CountDistance(float x1, float y1, float x2, float y2);
float CountAngle(float x1, float y1, float x2, float y2);  // -180 to 180; 90 points down
// Toward zero, saturating at the ends of the 32-bit range (0 for NaN).
int32_t TruncInt(float v);

// Even-odd rule with crossings strictly left of the point.
int isPointInPoly(int px, int py, const std::vector<float>& xs, const std::vector<float>& ys);
int AreLinesCrossing(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);


float NiceFloat(float x);
int FloatToPercent(float x);
int RandSignum();
int CheckArrayDimsEven(int a, int b);

}  // namespace eg
