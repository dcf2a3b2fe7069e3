// "launcher.dat" and the package server's reply, as a server or a damaged package may hand them
// over: the first byte picks which, the rest is the text. Pictures are stood in for by name, so
// that every block kind reaches its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "game/online/launcher_package.h"
#include "game/online/launcher_update.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    eg::RegisterLauncherClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        const eg::LauncherOffer offer = eg::ParseLauncherReply(text);
        if (!offer.valid && (offer.version != 0 || !offer.archiveUrl.empty())) __builtin_trap();
        eg::IsWebAddress(offer.archiveUrl);
        return 0;
    }
    eg::TLauncher l;
    l.appId = "copperFenCards3";
    l.iconsSize = 100;
    l.iconsSpace = 50;
    l.iconsX = 512;
    const int error = eg::ReadLauncherDescription(l, text, "pkg/", [](const std::string& path, eg::LauncherPicture) -> eg::Ref<eg::Image> {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) return nullptr;
        auto img = eg::New<eg::Image>();
        img->width = 100;
        img->height = 100;
        return img;
    });
    if (error < 0 || error > 17 || error == 1) __builtin_trap();
    if ((error != 0) != (l.corrupted == 1) || (error != 0 && l.version != 0)) __builtin_trap();
    for (auto& icon : l.icons)
        if (!icon->gfx || icon->appId == l.appId) __builtin_trap();
    return 0;
}
