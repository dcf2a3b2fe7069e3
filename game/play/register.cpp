#include "game/play/register.h"

#include "game/play/main_game.h"
#include "game/play/tutorial_displayer.h"

namespace eg {

void RegisterPlayClasses() { RegisterMainGameClass(); }

void RegisterTutorialClasses() { RegisterTutorialDisplayerClass(); }

}  // namespace eg
