#pragma once
// The mini-game frame's classes, registered in the game's class order: the help pop-up before the
// six games, the rest of the frame after them; and the links to the libraries below.
namespace eg {

// TMiniTutorialPopUp.
void RegisterMiniTutorialClasses();
// TMiniGames, TMiniGameBase, TUILightButton2, TPickMiniGames, TMiniSummary, TMiniLose,
// TLockedBonusGamePopUp, TUnlockMiniGamePopUp, TPayForMiniGame.
void RegisterMiniGameFrameClasses();

// Fills the level-complete pop-up's offer record and the map's bonus-game record with this
// library's prices, game screens, offer pop-up and back target. Making the chooser or the offer
// runs it; it may run again.
void InstallMiniGameHooks();

}  // namespace eg
