/*
 * Builds emitters whose pool is cloned from a TSysParticle, and offers a function that creates one
 * already started.
 */
#include "engine/particles/particle_system_emitter.h"

#include "engine/particles/sys_particle.h"

namespace eg {

TParticleSystemEmitter::TParticleSystemEmitter() {
    // The base named the object while it was only a TGameObject.
    Name.clear();
    CreateNewGameObject(*this);
}

Ref<TGameObject> TParticleSystemEmitter::Instantiate() { return New<TParticleSystemEmitter>(); }

Ref<TParticle> TParticleSystemEmitter::GetParticleInstance() { return New<TSysParticle>(); }

Ref<TParticleSystemEmitter> CreateParticleSystemEmitter(int poolSize, const Ref<TAppObj>& parent) {
    auto e = New<TParticleSystemEmitter>();
    // Counter must be set before Start, since OnStart sizes the pool from it; a later change does
    // not resize the pool.
    e->Counter = poolSize;
    if (parent) parent->AddChild(e);
    e->Start();
    return e;
}

void RegisterParticleSystemEmitterClass() {
    RegisterClassOf<TParticleSystemEmitter>("TParticleSystemEmitter", "TEmitter");
}

}  // namespace eg
