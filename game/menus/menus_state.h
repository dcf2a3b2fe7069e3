#pragma once
// The menus library's one state record: the options, the game-mode, continue and in-game menus and
// the credits. Reset() gives the start values.
#include <array>

#include "core/object.h"

namespace eg {

class TOptions;
class TPickGameMode;
class TContinueGame;
class TInGameMenu;
class TCredits;
class TTextClass;

struct MenusState {
    Ref<TOptions> Options;
    Ref<TPickGameMode> PickGameMode;
    Ref<TContinueGame> ContinueGame;
    Ref<TInGameMenu> InGameMenu;
    Ref<TCredits> Credits;

    // What the credits' lines share.
    struct TCreditTextState {
        // "Credits-1", "Credits-2", "Credits-3"; filled when the rolling text is set up.
        std::array<Ref<TTextClass>, 3> Class{};
    };
    TCreditTextState TCreditText;
    struct TCreditsObjectState {
        // Logical pixels per frame at 60 frames per second.
        float Speed = 1.0f;
    };
    TCreditsObjectState TCreditsObject;

    void Reset();
};

extern MenusState menusState;

}  // namespace eg
