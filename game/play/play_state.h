#pragma once
// The play library's one state record: the play screen the entry made, which the panels, the
// displayers and the effects placed in its screen file read. Reset() gives the start values.
#include "platform/object.h"

namespace eg {

class TMainGame;

struct PlayState {
    // The play screen; none until CreateMainGame has run.
    Ref<TMainGame> MainGame;

    void Reset();
};

extern PlayState playState;

// The play screen, or null before it is made.
inline TMainGame* MainGame() { return playState.MainGame.get(); }

}  // namespace eg
