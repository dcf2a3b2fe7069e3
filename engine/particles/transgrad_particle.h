#pragma once
// TTransGradParticle: a particle whose look follows curves over its life: an optional transform
// drives scale and rotation, an optional gradient colour and alpha, both sampled at the life
// progress. The curves belong to the emitter; many particles share one.
#include "engine/particles/particle.h"
#include "engine/values/gradient.h"
#include "engine/values/transform.h"

namespace eg {

class TTransGradParticle : public TParticle {
    EG_REFLECT(TTransGradParticle)
    Ref<TTransform> Transform;
    Ref<TGradient> Gradient;

    Ref<TParticle> MakeNewInstance() override;
    // Colour and alpha from the gradient at the life progress; nothing without one.
    virtual int UpdateRGB();
    // Scale and rotation from the transform at the life progress; nothing without one.
    virtual int UpdateTransform();
};

void RegisterTransGradParticleClass();

}  // namespace eg
