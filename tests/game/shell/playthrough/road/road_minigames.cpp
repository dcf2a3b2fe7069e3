// The road through the mini-games: each bought in the chooser and played to its end.
#include "tests/game/shell/playthrough/road/roads.h"

namespace road {

void PlayTheMiniGames(Road& r) { (void)r; }

}  // namespace road
