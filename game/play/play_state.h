#pragma once
// The play library's one state record: the play screen the entry made, which the panels, the
// displayers and the effects placed in its screen file read. Reset() gives the start values.
#include <functional>
#include <vector>

#include "core/object.h"

namespace eg {

class TMainGame;
class TAppImage;
class TTileFantom;

struct PlayState {
    // The play screen; none until CreateMainGame has run.
    Ref<TMainGame> MainGame;

    // Status panels, coin captions and tile ghosts: the coin's frames (TCashCaption::CoinImage)
    // and the list of tile ghosts (TIleFantoms), empty at start.
    std::vector<Ref<TAppImage>> CoinImage;
    std::vector<Ref<TTileFantom>> TIleFantoms;

    // The newsletter offer stands above the play screen and sets these at start: the check runs
    // first in every update of the play screen, and the reward hook receives the screen's reward
    // for a sign-up when the screen is set up. Empty: no offer.
    std::function<void()> NewsletterCheck;
    std::function<void(std::function<int()>)> NewsletterReward;

    void Reset();
};

extern PlayState playState;

// The play screen, or null before it is made.
inline TMainGame* MainGame() { return playState.MainGame.get(); }

}  // namespace eg
