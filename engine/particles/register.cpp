/*
 * Registers the particle classes one after another, a base such as TTransGradParticle or
 * TTransGradEmitter before the standard and routed classes that name it as their base.
 */
#include "engine/particles/particles.h"

namespace eg {

void RegisterParticleClasses() {
    RegisterParticleClass();
    RegisterParticlePackageClass();
    RegisterTransGradParticleClass();
    RegisterStandardParticleClass();
    RegisterRoutedParticleClass();
    RegisterSysParticleClasses();
    RegisterEmittShapeClasses();
    RegisterEmitterClass();
    RegisterBasicEmitterClass();
    RegisterTransGradEmitterClass();
    RegisterStandardEmitterClass();
    RegisterRoutedEmitterClass();
    RegisterParticleSystemEmitterClass();
    RegisterSysParticleSettingsClass();
}

}  // namespace eg
