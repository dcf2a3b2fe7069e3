/*
 * Turns a track of keys into world-space rectangles and lines. The keys are walked in neighbouring
 * pairs, each pair goes to the straight or the Bezier routine, and both routines hand their pieces
 * to Emit, which draws them or collects them for Pieces. Drawing and collecting therefore share
 * one geometry, and both rely on the world placement having been calculated beforehand.
 */
#include "engine/scene/curve.h"

#include <cmath>

#include "engine/data/blockpath.h"
#include "engine/data/interp.h"
#include "engine/values/track.h"
#include "platform/gfx/gfx.h"

namespace eg {

namespace {

// Finer steps than this would only repeat pixels (and a float parameter stops growing).
constexpr float kFinestStep = 0.001f;
constexpr float kDefaultStep = 0.01f;
constexpr float kSameLine = 1e-3f;

}  // namespace

TAppCurve::TAppCurve() : Track(CreateSimpleAppTrack(0, 0, 128, 0)) {}

float TAppCurve::SampleStep() const {
    if (!(CurveDetails > 0.0f)) return kDefaultStep;  // also NaN
    if (CurveDetails > 1.0f) return 1.0f;
    // The lower bound limits a Bezier piece to about a thousand lines.
    return CurveDetails < kFinestStep ? kFinestStep : CurveDetails;
}

void TAppCurve::Emit(const CurvePiece& p) {
    // record_ is set only while Pieces runs; the piece is then stored and nothing is drawn.
    if (record_) {
        record_->push_back(p);
        return;
    }
    if (p.kind == CurvePiece::Rect) DrawRect(p.x1, p.y1, p.x2, p.y2);
    else DrawLine(p.x1, p.y1, p.x2, p.y2);
}

int TAppCurve::DrawMyLine(const TDim& a, const TDim& b) {
    float x1, y1, x2, y2;
    CalculateLocalXY(a.x, a.y, x1, y1);
    CalculateLocalXY(b.x, b.y, x2, y2);
    // Whole-number halving: a thickness of 5 gives 2, so a vertical line at x 100 fills from 98 to
    // 103.
    const int half = LineThick / 2;
    const float thick = static_cast<float>(LineThick);
    // Points come through sine and cosine: a hair apart is the same line.
    if (std::fabs(x1 - x2) < kSameLine) Emit({CurvePiece::Rect, x1 - half, y1 - half, thick, y2 - y1});
    else if (std::fabs(y1 - y2) < kSameLine) Emit({CurvePiece::Rect, x1, y1 - half, x2 - x1, thick});
    else Emit({CurvePiece::Line, x1, y1, x2, y2});
    return 0;
}

int TAppCurve::DrawMyCurve(const TDim& a, const TDim& b) {
    float ax, ay, bx, by, c1x, c1y, c2x = 0, c2y = 0;
    CalculateLocalXY(a.x, a.y, ax, ay);
    CalculateLocalXY(b.x, b.y, bx, by);
    // The handles come from the first key of the pair; the second key gives only the end point.
    CalculateLocalXY(a.x1, a.y1, c1x, c1y);
    const bool cubic = a.isBezier == 2;
    if (cubic) CalculateLocalXY(a.x2, a.y2, c2x, c2y);
    const float step = SampleStep();
    float px = ax, py = ay;
    for (float t = step;;) {
        float sx, sy;
        if (cubic) {
            sx = CountDoubleBezier(ax, bx, c1x, c2x, t);
            sy = CountDoubleBezier(ay, by, c1y, c2y, t);
        } else {
            sx = CountBezier(ax, bx, c1x, t);
            sy = CountBezier(ay, by, c1y, t);
        }
        Emit({CurvePiece::Line, px, py, sx, sy});
        px = sx;
        py = sy;
        if (t == 1.0f) break;
        t += step;
        // The last step is shortened to land on exactly 1, which the equality test above needs to
        // end the loop. A step of 0.3 samples at 0.3, 0.6, 0.9 and 1, giving four lines.
        if (t > 1.0f) t = 1.0f;
    }
    return 0;
}

int TAppCurve::WalkTrack() {
    if (!Track) return 0;
    const auto& keys = Track->dim;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        // An empty key drops both pieces that touch it, leaving a gap.
        if (!keys[i] || !keys[i + 1]) continue;
        const TDim& a = *keys[i];
        const TDim& b = *keys[i + 1];
        // The first key of a pair decides how the piece is drawn; a value other than 0, 1 or 2
        // draws nothing.
        if (a.isBezier == 0) DrawMyLine(a, b);
        else if (a.isBezier == 1 || a.isBezier == 2) DrawMyCurve(a, b);
    }
    return 0;
}

int TAppCurve::DrawMyTrack() {
    if (!Track) return 0;
    float sx, sy;
    // Scale, rotation and line width outlive this call, so they are read here and put back after
    // the walk for whatever is drawn next.
    GetScale(sx, sy);
    const float rotation = GetRotation();
    const float width = GetLineWidth();
    SetLineWidth(static_cast<float>(LineThick));
    SetScale(1, 1);
    SetRotation(0);
    WalkTrack();
    SetRotation(rotation);
    SetScale(sx, sy);
    SetLineWidth(width);
    return 0;
}

std::vector<CurvePiece> TAppCurve::Pieces() {
    std::vector<CurvePiece> out;
    record_ = &out;
    WalkTrack();
    // The list is local to this call, so the pointer must be cleared before returning, or the next
    // draw would write into a dead vector.
    record_ = nullptr;
    return out;
}

int TAppCurve::DrawType() { return DrawMyTrack(); }

int TAppCurve::SaveTypeData(const Ref<TBlockFile>& bf) {
    if (Track) AddStringToBlock(bf, "Track", Track->ToString(), 0);
    // The look of the line goes with it; files without these entries read the defaults.
    if (LineThick != 1) AddIntToBlock(bf, "LineThick", LineThick, 0);
    if (CurveDetails != kDefaultStep) AddFloatToBlock(bf, "CurveDetails", CurveDetails, 0);
    return 0;
}

// An entry missing from the block leaves its field as it stands, so the defaults apply only to an
// object whose values have not been changed.
int TAppCurve::LoadTypeData(const Ref<TBlockFile>& bf) {
    if (isBFEntry(bf, "Track")) Track = LoadTrackFromString(GetBFString(bf, "Track", 0));
    if (isBFEntry(bf, "LineThick")) LineThick = GetBFInt(bf, "LineThick", 0);
    if (isBFEntry(bf, "CurveDetails")) CurveDetails = GetBfFloat(bf, "CurveDetails", 0);
    return 0;
}

Ref<TGameObject> TAppCurve::Instantiate() { return New<TAppCurve>(); }

int TAppCurve::CopyOwn(const Ref<TGameObject>& target) {
    // A target of another class is left untouched, and the result is 0 all the same.
    auto c = Cast<TAppCurve>(target);
    if (!c) return 0;
    c->Track = Track ? Track->Copy() : nullptr;
    c->LineThick = LineThick;
    c->CurveDetails = CurveDetails;
    return 0;
}

void RegisterCurveClass() {
    ClassInfo& c = RegisterClassOf<TAppCurve>("TAppCurve", "TGameObject");
    EG_FIELD(c, TAppCurve, Track);
    EG_FIELD(c, TAppCurve, LineThick);
    EG_FIELD(c, TAppCurve, CurveDetails);
}

}  // namespace eg
