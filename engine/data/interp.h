#pragma once
// Blending two numbers at a position t (normally 0 to 1, not clamped): linearly, along quadratic
// and cubic Bezier curves, or eased. The value records' counterparts are in engine/values.
namespace eg {

float CountStepValue(float start, float end, float t);
float CountBezier(float start, float end, float control, float t);
float CountStepValueBezier(float start, float end, float control, float t);
// control1 lies next to the start, control2 next to the end; evaluated in double precision.
float CountDoubleBezier(float start, float end, float control1, float control2, float t);
float CountStepValueDoubleBezier(float start, float end, float control1, float control2, float t);
float CountNiceMove(float start, float end, float t);


// The curve drawn as straight segments, one per step (a step of 0 or less draws nothing).
int DrawBezierLine(float x1, float y1, float x2, float y2, float controlX, float controlY, float step);
int DrawDoubleBezierLine(float x1, float y1, float x2, float y2, float control1X, float control1Y, float control2X,
                         float control2Y, float step);

}  // namespace eg
