#pragma once
// Between the system services, the rest of the platform and its tests: how the libraries above
// reach back into these services, and stand-ins for what a test machine does not have. Not for the
// engine.
#include <functional>
#include <string>

struct SDL_Window;

namespace eg::platform_internal {

// The libraries above hand the system services what these need of them, each at its own start:
// the file layer the function that forgets its cached folder listings (run once a folder was made,
// a program has run or the working folder changed), the input layer the one that tells whether a
// quit signal came, and the drawing layer, which owns the video side, how to start video and the
// window a notice stands over (null: none). Without a file layer there are no listings to forget,
// without input no quit signal is caught, and without a drawing layer no box is shown.
void SetPathCacheFlush(void (*flush)());
void SetQuitSignalQuery(bool (*signalled)());
void SetNoticeWindow(bool (*ensureVideo)(), SDL_Window* (*window)());

// Forgets a quit signal that has arrived, so that one test's signal does not end the next.
void ClearQuitSignal();
// Replaces the system's message box of Notify (empty: the real one again). The stand-in answers
// whether it showed the text; it runs where the box would, on a thread of its own.
void SetNoticeBox(std::function<bool(const std::string& text, bool serious)> box);

}  // namespace eg::platform_internal
