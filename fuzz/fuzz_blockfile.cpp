// Block files of any content: read, written back and read again, without a crash or a
// sanitizer report.
#include <cstddef>
#include <cstdint>

#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = eg::fuzz::WriteInput("input.BlockFile", data, size);
    auto root = eg::LoadBlockFile(path);
    if (!root) __builtin_trap();
    // The writer must cope with whatever the reader built, and its output must read again.
    root->name = path + ".out";
    eg::SaveBlockFile(root, size > 0 && (data[0] & 1));
    auto again = eg::LoadBlockFile(path + ".out");
    if (!again) __builtin_trap();
    return 0;
}
