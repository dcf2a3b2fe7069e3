#pragma once
// Between the platform and its tests: stand-ins for what a test machine does not have. Not for the
// engine.
#include <functional>
#include <string>

namespace eg::platform_internal {

// Forgets a quit signal that has arrived, so that one test's signal does not end the next.
void ClearQuitSignal();
// Replaces the system's message box of Notify (empty: the real one again). The stand-in answers
// whether it showed the text; it runs where the box would, on a thread of its own.
void SetNoticeBox(std::function<bool(const std::string& text, bool serious)> box);

}  // namespace eg::platform_internal
