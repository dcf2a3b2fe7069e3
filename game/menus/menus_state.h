#pragma once
// The menus library's one state record: the options, the game-mode, continue and in-game menus and
// the credits. Reset() gives the start values.
#include "core/object.h"

namespace eg {

class TOptions;
class TPickGameMode;
class TContinueGame;
class TInGameMenu;
class TCredits;

struct MenusState {
    Ref<TOptions> Options;
    Ref<TPickGameMode> PickGameMode;
    Ref<TContinueGame> ContinueGame;
    Ref<TInGameMenu> InGameMenu;
    Ref<TCredits> Credits;

    void Reset();
};

extern MenusState menusState;

}  // namespace eg
