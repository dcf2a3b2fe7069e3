// The mouse in design coordinates: hit tests on their edges, presses and holds polled per frame,
// the right button as the left one, and the cursor image that cannot be loaded.
#include "engine/values/dim.h"
#include "platform/input/input.h"
#include "tests/engine/services/services_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

using namespace eg;
using servicestest::ServicesTest;

namespace {

// Feeds scripted input through the same path as real input and checks what Mouse makes of it.
// Frame queues events for the next poll, PollSystem delivers them, and Mouse::Update turns them
// into the position, press counts, holds and changes in servicesState.Mouse, with the aspect
// offset taken off. The hit tests read just the stored position, so they use At and need no poll.
// Script, buttons and change vectors are global and are cleared before and after each test.
class MouseTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ClearInputScript();
        FlushMouse();
        servicesState.Mouse.isRightButtonLeft = 0;
        Mouse::ResetVectors();
    }
    void TearDown() override {
        ClearInputScript();
        for (int i = 0; i < 3; ++i) PollSystem();
        FlushMouse();
        servicesState.Mouse.isRightButtonLeft = 0;
        Mouse::Clear();
        Mouse::ResetVectors();
        ServicesTest::TearDown();
    }
    static void At(int x, int y) {
        // Goes round the input path, so the aspect offset plays no part. The next Mouse::Update
        // replaces the position.
        servicesState.Mouse.x = x;
        servicesState.Mouse.y = y;
    }
    // Delivers the events with the next poll, then takes the frame's mouse state.
    static void Frame(std::vector<InputEvent> events) {
        // Events are delivered by frame number, and the next poll is the one that reaches this
        // number. All events share it, so they take effect in list order within one frame.
        int frame = InputFrame() + 1;
        for (auto& e : events) {
            e.frame = frame;
            ScriptInput(e);
        }
        PollSystem();
        Mouse::Update();
    }
    // The meaning of a and b depends on the type: x and y for a move, the button number for a
    // press or release, the steps for the wheel.
    static InputEvent Ev(InputEvent::Type t, int a = 0, int b = 0) {
        InputEvent e;
        e.type = t;
        e.a = a;
        e.b = b;
        return e;
    }
};

// Both far edges belong to the rectangle, so a width of 100 from 0 covers 0 to 100, which is 101
// positions. A rectangle of size 0 still contains its own corner.
TEST_F(MouseTest, InRectIncludesAllFourEdges) {
    struct Case {
        int x, y, rx, ry, rw, rh, in;
    } cases[] = {
        {100, 50, 0, 0, 100, 50, 1}, {0, 0, 0, 0, 100, 50, 1},  {101, 50, 0, 0, 100, 50, 0},
        {-1, 0, 0, 0, 100, 50, 0},   {50, 51, 0, 0, 100, 50, 0}, {10, 10, 10, 10, 0, 0, 1},
        {11, 10, 10, 10, 0, 0, 0},   {10, 9, 10, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        At(c.x, c.y);
        EXPECT_EQ(Mouse::InRect(c.rx, c.ry, c.rw, c.rh), c.in) << c.x << "," << c.y;
    }
}

// InPoint accepts a square that reaches 4 to each side, not a circle: 54,54 is in, 55,50 is out.
TEST_F(MouseTest, PointDimAndPolygonTests) {
    for (int x = 44; x <= 56; ++x)
        for (int y = 44; y <= 56; ++y) {
            At(x, y);
            int want = (x >= 46 && x <= 54 && y >= 46 && y <= 54) ? 1 : 0;
            EXPECT_EQ(Mouse::InPoint(50, 50), want) << x << "," << y;
        }
    // Position and size are cut to whole numbers before they are added: 10 + 5 gives 15. Adding
    // first would give 16.4 and let 16 in.
    auto dim = CreateDim(10.9f, 10.9f, 5.5f, 5.5f);  // the rectangle 10..15
    At(15, 15);
    EXPECT_EQ(Mouse::InDim(dim), 1);
    At(16, 15);
    EXPECT_EQ(Mouse::InDim(dim), 0);
    At(10, 10);
    EXPECT_EQ(Mouse::InDim(dim), 1);
    // Here the size does not matter: the test is the InPoint square around the corner 10,10, so 14
    // is in and 15 is out.
    At(14, 14);
    EXPECT_EQ(Mouse::InDimPoint(dim), 1);
    At(15, 10);
    EXPECT_EQ(Mouse::InDimPoint(dim), 0);

    std::vector<float> xs = {0, 100, 0}, ys = {0, 0, 100};
    At(10, 10);
    EXPECT_EQ(Mouse::InPoly(xs, ys), 1);
    At(90, 90);
    EXPECT_EQ(Mouse::InPoly(xs, ys), 0);
}

TEST_F(MouseTest, PressesHoldsWheelAndChanges) {
    servicesState.AspectOffsetX = servicesState.AspectOffsetY = 0;
    // Presses are counted, so two in one frame give 2, while the hold shows the state after the
    // last event.
    Frame({Ev(InputEvent::MouseMoveTo, 30, 40), Ev(InputEvent::ButtonPress, 1), Ev(InputEvent::ButtonRelease, 1),
           Ev(InputEvent::ButtonPress, 1), Ev(InputEvent::Wheel, 2)});
    EXPECT_EQ(servicesState.Mouse.x, 30);
    EXPECT_EQ(servicesState.Mouse.y, 40);
    EXPECT_EQ(servicesState.Mouse.LeftPressed, 2);
    EXPECT_EQ(servicesState.Mouse.LeftHolded, 1);
    EXPECT_EQ(servicesState.Mouse.LastLeftHolded, 1);
    EXPECT_EQ(servicesState.Mouse.z, 2);
    // The first update reports the whole position as the change.
    EXPECT_EQ(servicesState.Mouse.vx, 30);
    EXPECT_EQ(servicesState.Mouse.vy, 40);
    EXPECT_EQ(servicesState.Mouse.vz, 2);

    Frame({Ev(InputEvent::MouseMoveTo, 25, 45)});
    EXPECT_EQ(servicesState.Mouse.LeftPressed, 0);
    EXPECT_EQ(servicesState.Mouse.LeftHolded, 1);
    EXPECT_EQ(servicesState.Mouse.vx, -5);
    EXPECT_EQ(servicesState.Mouse.vy, 5);
    EXPECT_EQ(servicesState.Mouse.vz, 0);

    Mouse::Clear();
    EXPECT_EQ(servicesState.Mouse.LeftHolded, 0);
    // No release was scripted, yet the button stays up: Clear forgets the hold for later frames
    // too.
    Frame({});
    EXPECT_EQ(servicesState.Mouse.LeftHolded, 0);
    EXPECT_EQ(servicesState.Mouse.z, 0);
    // Clear sets the wheel to 0 but not the value that changes are measured from, so the next
    // update reports 0 - 2.
    EXPECT_EQ(servicesState.Mouse.vz, -2);

    Mouse::ResetVectors();
    Frame({});
    EXPECT_EQ(servicesState.Mouse.vx, 25);
}

TEST_F(MouseTest, RightButtonAsLeftAndTheAspectOffset) {
    servicesState.Mouse.isRightButtonLeft = 1;
    servicesState.AspectOffsetX = 102.4f;
    servicesState.AspectOffsetY = 0;
    Frame({Ev(InputEvent::MouseMoveTo, 0, 10), Ev(InputEvent::ButtonPress, 2)});
    EXPECT_EQ(servicesState.Mouse.LeftPressed, 1);
    EXPECT_EQ(servicesState.Mouse.RightPressed, 1);
    EXPECT_EQ(servicesState.Mouse.LeftHolded, 1);
    EXPECT_EQ(servicesState.Mouse.RightHolded, 1);
    EXPECT_EQ(servicesState.Mouse.x, -102);  // truncated toward zero
    // 102 - 102.4 is -0.4, which is cut to 0. Rounding down would give -1.
    Frame({Ev(InputEvent::MouseMoveTo, 102, 10), Ev(InputEvent::ButtonRelease, 2)});
    EXPECT_EQ(servicesState.Mouse.x, 0);
    EXPECT_EQ(servicesState.Mouse.LeftHolded, 0);
    servicesState.AspectOffsetX = 0;
}

// Writes transitions as short text that can be compared in one go: button 1 going down at 10,20
// reads "v1@10,20", going up "^1@10,20".
std::string Read(const std::vector<MouseTransition>& ts) {
    std::string out;
    for (const MouseTransition& t : ts)
        out += (out.empty() ? "" : " ") + std::string(t.down ? "v" : "^") + std::to_string(t.button) + "@" +
               std::to_string(t.x) + "," + std::to_string(t.y);
    return out;
}

TEST_F(MouseTest, TheFramesTransitionsInDesignCoordinates) {
    servicesState.AspectOffsetX = 100;
    servicesState.AspectOffsetY = 0;
    // Each transition keeps the position at its own moment, so the press after the second move has
    // 50 and the earlier ones 10. Button 2 stays down for the next frame.
    Frame({Ev(InputEvent::MouseMoveTo, 110, 20), Ev(InputEvent::ButtonPress, 1), Ev(InputEvent::ButtonRelease, 1),
           Ev(InputEvent::MouseMoveTo, 150, 20), Ev(InputEvent::ButtonPress, 2)});
    EXPECT_EQ(Read(servicesState.Mouse.Transitions), "v1@10,20 ^1@10,20 v2@50,20");
    EXPECT_EQ(Read(Mouse::LeftTransitions()), "v1@10,20 ^1@10,20");
    Frame({Ev(InputEvent::ButtonRelease, 2), Ev(InputEvent::ButtonPress, 1)});
    // With the right button as the left one, the two read as one button down while either is.
    servicesState.Mouse.isRightButtonLeft = 1;
    // Button 1 is down from the frame before. Pressing 2 changes nothing, releasing 1 changes
    // nothing while 2 is down, releasing 2 gives "^1", and the last press gives "v1". The raw list
    // would have four entries.
    Frame({Ev(InputEvent::ButtonPress, 2), Ev(InputEvent::ButtonRelease, 1), Ev(InputEvent::ButtonRelease, 2),
           Ev(InputEvent::ButtonPress, 2)});
    EXPECT_EQ(Read(Mouse::LeftTransitions()), "^1@50,20 v1@50,20");
    Frame({});
    EXPECT_EQ(Read(servicesState.Mouse.Transitions), "");
    Frame({Ev(InputEvent::ButtonRelease, 2), Ev(InputEvent::ButtonPress, 1)});
    Mouse::Clear();
    EXPECT_EQ(Read(servicesState.Mouse.Transitions), "");
    servicesState.AspectOffsetX = 0;
}

TEST_F(MouseTest, CursorThatCannotBeLoadedIsNotSet) {
    baseState.BDir = Tmp();
    servicesState.Mouse.Cursor = nullptr;
    // Only stores the name and handle. AppInit_Mouse does the loading, and a file that is not
    // found leaves the cursor null.
    SetStandardMouseCursor("missing.png", 3, 4);
    EXPECT_EQ(servicesState.MouseCursorUrl, "missing.png");
    EXPECT_EQ(servicesState.MouseCursorHandleX, 3);
    AppInit_Mouse();
    EXPECT_EQ(servicesState.Mouse.Cursor, nullptr);
    SetStandardMouseCursor("", 0, 0);

    int was = servicesState.CustomCursor;
    SwitchCustomCursor();
    EXPECT_EQ(servicesState.CustomCursor, was == 0 ? 1 : 0);
    SwitchCustomCursor();
    EXPECT_EQ(servicesState.CustomCursor, was);
}

TEST_F(MouseTest, CursorImageIsLoadedWithItsHandle) {
    ASSERT_TRUE(Graphics(64, 64, 0, 60));
    // Matches the window size, so one design unit is one pixel in the readings below.
    SetVirtualResolution(64, 64);
    auto pm = CreatePixmap(4, 4);
    for (auto& p : pm->pixels) p = 0xffffffffu;
    ASSERT_TRUE(SavePixmapPNG(*pm, Tmp("cursor.png")));
    FlushPathCache();
    baseState.BDir = Tmp();
    SetStandardMouseCursor("cursor.png", 1, 2);
    AppInit_Mouse();
    ASSERT_NE(servicesState.Mouse.Cursor, nullptr);
    EXPECT_EQ(servicesState.Mouse.Cursor->handleX, 1.0f);
    EXPECT_EQ(servicesState.Mouse.Cursor->handleY, 2.0f);

    // Drawn with its handle on the pointer when the setting asks for it.
    servicesState.CustomCursor = 1;
    servicesState.Mouse.x = 20;
    servicesState.Mouse.y = 20;
    SetOrigin(0, 0);
    SetViewport(0, 0, 64, 64);
    SetClsColor(0, 0, 0);
    // The black background makes a reading of 0 below mean that the cursor did not cover the
    // pixel.
    Cls();
    Mouse::Draw();
    Ref<Pixmap> shot = GrabPixmap(0, 0, 64, 64);
    // With the pointer at 20,20 and the handle at 1,2, the 4 x 4 image covers 19 to 22 across and
    // 18 to 21 down. Its first and last corners are white, and the pixel diagonally past the last
    // is not. The mask leaves out alpha.
    EXPECT_EQ(shot->ReadPixel(19, 18) & 0xffffff, 0xffffffu);
    EXPECT_EQ(shot->ReadPixel(22, 21) & 0xffffff, 0xffffffu);
    EXPECT_EQ(shot->ReadPixel(23, 22) & 0xffffff, 0u);
    EXPECT_NE(servicesState.Mouse.MouseHack, nullptr);
    servicesState.Mouse.Cursor = nullptr;
    SetStandardMouseCursor("", 0, 0);
}

}  // namespace
