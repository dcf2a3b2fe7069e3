// Display modes: "Graphics.ini" read into the candidate windows, the full-screen pair and the
// developer window; the choice for the desktop size; opening; and the fatal configuration notices.
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "tests/engine/services/services_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

using namespace eg;
using servicestest::ServicesTest;
using servicestest::WriteFile;

namespace {

// Saves small configuration texts in a temporary folder, lets OpenedGraphics read them and
// compares servicesState with the expected display settings. Tests join the text pieces into one
// file, which Display::Ini writes and parses. LoadSettings has to come before ChooseWindowed or an
// Open call, because those pick from what it filled in, while AppInit_Graphics reads the saved
// file itself. In a windowed or full-screen pair, entry 0 comes from the "On" block and entry 1
// from the "Off" block. The settings are global, so Display resets the ones that steer the choice
// before each test.
std::string Windowed(int w, int h, const char* vroOn = "ASPECT_STRETCH", const char* vroOff = "ASPECT_LETTERBOX_FILL") {
    auto sub = [](const char* name, int w, int h, const char* vro) {
        return std::string("  ") + name + " {\n    Width = " + std::to_string(w) + "\n    Height = " + std::to_string(h) +
               "\n    VRO = " + vro + "\n    Origin = 3, 4\n  }\n";
    };
    // The odd capitals in "OFf" still lead to entry 1 of the pair, as FileIsReadIntoTheSettings
    // checks, so block names are matched without regard to case.
    return "Windowed {\n" + sub("StretchedOptionOn", w, h, vroOn) + sub("StretchedOptionOFf", w, h, vroOff) + "}\n";
}

const char* kWorkbench = "Workbench {\n  AppWidth = 1024\n  AppHeight = 768\n}\n";
// The size in the first block gives way to the desktop's, and the second block may leave it out.
// The modes differ from Windowed's defaults, so CurrVRSetting tells full screen and window apart.
const char* kFullscreen =
    "Fullscreen {\n"
    "  StretchedOptionOn {\n    Width = 640\n    Height = 480\n    VRO = ASPECT_BESTFIT_FILL\n  }\n"
    "  StretchedOptionOff {\n    VRO = ASPECT_BESTFIT_BORDER\n    Origin = 7, 8\n  }\n"
    "}\n";

class Display : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        baseState.AppData = Tmp("App/");
        servicesState.Settings_Developer = nullptr;
        servicesState.Settings_Windowed.Clear();
        AppOwnGraphicsOpenFunction = nullptr;
        servicesState.FullScreen = 0;
        servicesState.Stretched = 0;
        oldDir_ = CurrentDir();
        ChangeDir(Tmp());  // marker files are looked for in the working folder
    }
    void TearDown() override {
        // The working folder belongs to the whole process, so it is put back before the base class
        // clears up.
        ChangeDir(oldDir_);
        ServicesTest::TearDown();
    }
    // Saves the text where AppData points, so AppInit_Graphics finds the same file, and returns
    // the tree for a direct LoadSettings call.
    Ref<TBlockFile> Ini(const std::string& text) {
        WriteFile(Tmp("App/Graphics.ini"), text);
        return LoadBlockFile(Tmp("App/Graphics.ini"));
    }
    std::string oldDir_;
};

// A window fits when both its sides are strictly below the desktop's. In 1024 x 768 the 1024
// window is out and 800 x 600 fits, but 7/8 of the design, 896 x 672, is larger and fits too. In
// 850 x 650 that eighth is too wide, and 6/8, 768 x 576, is smaller than the listed 800. Eighths
// do not help when no listed window fits: 768 x 576 would go into 800 x 600, yet the smallest
// listed window is returned with fits at 0.
TEST_F(Display, WindowedChoiceForTheDesktopSize) {
    OpenedGraphics::LoadSettings(Ini(std::string(kWorkbench) + Windowed(1024, 768) + Windowed(800, 600) + kFullscreen));
    ASSERT_EQ(servicesState.Settings_Windowed.Count(), 2);
    struct Case {
        int dw, dh, w, fits;
    } cases[] = {
        {1280, 800, 1024, 1},
        {1024, 768, 896, 1},  // 1024 is not less than 1024: 800 fits, and 7/8 of the design too
        {1025, 768, 896, 1},  // both sides strictly
        {850, 650, 800, 1},   // no eighth between 800 x 600 and the room
        {800, 600, 800, 0},   // none fits: the smallest
        {640, 480, 800, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that is neither answer, so a call that leaves it unwritten fails
        // below.
        int fits = -1;
        Ref<TGraphicsSettings> s = OpenedGraphics::ChooseWindowed(c.dw, c.dh, &fits);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Width, c.w) << c.dw << "x" << c.dh;
        EXPECT_EQ(fits, c.fits) << c.dw << "x" << c.dh;
    }
    servicesState.Settings_Windowed.Clear();
    EXPECT_EQ(OpenedGraphics::ChooseWindowed(1000, 1000), nullptr);
}

// The first window on desktops with panels and a window frame: the largest step of the shipped
// list that fits with its frame, or the largest eighth of the design between two steps.
TEST_F(Display, TheFirstWindowFitsTheDesktopWithItsFrame) {
    const std::string shipped = *LoadBytes(std::string(EG_SOURCE_DIR) + "/data/App/Graphics.ini");
    struct Case {
        const char* desktop;
        ScreenArea usable;
        WindowFrame frame;
        int w, h;
    } cases[] = {
        {"1366x768, a 20-pixel title bar", {0, 0, 1366, 768}, {20, 0, 0, 0}, 1280, 720},
        {"1366x768, a top panel, the frame not known", {0, 32, 1366, 736}, {40, 4, 4, 4}, 1200, 675},
        {"1280x1024, a bottom panel", {0, 0, 1280, 996}, {30, 1, 1, 1}, 1200, 675},
        {"1920x1080, a top panel", {0, 27, 1920, 1053}, {37, 0, 0, 0}, 1680, 945},
        {"2560x1440", {0, 0, 2560, 1400}, {30, 2, 2, 2}, 1920, 1080},
    };
    // On the second desktop the 40 rows of the title bar leave at most 696 of 736, so 1280 x 720
    // is out and 5/8 of the 1920 x 1080 design, 1200 x 675, is taken. On the fourth, 1053 - 37
    // leaves 1016 rows, enough for 7/8, 1680 x 945.
    for (const Case& c : cases) {
        for (int stretched : {0, 1}) {
            SCOPED_TRACE(std::string(c.desktop) + (stretched ? ", stretched" : ""));
            // ChooseWindowed returns one entry of a pair, and Stretched decides which. The size
            // must come out the same either way.
            servicesState.Stretched = stretched;
            OpenedGraphics::LoadSettings(Ini(shipped));
            int roomW = 0, roomH = 0, fits = 0;
            RoomForWindow(c.usable, c.frame, roomW, roomH);
            Ref<TGraphicsSettings> s = OpenedGraphics::ChooseWindowed(roomW, roomH, &fits);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(fits, 1);
            EXPECT_EQ(s->Width, c.w);
            EXPECT_EQ(s->Height, c.h);
            EXPECT_EQ(s->GetVROInt(), stretched ? ASPECT_STRETCH : ASPECT_LETTERBOX_BORDER);
        }
    }
}

TEST_F(Display, FileIsReadIntoTheSettings) {
    OpenedGraphics::LoadSettings(Ini(std::string(kWorkbench) + Windowed(1024, 768, "ASPECT_KEEP", "ASPECT_STRETCH") + kFullscreen));
    EXPECT_EQ(GetGraphicsWidth(), 1024);
    EXPECT_EQ(GetGraphicsHeight(), 768);
    const TGraphicsSettingsPair& pair = servicesState.Settings_Windowed.First();
    EXPECT_EQ(pair[0]->VRO, "ASPECT_KEEP");
    EXPECT_EQ(pair[1]->VRO, "ASPECT_STRETCH");
    EXPECT_EQ(pair[1]->OriginX, 3);
    EXPECT_EQ(pair[1]->OriginY, 4);
    EXPECT_EQ(pair[1]->StretchOptionAvailable, 1);
    // Full screen always has the desktop's size.
    for (auto& s : servicesState.Settings_Fullscreen) {
        EXPECT_EQ(s->Width, DesktopWidth());
        EXPECT_EQ(s->Height, DesktopHeight());
    }
    EXPECT_EQ(servicesState.Settings_Fullscreen[0]->GetVROInt(), ASPECT_BESTFIT_FILL);
    EXPECT_EQ(servicesState.Settings_Fullscreen[1]->GetVROInt(), ASPECT_BESTFIT_BORDER);
    EXPECT_EQ(servicesState.Settings_Fullscreen[1]->OriginX, 7);
}

TEST_F(Display, AspectOptionNames) {
    auto s = New<TGraphicsSettings>();
    std::pair<const char*, int> names[] = {{"ASPECT_KEEP", 1},           {"ASPECT_STRETCH", 0},
                                           {"ASPECT_LETTERBOX_FILL", 2}, {"ASPECT_LETTERBOX_BORDER", 3},
                                           {"ASPECT_BESTFIT_FILL", 4},   {"ASPECT_BESTFIT_BORDER", 5}};
    for (auto& [name, mode] : names) {
        s->VRO = name;
        EXPECT_EQ(s->GetVROInt(), mode) << name;
    }
}

TEST_F(Display, DeveloperWindowNeedsTheMarkerAndTheBlock) {
    std::string developer = "Developer {\n  Width = 1920\n  Height = 1200\n  VRO = ASPECT_STRETCH\n}\n";
    std::string text = std::string(kWorkbench) + Windowed(800, 600) + kFullscreen;
    OpenedGraphics::LoadSettings(Ini(text + developer));
    EXPECT_EQ(servicesState.Settings_Developer, nullptr);  // no marker

    // An empty file is enough, because its presence in the working folder is what counts.
    WriteFile(Tmp("Developer.txt"), "");
    OpenedGraphics::LoadSettings(Ini(text));
    EXPECT_EQ(servicesState.Settings_Developer, nullptr);  // no block
    OpenedGraphics::LoadSettings(Ini(text + developer));
    ASSERT_NE(servicesState.Settings_Developer, nullptr);
    EXPECT_EQ(servicesState.Settings_Developer->Width, 1920);
    EXPECT_EQ(servicesState.Settings_Developer->Height, 1200);
}

TEST_F(Display, ShippedFileOpensAWindowThatFitsTheHeadlessDesktop) {
    WriteFile(Tmp("App/Graphics.ini"), *LoadBytes(std::string(EG_SOURCE_DIR) + "/data/App/Graphics.ini"));
    ASSERT_EQ(DesktopWidth(), 1024);
    ASSERT_EQ(DesktopHeight(), 768);
    AppInit_Graphics();
    EXPECT_EQ(GraphicsInitialized(), 1);
    EXPECT_TRUE(GraphicsOpen());
    // The design size stays whole although the window is smaller: coordinates still run to 1920 x
    // 1080, while a window of, say, half that, 960 x 540, meets the limits below.
    EXPECT_EQ(GetGraphicsWidth(), 1920);
    EXPECT_EQ(GetGraphicsHeight(), 1080);
    EXPECT_LT(GetDisplayWidth(), 1024);
    EXPECT_LT(GetDisplayHeight(), 768);
    EXPECT_EQ(GetDisplayWidth(), OpenedGraphics::GetDisplayWidth());
    EXPECT_EQ(servicesState.CurrVRSetting, ASPECT_LETTERBOX_BORDER);
    int candidates = servicesState.Settings_Windowed.Count();
    EXPECT_GE(candidates, 4);

    GraphicsSwitchStretched();
    EXPECT_EQ(servicesState.Stretched, 1);
    EXPECT_EQ(servicesState.CurrVRSetting, ASPECT_STRETCH);
    GraphicsSwitchStretched();
    EXPECT_EQ(servicesState.CurrVRSetting, ASPECT_LETTERBOX_BORDER);
    EXPECT_EQ(servicesState.Settings_Windowed.Count(), candidates);
}

TEST_F(Display, AnyNonZeroFullScreenOpensADisplay) {
    Ini(std::string(kWorkbench) + Windowed(800, 600) + kFullscreen);
    for (int value : {2, -1}) {
        // Closes the display of the round before, so that GraphicsOpen below speaks for this
        // value.
        EndGraphics();
        servicesState.FullScreen = value;
        AppInit_Graphics();
        EXPECT_TRUE(GraphicsOpen()) << value;
        // Either full screen opened, or the window stands in and the setting went back to 0.
        if (GraphicsFullscreen()) {
            EXPECT_EQ(servicesState.FullScreen, value);
            EXPECT_EQ(GetDisplayWidth(), DesktopWidth());
        } else {
            EXPECT_EQ(servicesState.FullScreen, 0);
        }
    }
}

// Full screen and window read an odd Stretched differently. Full screen takes 2 and -1 as entry 1,
// the "Off" block with its origin of 7, while the window takes them as stretched and uses its "On"
// block.
TEST_F(Display, FullScreenStretchedOutOfRangeCountsAsOne) {
    OpenedGraphics::LoadSettings(Ini(std::string(kWorkbench) + Windowed(800, 600) + kFullscreen));
    for (int value : {2, -1}) {
        servicesState.Stretched = value;
        // Set again in each round, because a full screen that does not open leaves it at 0.
        servicesState.FullScreen = 1;
        OpenedGraphics::Open_Fullscreen();
        if (servicesState.FullScreen == 1) {
            EXPECT_EQ(servicesState.CurrVRSetting, ASPECT_BESTFIT_BORDER) << value;  // from "StretchedOptionOff"
            EXPECT_EQ(servicesState.OriginX, 7);
        } else {
            EXPECT_EQ(servicesState.CurrVRSetting, ASPECT_STRETCH) << value;  // the window's "On" setting
        }
    }
}

// The smallest window stands in the middle of the list, so picking the first or the last one
// fails. Its "Off" mode is the border one where the others have the default fill, so CurrVRSetting
// shows which window was opened.
TEST_F(Display, TooSmallADesktopOpensTheSmallestWindowAndTellsThePlayer) {
    OpenedGraphics::LoadSettings(
        Ini(std::string(kWorkbench) + Windowed(2000, 1500) + Windowed(1500, 1100, "ASPECT_STRETCH", "ASPECT_LETTERBOX_BORDER") +
            Windowed(1800, 1300) + kFullscreen));
    EndGraphics();
    // Static, so the lambda can name it without a capture. It keeps its contents when the test is
    // repeated, hence the clear.
    static std::vector<std::string> notices;
    notices.clear();
    SetDisplayNoticeHook([](const std::string& text) { notices.push_back(text); });
    // A result of 0 does not mean that nothing opened: the window is there afterwards, only too
    // large for the desktop.
    EXPECT_EQ(OpenedGraphics::Open_Windowed(), 0);
    SetDisplayNoticeHook(nullptr);
    EXPECT_TRUE(GraphicsOpen());
    EXPECT_EQ(servicesState.CurrVRSetting, ASPECT_LETTERBOX_BORDER);
    EXPECT_EQ(notices, std::vector<std::string>{"No windowed mode settings found for such a small display device!"});
}

TEST_F(Display, AppOwnOpeningFunctionTakesOver) {
    int calls = 0;
    // Holds a reference to a local variable, so the function has to be removed before the test
    // returns.
    AppOwnGraphicsOpenFunction = [&] { ++calls; };
    EXPECT_EQ(AppInit_Graphics(), 0);  // no file needed
    EXPECT_EQ(calls, 1);
    AppOwnGraphicsOpenFunction = nullptr;
}

// ---- Broken configuration ends the program after a system notice ----

class DisplayDeath : public Display {};

TEST_F(DisplayDeath, FatalNotices) {
    // In this style each child process starts the test program anew and runs the body from the top
    // to its own statement, so files written on the way are written again in the child's folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string good = std::string(kWorkbench) + Windowed(800, 600) + kFullscreen;

    // A fixed folder: the child process that dies makes a temporary folder of its own.
    baseState.AppData = "/nonexistent-eg-test/App/";
    EXPECT_EXIT(AppInit_Graphics(), ::testing::ExitedWithCode(1),
                "Can't open graphics settings file '/nonexistent-eg-test/App/Graphics.ini' - file not found! App "
                "terminated.");
    baseState.AppData = Tmp("App/");

    EXPECT_EXIT(OpenedGraphics::LoadSettings(Ini(Windowed(800, 600) + kFullscreen)), ::testing::ExitedWithCode(1),
                "Improper AppWidth and AppHeight in 'Graphics.ini'! App terminated.");
    EXPECT_EXIT(OpenedGraphics::LoadSettings(Ini("Workbench {\n AppWidth = 1024\n}\n" + Windowed(800, 600))),
                ::testing::ExitedWithCode(1), "Improper AppWidth and AppHeight");

    // A width of 0 written in the file is fatal even for full screen, although leaving the size
    // out, as the second block of kFullscreen does, is accepted.
    Ref<TBlockFile> zeroWidth = Ini(std::string(kWorkbench) +
                                    "Fullscreen {\n StretchedOptionOn {\n  Width = 0\n  VRO = ASPECT_KEEP\n }\n}\n");
    std::string blockName = GetBlockFile(zeroWidth, "Fullscreen::StretchedOptionOn")->name;
    EXPECT_EXIT(OpenedGraphics::LoadSettings(zeroWidth), ::testing::ExitedWithCode(1),
                "One of dimensions is 0 in '" + blockName + "'! App terminate!");

    // Without the marker the Developer block would be passed over and the program would not end.
    WriteFile(Tmp("Developer.txt"), "");
    EXPECT_EXIT(OpenedGraphics::LoadSettings(Ini(good + "Developer {\n  VRO = ASPECT_KEEP\n}\n")),
                ::testing::ExitedWithCode(1), "One of dimensions is 0 in '");

    auto s = New<TGraphicsSettings>();
    // Mode names are matched with their case, unlike block names, so the lower-case spelling is as
    // fatal as an empty one.
    s->VRO = "aspect_keep";
    EXPECT_EXIT(s->GetVROInt(), ::testing::ExitedWithCode(1), "Unrecognized VR Option: 'aspect_keep'! App terminated");
    s->VRO = "";
    EXPECT_EXIT(s->GetVROInt(), ::testing::ExitedWithCode(1), "Unrecognized VR Option: ''! App terminated");
}

}  // namespace
