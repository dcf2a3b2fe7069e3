/*
 * Drives particles that blend between a start and an end value over their life. The Create
 * functions take a particle from the emitter's package through TakeSysParticle and fill it in;
 * OnUpdate then computes the values from LifePer each frame. A track, transform or gradient, where
 * present, takes the place of the matching two-point values. Nothing is accumulated, so a frame's
 * result depends on the life progress and not on the frames before it.
 */
#include "engine/particles/sys_particle.h"

#include "engine/particles/emitter.h"
#include "engine/particles/particles_state.h"
#include "platform/os/system.h"

namespace eg {

Ref<TParticle> TSysParticle::MakeNewInstance() { return New<TSysParticle>(); }
Ref<TParticle> TSimpleParticle::MakeNewInstance() { return New<TSimpleParticle>(); }

// These three must go before reuse: OnUpdate prefers them to the two-point values, so a leftover
// track would override the path set by CreateSysParticleStandard, which does not clear them
// itself.
int TSysParticle::OnReset() {
    Track.reset();
    Transform.reset();
    Gradient.reset();
    return 0;
}

// With the flag set, progress follows a quarter sine wave, fast at first and slow at the end: 0
// stays 0, 0.5 becomes about 0.71 and 1 stays 1. Without it, progress is linear.
float TSysParticle::Eased(int isSin) const {
    return isSin ? static_cast<float>(Sin(90.0 * static_cast<double>(LifePer))) : LifePer;
}

// Each of the three choices stands alone, so a particle may follow a track and still use two-point
// colours. A transform replaces both rotation and scale, a gradient both alpha and colour.
int TSysParticle::OnUpdate() {
    if (Transform) {
        UpdateTransform();
    } else {
        UpdateRotation();
        UpdateScale();
    }
    if (Gradient) {
        UpdateRGB();
    } else {
        UpdateAlpha();
        UpdateColor();
    }
    if (Track)
        UpdateTrack();
    else
        UpdatePosition();
    return 0;
}

int TSysParticle::UpdateAlpha() {
    const float p = Eased(isAlphaSin);
    if (isAlphaBack == 0)
        Alpha = a1 + (a2 - a1) * p;
    else if (p < 0.25f)
        Alpha = a1 + (a2 - a1) * (p / 0.25f);
    else if (p < 0.75f)
        Alpha = a2;
    else
        Alpha = a1 + (a2 - a1) * (1.0f - (p - 0.75f) / 0.25f);
    return 0;
}

// Width and height have separate easing flags, so one can ease while the other grows evenly.
int TSysParticle::UpdateScale() {
    ScaleX = sx1 + (sx2 - sx1) * Eased(isScaleXSin);
    ScaleY = sy1 + (sy2 - sy1) * Eased(isScaleYSin);
    return 0;
}

// One eased progress serves the three channels, so they move together. From 0 to 200, p 0.5 gives
// 100; the channels are whole numbers, hence the conversion.
int TSysParticle::UpdateColor() {
    const float p = Eased(isColorSin);
    Red = SaturatingInt(r1 + (r2 - r1) * p);
    Green = SaturatingInt(g1 + (g2 - g1) * p);
    Blue = SaturatingInt(b1 + (b2 - b1) * p);
    return 0;
}

int TSysParticle::UpdateRotation() {
    Rotation = rot1 + (rot2 - rot1) * Eased(isRotationSin);
    return 0;
}

// Picks the path by isUsingBothPoints: 1 is a cubic Bezier curve through two control points, -1 a
// straight line, and other values a quadratic curve with the first control point alone. Each form
// starts at (x1, y1) for p 0 and ends at (x2, y2) for p 1.
int TSysParticle::UpdatePosition() {
    const float p = Eased(isRouteSin), q = 1.0f - p;
    if (isUsingBothPoints == 1) {
        // The control points pull the path without lying on it: with ends at 0 and both controls
        // at 100, p 0.5 gives 3 * 100 * 0.125 * 2 = 75.
        x = x1 * q * q * q + 3 * mx1 * q * q * p + 3 * mx2 * q * p * p + x2 * p * p * p;
        y = y1 * q * q * q + 3 * my1 * q * q * p + 3 * my2 * q * p * p + y2 * p * p * p;
    } else if (isUsingBothPoints == -1) {
        x = x1 + (x2 - x1) * p;
        y = y1 + (y2 - y1) * p;
    } else {
        // The quadratic curve written out in powers of p: ends at 0 and a control of 100 give 100
        // - 50 = 50 at p 0.5.
        x = x1 + 2 * p * (mx1 - x1) + p * p * (x2 - 2 * mx1 + x1);
        y = y1 + 2 * p * (my1 - y1) + p * p * (y2 - 2 * my1 + y1);
    }
    return 0;
}

// Samples the track with plain LifePer, so isRouteSin has no effect here. The scratch point is
// shared, so it is read straight after PutDim.
int TSysParticle::UpdateTrack() {
    x = StartX;
    y = StartY;
    if (Track && !Track->dim.empty()) {
        Track->PutDim(particlesState.SysParticleDim, LifePer);
        x += particlesState.SysParticleDim->x;
        y += particlesState.SysParticleDim->y;
    }
    return 0;
}

// Gives none when the emitter has no package, when the pool has no free particle, or when the
// pooled particle is not a TSysParticle; callers must test for it.
Ref<TSysParticle> TakeSysParticle(TEmitter& emitter, int blend) {
    if (!emitter.Package) return nullptr;
    Ref<TParticle> taken = emitter.Package->GetEmptyParticle(blend);
    if (!taken) return nullptr;
    auto p = Cast<TSysParticle>(taken);
    // A pool of another kind: the particle goes straight back.
    if (!p) taken->Destroy();
    return p;
}

// Stores both ends of each blended value and the flags that choose its easing; the drawn values
// themselves are computed later by OnUpdate.
Ref<TSysParticle> CreateSysParticleStandard(TEmitter& emitter, int imageIndex, int x1, int y1, int x2, int y2,
                                            int mx1, int my1, int mx2, int my2, int r1, int g1, int b1, int r2,
                                            int g2, int b2, float a1, float a2, float sx1, float sx2, float sy1,
                                            float sy2, float rot1, float rot2, int blend, int delay, int life,
                                            int isUsingBothPoints, int isAlphaBack, int isAlphaSin,
                                            int isScaleXSin, int isScaleYSin, int isRotationSin, int isRouteSin,
                                            int isColorSin, int isLocked) {
    // Checked before a particle is taken, so a bad index costs the pool nothing. An emitter
    // without images refuses every index.
    if (imageIndex < 0 || imageIndex >= static_cast<int>(emitter.Images.size())) return nullptr;
    Ref<TSysParticle> p = TakeSysParticle(emitter, blend);
    if (!p) return nullptr;
    p->Img = emitter.Images[static_cast<size_t>(imageIndex)];
    p->x1 = static_cast<float>(x1);
    p->y1 = static_cast<float>(y1);
    p->x2 = static_cast<float>(x2);
    p->y2 = static_cast<float>(y2);
    p->mx1 = static_cast<float>(mx1);
    p->my1 = static_cast<float>(my1);
    p->mx2 = static_cast<float>(mx2);
    p->my2 = static_cast<float>(my2);
    p->r1 = static_cast<float>(r1);
    p->g1 = static_cast<float>(g1);
    p->b1 = static_cast<float>(b1);
    p->r2 = static_cast<float>(r2);
    p->g2 = static_cast<float>(g2);
    p->b2 = static_cast<float>(b2);
    p->a1 = a1;
    p->a2 = a2;
    p->sx1 = sx1;
    p->sx2 = sx2;
    p->sy1 = sy1;
    p->sy2 = sy2;
    p->rot1 = rot1;
    p->rot2 = rot2;
    p->Blend = blend;
    p->DelayTime = delay;
    p->LifeTime = life;
    p->isUsingBothPoints = isUsingBothPoints;
    p->isAlphaBack = isAlphaBack;
    p->isAlphaSin = isAlphaSin;
    p->isScaleXSin = isScaleXSin;
    p->isScaleYSin = isScaleYSin;
    p->isRotationSin = isRotationSin;
    p->isRouteSin = isRouteSin;
    p->isColorSin = isColorSin;
    p->isLocked = isLocked;
    return p;
}

// Here the motion and look come from ready-made objects, kept by reference. The unnamed int is
// ignored.
Ref<TSysParticle> CreateSysParticlePre(TEmitter& emitter, int, const Ref<TTrack>& track,
                                       const Ref<TGradient>& gradient, const Ref<TTransform>& transform, int blend,
                                       int delay, int life, int isLocked) {
    // A track without keys has no point to give; no track at all lets the two points drive.
    if (track && track->dim.empty()) return nullptr;
    Ref<TSysParticle> p = TakeSysParticle(emitter, blend);
    if (!p) return nullptr;
    p->isLocked = isLocked;
    p->Blend = blend;
    p->Track = track;
    p->Gradient = gradient;
    p->Transform = transform;
    p->DelayTime = delay;
    p->LifeTime = life;
    return p;
}

// Registers both particle classes of this group; TSimpleParticle is based directly on TParticle
// and adds no fields of its own.
void RegisterSysParticleClasses() {
    ClassInfo& c = RegisterClassOf<TSysParticle>("TSysParticle", "TTransGradParticle");
    EG_FIELD(c, TSysParticle, Track);
    EG_FIELD(c, TSysParticle, a1);
    EG_FIELD(c, TSysParticle, a2);
    EG_FIELD(c, TSysParticle, sx1);
    EG_FIELD(c, TSysParticle, sx2);
    EG_FIELD(c, TSysParticle, sy1);
    EG_FIELD(c, TSysParticle, sy2);
    EG_FIELD(c, TSysParticle, x1);
    EG_FIELD(c, TSysParticle, y1);
    EG_FIELD(c, TSysParticle, x2);
    EG_FIELD(c, TSysParticle, y2);
    EG_FIELD(c, TSysParticle, mx1);
    EG_FIELD(c, TSysParticle, my1);
    EG_FIELD(c, TSysParticle, mx2);
    EG_FIELD(c, TSysParticle, my2);
    EG_FIELD(c, TSysParticle, rot1);
    EG_FIELD(c, TSysParticle, rot2);
    EG_FIELD(c, TSysParticle, r1);
    EG_FIELD(c, TSysParticle, g1);
    EG_FIELD(c, TSysParticle, b1);
    EG_FIELD(c, TSysParticle, r2);
    EG_FIELD(c, TSysParticle, g2);
    EG_FIELD(c, TSysParticle, b2);
    EG_FIELD(c, TSysParticle, StartX);
    EG_FIELD(c, TSysParticle, StartY);
    EG_FIELD(c, TSysParticle, isAlphaSin);
    EG_FIELD(c, TSysParticle, isAlphaBack);
    EG_FIELD(c, TSysParticle, isScaleXSin);
    EG_FIELD(c, TSysParticle, isScaleYSin);
    EG_FIELD(c, TSysParticle, isUsingBothPoints);
    EG_FIELD(c, TSysParticle, isRouteSin);
    EG_FIELD(c, TSysParticle, isColorSin);
    EG_FIELD(c, TSysParticle, isRotationSin);
    RegisterClassOf<TSimpleParticle>("TSimpleParticle", "TParticle");
}

}  // namespace eg
