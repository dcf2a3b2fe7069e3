#include "engine/particles/particles_state.h"

namespace eg {

ParticlesState particlesState;

void ParticlesState::Reset() { particlesState = ParticlesState(); }

}  // namespace eg
