#pragma once
// Where the game's resources are: the data folder beside the program in a build tree, else the one
// an install put under the prefix's share folder.
#include <string>

namespace eg {

// "DataFolder" when the working folder holds one (a build tree, where the program runs from its
// own folder); else the installed resources as an absolute path, when they are there; else
// "DataFolder", so that the start-up's own error names the folder it looked for.
std::string GameDataFolder();

}  // namespace eg
