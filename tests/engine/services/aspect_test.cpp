// The design area mapped onto real windows in each aspect mode, viewports in design coordinates,
// the viewport stack, screen quarters and the pixel conversions.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "tests/support/report_capture.h"
#include "platform/input/input.h"
#include "tests/engine/services/services_fixture.h"
#include "engine/services/services_state.h"

using namespace eg;
using servicestest::ServicesTest;

namespace {

// Bundles the four numbers so that one comparison checks a whole viewport; the stream operator
// lets a failed one print them.
struct Viewport {
    int x, y, w, h;
    bool operator==(const Viewport&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Viewport& v) {
    return o << "(" << v.x << ", " << v.y << ", " << v.w << ", " << v.h << ")";
}
Viewport CurrentViewport() {
    Viewport v{};
    GetViewport(v.x, v.y, v.w, v.h);
    return v;
}

// Opens windows and compares the resulting mapping. Window returns nothing because the ASSERT
// macros need a void function.
class Aspect : public ServicesTest {
protected:
    void Window(int w, int h) {
        ASSERT_TRUE(Graphics(w, h, 0, 60));
        ASSERT_EQ(GraphicsWidth(), w);
        ASSERT_EQ(GraphicsHeight(), h);
    }
    // The mode in force and where it puts the design: its size, its offsets and the viewport.
    static void ExpectMapping(int mode, float vw, float vh, float ox, float oy, const Viewport& vp) {
        // The design size, offsets and viewport are in design units, not window pixels, which is
        // why a stretched 800 by 600 reads the same in a 1280 by 1024 window.
        EXPECT_EQ(servicesState.AspectMode, mode);
        EXPECT_NEAR(VirtualResolutionWidth(), vw, 1e-3);
        EXPECT_NEAR(VirtualResolutionHeight(), vh, 1e-3);
        EXPECT_NEAR(servicesState.AspectOffsetX, ox, 1e-3);
        EXPECT_NEAR(servicesState.AspectOffsetY, oy, 1e-3);
        EXPECT_EQ(CurrentViewport(), vp);
    }
};

// In modes 2 and 3 the smaller of the two window-to-design ratios is the scale. For 800 by 600 in
// 1280 by 1024 that is 1.6, so the height becomes 1024 / 1.6 = 640 and the offset (640 - 600) / 2
// = 20. Mode 2 opens the viewport over the whole window, mode 3 over the design alone. Modes 4 and
// 5 differ in the same way but do not scale, so the offset is (1280 - 800) / 2 = 240, and it turns
// negative when the window is smaller than the design.
TEST_F(Aspect, ModesMapTheDesignAreaOntoTheWindow) {
    // The columns are the design size, window size and mode, then the expected virtual size,
    // offsets and viewport. Viewports are whole numbers: 1228.8 becomes 1229 and 102.4 becomes
    // 102.
    struct Case {
        float dw, dh;
        int gw, gh, mode;
        float vw, vh, ox, oy;
        Viewport vp;
    } cases[] = {
        {800, 600, 1280, 1024, 0, 800, 600, 0, 0, {0, 0, 800, 600}},
        {800, 600, 1280, 1024, 2, 800, 640, 0, 20, {0, 0, 800, 640}},
        {800, 600, 1280, 1024, 3, 800, 640, 0, 20, {0, 20, 800, 600}},
        {800, 600, 1280, 1024, 4, 1280, 1024, 240, 212, {0, 0, 1280, 1024}},
        {800, 600, 1280, 1024, 5, 1280, 1024, 240, 212, {240, 212, 800, 600}},
        {1024, 768, 1440, 900, 2, 1228.8f, 768, 102.4f, 0, {0, 0, 1229, 768}},
        {1024, 768, 1440, 900, 3, 1228.8f, 768, 102.4f, 0, {102, 0, 1024, 768}},
        {1024, 768, 1440, 900, 4, 1440, 900, 208, 66, {0, 0, 1440, 900}},
        {1024, 768, 800, 600, 2, 1024, 768, 0, 0, {0, 0, 1024, 768}},
        {1024, 768, 800, 600, 3, 1024, 768, 0, 0, {0, 0, 1024, 768}},
        {1024, 768, 800, 600, 4, 800, 600, -112, -84, {0, 0, 800, 600}},
        {1024, 768, 800, 600, 5, 800, 600, -112, -84, {-112, -84, 1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gw) + "x" + std::to_string(c.gh) + " mode " + std::to_string(c.mode));
        Window(c.gw, c.gh);
        SetAspectResolution(c.dw, c.dh, c.mode);
        ExpectMapping(c.mode, c.vw, c.vh, c.ox, c.oy, c.vp);
        float x, y;
        // The drawing origin sits at the offset, so design coordinate 0, 0 falls on the design's
        // own corner in each mode.
        GetOrigin(x, y);
        EXPECT_NEAR(x, c.ox, 1e-3);
        EXPECT_NEAR(y, c.oy, 1e-3);
        EXPECT_EQ(AspectResolutionWidth(), c.dw);
        EXPECT_EQ(AspectResolutionHeight(), c.dh);
    }
}

TEST_F(Aspect, KeepRepeatsTheStoredMode) {
    Window(1440, 900);
    servicesState.AspectMode = 0;  // as at program start
    SetAspectResolution(1024, 768, ASPECT_KEEP);
    EXPECT_EQ(servicesState.AspectMode, 0);
    EXPECT_EQ(VirtualResolutionWidth(), 1024);
    SetAspectResolution(1024, 768, 3);
    SetAspectResolution(1024, 768, ASPECT_KEEP);
    EXPECT_EQ(servicesState.AspectMode, 3);
    EXPECT_EQ(CurrentViewport(), (Viewport{102, 0, 1024, 768}));
    // Switching takes the stored design size and maps it again: (1440 - 1024) / 2 = 208.
    SwitchAspectMode(4);
    EXPECT_NEAR(servicesState.AspectOffsetX, 208, 1e-3);
}

TEST_F(Aspect, ViewportsAndPointerInDesignCoordinates) {
    Window(1440, 900);
    SetAspectResolution(1024, 768, 3);
    // The part left of and above the design is cut away, so 50 from -10 leaves 40 from 0. Placed
    // on the window that starts at 102, and read back in design coordinates it starts at 0.
    SetAspectViewport(-10, -10, 50, 50);
    EXPECT_EQ(CurrentViewport(), (Viewport{102, 0, 40, 40}));
    int x, y, w, h;
    GetAspectViewport(x, y, w, h);
    EXPECT_EQ((Viewport{x, y, w, h}), (Viewport{0, 0, 40, 40}));

    // MoveMouse takes virtual coordinates that include the margin, so 0 lies 102.4 to the left of
    // the design. MoveAspectMouse goes the other way and adds the offset, cut to 102.
    MoveMouse(0, 300);
    EXPECT_NEAR(AspectMouseX(), -102.4f, 1e-3);
    EXPECT_NEAR(AspectMouseY(), 300.0f, 1e-3);
    MoveAspectMouse(0, 10);
    EXPECT_EQ(MouseX(), 102);

    // The design origin is kept on top of the margin, 5 + 102.4 = 107.4, and GetAspectOrigin takes
    // the margin off again.
    SetAspectOrigin(5, 6);
    float ox, oy;
    GetOrigin(ox, oy);
    EXPECT_NEAR(ox, 107.4f, 1e-3);
    GetAspectOrigin(ox, oy);
    EXPECT_NEAR(ox, 5.0f, 1e-3);
    EXPECT_NEAR(oy, 6.0f, 1e-3);
}

TEST_F(Aspect, ApplicationViewportAndTheStack) {
    Window(1440, 900);
    SetAspectResolution(1024, 768, 3);
    // Both are shared state; the test needs no viewport set and an empty stack to begin with.
    servicesState.isAppViewPortSet = 0;
    servicesState.Viewports.Clear();
    int x, y, w, h;
    GetAppViewPort(x, y, w, h);
    EXPECT_EQ((Viewport{x, y, w, h}), (Viewport{0, 0, 1024, 768}));

    // Saves the viewport in force, here the whole design area, for the pop below to give back.
    PushViewPort();
    SetAppViewPort(-5, 0, 9999, 20);
    EXPECT_EQ(CurrentViewport(), (Viewport{102, 0, 1024, 20}));  // clipped to the design area
    GetAppViewPort(x, y, w, h);
    EXPECT_EQ((Viewport{x, y, w, h}), (Viewport{-5, 0, 9999, 20}));  // as requested
    PopViewPort();
    EXPECT_EQ(CurrentViewport(), (Viewport{102, 0, 1024, 768}));
    EXPECT_TRUE(servicesState.Viewports.IsEmpty());

    servicesState.isInitialized = 1;
    servicesState.WorkbenchWidth = 1920;  // the console's width follows the design size
    servicesState.WorkbenchHeight = 1080;
    {
        egtest::ReportCapture reports;
        // Popping an empty stack is reported, and the whole design area stays in force.
        PopViewPort();
        EXPECT_EQ(CurrentViewport(), (Viewport{102, 0, 1024, 768}));
        EXPECT_TRUE(reports.Has("No viewports to pop!"));
    }

    // The editor's viewport is shifted by this origin, 10 + 3 and 20 + 4, and not by the design's
    // margin of 102. Reading it back gives the values without the shift.
    servicesState.OriginX = 3;
    servicesState.OriginY = 4;
    SetAppViewPortEditor(10, 20, 30, 40);
    EXPECT_EQ(CurrentViewport(), (Viewport{13, 24, 30, 40}));
    GetAppViewPortEditor(x, y, w, h);
    EXPECT_EQ((Viewport{x, y, w, h}), (Viewport{10, 20, 30, 40}));
    SetFullViewPort();
    EXPECT_EQ(CurrentViewport(), (Viewport{0, 0, 1440, 900}));
}

TEST_F(Aspect, ScreenQuartersAndPixelValues) {
    servicesState.WorkbenchWidth = 1920;
    servicesState.WorkbenchHeight = 1080;
    struct Case {
        int x, y, quarter;
    } cases[] = {{960, 540, 0}, {1920, 0, 1}, {0, 1080, 3}, {961, 541, 2}, {961, 540, 1}, {960, 541, 3}, {0, 0, 0}};
    // Quarters count clockwise from the top left. The middle of 1920 by 1080 is 960, 540 and still
    // belongs to quarter 0; a point must lie beyond it to change sides.
    for (const Case& c : cases) EXPECT_EQ(GetScreenQuarter(c.x, c.y), c.quarter) << c.x << "," << c.y;

    // The alpha of 0.5 is not used: the top byte is ff in both results. A channel above 255 keeps
    // its low byte, so 257 becomes 1.
    EXPECT_EQ(static_cast<uint32_t>(EUI_RGBToPixelValue(CreateRGB(1, 2, 3, 0.5f))), 0xff010203u);
    EXPECT_EQ(static_cast<uint32_t>(EUI_RGBToPixelValue(CreateRGB(257, 2, 3))), 0xff010203u);
    auto rgb = CreateRGB(0, 0, 0);
    EUI_PixelValueToRGB(rgb, 0x00102030);
    EXPECT_EQ(rgb->r, 16);
    EXPECT_EQ(rgb->g, 32);
    EXPECT_EQ(rgb->b, 48);
    // The alpha comes out as 255 although the pixel value's top byte is 0.
    EXPECT_EQ(rgb->a, 255.0f);
}

// A 100 by 100 design in a 200 by 100 window keeps scale 1 and leaves margins of 50 on both sides,
// so x = 10 lies in a margin and x = 100 in the design.
TEST_F(Aspect, BorderModesClearTheMarginsInTheLetterboxColour) {
    Window(200, 100);
    SetClsColor(0, 0, 255);
    SetAspectColor(255, 0, 0);
    SetAspectResolution(100, 100, ASPECT_LETTERBOX_BORDER);
    AspectCls();
    Ref<Pixmap> px = GrabPixmap(0, 0, 200, 100);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px->ReadPixel(10, 50) & 0xffffff, 0xff0000u);   // margin
    EXPECT_EQ(px->ReadPixel(100, 50) & 0xffffff, 0x0000ffu);  // design area
    int r, g, b;
    GetClsColor(r, g, b);
    EXPECT_EQ(b, 255);  // the clear colour is given back
    // Colours outlast the test, so both are set back to black.
    SetAspectColor(0, 0, 0);
    SetClsColor(0, 0, 0);
}

// The player resizes the window: the design keeps its shape in the new window, with margins in the
// letterbox colour where the shapes differ, and the pointer maps onto the design as before. Stretch
// goes on filling the window.
TEST_F(Aspect, AResizedWindowKeepsTheDesignsShape) {
    // For 320 by 180 in 480 by 360 the scale is min(1.5, 2) = 1.5, the virtual height 360 / 1.5 =
    // 240 and the margin (240 - 180) / 2 = 30. In 640 by 200 the height decides, which puts
    // margins of 128 at the sides.
    struct Case {
        int mode, gw, gh;
        float vw, vh, ox, oy;
        Viewport vp;
    } cases[] = {
        {ASPECT_LETTERBOX_BORDER, 480, 360, 320, 240, 0, 30, {0, 30, 320, 180}},
        {ASPECT_LETTERBOX_BORDER, 640, 200, 576, 180, 128, 0, {128, 0, 320, 180}},
        {ASPECT_LETTERBOX_BORDER, 300, 300, 320, 320, 0, 70, {0, 70, 320, 180}},
        {ASPECT_LETTERBOX_BORDER, 640, 360, 320, 180, 0, 0, {0, 0, 320, 180}},
        {ASPECT_LETTERBOX_FILL, 480, 360, 320, 240, 0, 30, {0, 0, 320, 240}},
        {ASPECT_STRETCH, 480, 360, 320, 180, 0, 0, {0, 0, 320, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gw) + "x" + std::to_string(c.gh) + " mode " + std::to_string(c.mode));
        // The headless surface keeps the size it opened at, so windows shrink from it.
        Window(640, 360);
        SetAspectResolution(320, 180, c.mode);
        // The pointer rests at a window pixel while the window changes under it.
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // The event has to name the current window, and it takes effect when PollSystem reads the
        // queue.
        e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.motion.x = 200;
        e.motion.y = 150;
        SDL_PushEvent(&e);
        PollSystem();
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), c.gw, c.gh);
        // Takes in the size change, which must be done before the graphics size and the mapping
        // are compared.
        PollSystem();
        ASSERT_EQ(GraphicsWidth(), c.gw);
        ASSERT_EQ(GraphicsHeight(), c.gh);
        ExpectMapping(c.mode, c.vw, c.vh, c.ox, c.oy, c.vp);
        // At 480 by 360 in border mode the pixel 200, 150 becomes 200 * 320 / 480 = 133.3 across
        // and 150 * 240 / 360 - 30 = 70 down. The tolerance of one unit allows for rounding.
        EXPECT_NEAR(AspectMouseX(), 200 * c.vw / c.gw - c.ox, 1.0) << "the resting pointer, mapped anew";
        EXPECT_NEAR(AspectMouseY(), 150 * c.vh / c.gh - c.oy, 1.0);

        // A frame: the design area in blue with a white square in its top-left corner.
        SetClsColor(0, 0, 255);
        Cls();
        SetColor(255, 255, 255);
        DrawRect(0, 0, 32, 18);
        Ref<Pixmap> px = GrabPixmap(0, 0, c.gw, c.gh);
        ASSERT_NE(px, nullptr);
        // Stretch has no margins, so there the scale is multiplied by offsets of 0 and its value
        // does not matter; the lambda works out separate scales for the two axes.
        const float scale = c.mode == ASPECT_STRETCH ? 1.5f : std::min(c.gw / 320.0f, c.gh / 180.0f);
        const float left = c.ox * scale, top = c.oy * scale;  // the design's corner in window pixels
        auto at = [&](float dx, float dy) {
            const float sx = c.mode == ASPECT_STRETCH ? c.gw / 320.0f : scale;
            const float sy = c.mode == ASPECT_STRETCH ? c.gh / 180.0f : scale;
            return px->ReadPixel(int(left + dx * sx), int(top + dy * sy)) & 0xffffff;
        };
        EXPECT_EQ(at(16, 9), 0xffffffu) << "the corner square";
        EXPECT_EQ(at(160, 90), 0x0000ffu) << "the design's middle";
        EXPECT_EQ(at(310, 170), 0x0000ffu) << "near its far corner";
        // The checks apply only with margins at least two pixels wide. Margins lie on opposite
        // sides, so the first and last pixels of the window fall into them whether they are at the
        // sides or above and below.
        if (c.mode == ASPECT_LETTERBOX_BORDER && (left >= 2 || top >= 2)) {
            EXPECT_EQ(px->ReadPixel(0, 0) & 0xffffff, 0u) << "a margin";
            EXPECT_EQ(px->ReadPixel(c.gw - 1, c.gh - 1) & 0xffffff, 0u) << "the other margin";
        }
        // The pointer at the design's middle, as the system reports it in window pixels.
        e = SDL_Event{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        // Margins are equal on opposite sides, so the window's middle is the design's middle, 160,
        // 90, in each case. For 640 by 200 that is 320 * 576 / 640 - 128 = 160.
        e.motion.x = int(std::lround(c.gw / 2.0));
        e.motion.y = int(std::lround(c.gh / 2.0));
        SDL_PushEvent(&e);
        PollSystem();
        EXPECT_NEAR(AspectMouseX(), 160, 1.5);
        EXPECT_NEAR(AspectMouseY(), 90, 1.5);
    }
    SetClsColor(0, 0, 0);
    SetColor(255, 255, 255);
}

}  // namespace
