// Screenshots of the frame loop into the EG_SHOTS folder: one when a screen change has ended, one
// when a pop-up says it has opened, and those an input script asks for by frame.
#include <memory>

#include "engine/runtime/shots.h"
#include "tests/engine/runtime/runtime_fixture.h"
#include "tests/support/report_capture.h"
#include "engine/scene/scene_state.h"

using namespace eg;
using namespace runtimetest;

namespace {

using Names = std::vector<std::string>;

// A screen filled with one colour, which a test may change between frames.
class Filled : public TAppScreen {
public:
    uint32_t rgb = 0;
    int OnDraw() override {
        SetBlend(SOLIDBLEND);
        SetAlpha(1);
        SetRotation(0);
        SetScale(1, 1);
        SetColor(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 255), static_cast<int>(rgb & 255));
        DrawRect(0, 0, 1920, 1080);
        return 0;
    }
};

Ref<Filled> Make(const std::string& name, uint32_t rgb) {
    auto s = New<Filled>();
    s->Name = name;
    s->rgb = rgb;
    s->isMouseDrawed = 0;
    return s;
}

class ShotsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        PrepareDelta();
        // The whole window, in units of the design size, so that a filled screen fills the shot.
        GetViewport(view[0], view[1], view[2], view[3]);
        SetViewport(0, 0, 1920, 1080);
        folder = dir.Str("out/shots");  // missing, and so is its parent
        setenv("EG_SHOTS", folder.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("EG_SHOTS");
        SetViewport(view[0], view[1], view[2], view[3]);
        RuntimeTest::TearDown();
    }
    Names Files() const { return FileType(folder) == FILETYPE_DIR ? ReadDir(folder) : Names{}; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) RunFrame(1000 / 60);
    }
    void LoadScript(const std::string& text) {
        SaveText(text, dir.Str("script.txt"));
        std::string error;
        ASSERT_TRUE(LoadInputScript(dir.Str("script.txt"), &error)) << error;
    }
    // The picture is at the window's size and every pixel has the colour.
    ::testing::AssertionResult Shows(const std::string& file, uint32_t rgb) const {
        auto pix = LoadPixmap(folder + "/" + file);
        if (!pix) return ::testing::AssertionFailure() << file << " cannot be read";
        if (pix->width != GraphicsWidth() || pix->height != GraphicsHeight())
            return ::testing::AssertionFailure() << file << " is " << pix->width << "x" << pix->height;
        for (int y = 0; y < pix->height; ++y)
            for (int x = 0; x < pix->width; ++x)
                if ((pix->ReadPixel(x, y) & 0xFFFFFF) != rgb)
                    return ::testing::AssertionFailure() << file << " has " << std::hex << pix->ReadPixel(x, y)
                                                         << " at " << std::dec << x << "," << y;
        return ::testing::AssertionSuccess();
    }

    egtest::TempDir dir{"shots"};
    std::string folder;
    int view[4] = {};
};

TEST_F(ShotsTest, AnEndedScreenChangeAndAnOpenedPopUpAreShotInOrder) {
    auto title = Make("Title", 0xFF8A3D), loading = Make("LoadingScreen", 0x3FA7D6);
    SetScreen(title);  // a direct switch ends a change too
    Frames(1);
    EXPECT_EQ(Files(), (Names{"001-Title.png"}));
    Frames(2);
    EXPECT_EQ(Files().size(), 1u);  // the same screen again: no shot

    ChangeScreen(loading);
    int frames = 0;
    while (GetCurrAppScreen() != loading && frames < 400) {
        EXPECT_EQ(Files().size(), 1u) << "a shot of the crosser's frame " << frames;
        Frames(1);
        ++frames;
    }
    // The crosser handed over in this frame's update; the frame drawn then is the one shot.
    EXPECT_EQ(Files(), (Names{"001-Title.png", "002-LoadingScreen.png"}));
    EXPECT_TRUE(Shows("001-Title.png", 0xFF8A3D));
    EXPECT_TRUE(Shows("002-LoadingScreen.png", 0x3FA7D6));
    Frames(3);
    EXPECT_EQ(Files().size(), 2u);

    // Queued during the frame, taken at the end of its draw.
    ShotWhenDrawn("Pop");
    loading->rgb = 0x59CD90;
    Frames(1);
    EXPECT_TRUE(Shows("003-Pop.png", 0x59CD90));
    ShotWhenDrawn("../a/b");  // stays a file of the folder
    Frames(1);
    // A change back to the same screen ends in a shot of it as well.
    ChangeScreen(loading);
    Frames(1);
    ASSERT_EQ(GetCurrAppScreen(), sceneState.AppScreenCrosser);
    while (GetCurrAppScreen() != loading && frames < 800) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Files(), (Names{"001-Title.png", "002-LoadingScreen.png", "003-Pop.png", "004-.._a_b.png",
                              "005-LoadingScreen.png"}));
    EXPECT_EQ(ReadDir(dir.Str("out")), (Names{"shots"}));
}

TEST_F(ShotsTest, AScriptedShotIsThePictureShownWhenItsFrameIsPolled) {
    auto board = Make("Board", 0);
    SetScreen(board);
    LoadScript("# frames from now\n3 shot third\n5 shot fifth\n5 keydown 65\n");
    const uint32_t colours[] = {0x1B1A2E, 0xFF8A3D, 0x3FA7D6, 0x59CD90, 0xFAC05E, 0x9C6ADE, 0xF79D84};
    uint32_t underKey = 0;
    for (int i = 0; i < 7; ++i) {
        board->rgb = colours[i];
        Frames(1);
        if (i == 1) {
            EXPECT_EQ(FileType(folder + "/third.png"), FILETYPE_NONE) << "shot a frame early";
        }
        if (!underKey && KeyDown(KEY_A)) underKey = colours[i];
    }
    EXPECT_EQ(Files(), (Names{"001-Board.png", "fifth.png", "third.png"}));
    EXPECT_TRUE(Shows("third.png", colours[2]));
    // The key of the same frame arrives while that picture is on the screen.
    EXPECT_EQ(underKey, colours[4]);
    EXPECT_TRUE(Shows("fifth.png", underKey));
}

TEST_F(ShotsTest, WithoutTheVariableNothingIsWrittenAndAScriptedShotIsReportedOnce) {
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(value ? "EG_SHOTS empty" : "EG_SHOTS unset");
        ResetEngineState();
        if (value) setenv("EG_SHOTS", value, 1);
        else unsetenv("EG_SHOTS");
        egtest::ReportCapture reports;
        const Names here = ReadDir(CurrentDir());
        LoadScript("1 shot first\n2 shot second\n");
        auto a = Make("A", 0xFF8A3D), b = Make("B", 0x3FA7D6);
        SetScreen(a);
        ChangeScreen(b);
        ShotWhenDrawn("Pop");
        Frames(100);
        ASSERT_EQ(GetCurrAppScreen(), b);
        EXPECT_EQ(FileType(folder), FILETYPE_NONE);
        EXPECT_EQ(ReadDir(CurrentDir()), here);
        EXPECT_EQ(reports.Lines().size(), 1u);
        EXPECT_TRUE(reports.Has("WARNING: ") && reports.Has("'first'")) << testing::PrintToString(reports.Lines());
    }
}

TEST_F(ShotsTest, AFolderThatCannotBeMadeOrASaveThatFailsIsReportedOnce) {
    egtest::ReportCapture reports;
    SaveText("not a folder", dir.Str("file"));
    setenv("EG_SHOTS", dir.Str("file/shots").c_str(), 1);
    auto a = Make("A", 0xFF8A3D), b = Make("B", 0x3FA7D6);
    LoadScript("2 shot scripted\n");
    SetScreen(a);
    Frames(1);
    ShotWhenDrawn("Pop");
    SetScreen(b);
    Frames(3);
    EXPECT_EQ(reports.Lines(), (Names{"ERROR: EG_SHOTS: cannot make the folder '" + dir.Str("file/shots") +
                                      "'; no screenshots are saved."}));

    // Folders stand where the first two pictures would go: one report, and the program goes on.
    ResetEngineState();
    reports.Clear();
    setenv("EG_SHOTS", folder.c_str(), 1);
    ASSERT_TRUE(CreateDirs(folder + "/001-A.png") && CreateDirs(folder + "/002-Pop.png"));
    SetScreen(a);
    Frames(1);
    ShotWhenDrawn("Pop");
    Frames(1);
    SetScreen(b);
    Frames(1);
    ASSERT_EQ(reports.Lines().size(), 1u) << testing::PrintToString(reports.Lines());
    EXPECT_TRUE(reports.Has("ERROR: ") && reports.Has(folder + "/001-A.png"));
    EXPECT_TRUE(Shows("003-B.png", 0x3FA7D6));
}

}  // namespace
