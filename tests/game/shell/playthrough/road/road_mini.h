#pragma once
// The pieces the mini-games' road is made of: the steps every game shares (pop-ups, presses, the
// tutorial question, the won pop-up) and each game's play from its screen to its end.
#include <string>

#include "tests/game/shell/playthrough/road/road.h"

namespace road::mini {

// The named pop-up is the topmost one and has had time to settle; the stage is named for the game.
void PopUp(Road& r, const std::string& game, const std::string& name, int maxFrames = 1800);
// Clicks the named object of the topmost screen or pop-up.
void Press(Road& r, const std::string& game, const std::string& object);
// The named game screen is current, whatever is over it.
void AwaitTheScreen(Road& r, const std::string& game, const std::string& screen, int maxFrames = 600);
// The game's one-time question whether to see its rules, answered yes; its help page read and
// closed; the game screen with nothing over it, or with the pop-up named next on top.
void AnswerTheTutorialQuestion(Road& r, const std::string& game, int index, const std::string& screen,
                               const std::string& next = "");
// A picture of the game in play, "<name>.png" among the screens' shots, once a road.
void ShotOnce(const std::string& name);

// From the game's screen just entered to its result pop-up on show.
void PlayBattleships(Road& r);
void PlayMarbles(Road& r);
void PlayBlocks(Road& r);
void PlayWordSearch(Road& r);
void PlayMineField(Road& r);
void PlayPictureSwap(Road& r);

}  // namespace road::mini
