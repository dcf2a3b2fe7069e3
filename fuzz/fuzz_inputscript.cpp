// Input scripts of any content: read, and the events of the next frames delivered through the
// input layer to the engine's mouse, without a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/mouse.h"
#include "fuzz_input.h"
#include "platform/input/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = eg::fuzz::WriteInput("script.txt", data, size);
    eg::ClearInputScript();
    std::string error;
    if (!eg::LoadInputScript(path, &error)) return 0;
    for (int frame = 0; frame < 8; ++frame) {
        eg::PollSystem();
        eg::Mouse::Update();
        eg::KeyHit(eg::KEY_Q);
        while (eg::GetChar()) {
        }
    }
    return 0;
}
