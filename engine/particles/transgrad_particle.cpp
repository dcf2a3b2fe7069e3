/*
 * Samples the optional curves at LifePer and writes the results into this particle's own fields,
 * which is how many particles can share one curve.
 */
#include "engine/particles/transgrad_particle.h"

namespace eg {

Ref<TParticle> TTransGradParticle::MakeNewInstance() { return New<TTransGradParticle>(); }

int TTransGradParticle::UpdateRGB() {
    if (Gradient) Gradient->PutToVar(Red, Green, Blue, Alpha, LifePer);
    return 0;
}

// Without a transform, ScaleX, ScaleY and Rotation keep their last values.
int TTransGradParticle::UpdateTransform() {
    if (Transform) Transform->PutToVar(ScaleX, ScaleY, Rotation, LifePer);
    return 0;
}

void RegisterTransGradParticleClass() {
    ClassInfo& c = RegisterClassOf<TTransGradParticle>("TTransGradParticle", "TParticle");
    EG_FIELD(c, TTransGradParticle, Transform);
    EG_FIELD(c, TTransGradParticle, Gradient);
}

}  // namespace eg
