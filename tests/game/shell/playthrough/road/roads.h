#pragma once
// The roads a scripted player walks through the game, and the pieces they are made of.
#include <string>

#include "tests/game/shell/playthrough/road/road.h"

namespace road {

// Fills `road` with the named road ("first", "again"); false for an unknown name.
bool BuildRoad(const std::string& which, Road& road);

// From the logos to the title, a new player named in the name entry.
void StartAsNewPlayer(Road& r, const std::string& name);
// From the logos to the title, with the players of an earlier run.
void StartAgain(Road& r);
// On the title: the players' list with a second player added, the options with the credits, the
// awards gallery; back on the title.
void VisitTheTitlesPopUps(Road& r);
// On the title: Play, the easy rules; the four tutorial levels played lesson by lesson; on the map.
void PlayTheTutorial(Road& r);
// On the map: level 1-1 from its spot, a hint used, solved and won; the summary; the diary with the
// picture's reveal; back on the map.
void WinTheFirstLevel(Road& r);
// On the map: the next level from the map's Play, lost by mistakes; the lose pop-up's Restart; the
// in-game menu back to the title.
void LoseALevel(Road& r);
// On the title: Play and Continue, back where the game was left.
void ContinueTheGame(Road& r);
// In play: the newsletter's offer made due by the developer's key, filled in and signed; the
// server's thanks pay 1000 gold.
void SignUpForTheNewsletter(Road& r);
// In play: the in-game menu to the map, the map's menu to the title.
void BackToTheTitleThroughTheMap(Road& r);
// On the title, with gold enough for all: each of the six mini-games bought in the chooser and
// played to its end; back on the title.
void PlayTheMiniGames(Road& r);
// From the logos with an empty user folder to the quit, every screen and pop-up left or answered
// with Escape and Return: the title's, the tutorial's, a won and a lost level's, the map's, the
// diary's and a mini-game's.
void AnswerWithKeys(Road& r);
// On the title: the quit question answered OK; the program ends.
void Quit(Road& r);

}  // namespace road
