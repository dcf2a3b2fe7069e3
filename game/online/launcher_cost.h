#pragma once
// What a launcher package will cost to show, judged before anything of it is decoded: the icons
// and banners its "launcher.dat" makes and the size of every picture from its header. A package
// past the caps, or one that names a link or a device, is refused whole, when it is to be
// installed and again before it is shown.
#include <cstdint>
#include <string>
#include <vector>

#include "game/online/launcher_package.h"
#include "game/online/online_state.h"
#include "platform/gfx/gfx.h"

namespace eg {

// A picture of the package as its header describes it, to be decoded later.
struct LauncherPendingPicture {
    Ref<Image> standIn;  // its size from the header; no pixels yet
    std::string path;
    LauncherPicture kind;
};

// Reads the package in folder into l as the launcher reads it, each picture a stand-in of its
// header's size, costed against the caps as it comes (the first refusal ends the reading at once,
// so a description of a million icons is not read past the cap). Answers the refusal, or "" when
// the package is within the caps; the reading's own failures are l's (loadError, corrupted), as
// for any package. The pictures met are added to pictures when given. Reports nothing.
std::string ReadCostedLauncherPackage(TLauncher& l, const std::string& folder, std::vector<LauncherPendingPicture>* pictures,
                                      const LauncherCaps& caps = onlineState.launcherCaps);
// The refusal of the package in folder, or "" (a package that fails to read is not refused here).
std::string LauncherPackageCost(const std::string& folder, const LauncherCaps& caps = onlineState.launcherCaps);

}  // namespace eg
