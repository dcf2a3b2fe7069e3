#pragma once
// Telling the player what became of their saved files.
#include <string>

namespace eg {

// After a save of the player's files: a failure goes on the console each time and is shown to the
// player in a message once, until a save succeeds again.
void ReportSave(bool saved, const std::string& failure);

// Shows the notice in the message box as soon as the box is free (the caller may run from one of
// its buttons, or before any screen is shown); notices that wait together are shown as one, in
// the order told.
void TellPlayer(const std::string& notice);

}  // namespace eg
