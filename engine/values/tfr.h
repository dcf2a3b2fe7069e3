#pragma once
// TTFR: scale and rotation, also the key of a transform curve.
#include <string>
#include <vector>

#include "engine/values/dim.h"

namespace eg {

class TTFR : public Object {
    EG_REFLECT(TTFR)

    float sx = 1.0f, sy = 1.0f;  // scale factors
    // Bezier handles of a transform key: scale x, scale y and rotation, first and second each.
    float mx1 = 0, my1 = 0, mx2 = 0, my2 = 0, mrot1 = 0, mrot2 = 0;
    float Rotation = 0;  // degrees
    float Position = 0;  // place of the key on its curve, 0 to 1
    int isSplaszczenie = 0;  // easing mode of a linear segment (GetSplatPer)
    int isBezier = 0;        // 0 linear, 1 quadratic, 2 cubic

    std::string ToString() const override;

    virtual Ref<TTFR> Copy() const;
    virtual int SetData(float sx, float sy, float Rotation, float Position);
    // Copies the scales, mx1, my1, mx2, my2, the rotation and the position only.
    virtual int SetDataFromOtherTFR(const Ref<TTFR>& other);
    // The easing factor of a linear segment at fraction t.
    virtual float GetSplatPer(float t) const;
    virtual int FromString(const std::string& text);
};

using TTFRArray = std::vector<Ref<TTFR>>;

Ref<TTFR> CreateTFR(float sx = 1.0f, float sy = 1.0f, float Rotation = 0, float Position = 0, int isSplaszczenie = 0,
                    int isBezier = 0);
Ref<TTFR> CreateTFRFromString(const std::string& text);
Ref<TTFR> LoadTFRFromString(const std::string& text);
std::string SaveTFRToString(const Ref<TTFR>& tfr);
int SaveTFRList(const TObjectList& list, const std::string& path);
int SaveTFRArray(const TTFRArray& tfrs, const std::string& path);

void RegisterTFRClass();

}  // namespace eg
