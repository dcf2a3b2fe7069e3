#pragma once
// The shell's one state record: the screens and pop-ups the entry made, each once for the whole
// run. Reset() forgets them (tests).
#include <array>

#include "engine/scene/screen.h"

namespace eg {

class TLoadingScreen;
class TSplashScreen;
class TAwardsScreen;
class TTextClass;

// TAwardsScreen is named with eg:: inside the record, where its bare name is the gallery's shared
// state.
struct ShellState {
    Ref<TLoadingScreen> LoadingScreen;
    Ref<TSplashScreen> SplashScreen;
    // The title screen, to which the loading screen hands over.
    Ref<TAppScreen> TitleScreen;
    // The awards gallery, opened from the title.
    Ref<eg::TAwardsScreen> AwardsScreen;

    // What the awards gallery's entries share.
    struct TAwardsScreenState {
        // Entry 0: an award the profile does not own; entry 1: an owned one.
        std::array<Ref<TTextClass>, 2> ClassTitle;
        std::array<Ref<TTextClass>, 2> ClassDescr;
    };
    TAwardsScreenState TAwardsScreen;

    void Reset();
};

extern ShellState shellState;

}  // namespace eg
