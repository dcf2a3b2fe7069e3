/*
 * Builds the whole-degree cosine and sine tables during static initialisation and resets the
 * shared particle state when the engine starts.
 */
#include "engine/particles/particles.h"

#include "platform/os/system.h"
#include "engine/particles/particles_state.h"

namespace eg {

namespace {
// The 361st entry makes index 360 valid.
std::vector<float> DegreeTable(double (*f)(double)) {
    std::vector<float> t(361);
    for (int i = 0; i <= 360; ++i) t[static_cast<size_t>(i)] = static_cast<float>(f(i));
    return t;
}
}  // namespace

const std::vector<float> Cosinus = DegreeTable(&Cos);
const std::vector<float> Sinus = DegreeTable(&Sin);

int InitParticleGlobals() {
    particlesState.Reset();
    return 0;
}

}  // namespace eg
