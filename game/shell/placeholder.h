#pragma once
// Stand-ins for the screens and pop-ups whose own classes are not written yet: each says its name,
// so the road through the game can be walked and looked at before every screen is filled in.
#include "game/profile/background.h"
#include "game/profile/game_screen.h"

namespace eg {

class TPlaceholderScreen : public TTempScreen {
public:
    int OnDraw() override;
};

class TPlaceholderPopUp : public TPopUp {
public:
    int OnDraw() override;
    // A click closes it, so that no stand-in traps the player.
    int OnInterface() override;
};

Ref<TAppScreen> CreatePlaceholderScreen(int number, const std::string& name);
Ref<TAppScreen> CreatePlaceholderPopUp(int number, const std::string& name);

}  // namespace eg
