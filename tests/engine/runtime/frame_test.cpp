// The frame loop: the order of the steps of a frame, pop-up modality, quit and display keys,
// suspension.
#include "tests/engine/runtime/runtime_fixture.h"
#include "engine/assets/sound_state.h"
#include "engine/runtime/runtime_state.h"
#include "engine/services/services_state.h"

using namespace eg;
using namespace runtimetest;

namespace {

// Frames run against scripted input and a driven clock, and the order of calls is read back from
// one shared log. Recording screens and pop-ups, and the functions added to the loop, append names
// to rec, which is cleared after the setup so that just the frames under test are compared. Tests
// of keys, quitting and suspension count callbacks or read the shared state of the services,
// sounds and runtime instead. The exit test reads the stderr of a child process, and the
// screenshot test looks at file names in a temporary directory.
std::vector<std::string> rec;

template <class Base> class Recording : public Base {
public:
    std::string tag;
    int OnUpdate() override { rec.push_back(tag + ".update"); return 0; }
    int OnDraw() override { rec.push_back(tag + ".draw"); return 0; }
    int Interface() override { rec.push_back(tag + ".interface"); return 0; }
    // Logs and then still runs the base version, while the three overrides above replace theirs
    // and return 0.
    int ResetUI() override {
        rec.push_back(tag + ".resetui");
        return Base::ResetUI();
    }
};
using RecScreen = Recording<TAppScreen>;
using RecPopUp = Recording<TAppPopUp>;

template <class T> Ref<T> Make(const std::string& tag) {
    auto s = New<T>();
    s->tag = tag;
    s->Name = tag;
    return s;
}

class FrameTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        rec.clear();
    }
};

TEST_F(FrameTest, StepsOfAFrameRunInOrder) {
    auto s = Make<RecScreen>("S");
    SetScreen(s);
    AddInSystemFunction([] { rec.push_back("system"); });
    AddInLoopUserFunction([] { rec.push_back("loopA"); });
    AddInLoopFunction([] { rec.push_back("loopB"); });
    AddInDrawSystemFunction([] { rec.push_back("drawfn"); });
    // Drops whatever SetScreen logged, so the comparison starts with the frame itself.
    rec.clear();
    RunFrame();
    // ResetUI shows up twice: once ahead of the update and once after Interface. The user function
    // and the loop function both run between the screen's update and its draw.
    std::vector<std::string> expected = {"system", "S.resetui", "S.update", "loopA", "loopB",
                                         "S.draw", "drawfn", "S.interface", "S.resetui"};
    EXPECT_EQ(rec, expected);
}

TEST_F(FrameTest, OverlaysDrawOverTheScreenInTheirOrder) {
    struct RecLine : TConsoleLine {
        int Draw(int, int) override { rec.push_back("console"); return 0; }
    };
    struct RecNotice : TAppSpecialInfo {
        int Draw(int) override { rec.push_back("notice"); return 0; }
    };
    auto s = Make<RecScreen>("S");
    auto p = Make<RecPopUp>("P");
    SetScreen(s);
    MainLoop::ShowPopUpNow(p);
    runtimeState.Console.isAvailable = 1;
    runtimeState.Console.isVisible = 1;
    runtimeState.Console.LogList.AddFirst(New<RecLine>());
    runtimeState.MainLoop.SpecialInfoList.AddFirst(New<RecNotice>());
    AddInDrawSystemFunction([] { rec.push_back("drawfn"); });
    rec.clear();
    // Draw is called directly instead of through RunFrame, so no update or input entries mix with
    // the drawing order.
    MainLoop::Draw();
    EXPECT_EQ(rec, (std::vector<std::string>{"S.draw", "P.draw", "console", "notice", "drawfn"}));
}

TEST_F(FrameTest, OnlyTheTopmostPopUpIsUpdatedAndGetsInput) {
    auto s = Make<RecScreen>("S");
    auto p1 = Make<RecPopUp>("P1");
    auto p2 = Make<RecPopUp>("P2");
    SetScreen(s);
    MainLoop::ShowPopUpNow(p1);
    MainLoop::ShowPopUpNow(p2);
    rec.clear();
    RunFrame();
    // S and P1 are drawn from the bottom up but get no update, Interface or ResetUI, since P2 lies
    // on top.
    std::vector<std::string> expected = {"P2.resetui", "P2.update", "S.draw", "P1.draw", "P2.draw",
                                         "P2.interface", "P2.resetui"};
    EXPECT_EQ(rec, expected);

    // A pop-up that hides the screen: the screen is not drawn, the pop-ups still are.
    p1->isScreenAtBackDrawed = 0;
    rec.clear();
    RunFrame();
    expected = {"P2.resetui", "P2.update", "P1.draw", "P2.draw", "P2.interface", "P2.resetui"};
    EXPECT_EQ(rec, expected);

    // A locked topmost pop-up gets neither Interface nor ResetUI, nor does anything under it.
    p2->isLocked = 1;
    rec.clear();
    RunFrame();
    // The ResetUI ahead of the update still happens for a locked pop-up. Just the pair at the end
    // of the frame, Interface and the second ResetUI, falls away.
    expected = {"P2.resetui", "P2.update", "P1.draw", "P2.draw"};
    EXPECT_EQ(rec, expected);
}

TEST_F(FrameTest, WithoutScreenTheEngineStepsStillRun) {
    int system = 0, loop = 0, draw = 0;
    AddInSystemFunction([&] { ++system; });
    AddInLoopUserFunction([&] { ++loop; });
    AddInDrawSystemFunction([&] { ++draw; });
    RunFrame();
    RunFrame();
    EXPECT_EQ(system, 2);
    EXPECT_EQ(loop, 2);
    EXPECT_EQ(draw, 2);
}

TEST_F(FrameTest, AFunctionAddedTwiceRunsTwice) {
    int n = 0;
    // Both registrations copy the same lambda, but the copies share n by reference, so one frame
    // counts to 2.
    auto f = [&] { ++n; };
    AddInLoopUserFunction(f);
    AddInLoopUserFunction(f);
    RunFrame();
    EXPECT_EQ(n, 2);
}

// Presses key (with the left Command key when asked) for `held` frames, releases it, and runs the
// frames that take.
void PressKey(int key, bool withCommand, int held = 1) {
    int f = NextInputFrame();
    // Both keys go down in frame f, with the Command key scripted first, and both come up in frame
    // f + held.
    if (withCommand) Script(f, InputEvent::KeyPress, KEY_LSYS);
    Script(f, InputEvent::KeyPress, key);
    Script(f + held, InputEvent::KeyRelease, key);
    if (withCommand) Script(f + held, InputEvent::KeyRelease, KEY_LSYS);
    // Runs held + 1 frames so that the release is consumed too and no key stays down for the next
    // call. With held = 3 the press is in f, the release in f + 3, and four frames run.
    for (int i = 0; i <= held; ++i) RunFrame();
}

TEST_F(FrameTest, CommandAndQQuitsOnceQAloneDoesNothing) {
    int closes = 0;
    SetOnAppCloseFunction([&] { ++closes; });
    PressKey(KEY_Q, false);
    EXPECT_EQ(closes, 0);
    // Q stays down for three frames, yet the callback may run just once: holding the keys must not
    // repeat the quit.
    PressKey(KEY_Q, true, 3);
    EXPECT_EQ(closes, 1);
}

TEST_F(FrameTest, ATerminationRequestRunsTheCloseCallback) {
    int closes = 0;
    SetOnAppCloseFunction([&] { ++closes; });
    Script(NextInputFrame(), InputEvent::Quit);
    RunFrame();
    // A second frame shows that the one request is not answered again.
    RunFrame();
    EXPECT_EQ(closes, 1);
}

TEST_F(FrameTest, CommandWithFOrSTogglesTheDisplay) {
    int stretched = servicesState.Stretched;
    PressKey(KEY_S, true);
    EXPECT_NE(servicesState.Stretched, stretched);
    // S alone changes nothing.
    int now = servicesState.Stretched;
    PressKey(KEY_S, false);
    EXPECT_EQ(servicesState.Stretched, now);
    // Back as it was.
    PressKey(KEY_S, true);
    EXPECT_EQ(servicesState.Stretched, stretched);

    int full = servicesState.FullScreen;
    PressKey(KEY_F, true);
    EXPECT_NE(servicesState.FullScreen, full);
    // Switches back through the direct call rather than the key, which also leaves the display
    // mode as the test found it.
    GraphicsSwitchFullScreen();
    EXPECT_EQ(servicesState.FullScreen, full);
}

TEST_F(FrameTest, SuspensionPausesTheClockAndTheSounds) {
    auto s = Make<RecScreen>("S");
    SetScreen(s);
    std::vector<int> pausedDuringWait;
    // Called on each pass of the wait inside the suspended frame. It samples the sound state and
    // moves the clock, so time really passes during the suspension.
    SetOnAppSuspend([&] {
        pausedDuringWait.push_back(soundState.isPaused);
        g_clock += 1000;  // a second passes in every pass of the wait
    });
    RunFrame();
    int before = AppMilliSecs();
    int f = NextInputFrame();
    Script(f, InputEvent::Suspend);
    Script(f + 3, InputEvent::Resume);
    // This single frame takes in both the suspend and the resume three input frames later, because
    // the wait reads on through the script before it returns.
    RunFrame();
    // Without this check an empty list would pass the next comparison as 0 == 0.
    ASSERT_FALSE(pausedDuringWait.empty());
    EXPECT_EQ(std::count(pausedDuringWait.begin(), pausedDuringWait.end(), 1), pausedDuringWait.size());
    EXPECT_EQ(soundState.isPaused, 0);
    RunFrame();
    // Each pass of the wait added 1000 ms, so even one pass leaking into the application's clock
    // would break the limit of 100.
    EXPECT_LT(AppMilliSecs() - before, 100);
}

TEST_F(FrameTest, SuspensionChangesNothingWhenInsensitiveOrTheScreenIsNotAware) {
    struct Case {
        int insensitive;
        int notAware;
    };
    // First the application ignores suspension, then the screen does. Either flag alone must be
    // enough.
    for (Case c : {Case{1, 0}, Case{0, 1}}) {
        auto s = Make<RecScreen>("S");
        s->isNotSuspentionAware = c.notAware;
        runtimeState.isAppSuspendInsensitive = c.insensitive;
        SetScreen(s);
        int waits = 0;
        SetOnAppSuspend([&] { ++waits; });
        int f = NextInputFrame();
        Script(f, InputEvent::Suspend);
        Script(f + 2, InputEvent::Resume);
        rec.clear();
        // Three frames cover f to f + 2, so the suspend and the resume are both consumed, and each
        // frame must still update the screen.
        for (int i = 0; i < 3; ++i) RunFrame();
        EXPECT_EQ(waits, 0);
        EXPECT_EQ(std::count(rec.begin(), rec.end(), "S.update"), 3);
        runtimeState.isAppSuspendInsensitive = 0;
    }
}

TEST_F(FrameTest, AppEndRunsEndHooksOfTheShownScreensAndTheAtEndFunctions) {
    // GoExit ends the process, so the block runs in a child process whose exit code and stderr are
    // checked. The child screen's hook follows its parent's. The screen named other is never
    // shown, so neither its hook nor the function tied to it may print between the expected lines,
    // while the function without an owner runs.
    EXPECT_EXIT(
        {
            struct EndScreen : TAppScreen {
                std::string tag;
                int OnAppEnd() override {
                    fprintf(stderr, "end:%s\n", tag.c_str());
                    return 0;
                }
            };
            auto s = New<EndScreen>();
            s->tag = "screen";
            auto other = New<EndScreen>();
            other->tag = "other";
            auto child = New<EndScreen>();
            child->tag = "child";
            s->AddChild(child);
            SetScreen(s);
            AddAtEndFunction([] { fprintf(stderr, "atend:free\n"); });
            AddAtEndFunction([] { fprintf(stderr, "atend:other\n"); }, other);
            AddAtEndFunction([] { fprintf(stderr, "atend:screen\n"); }, s);
            MainLoop::GoExit();
        },
        ::testing::ExitedWithCode(0), "end:screen\nend:child\natend:free\natend:screen\n");
}

TEST_F(FrameTest, ScreenshotNamesTakeTheFirstFreeNumber) {
    // The screenshot names are relative to the working directory, which belongs to the whole
    // process, so it is remembered here and restored at the end.
    std::string old = CurrentDir();
    std::string dir = Tmp("shots");
    CreateDir(dir);
    ASSERT_TRUE(ChangeDir(dir));
    EXPECT_EQ(MainLoop::GetScreenshotPath(), "Screenshot-0001.jpg");
    Cls();
    MainLoop::SaveScreenshot();
    EXPECT_EQ(FileType("Screenshot-0001.jpg"), FILETYPE_FILE);
    EXPECT_GT(FileSize("Screenshot-0001.jpg"), 0);
    char name[32];
    // Takes the names 1 to 9, so the next free one is 0010 and the zero padding is seen to shrink
    // with the second digit.
    for (int n = 1; n <= 9; ++n) {
        snprintf(name, sizeof name, "Screenshot-%04d.jpg", n);
        SaveText("", name);
    }
    EXPECT_EQ(MainLoop::GetScreenshotPath(), "Screenshot-0010.jpg");
    for (int n = 10; n <= 999; ++n) {
        snprintf(name, sizeof name, "Screenshot-%04d.jpg", n);
        SaveText("", name);
    }
    EXPECT_EQ(MainLoop::GetScreenshotPath(), "Screenshot-1000.jpg");
    SaveText("", "Screenshot-1000.jpg");
    EXPECT_EQ(MainLoop::GetScreenshotPath(), "");
    ChangeDir(old);
}

TEST_F(FrameTest, FPSCounterOnIsRegisteredButTheOverlayFollowsTheSwapCounter) {
    AppInit_MainLoop();
    auto v = GetRegisteredVariable("fpscounteron");
    // An assertion, not an expectation, because the lines below dereference v.
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ToString(), "FPSCOUNTERON = false");
    MainLoop::ShowFPS();
    EXPECT_EQ(v->GetValueString(), "true");
    MainLoop::HideFPS();
    EXPECT_EQ(runtimeState.MainLoop.isShowingFPS, 0);
}

}  // namespace
