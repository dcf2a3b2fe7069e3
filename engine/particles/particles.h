#pragma once
// Engine particle system: emitters in the scene tree, each with a fixed pool of particles, the
// particle kinds, emission shapes, the particle image list and particle settings.
#include <vector>

#include "engine/particles/basic_emitter.h"
#include "engine/particles/emitt_shape.h"
#include "engine/particles/emitter.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_images.h"
#include "engine/particles/particle_package.h"
#include "engine/particles/particle_system_emitter.h"
#include "engine/particles/particles_state.h"
#include "engine/particles/routed_emitter.h"
#include "engine/particles/routed_particle.h"
#include "engine/particles/standard_emitter.h"
#include "engine/particles/standard_particle.h"
#include "engine/particles/sys_particle.h"
#include "engine/particles/sys_particle_settings.h"
#include "engine/particles/transgrad_emitter.h"
#include "engine/particles/transgrad_particle.h"

namespace eg {

// Cosine and sine of whole degrees 0 to 360 (361 entries each), made before any particle exists.
extern const std::vector<float> Cosinus;
extern const std::vector<float> Sinus;

// Puts the particle system's state back to its start (engine initialisation).
int InitParticleGlobals();
// Registers the particle system's classes with reflection (by class name; the emitters also
// answer their type numbers 10, 11 and 12 through GetType).
void RegisterParticleClasses();

}  // namespace eg
