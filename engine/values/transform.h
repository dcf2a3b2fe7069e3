/*
 * Declares a curve of shared scale and rotation keys that callers sample by position, getting the
 * result through reference arguments or in a target key. The operands of a search live in
 * valuesState.TTransform and not in the object, so all transforms share them and one sampling must
 * end before another begins.
 */
#pragma once
// TTransform: a curve of scale and rotation keys (TTFR) placed at positions from 0 to 1.
#include <string>
#include <vector>

#include "engine/values/tfr.h"

namespace eg {

class TTransform : public Object {
    EG_REFLECT(TTransform)

    TTFRArray tfr;        // the keys, ascending by Position
    float position = 0;   // not read by the class

    static int SetupEditor();
    static int SaveAllTransforms();

    std::string ToString() const override;

    virtual int Free();
    virtual Ref<TTransform> Copy() const;
    virtual int GetIndex(const Ref<TTFR>& key) const;
    // In the methods that take it, the parameter hides the field of the same name.
    virtual Ref<TTFR> GetTfr(float position);
    // CounterTFR is the one scratch key behind this for all transforms, so its contents last only
    // until the next call.
    virtual int PutToVar(float& sx, float& sy, float& rotation, float position);
    virtual int PutSolidToVar(float& sx, float& sy, float& rotation, float position);
    // Samples the transform at the position into the target (nothing without a target).
    virtual int PutTfr(const Ref<TTFR>& target, float position);
    virtual int PutIn(const Ref<TTFR>& key);
    virtual Ref<TTFR> SplitIn(float position);
    virtual int AddTFR(const Ref<TTFR>& key);
    virtual int RemoveTFR(int index);
    virtual int FindTwo(float position);
    virtual int FromString(const std::string& text);
    virtual int Sort();
    static int TFRSortFunction(const Ref<TTFR>& a, const Ref<TTFR>& b);
    virtual int DrawSolid(float x, float y, float width, float height);
    virtual int Draw(float x, float y, float width, float height);
    virtual float CountTrackX(int x, float keyPosition, float width);
    virtual float CountTrackY(int y, float value, float height);
    virtual float CountValue(float value, float height);
};

using TTransformArray = std::vector<Ref<TTransform>>;

// The list is taken by value: later additions to the caller's own list do not reach the transform.
Ref<TTransform> CreateTransform(TTFRArray keys);
Ref<TTransform> CreateDefaultTransform();
// Rotations are whole numbers here though sampling gives floats; 22.5 passed in arrives as 22.
Ref<TTransform> CreateSimpleTransform(int startRotation, int endRotation, float startSx, float endSx, float startSy,
                                      float endSy);
Ref<TTransform> LoadTransformFromString(const std::string& text);
std::string SaveTransformToString(const Ref<TTransform>& transform);
int SaveTransformsArray(const TTransformArray& transforms, const std::string& path);
TTransformArray LoadTransformArray(const std::string& path);

void RegisterTransformClass();

}  // namespace eg
