#include "engine/particles/particles.h"

#include "engine/core/base/errors.h"
#include "engine/core/base/folders.h"
#include "engine/core/base/paths.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"

namespace eg {

std::vector<float> Cosinus;
std::vector<float> Sinus;
Ref<TDim> RoutedParticleDim;
std::vector<Ref<Image>> ParticleImages;

int InitParticleGlobals() {
    Cosinus.assign(361, 0.0f);
    Sinus.assign(361, 0.0f);
    for (int i = 0; i <= 360; ++i) {
        Cosinus[i] = static_cast<float>(Cos(i));
        Sinus[i] = static_cast<float>(Sin(i));
    }
    RoutedParticleDim = New<TDim>();
    return 0;
}

int AppInit_Particles() {
    std::string path = AppData + "ParticlesList.txt";
    auto text = LoadText(path);
    if (!text) {
        Error_FileNotFound(path, "");
        return 0;
    }
    // One image path a line, relative to the engine folder.
    std::string line;
    auto take = [&] {
        std::string name = Trim(line);
        line.clear();
        if (name.empty()) return;
        auto img = LoadImage(AppData + name);
        if (img) MidHandleImage(img.get());
        ParticleImages.push_back(img);
    };
    for (char c : *text) {
        if (c == '\n') take();
        else if (c != '\r') line += c;
    }
    take();
    return 0;
}

}  // namespace eg
