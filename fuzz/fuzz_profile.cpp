// A player's ".Profile" file of any content: read (falling back to its backup as the game does),
// written back and read again, without a crash or a sanitizer report; what was read once reads
// the same after a save.
#include <cstddef>
#include <cstdint>

#include "engine/base/folders.h"
#include "fuzz_input.h"
#include "game/player/profile.h"
#include "engine/base/base_state.h"

namespace {

std::string Summary(eg::TProfile& p) {
    std::string s = p.Name + "|" + std::to_string(p.Gold) + "|" + std::to_string(p.Level) + "|" +
                    std::to_string(p.Stage) + "|" + std::to_string(p.TutorialLevel) + "|";
    for (auto& rec : p.Levels) s += rec->ToString() + ";";
    for (auto* a : {&p.MiniGamesUnlocked, &p.MiniGamesUnlockAnimShowed, &p.MiniGamesQuestion,
                    &p.MiniGamesTutorialQuestion, &p.Stats})
        for (int v : *a) s += std::to_string(v) + ",";
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The player "A" keeps the name id 65 whatever the file says of the name.
    const std::string& path = eg::fuzz::WriteInput("65.Profile", data, size);
    eg::baseState.AppFolder = path.substr(0, path.size() - std::string("65.Profile").size());
    eg::DeleteFile(path + ".bak");
    auto profile = eg::New<eg::TProfile>();
    profile->Name = "A";
    if (profile->Load() != 0) return 0;
    profile->Name = "A";
    std::string first = Summary(*profile);
    profile->Save();
    auto again = eg::New<eg::TProfile>();
    again->Name = "A";
    if (again->Load() != 0) __builtin_trap();
    again->Name = "A";
    if (Summary(*again) != first) __builtin_trap();
    return 0;
}
