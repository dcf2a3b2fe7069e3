// Input scripts with numbers at and past the ends of int, and frames before the first: refused
// with the line named, or carried without overflow.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "io_fixture.h"
#include "platform/files/files.h"
#include "platform/input/input.h"

namespace eg {
namespace {

using test::TempDir;

class InputScriptNumbers : public testing::Test {
protected:
    // Scripts and mouse state outlive a test, so both are cleared first. The poll between them
    // moves the frame count past 0, which the overflow test needs: a script's frames count on from
    // the frame at which it is loaded.
    void SetUp() override {
        ClearInputScript();
        PollSystem();
        FlushMouse();
    }
    void TearDown() override {
        ClearInputScript();
        FlushMouse();
    }
    // Goes through a real file, rewritten on each call, so errors carry the name script.txt and a
    // line number.
    bool Load(const std::string& text, std::string* error = nullptr) {
        SaveText(text, dir / "script.txt");
        return LoadInputScript(dir / "script.txt", error);
    }
    TempDir dir;
};

TEST_F(InputScriptNumbers, BadFramesAndNumbersAreRefusedWithTheirLine) {
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"0 keydown 81", "frames count from 1"},
        {"-3 keydown 81", "frames count from 1"},
        {"-2147483648 quit", "frames count from 1"},
        {"2147483648 quit", "expected a frame number"},
        {"99999999999999999999 quit", "expected a frame number"},
        {"5 wheel 2147483648", "unreadable argument"},
        {"5 move 10 -2147483649", "unreadable second argument"},
        {"5 move 1e3 0", "unreadable argument"},
        {"5 keydown 81x", "unreadable argument"},
    };
    // The bad line comes third, after a good line and a comment, so the expected number proves
    // that comment lines are counted too.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(std::string("1 keydown 91\n# a comment\n") + c.line + "\n", &error)) << c.line;
        EXPECT_NE(error.find("script.txt line 3: "), std::string::npos) << c.line << ": " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << ": " << error;
    }
    // Nothing of a refused script was scheduled.
    PollSystem();
    EXPECT_FALSE(KeyDown(KEY_LSYS));
    EXPECT_TRUE(Load("+1 keydown 91\n1 keyup +91\n"));
}

TEST_F(InputScriptNumbers, FramesPastTheEndOfIntFromALaterStartAreRefused) {
    std::string error;
    EXPECT_FALSE(Load("2147483647 quit\n", &error));  // loaded after frame 0: the frame overflows
    EXPECT_NE(error.find("line 1: frame too far ahead"), std::string::npos) << error;
}

TEST_F(InputScriptNumbers, WheelStepsSaturateAtTheEndsOfInt) {
    // Frame 1 clamps at INT_MAX and frame 2 takes 5 off. In frame 3 the first step gives INT_MAX -
    // 5 + INT_MIN = -6, and the next clamps at INT_MIN.
    ASSERT_TRUE(Load("1 wheel 2147483647\n1 wheel 2147483647\n2 wheel -5\n3 wheel -2147483648\n3 wheel -2147483648\n"
                     "3 wheel -2147483648\n"));
    PollSystem();
    EXPECT_EQ(MouseZ(), INT_MAX);
    PollSystem();
    EXPECT_EQ(MouseZ(), INT_MAX - 5);
    PollSystem();
    EXPECT_EQ(MouseZ(), INT_MIN);
}

TEST_F(InputScriptNumbers, MovesToTheEndsOfIntArriveAsGiven) {
    // The two x positions lie 4294967295 apart, so their difference does not fit in an int.
    ASSERT_TRUE(Load("1 move 2147483647 0\n2 move -2147483648 2147483647\n"));
    PollSystem();
    EXPECT_EQ(MouseX(), INT_MAX);
    PollSystem();
    EXPECT_EQ(MouseX(), INT_MIN);
    EXPECT_EQ(MouseY(), INT_MAX);
}

}  // namespace
}  // namespace eg
