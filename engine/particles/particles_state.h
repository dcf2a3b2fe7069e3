#pragma once
// The particle system's changeable state in one record, so that a test puts it back with one call:
// the particle image list and the scratch points that emission and sampling write into.
#include <vector>

#include "engine/assets/image.h"
#include "engine/values/dim.h"

namespace eg {

struct ParticlesState {
    // The images of "ParticlesList.txt" by line number; an element may be none.
    std::vector<Ref<TAppImage>> ParticleImages;
    // The birth point of the particle being emitted, written by the emission shape.
    Ref<TDim> RandomDim = New<TDim>();
    // The point a routed particle samples its route into.
    Ref<TDim> RoutedParticleDim = New<TDim>();
    // The point a two-point particle samples its track into.
    Ref<TDim> SysParticleDim = New<TDim>();

    // Everything back to its value at program start.
    void Reset();
};

extern ParticlesState particlesState;

}  // namespace eg
