#pragma once
// The shell's one state record: the screens and pop-ups the entry made, each once for the whole
// run. Reset() forgets them (tests).
#include "engine/scene/screen.h"

namespace eg {

class TLoadingScreen;
class TSplashScreen;
class TAwardsScreen;

struct ShellState {
    Ref<TLoadingScreen> LoadingScreen;
    Ref<TSplashScreen> SplashScreen;
    // The title screen, to which the loading screen hands over.
    Ref<TAppScreen> TitleScreen;
    // The awards gallery, opened from the title.
    Ref<TAwardsScreen> AwardsScreen;

    void Reset();
};

extern ShellState shellState;

}  // namespace eg
