#pragma once
// Frames of the real mouse for tests that drive it by hand: the events go in through the
// platform's scripted input, arrive with the next poll, and the mouse takes the frame as the frame
// loop's system step does. Several events of one frame may be a whole click, or a release and the
// next press.
#include <vector>

#include "engine/services/mouse.h"
#include "platform/input/input.h"

namespace egtest {

inline eg::InputEvent Scripted(eg::InputEvent::Type type, int a = 0, int b = 0) {
    eg::InputEvent e;
    e.type = type;
    e.a = a;
    e.b = b;
    return e;
}

// The pointer moved to (x, y), then the button pressed and released again, in one frame.
inline std::vector<eg::InputEvent> TapEvents(int x, int y, int button = eg::MOUSE_LEFT) {
    return {Scripted(eg::InputEvent::MouseMoveTo, x, y), Scripted(eg::InputEvent::ButtonPress, button),
            Scripted(eg::InputEvent::ButtonRelease, button)};
}

inline void MouseFrame(std::vector<eg::InputEvent> events) {
    for (auto& e : events) {
        e.frame = eg::InputFrame() + 1;
        eg::ScriptInput(e);
    }
    eg::PollSystem();
    eg::Mouse::Update();
}

// No script left and every button up, before and after a test that uses them.
inline void ForgetMouse() {
    eg::ClearInputScript();
    eg::Mouse::Clear();
}

}  // namespace egtest
