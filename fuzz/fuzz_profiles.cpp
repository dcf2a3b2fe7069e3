// "Profiles.dat" of any content: the profile list reads it (and the profiles it names), writes it
// back and reads the same names again, without a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>

#include "engine/base/folders.h"
#include "fuzz_input.h"
#include "game/frame/frame_state.h"
#include "game/player/profile_manager.h"
#include "engine/base/base_state.h"

namespace {

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto& p : eg::profileState.ProfilesList) names.push_back(p->Name);
    if (eg::profileState.Profile) names.push_back("current " + eg::profileState.Profile->GetNameId());
    return names;
}

std::vector<std::string> LoadList() {
    eg::profileState.ProfilesList.clear();
    eg::profileState.Profile = nullptr;
    auto list = eg::New<eg::TProfileManager>();
    list->LoadProfiles();
    auto names = Names();
    list->SaveProfiles();
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = eg::fuzz::WriteInput("Profiles.dat", data, size);
    std::string folder = path.substr(0, path.size() - std::string("Profiles.dat").size());
    eg::baseState.AppFolder = folder;
    for (auto& name : eg::ReadDir(folder))
        if (name != "Profiles.dat") eg::DeleteFile(folder + name);
    auto first = LoadList();
    if (LoadList() != first) __builtin_trap();
    eg::profileState.Reset();
    eg::frameState.Reset();
    return 0;
}
