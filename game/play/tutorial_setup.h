#pragma once
// The tutorial's one-time set-up on the play screen: the 23 lessons in the order the tip panel
// tries them, their texts from the tips file, the arrows' shared picture; and the operations on
// the list of tips by identifier. The player's progress itself is the profile's TutorialLevel: a
// profile saved in the middle of a tutorial level resumes at that level's first step.
#include <string>
#include <vector>

#include "game/play/tutorial_displayer.h"

namespace eg {

// The tips file of the language folder.
std::string TutorialTipsPath();
// Fills TutorialTips (once per run; a second call rebuilds it) and loads the arrow picture. A
// missing tips file is reported as a warning and leaves every tip without text.
int SetupTutorial();
Ref<TTutorialTip> GetTutorialTip(int id);
// The identifiers of the tips in list order, separated by single blanks.
std::string GetTutorialSaveString();
std::vector<Ref<TTutorialTip>> GetTutorialListFromString(const std::string& text);

}  // namespace eg
