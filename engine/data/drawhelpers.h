#pragma once
// Small drawing helpers over the 2D layer: Bezier curves as 20 straight lines and a one-pixel box
// outline.
namespace eg {

int DrawBezier(float x1, float y1, float x2, float y2, float x3, float y3);
int DrawBezierDouble(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
int DrawSimpleBox(int x, int y, int width, int height);

}  // namespace eg
