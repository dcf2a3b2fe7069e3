// INI files of any content: read, written back and read again, without a crash or a sanitizer
// report; what was written must read back as the same sections and parameters.
#include <cstddef>
#include <cstdint>

#include "engine/data/inifile.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    return 0;
}

namespace {
bool Same(const eg::TIniBlockList& a, const eg::TIniBlockList& b) {
    if (a.Count() != b.Count()) return false;
    auto j = b.begin();
    for (auto& x : a) {
        auto& y = *j++;
        if (x->name != y->name || x->params.Count() != y->params.Count()) return false;
        auto q = y->params.begin();
        for (auto& p : x->params) {
            if (p->id != (*q)->id || p->data != (*q)->data) return false;
            ++q;
        }
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = eg::fuzz::WriteInput("input.ini", data, size);
    auto blocks = eg::LoadIniFile(path);
    std::string out = path + ".out";
    eg::SaveIniFile(blocks, out);
    auto again = eg::LoadIniFile(out);
    if (!Same(blocks, again)) __builtin_trap();
    return 0;
}
