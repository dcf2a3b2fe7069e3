#pragma once
// TSysParticleSettings: a family of two-point particles described by ranges instead of values,
// read from a block file: each start and end value as two bounds, lists of images (numbers in the
// particle image list), transforms, gradients and tracks, and the eight easing switches.
// SetParticle draws one concrete particle from them.
#include <string>
#include <vector>

#include "engine/values/gradient.h"
#include "engine/values/track.h"
#include "engine/values/transform.h"
#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TBlockFile;
class TEmitter;
class TSysParticle;
class TAppImage;

class TSysParticleSettings : public Object {
    EG_REFLECT(TSysParticleSettings)
    using IntRange = std::vector<int>;      // always two elements, the bounds of a draw
    using FloatRange = std::vector<float>;  // likewise

    std::string TheUrl;
    std::vector<Ref<TTransform>> Transform;
    std::vector<Ref<TGradient>> Gradient;
    std::vector<Ref<TTrack>> Track;
    std::vector<int> Images;  // numbers in the particle image list
    int Blend = 3;
    IntRange ModX{0, 0}, ModY{0, 0};
    FloatRange x1{0, 0}, y1{0, 0}, x2{0, 0}, y2{0, 0};
    FloatRange mx1{0, 0}, my1{0, 0}, mx2{0, 0}, my2{0, 0};
    IntRange Red1{0, 0}, Red2{0, 0}, Green1{0, 0}, Green2{0, 0}, Blue1{0, 0}, Blue2{0, 0};
    IntRange Rotation1{0, 0}, Rotation2{0, 0};
    FloatRange ScaleX1{0, 0}, ScaleY1{0, 0}, ScaleX2{0, 0}, ScaleY2{0, 0};
    FloatRange Alpha1{0, 0}, Alpha2{0, 0};
    IntRange DelayTime{0, 0}, LifeTime{0, 0};
    int isAlphaSin = 1, isAlphaBack = 1, isScaleXSin = 1, isScaleYSin = 1;
    int isUsingBothPoints = 1, isRouteSin = 1, isColorSin = 1, isRotationSin = 1;

    // Draws the particle's values. 1 when it was set; 0, leaving it untouched, when the settings
    // hold no image number that names an entry of the particle image list.
    virtual int SetParticle(TSysParticle& particle);
    virtual int _LoadImages(const Ref<TBlockFile>& bf);
    virtual int _LoadXY(const Ref<TBlockFile>& bf);
    virtual int _LoadColorsAndAlpha(const Ref<TBlockFile>& bf);
    virtual int _LoadTransformation(const Ref<TBlockFile>& bf);
    virtual int _LoadFlags(const Ref<TBlockFile>& bf);
    virtual int _LoadTransforms(const Ref<TBlockFile>& bf);
    virtual int _LoadGradients(const Ref<TBlockFile>& bf);
    virtual int _LoadTracks(const Ref<TBlockFile>& bf);
    virtual int _LoadTime(const Ref<TBlockFile>& bf);
    virtual int LoadFrom(const Ref<TBlockFile>& bf);
    virtual int Reload();
    virtual int Load(const std::string& path);
};

Ref<TSysParticleSettings> LoadSysParticleSettings(const std::string& path);
// Takes a free particle of the settings' blend from the emitter's pool and launches it with the
// settings; an image given here replaces the one drawn. None when the pool has no free two-point
// particle or the settings cannot give an image (then no particle is taken).
Ref<TSysParticle> CreateSysParticle(TEmitter& emitter, TSysParticleSettings& settings, const Ref<TAppImage>& image,
                                    int isLocked);

void RegisterSysParticleSettingsClass();

}  // namespace eg
