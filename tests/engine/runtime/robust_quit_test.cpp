// SIGTERM, SIGINT and Command+Q end the program through its orderly end in every state: running,
// suspended, and before the first frame (while loading).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "engine/runtime/callbacks.h"
#include "engine/runtime/mainloop.h"
#include "engine/runtime/moduleinit.h"
#include "platform/input/input.h"
#include "engine/runtime/runtime_state.h"

using namespace eg;

namespace {

// No display is needed: the frame loop and the suspension wait run without one, and each case
// runs in a process of its own.
class QuitInEveryState : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        appengine();
        ClearInputScript();
    }
};

int NextInputFrame() { return InputFrame() + 1; }

void Script(int frame, InputEvent::Type type, int a = 0) {
    InputEvent e;
    e.frame = frame;
    e.type = type;
    e.a = a;
    ScriptInput(e);
}

// What a case does on the third pass of the suspension wait.
std::function<void()> onThirdSuspendedPass;

// Runs frames until the program ends; a program that keeps running (or waiting) says so and fails.
[[noreturn]] void RunUntilTheEnd(const std::function<void()>& before) {
    CatchQuitSignals();
    AddAtEndFunction([] { std::fprintf(stderr, "saved at the end\n"); });
    runtimeState.MainLoop.OnAppSuspend = [] {
        static int passes = 0;
        if (++passes == 3 && onThirdSuspendedPass) onThirdSuspendedPass();
        if (passes > 200) {
            std::fprintf(stderr, "still suspended\n");
            std::exit(3);
        }
    };
    before();
    for (int i = 0; i < 60; ++i) MainLoop::Frame();
    std::fprintf(stderr, "still running\n");
    std::exit(3);
}

void SignalWhileSuspended(int sig) {
    Script(NextInputFrame(), InputEvent::Suspend);
    onThirdSuspendedPass = [sig] { std::raise(sig); };
}

TEST_F(QuitInEveryState, EndsThroughTheOrderlyEnd) {
    struct Case {
        const char* name;
        std::function<void()> before;
        const char* says;
    } cases[] = {
        {"SIGTERM while running",
         [] {
             AddInLoopUserFunction([] {
                 static int frames = 0;
                 if (++frames == 3) std::raise(SIGTERM);
             });
         },
         "saved at the end"},
        {"SIGTERM while suspended", [] { SignalWhileSuspended(SIGTERM); }, "saved at the end"},
        {"SIGINT while suspended", [] { SignalWhileSuspended(SIGINT); }, "saved at the end"},
        {"Command+Q while suspended",
         [] {
             int f = NextInputFrame();
             Script(f, InputEvent::Suspend);
             Script(f + 3, InputEvent::KeyPress, KEY_LSYS);
             Script(f + 4, InputEvent::KeyPress, KEY_Q);
         },
         "saved at the end"},
        {"the window's close button while suspended",
         [] {
             int f = NextInputFrame();
             Script(f, InputEvent::Suspend);
             Script(f + 3, InputEvent::Quit);
         },
         "saved at the end"},
        // Arrived before the frame loop: during the start-up's loading.
        {"SIGTERM while loading", [] { std::raise(SIGTERM); }, "saved at the end"},
        // The program's close handler may ask the player; a signal does not wait for the answer.
        {"SIGTERM with a close handler that does not end",
         [] {
             SetOnAppCloseFunction([] { std::fprintf(stderr, "close handler asked\n"); });
             std::raise(SIGTERM);
         },
         "close handler asked\nsaved at the end"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(RunUntilTheEnd(c.before), ::testing::ExitedWithCode(0), c.says) << c.name;
}

}  // namespace
