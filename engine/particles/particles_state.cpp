/*
 * Holds the one shared particle state; Reset overwrites it with a fresh record.
 */
#include "engine/particles/particles_state.h"

#include "core/state_records.h"

namespace eg {

ParticlesState particlesState;
EG_STATE_RECORD(particlesState);

void ParticlesState::Reset() { *this = ParticlesState(); }

}  // namespace eg
