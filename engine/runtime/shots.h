#pragma once
// Screenshots of the running program for tests and tools: PNG files of the frame as drawn, at the
// window's size, in the folder that EG_SHOTS names (made with its parents when missing). Without
// EG_SHOTS nothing is saved. A folder that cannot be made or a save that fails is reported once.
#include <string>
#include <vector>

namespace eg {

// Queues a shot of the current frame, taken when its draw has ended (before the flip), named
// "<order>-<name>.png" with the next order number (001, 002, ...). Pop-ups call it when they have
// finished opening; the frame loop when a screen change has ended. Characters of the name other
// than letters, digits, '-', '_' and '.' become '_'.
void ShotWhenDrawn(const std::string& name);

// Called by the frame loop after the frame is drawn and before its flip: saves the queued shots and
// the scripted ones of this frame, each of those as "<name>.png". Scripted shots without EG_SHOTS
// are reported once.
void SaveFrameShots(const std::vector<std::string>& scripted);

}  // namespace eg
