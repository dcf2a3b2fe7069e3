// Mouse positions and wheel totals at the ends of int reach the engine's mouse without overflow.
#include <climits>

#include "engine/services/mouse.h"
#include "engine/services/virtualres.h"
#include "platform/input/input.h"
#include "tests/engine/services/services_fixture.h"
#include "engine/services/services_state.h"

using namespace eg;
using servicestest::ServicesTest;

namespace {

// Scripts mouse events with extreme values for coming frames and checks that position, movement
// and wheel total stop at the ends of int. At queues an event, Frame polls the platform and then
// updates the engine's mouse, and the test reads the result from servicesState.Mouse. The order in
// Frame matters, as the update works on what the poll delivered.
class MouseAtTheEnds : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ClearInputScript();
        PollSystem();
        FlushMouse();
        // Without an offset the scripted positions arrive unshifted.
        servicesState.AspectOffsetX = servicesState.AspectOffsetY = 0;
        Mouse::ResetVectors();
    }
    void TearDown() override {
        ClearInputScript();
        FlushMouse();
        Mouse::ResetVectors();
        ServicesTest::TearDown();
    }
    static void At(int ahead, InputEvent::Type type, int a, int b = 0) {
        InputEvent e;
        // Counted from the current frame: 1 is delivered by the next poll.
        e.frame = InputFrame() + ahead;
        e.type = type;
        e.a = a;
        e.b = b;
        ScriptInput(e);
    }
    static void Frame() {
        PollSystem();
        Mouse::Update();
    }
};

TEST_F(MouseAtTheEnds, PositionsAndMovesSaturate) {
    At(1, InputEvent::MouseMoveTo, INT_MAX, 0);
    At(2, InputEvent::MouseMoveTo, INT_MIN, INT_MAX);
    At(3, InputEvent::Wheel, INT_MAX);
    At(3, InputEvent::Wheel, INT_MAX);
    At(4, InputEvent::Wheel, INT_MIN);
    At(4, InputEvent::Wheel, INT_MIN);
    At(4, InputEvent::Wheel, INT_MIN);
    Frame();
    EXPECT_EQ(servicesState.Mouse.x, INT_MAX);
    EXPECT_EQ(servicesState.Mouse.vx, INT_MAX);
    Frame();
    EXPECT_EQ(servicesState.Mouse.x, INT_MIN);
    // The move from INT_MAX to INT_MIN is -4294967295, which is limited to INT_MIN.
    EXPECT_EQ(servicesState.Mouse.vx, INT_MIN);
    EXPECT_EQ(servicesState.Mouse.vy, INT_MAX);
    EXPECT_EQ(Mouse::InPoint(INT_MIN, INT_MAX), 1);
    // y lies exactly on the lower edge, 0 + INT_MAX, and still counts as inside.
    EXPECT_EQ(Mouse::InRect(INT_MIN, 0, INT_MAX, INT_MAX), 1);
    Frame();
    EXPECT_EQ(servicesState.Mouse.z, INT_MAX);
    EXPECT_EQ(servicesState.Mouse.vz, INT_MAX);
    Frame();
    EXPECT_EQ(servicesState.Mouse.z, INT_MIN);
    EXPECT_EQ(servicesState.Mouse.vz, INT_MIN);
    // A letterbox offset pushes the position past the end of int too.
    servicesState.AspectOffsetX = -1e10f;
    // The offset is subtracted: -2147483648 + 10000000000 = 7852516352, limited to INT_MAX.
    Frame();
    EXPECT_EQ(servicesState.Mouse.x, INT_MAX);
}

}  // namespace
