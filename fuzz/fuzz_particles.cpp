// Emitter blocks and particle settings of any content: loaded, saved again, and run for a few
// frames of emission and particle steps (without drawing), without a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>

#include "engine/data/blockfile.h"
#include "engine/base/clock.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/particles/particles.h"
#include "engine/scene/scene.h"
#include "engine/values/values.h"
#include "fuzz_input.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/particles/particles_state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    eg::RegisterSceneClasses();
    eg::RegisterValuesClasses();
    eg::RegisterParticleClasses();
    eg::particlesState.ParticleImages.assign(4, nullptr);
    return 0;
}

namespace {
int g_now = 0;

void Steps(eg::TEmitter& e) {
    for (int frame = 0; frame < 4; ++frame) {
        g_now += 16;
        e.Update();
        if (!e.Package) return;
        for (auto id : {eg::TParticlePackage::kAlphaList, eg::TParticlePackage::kLightList})
            for (eg::TParticle* p : e.Package->ListOf(id))
                if (p->Update()) p->Placement();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool clock = [] {
        eg::SetMillisecsSource([] { return g_now; });
        return true;
    }();
    (void)clock;
    eg::SeedRnd(size);
    eg::baseState.delta = 1.0f;
    const std::string& path = eg::fuzz::WriteInput("input.BlockFile", data, size);
    auto root = eg::LoadBlockFile(path);
    if (!root) __builtin_trap();

    eg::Ref<eg::TEmitter> emitters[] = {eg::CreateStandardEmitter(), eg::CreateRoutedEmitter(),
                                        eg::CreateParticleSystemEmitter(0, nullptr)};
    for (auto& e : emitters) {
        e->isStarted = 0;
        e->LoadOwn(root);
        // A small pool keeps every input quick; the sizes themselves are the pool's concern.
        if (e->Counter > 64) e->Counter = 64;
        auto out = eg::CreateBlockFile("Object");
        e->SaveOwn(out);
        Steps(*e);
        e->Free();
    }

    auto settings = eg::New<eg::TSysParticleSettings>();
    settings->LoadFrom(root);
    auto system = eg::CreateParticleSystemEmitter(8, nullptr);
    for (int i = 0; i < 8; ++i) eg::CreateSysParticle(*system, *settings, nullptr, i & 1);
    Steps(*system);
    system->Free();
    return 0;
}
