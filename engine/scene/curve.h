#pragma once
// TAppCurve (type 18): a game object drawn as a thick polyline along a track: straight pieces
// between keys (axis-parallel ones as filled rectangles), and Bezier pieces sampled into short
// lines where a key has handles. The keys are in the object's local frame and are drawn through
// its world placement.
#include <string>
#include <vector>

#include "engine/scene/gameobject.h"

namespace eg {

class TDim;
class TTrack;

// One drawn piece in world coordinates: a filled rectangle (x1, y1, width x2, height y2) or a
// line from (x1, y1) to (x2, y2).
struct CurvePiece {
    enum Kind { Rect, Line } kind;
    float x1, y1, x2, y2;
};

class TAppCurve : public TGameObject {
    EG_REFLECT(TAppCurve)
    TAppCurve();

    Ref<TTrack> Track;
    int LineThick = 1;
    float CurveDetails = 0.01f;  // step of the curve parameter within a Bezier piece

    int DrawType() override;
    int GetType() override { return 18; }
    int SaveTypeData(const Ref<TBlockFile>& bf) override;
    // Keeps the present track when the block has none.
    int LoadTypeData(const Ref<TBlockFile>& bf) override;
    Ref<TGameObject> Instantiate() override;
    int CopyOwn(const Ref<TGameObject>& target) override;
    virtual int DrawMyLine(const TDim& a, const TDim& b);
    virtual int DrawMyCurve(const TDim& a, const TDim& b);
    // Draws unrotated at scale 1: the points already carry the object's rotation and scale.
    virtual int DrawMyTrack();
    virtual std::string GetClassString() const { return "Curve"; }

    // What DrawMyTrack draws, from the last calculated world placement.
    std::vector<CurvePiece> Pieces();
    // The parameter step actually used: CurveDetails brought into a range that ends.
    float SampleStep() const;

private:
    int WalkTrack();
    void Emit(const CurvePiece& piece);
    std::vector<CurvePiece>* record_ = nullptr;
};

void RegisterCurveClass();

}  // namespace eg
