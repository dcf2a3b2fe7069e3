/*
 * Stores a polygon as distances and angles, so that placing it takes one sine and cosine per
 * vertex and no matrix. CountPoly turns the polar data into world vertices, which the hit tests,
 * the debug drawing and MovePoint then read. Creating or loading a shape leaves those vertices at
 * 0, so it has to be placed before PointOver or MovePoint gives a useful answer.
 */
#include "engine/scene/shape.h"

#include <algorithm>
#include <cmath>

#include "engine/data/blockpath.h"
#include "engine/data/geometry.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"

namespace eg {

namespace {

float Length(float dx, float dy) { return static_cast<float>(std::sqrt(double(dx) * dx + double(dy) * dy)); }
// A vertex lying exactly on its centre has no direction, so its angle is fixed at 0.
float Angle(float dy, float dx) { return dx == 0 && dy == 0 ? 0.0f : static_cast<float>(ATan2(dy, dx)); }
// Drops the part below a multiple of 8 rather than rounding: 13 / 8 = 1.625 becomes 1, giving 8.
float Snap8(float v) { return static_cast<float>(TruncInt(v / 8.0f) * 8); }

}  // namespace

// DrawCX and DrawCY are not carried over and start at 0, so place the copy before calling
// MovePoint on it.
Ref<TAppShape> TAppShape::Copy() const {
    auto s = New<TAppShape>();
    s->CDist = CDist;
    s->CAngle = CAngle;
    s->DrawPolyX = DrawPolyX;
    s->DrawPolyY = DrawPolyY;
    s->PolyDist = PolyDist;
    s->PolyRot = PolyRot;
    return s;
}

// Rotation is added to the stored angles first and the scale applied after it, so sx and sy
// stretch along the world axes, not the shape's own. With CDist 10, CAngle 0, rotation 90, sx 2
// and sy 1 the centre lands at (x, y + 10), and sx has no effect on it.
int TAppShape::CountPoly(float x, float y, float rotation, float sx, float sy) {
    DrawCX = x + CDist * sx * static_cast<float>(Cos(CAngle + rotation));
    DrawCY = y + CDist * sy * static_cast<float>(Sin(CAngle + rotation));
    // The two arrays can be changed separately, so only complete distance and angle pairs are
    // used.
    const size_t n = std::min(PolyDist.size(), PolyRot.size());
    DrawPolyX.resize(n);
    DrawPolyY.resize(n);
    for (size_t i = 0; i < n; ++i) {
        DrawPolyX[i] = DrawCX + PolyDist[i] * sx * static_cast<float>(Cos(PolyRot[i] + rotation));
        DrawPolyY[i] = DrawCY + PolyDist[i] * sy * static_cast<float>(Sin(PolyRot[i] + rotation));
    }
    return 0;
}

int TAppShape::PointOver(float px, float py) {
    if (DrawPolyX.empty()) return 0;
    return isPointInPoly(TruncInt(px), TruncInt(py), DrawPolyX, DrawPolyY) ? 1 : 0;
}

// The placement stays behind: later PointOver and MovePoint calls work from it.
int TAppShape::PointIn(float x, int y, float px, float py, float rotation, float sx, float sy) {
    CountPoly(x, static_cast<float>(y), rotation, sx, sy);
    return PointOver(px, py);
}

int TAppShape::DrawDebug(float x, float y, float rotation, float sx, float sy) {
    SetColor(255, 0, 255);
    // The vertices are already rotated and scaled by CountPoly, so the drawing state is set to
    // neutral. It is not restored afterwards.
    SetRotation(0);
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    CountPoly(x, y, rotation, sx, sy);
    const size_t n = DrawPolyX.size();
    for (size_t i = 1; i < n; ++i) {
        DrawLine(DrawPolyX[i - 1], DrawPolyY[i - 1], DrawPolyX[i], DrawPolyY[i]);
        SetColor(255, 0, 255);
    }
    // The loop joins neighbours only; this edge closes the outline from the last vertex to the
    // first.
    if (n > 0) DrawLine(DrawPolyX[n - 1], DrawPolyY[n - 1], DrawPolyX[0], DrawPolyY[0]);
    DrawRect(DrawCX, DrawCY, 2, 2);
    return 0;
}

int TAppShape::Save(const Ref<TBlockFile>& block) const {
    if (!block) return 0;
    Ref<TBlockFile> b = CreateBlockFile("Shape", block);
    const size_t n = std::min(PolyDist.size(), PolyRot.size());
    AddIntToBlock(b, "Points", static_cast<int>(n));
    AddFloatToBlock(b, "Center", CDist, 0);
    AddFloatToBlock(b, "Center", CAngle, 1);
    for (size_t i = 0; i < n; ++i) {
        // Keys count from 1, so four vertices give Point1 to Point4. Value 0 is the distance and
        // value 1 the angle, the order Load expects.
        const std::string key = "Point" + std::to_string(i + 1);
        AddFloatToBlock(b, key, PolyDist[i], 0);
        AddFloatToBlock(b, key, PolyRot[i], 1);
    }
    return 0;
}

int TAppShape::Load(const Ref<TBlockFile>& block) {
    // Without a block the shape keeps what it had.
    if (!block) return 0;
    // A negative count reads as no vertices.
    const int n = std::max(0, TruncInt(GetBFNumber(block, "Points")));
    PolyDist.assign(static_cast<size_t>(n), 0.0f);
    PolyRot.assign(static_cast<size_t>(n), 0.0f);
    DrawPolyX.assign(static_cast<size_t>(n), 0.0f);
    DrawPolyY.assign(static_cast<size_t>(n), 0.0f);
    CDist = GetBfFloat(block, "Center", 0);
    CAngle = GetBfFloat(block, "Center", 1);
    for (int i = 0; i < n; ++i) {
        const std::string key = "Point" + std::to_string(i + 1);
        PolyDist[static_cast<size_t>(i)] = GetBfFloat(block, key, 0);
        PolyRot[static_cast<size_t>(i)] = GetBfFloat(block, key, 1);
    }
    return 0;
}

// The offset is stored as measured, with no rotation or scale taken out, so it matches a placement
// with rotation 0 and scale 1. The world vertices change only at the next CountPoly.
int TAppShape::MovePoint(int index, float px, float py, int snap) {
    if (index < 0 || static_cast<size_t>(index) >= PolyDist.size() || static_cast<size_t>(index) >= PolyRot.size())
        return 0;
    float rx = DrawCX, ry = DrawCY;
    // Point and centre are both snapped, which makes the offset a multiple of 8: a point at 30 and
    // a centre at 13 become 24 and 8, 16 apart.
    if (snap) {
        px = Snap8(px);
        py = Snap8(py);
        rx = Snap8(rx);
        ry = Snap8(ry);
    }
    const float dx = px - rx, dy = py - ry;
    PolyDist[static_cast<size_t>(index)] = Length(dx, dy);
    PolyRot[static_cast<size_t>(index)] = Angle(dy, dx);
    return 0;
}

Ref<TAppShape> CreateAppShape(const std::vector<float>& xs, const std::vector<float>& ys, float cx, float cy) {
    auto s = New<TAppShape>();
    const size_t n = std::min(xs.size(), ys.size());
    s->PolyDist.resize(n);
    s->PolyRot.resize(n);
    s->DrawPolyX.assign(n, 0.0f);
    s->DrawPolyY.assign(n, 0.0f);
    s->CDist = Length(cx, cy);
    s->CAngle = Angle(cy, cx);
    // For a centre (3, 4), CDist is 5, and a vertex at (3, 14) gets distance 10 and angle 90.
    for (size_t i = 0; i < n; ++i) {
        const float dx = xs[i] - cx, dy = ys[i] - cy;
        s->PolyDist[i] = Length(dx, dy);
        s->PolyRot[i] = Angle(dy, dx);
    }
    return s;
}

Ref<TAppShape> CreateAppShape_Rect(float w, float h, float ox, float oy) {
    const float a = w * 0.5f, b = h * 0.5f;
    std::vector<float> xs{-a + ox, a + ox, a + ox, -a + ox};
    std::vector<float> ys{-b + oy, -b + oy, b + oy, b + oy};
    // The centre stays at the owner's origin and the vertices carry the offset. A 10 by 4
    // rectangle at (20, 0) has corners at x 15 and 25, y -2 and 2.
    return CreateAppShape(xs, ys, 0, 0);
}

// A null block gives an empty shape, not null.
Ref<TAppShape> LoadAppShape(const Ref<TBlockFile>& block) {
    auto s = New<TAppShape>();
    s->Load(block);
    return s;
}

void RegisterShapeClass() {
    ClassInfo& c = RegisterClassOf<TAppShape>("TAppShape", "");
    EG_FIELD(c, TAppShape, DrawCX);
    EG_FIELD(c, TAppShape, DrawCY);
    EG_FIELD(c, TAppShape, CDist);
    EG_FIELD(c, TAppShape, CAngle);
    EG_FIELD(c, TAppShape, DrawPolyX);
    EG_FIELD(c, TAppShape, DrawPolyY);
    EG_FIELD(c, TAppShape, PolyDist);
    EG_FIELD(c, TAppShape, PolyRot);
}

}  // namespace eg
