/*
 * Loads the numbered image list into the shared particles state and translates between images and
 * their numbers. A number is the zero-based line in the list file, so blank lines must stay
 * counted, and reordering the file changes which images the saved numbers mean.
 */
#include "engine/particles/particle_images.h"

#include "engine/assets/image_functions.h"
#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/data/txtfile.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "engine/base/base_state.h"
#include "engine/particles/particles_state.h"

namespace eg {

namespace {
// Trims characters 0 to 32 at both ends (a carriage return or blanks at a line end fall away).
std::string TrimControls(const std::string& s) {
    // The unsigned casts below keep bytes above 127 from being read as negative and trimmed.
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= 32) ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 32) --b;
    return s.substr(a, b - a);
}
}  // namespace

int AppInit_Particles() {
    const std::string path = baseState.AppData + "ParticlesList.txt";
    if (FileType(path) != 1) {
        Error_FileNotFound(path, "");
        return 0;
    }
    std::vector<std::string> lines = LoadTextArray(path);
    // Slots start as null: with a blank second line of three, slot 1 stays null and the third
    // image is number 2.
    std::vector<Ref<TAppImage>> images(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line names the engine folder itself, which is no image: it keeps its number.
        if (TrimControls(lines[i]).empty()) continue;
        images[i] = LoadAppImage(TrimControls(baseState.AppData + lines[i]), FILTEREDIMAGE | MIPMAPPEDIMAGE, 0, 1.0f, 1.0f);
        MidHandleAppImage(images[i]);
    }
    particlesState.ParticleImages = std::move(images);
    return 0;
}

int FindParticleImageNumber(const Ref<TAppImage>& image) {
    // Without this check a null image would match the slot of a blank line.
    if (!image) return -1;
    for (size_t i = 0; i < particlesState.ParticleImages.size(); ++i)
        if (particlesState.ParticleImages[i] == image) return static_cast<int>(i);
    return -1;
}

int FindAppParticleImageIndex(const Ref<TAppImage>& image) {
    int n = FindParticleImageNumber(image);
    return n < 0 ? 0 : n;
}

Ref<TAppImage> FindAppParticleImageByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(particlesState.ParticleImages.size())) return nullptr;
    return particlesState.ParticleImages[static_cast<size_t>(index)];
}

}  // namespace eg
