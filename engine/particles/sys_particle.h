#pragma once
// TSysParticle: the two-point particle set up by code. Alpha, scale x and y, colour, rotation and
// position each run from a start to an end value over the life, each with its own sine easing;
// the path is a line, a quadratic or a cubic Bezier curve, or a track. An attached transform or
// gradient drives scale and rotation, or colour and alpha, in place of the two-point values.
// TSimpleParticle is a particle kind with nothing of its own.
#include <string>

#include "engine/particles/transgrad_particle.h"
#include "engine/values/track.h"

namespace eg {

class TEmitter;

class TSysParticle : public TTransGradParticle {
    EG_REFLECT(TSysParticle)
    Ref<TTrack> Track;  // when set, position = track point + (StartX, StartY)
    float a1 = 0, a2 = 0;
    float sx1 = 0, sx2 = 0;
    float sy1 = 0, sy2 = 0;
    float x1 = 0, y1 = 0;
    float x2 = 0, y2 = 0;
    float mx1 = 0, my1 = 0;
    float mx2 = 0, my2 = 0;
    float rot1 = 0, rot2 = 0;
    float r1 = 0, g1 = 0, b1 = 0;
    float r2 = 0, g2 = 0, b2 = 0;
    float StartX = 0, StartY = 0;
    int isAlphaSin = 1;
    int isAlphaBack = 1;  // alpha goes to a2 in the first quarter, holds, comes back in the last
    int isScaleXSin = 1;
    int isScaleYSin = 1;
    int isUsingBothPoints = 1;  // 1 cubic through both handles, -1 straight line, else quadratic
    int isRouteSin = 1;
    int isColorSin = 1;
    int isRotationSin = 1;

    Ref<TParticle> MakeNewInstance() override;
    int OnUpdate() override;
    // A recycled particle drops the track and curves of its earlier life.
    int OnReset() override;
    virtual int UpdateAlpha();
    virtual int UpdateScale();
    virtual int UpdateColor();
    virtual int UpdateRotation();
    virtual int UpdatePosition();
    virtual int UpdateTrack();
    virtual std::string GetClassString() { return "ParticleSysEmitter"; }

    // The life progress, eased by sin(90 × progress) when the switch is set.
    float Eased(int isSin) const;
};

class TSimpleParticle : public TParticle {
    EG_REFLECT(TSimpleParticle)
    Ref<TParticle> MakeNewInstance() override;
};

// Takes a free particle of the blend from the emitter's pool and sets every two-point value;
// none when the pool is exhausted, when it holds no two-point particles, or when the image index
// names no entry of the emitter's Images (then no particle is taken).
Ref<TSysParticle> CreateSysParticleStandard(TEmitter& emitter, int imageIndex, int x1, int y1, int x2, int y2,
                                            int mx1, int my1, int mx2, int my2, int r1, int g1, int b1, int r2,
                                            int g2, int b2, float a1, float a2, float sx1, float sx2, float sy1,
                                            float sy2, float rot1, float rot2, int blend, int delay, int life,
                                            int isUsingBothPoints, int isAlphaBack, int isAlphaSin,
                                            int isScaleXSin, int isScaleYSin, int isRotationSin, int isRouteSin,
                                            int isColorSin, int isLocked);
// Takes a free particle and gives it prepared curves (any may be none); the second argument is
// not read. None when the pool is exhausted or holds no two-point particles, and for a track
// without keys.
Ref<TSysParticle> CreateSysParticlePre(TEmitter& emitter, int unused, const Ref<TTrack>& track,
                                       const Ref<TGradient>& gradient, const Ref<TTransform>& transform, int blend,
                                       int delay, int life, int isLocked);

// A free two-point particle of the emitter's pool in the blend's list, or none.
Ref<TSysParticle> TakeSysParticle(TEmitter& emitter, int blend);

void RegisterSysParticleClasses();

}  // namespace eg
