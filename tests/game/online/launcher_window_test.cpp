// The launcher's 1024 x 768 window lies whole on the screen, its frame included: it is fitted to
// the usable area less the frame and placed with its frame on that area.
#include <gtest/gtest.h>

#include "game/online/launcher_package.h"
#include "game/online/online_state.h"
#include "platform/gfx/gfx.h"

namespace {

TEST(LauncherWindow, LiesWholeOnTheDesktopFrameIncluded) {
    // The platform's room, as the launcher asks for it.
    int roomW = 0, roomH = 0;
    eg::onlineState.LauncherDesktopArea(roomW, roomH);
    EXPECT_EQ(roomW, eg::WindowRoomWidth());
    EXPECT_EQ(roomH, eg::WindowRoomHeight());

    struct Case {
        const char* desktop;
        eg::ScreenArea usable;
        eg::WindowFrame frame;
        int w, h;
    } cases[] = {
        {"1366x768, a 20-pixel title bar", {0, 0, 1366, 768}, {20, 0, 0, 0}, 997, 748},
        {"1366x768, a top panel, the frame not known", {0, 32, 1366, 736}, {40, 4, 4, 4}, 922, 692},
        {"1280x1024, a bottom panel", {0, 0, 1280, 996}, {30, 1, 1, 1}, 1024, 768},
        {"1920x1080, a top panel", {0, 27, 1920, 1053}, {37, 0, 0, 0}, 1024, 768},
        {"2560x1440", {0, 0, 2560, 1400}, {30, 2, 2, 2}, 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        eg::RoomForWindow(c.usable, c.frame, roomW, roomH);
        int w = 0, h = 0, x = 0, y = 0;
        eg::FitLauncherWindow(1024, 768, roomW, roomH, w, h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        eg::PlaceWindow(c.usable, c.frame, w, h, x, y);
        EXPECT_GE(x - c.frame.left, c.usable.x);
        EXPECT_GE(y - c.frame.top, c.usable.y);
        EXPECT_LE(x + w + c.frame.right, c.usable.x + c.usable.w);
        EXPECT_LE(y + h + c.frame.bottom, c.usable.y + c.usable.h);
    }
}

}  // namespace
