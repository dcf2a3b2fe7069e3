// A BGK settings file of any content (the newsletter's "Newsletter.dat", which other games write
// too): read, asked for the newsletter's entries, changed, written and read again, without a crash
// or a sanitizer report.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "game/online/bgk_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = eg::fuzz::WriteInput("Newsletter.dat", data, size);
    auto f = eg::loadBGKFile(path);
    f->getFloat("NewsLetter::Subscribed", 0, 1);
    f->getString("NewsLetter::EmberGlassPuzzles::Minutes", 3);
    f->setFloat("NewsLetter::EmberGlassPuzzles::Seconds", 12, 0);
    f->setString("NewsLetter::Extra", "x", 2);
    if (!f->save(path)) return 0;
    auto again = eg::loadBGKFile(path);
    again->getFloat("NewsLetter::EmberGlassPuzzles::Seconds", 0, 0);
    again->ToString();
    return 0;
}
