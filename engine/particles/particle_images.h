#pragma once
// The numbered particle image list, read once at start-up from "ParticlesList.txt" in the engine
// folder: one image path a line, relative to that folder. Emitters and particle settings store
// their images as numbers in this list.
#include <vector>

#include "engine/assets/image.h"
#include "engine/particles/particles_state.h"

namespace eg {

// Loads the list file, replacing the list held before; a missing file reports an error and keeps
// the list. Always 0.
int AppInit_Particles();
// The lowest number at which this very image object stands; 0 when it is not in the list.
int FindAppParticleImageIndex(const Ref<TAppImage>& image);
// As above, but -1 when the image is not in the list (so that it is not mistaken for number 0).
int FindParticleImageNumber(const Ref<TAppImage>& image);
// The image at that number; none outside the list.
Ref<TAppImage> FindAppParticleImageByIndex(int index);

}  // namespace eg
