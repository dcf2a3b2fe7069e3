#pragma once
// TAppAnim: a named animation bundling an optional track (position offset), transform (scale and
// rotation) and gradient (colour and alpha), applied at a progress the player keeps.
#include <string>

#include "engine/values/gradient.h"
#include "engine/values/track.h"
#include "engine/values/transform.h"

namespace eg {

class TBlockFile;

class TAppAnim : public Object {
    EG_REFLECT(TAppAnim)

    int Id = 0;
    std::string Name;
    int StandardPlayTime = 1000;  // milliseconds
    Ref<TGradient> Gradient;
    Ref<TTransform> Transform;
    Ref<TTrack> Track;

    virtual Ref<TAppAnim> Copy() const;
    virtual int Save(const Ref<TBlockFile>& block) const;
    virtual int Load(const Ref<TBlockFile>& block);
    // Adds the track's sample to x and y.
    virtual int PutXY(float& x, float& y, float progress);
    // Multiplies the scales by the transform's sample and adds its rotation.
    virtual int PutScaleAndRotation(float& sx, float& sy, float& rotation, float progress);
    // Replaces colour and alpha by the gradient's sample.
    virtual int PutRGB(int& r, int& g, int& b, float& a, float progress);
};

Ref<TAppAnim> CreateAppAnim(int number, const std::string& name);

void RegisterAppAnimClass();

}  // namespace eg
