// A display configuration under which no window can open ends the program with a notice; design
// sizes at the end of int map onto the window without overflow.
#include <climits>
#include <cstdlib>

#include "engine/data/blockparser.h"
#include "engine/services/display.h"
#include "engine/services/virtualres.h"
#include "platform/input/input.h"
#include "tests/engine/services/services_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

using namespace eg;
using servicestest::ServicesTest;
using servicestest::WriteFile;

namespace {

// Builds Graphics.ini texts, loads them into the display settings and checks which window opens,
// or that the program exits with code 1 and the expected message. Windowed, Workbench and
// kFullscreen supply the blocks; Load writes the file and parses it, and has to run before a
// window is opened from it. Cases that end the program run in a child process, so the test process
// survives them. The last test uses no fixture and works on the environment variables alone.
std::string Windowed(int w, int h, const std::string& vro = "ASPECT_LETTERBOX_BORDER") {
    // The same size goes into both stretched blocks, so the Stretched setting does not change
    // which size is tried.
    std::string size = "    Width = " + std::to_string(w) + "\n    Height = " + std::to_string(h) + "\n    VRO = " + vro + "\n";
    return "Windowed {\n  StretchedOptionOn {\n" + size + "  }\n  StretchedOptionOFf {\n" + size + "  }\n}\n";
}

std::string Workbench(long long w, long long h) {
    return "Workbench {\n  AppWidth = " + std::to_string(w) + "\n  AppHeight = " + std::to_string(h) + "\n}\n";
}

const char* kFullscreen =
    "Fullscreen {\n  StretchedOptionOn {\n    VRO = ASPECT_STRETCH\n  }\n  StretchedOptionOff {\n"
    "    VRO = ASPECT_STRETCH\n  }\n}\n";

class DisplayChoice : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // In this style the child starts the test executable again and runs the test from its
        // beginning, SetUp included, instead of going on from a fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        baseState.AppData = Tmp("App/");
        servicesState.Settings_Developer = nullptr;
        // Drops candidates left by an earlier load, which could otherwise open a window where a
        // test expects none.
        servicesState.Settings_Windowed.Clear();
        AppOwnGraphicsOpenFunction = nullptr;
        servicesState.FullScreen = 0;
        servicesState.Stretched = 0;
        oldDir_ = CurrentDir();
        ChangeDir(Tmp());  // the developer marker is looked for in the working folder
    }
    void TearDown() override {
        // Leaves the temporary folder before the base class deletes it.
        ChangeDir(oldDir_);
        ServicesTest::TearDown();
    }
    void Load(const std::string& text) {
        WriteFile(Tmp("App/Graphics.ini"), text);
        OpenedGraphics::LoadSettings(LoadBlockFile(Tmp("App/Graphics.ini")));
    }
    std::string oldDir_;
};

TEST_F(DisplayChoice, NoWindowThatCanOpenEndsWithTheNotice) {
    // The design size is valid in each case, so the exit comes from the window sizes and not from
    // the check on AppWidth and AppHeight.
    const std::string work = Workbench(1024, 768);
    struct Case {
        const char* name;
        std::string ini;
        bool developer;
    } cases[] = {
        {"0x0", work + Windowed(0, 0) + kFullscreen, false},
        {"-5x-5", work + Windowed(-5, -5) + kFullscreen, false},
        {"100000x100000", work + Windowed(100000, 100000) + kFullscreen, false},
        {"no windowed block", work + kFullscreen, false},
        {"developer 30000x30000",
         work + Windowed(800, 600) + kFullscreen + "Developer {\n  Width = 30000\n  Height = 30000\n  VRO = ASPECT_STRETCH\n}\n",
         true},
    };
    for (const Case& c : cases) {
        // Nothing removes the marker during the loop, so the developer case has to stay last.
        if (c.developer) WriteFile(Tmp("Developer.txt"), "");
        // The settings are loaded inside the statement, thus in the child; the parent's settings
        // stay as SetUp left them.
        EXPECT_EXIT(
            {
                Load(c.ini);
                AppGraphicsOpen();
            },
            ::testing::ExitedWithCode(1), "No windowed mode settings found for such a small display device!")
            << c.name;
    }
}

TEST_F(DisplayChoice, UnusableCandidatesArePassedOver) {
    // Three Windowed blocks make three candidates: 0x0 and -5x600 are skipped, and 640x480 opens.
    Load(Workbench(1024, 768) + Windowed(0, 0) + Windowed(-5, 600) + Windowed(640, 480) + kFullscreen);
    EXPECT_EQ(OpenedGraphics::Open_Windowed(), 1);
    EXPECT_EQ(GraphicsWidth(), 640);
}

TEST_F(DisplayChoice, DesignSizesAtTheEndOfIntMapOntoTheWindow) {
    const char* modes[] = {"ASPECT_STRETCH",         "ASPECT_KEEP",          "ASPECT_LETTERBOX_FILL",
                           "ASPECT_LETTERBOX_BORDER", "ASPECT_BESTFIT_FILL", "ASPECT_BESTFIT_BORDER"};
    // With the height at the end of int, the two widths give a square design screen and one as
    // narrow as possible.
    for (long long w : {2147483647LL, 1LL}) {
        for (const char* mode : modes) {
            Load(Workbench(w, 2147483647) + Windowed(320, 200, mode) + kFullscreen);
            AppGraphicsOpen();
            ASSERT_TRUE(GraphicsOpen()) << mode;
            AspectCls();
            // The lower edge would be 5 + 2147483647, past the end of int, so a plain int sum
            // would overflow.
            SetAppViewPort(-2147483647, 5, 2147483647, 2147483647);
            PushViewPort();
            PopViewPort();
            int x, y, vw, vh;
            GetAspectViewport(x, y, vw, vh);
            // A wrapped calculation would typically show up as a negative size.
            EXPECT_GE(vw, 0) << mode;
            EXPECT_GE(vh, 0) << mode;
            // Converting a float outside the range of int is undefined in C++, so the position has
            // to be limited to INT_MAX and INT_MIN first.
            MoveAspectMouse(1e30f, -1e30f);
            EXPECT_EQ(MouseX(), INT_MAX) << mode;
            EXPECT_EQ(MouseY(), INT_MIN) << mode;
        }
    }
    // A design size below 1 is refused like a missing one.
    EXPECT_EXIT(Load(Workbench(-5, 768) + Windowed(320, 200) + kFullscreen), ::testing::ExitedWithCode(1),
                "Improper AppWidth and AppHeight in 'Graphics.ini'! App terminated.");
}

// Without a display and without a headless driver asked for, SDL would open a window nobody sees.
TEST(NoDisplay, EndsSayingHowToRunHeadless) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // XDG_RUNTIME_DIR goes too, because a Wayland client can find the default socket there without
    // WAYLAND_DISPLAY.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) unsetenv(name);
    EXPECT_EXIT(AppGraphicsOpen(), ::testing::ExitedWithCode(1),
                "Cannot open a window: .*For a run without a display, start the program with SDL_VIDEODRIVER=offscreen");
    // Later tests in this executable need a driver that works without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace
