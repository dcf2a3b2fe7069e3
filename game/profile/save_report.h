#pragma once
// Telling the player that their progress was not saved.
#include <string>

namespace eg {

// After a save of the player's files: a failure goes on the console each time and is shown to the
// player in a message once, until a save succeeds again.
void ReportSave(bool saved, const std::string& failure);

}  // namespace eg
