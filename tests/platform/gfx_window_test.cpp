// The window: the room it has on a desktop with panels and a frame, where it goes, and a window
// the player resizes, whose size the layer then follows and reports.
#include <SDL.h>

#include "platform/gfx/gfx_internal.h"
#include "platform/input/input.h"
#include "platform/gfx/window_internal.h"
#include "tests/platform/gfx_fixture.h"

namespace eg::testing {
namespace {

TEST(WindowRoom, TheWindowAndItsFrameLieCentredOnTheUsableArea) {
    struct Case {
        const char* desktop;
        ScreenArea usable;
        WindowFrame frame;
        int w, h;  // the window's own pixels
        int roomW, roomH, x, y;
    } cases[] = {
        // A 20-pixel title bar and no panel: the frame's top edge is the screen's.
        {"1366x768", {0, 0, 1366, 768}, {20, 0, 0, 0}, 997, 748, 1366, 748, 184, 20},
        {"1366x768, top panel", {0, 32, 1366, 736}, {40, 4, 4, 4}, 1200, 675, 1358, 692, 83, 80},
        {"1280x1024, bottom panel", {0, 0, 1280, 996}, {30, 1, 1, 1}, 1200, 675, 1278, 965, 40, 175},
        {"1920x1080, top panel", {0, 27, 1920, 1053}, {37, 0, 0, 0}, 1680, 945, 1920, 1016, 120, 99},
        {"2560x1440, side dock", {64, 0, 2496, 1440}, {30, 2, 2, 2}, 1920, 1080, 2492, 1408, 352, 194},
        // Too big for the room: the frame's top-left corner stays on the area.
        {"1280x1024, too big", {0, 0, 1280, 996}, {30, 1, 1, 1}, 1920, 1080, 1278, 965, 1, 30},
        {"no room at all", {10, 10, 4, 4}, {30, 8, 8, 8}, 100, 100, 0, 0, 18, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        int roomW = -1, roomH = -1, x = -1, y = -1;
        RoomForWindow(c.usable, c.frame, roomW, roomH);
        EXPECT_EQ(roomW, c.roomW);
        EXPECT_EQ(roomH, c.roomH);
        PlaceWindow(c.usable, c.frame, c.w, c.h, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        if (c.w <= roomW && c.h <= roomH) {
            EXPECT_GE(x - c.frame.left, c.usable.x);
            EXPECT_GE(y - c.frame.top, c.usable.y);
            EXPECT_LE(x + c.w + c.frame.right, c.usable.x + c.usable.w);
            EXPECT_LE(y + c.h + c.frame.bottom, c.usable.y + c.usable.h);
        }
    }
}

// The headless driver tells no frame: the allowance for one is kept free.
TEST(WindowRoom, AnUnknownFrameIsAllowedFor) {
    ASSERT_TRUE(Graphics(64, 64));
    const WindowFrame f = WindowFrameSize();
    EXPECT_GE(f.top, 20) << "a title bar";
    EXPECT_GT(f.left + f.right + f.bottom, 0) << "borders";
    EXPECT_EQ(WindowRoomWidth(), DesktopUsableWidth() - f.left - f.right);
    EXPECT_EQ(WindowRoomHeight(), DesktopUsableHeight() - f.top - f.bottom);
    EndGraphics();
}

int resizes = 0;
void CountResize() { ++resizes; }

class ResizedWindow : public GfxFrame {
protected:
    void SetUp() override {
        GfxFrame::SetUp();
        resizes = 0;
        SetWindowResizeListener(CountResize);
    }
    // A window of another size than its virtual resolution would map the next tests' pointer.
    void TearDown() override {
        SetWindowResizeListener(nullptr);
        EndGraphics();
    }
    // As the player resizing it: the system's event, taken by the next poll.
    void Resize(int w, int h) {
        SDL_SetWindowSize(platform_internal::Window(), w, h);
        PollSystem();
    }
};

TEST_F(ResizedWindow, WindowsAreResizableFullScreenIsNot) {
    EXPECT_TRUE(SDL_GetWindowFlags(platform_internal::Window()) & SDL_WINDOW_RESIZABLE);
    ASSERT_TRUE(Graphics(kW, kH, 32));
    EXPECT_FALSE(SDL_GetWindowFlags(platform_internal::Window()) & SDL_WINDOW_RESIZABLE);
}

// The mode takes the new size and tells the listener once a change; until the listener sets a new
// virtual resolution, the old one is stretched over the new window.
TEST_F(ResizedWindow, TheModeFollowsTheWindowAndTellsTheListener) {
    SetVirtualResolution(kW, kH);
    SetViewport(0, 0, kW, kH);
    Resize(48, 32);
    EXPECT_EQ(GraphicsWidth(), 48);
    EXPECT_EQ(GraphicsHeight(), 32);
    EXPECT_EQ(gfx::DrawableWidth(), 48);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(VirtualResolutionWidth(), kW);
    // A size event without a new size (a window shown again) is no resize.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&e);
    PollSystem();
    EXPECT_EQ(resizes, 1);

    SetClsColor(0, 0, 0);
    Cls();
    DrawRect(kW - 16, kH - 16, 16, 16);  // the bottom-right quarter of the virtual screen
    auto frame = GrabPixmap(0, 0, 48, 32);
    EXPECT_TRUE(Near(PixelAt(*frame, 47, 31), {255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(*frame, 37, 25), {255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(*frame, 34, 23), {0, 0, 0}));
    // The pointer maps through the new size too.
    float vx = 0, vy = 0;
    platform_internal::WindowToVirtual(24, 16, vx, vy);
    EXPECT_FLOAT_EQ(vx, kW / 2);
    EXPECT_FLOAT_EQ(vy, kH / 2);
}

}  // namespace
}  // namespace eg::testing
