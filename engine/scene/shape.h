#pragma once
// TAppShape: a closed polygon in polar form: a centre given by its distance and angle from the
// owner's origin, and each vertex by its distance and angle from that centre (degrees, y down).
// Placing it (CountPoly) gives world vertices for a position, rotation and scale; they stay until
// the next placement.
#include <vector>

#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TBlockFile;

class TAppShape : public Object {
    EG_REFLECT(TAppShape)

    float DrawCX = 0, DrawCY = 0;  // world centre of the last placement
    float CDist = 0;               // centre's distance from the owner's origin, unscaled
    float CAngle = 0;              // and its angle
    std::vector<float> DrawPolyX, DrawPolyY;  // world vertices of the last placement
    std::vector<float> PolyDist;   // each vertex's distance from the centre, unscaled
    std::vector<float> PolyRot;    // and its angle

    // The polygon with its centre; the world arrays start at 0.
    virtual Ref<TAppShape> Copy() const;
    // Places the shape and draws its outline and centre mark (a developer aid).
    virtual int DrawDebug(float x, float y, float rotation, float sx, float sy);
    // Against the last placement.
    virtual int PointOver(float px, float py);
    // Places the shape at (x, y) and tests the point, both truncated to whole pixels.
    virtual int PointIn(float x, int y, float px, float py, float rotation, float sx, float sy);
    virtual int CountPoly(float x, float y, float rotation, float sx, float sy);
    // Writes the block "Shape" at the end of the given block.
    virtual int Save(const Ref<TBlockFile>& block) const;
    // Reads the block it is given (the "Shape" block itself).
    virtual int Load(const Ref<TBlockFile>& block);
    // Moves a vertex to a world point relative to the last placement's centre, optionally on the
    // 8-pixel grid.
    virtual int MovePoint(int index, float px, float py, int snap);
};

// Vertices in the owner's local coordinates around a centre (cx, cy) in the same coordinates.
Ref<TAppShape> CreateAppShape(const std::vector<float>& xs, const std::vector<float>& ys, float cx, float cy);
// A w × h rectangle whose middle lies at (ox, oy) from the owner's origin.
Ref<TAppShape> CreateAppShape_Rect(float w, float h, float ox, float oy);
Ref<TAppShape> LoadAppShape(const Ref<TBlockFile>& block);

void RegisterShapeClass();

}  // namespace eg
