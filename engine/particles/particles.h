#pragma once
// Engine particle system: the particle images read at start-up and the shared tables.
#include <vector>

#include "engine/values/dim.h"
#include "platform/gfx.h"

namespace eg {

// Cosine and sine of whole degrees 0 to 360 (361 entries each).
extern std::vector<float> Cosinus;
extern std::vector<float> Sinus;
// Scratch record into which a routed particle's track writes its sampled position.
extern Ref<TDim> RoutedParticleDim;
// The images listed in "ParticlesList.txt", each with its handle in the middle.
extern std::vector<Ref<Image>> ParticleImages;

// Fills the tables and scratch records (engine initialisation).
int InitParticleGlobals();
int AppInit_Particles();

}  // namespace eg
