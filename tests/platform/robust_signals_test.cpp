// SIGTERM and SIGINT become a quit request that stays, and a notice box open when one arrives
// closes unanswered.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/input/input.h"
#include "platform/lua/lua.h"
#include "platform/os/system.h"
#include "platform/os/system_internal.h"

namespace eg {
namespace {

class QuitSignals : public testing::Test {
protected:
    void SetUp() override {
        CatchQuitSignals();
        platform_internal::ClearQuitSignal();
        AppTerminate();
    }
    void TearDown() override {
        platform_internal::SetNoticeBox({});
        platform_internal::ClearQuitSignal();
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }
};

TEST_F(QuitSignals, BecomeAQuitRequestThatStays) {
    for (int sig : {SIGTERM, SIGINT}) {
        CatchQuitSignals();
        EXPECT_FALSE(QuitSignalled());
        EXPECT_FALSE(AppTerminate());
        std::raise(sig);  // the process goes on
        EXPECT_TRUE(QuitSignalled()) << sig;
        EXPECT_TRUE(AppTerminate()) << sig;
        EXPECT_TRUE(AppTerminate()) << "answering does not clear a signal";
        platform_internal::ClearQuitSignal();
    }
}

TEST_F(QuitSignals, CloseAnOpenNoticeUnanswered) {
    // The stand-in box is "clicked" only when the test says so, long after the signal came.
    struct Box {
        std::atomic<bool> shown{false}, clicked{false}, closed{false};
    };
    auto box = std::make_shared<Box>();
    platform_internal::SetNoticeBox([box](const std::string&, bool) {
        box->shown = true;
        std::raise(SIGTERM);
        // Only the test's click ends the box: a Notify that waited for it would hang here.
        while (!box->clicked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        box->closed = true;
        return true;
    });
    Notify("A notice nobody clicks");
    EXPECT_TRUE(box->shown);
    EXPECT_FALSE(box->closed) << "the notice waited for its click despite the signal";
    EXPECT_TRUE(AppTerminate());
    // Once the program is asked to quit, a notice is not shown at all.
    box->shown = false;
    Notify("Another");
    EXPECT_FALSE(box->shown);
    box->clicked = true;
    while (!box->closed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(QuitSignals, NoticeWaitsForItsAnswerWithoutASignal) {
    auto answered = std::make_shared<std::atomic<bool>>(false);
    platform_internal::SetNoticeBox([answered](const std::string& text, bool serious) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        *answered = text == "Hello" && serious;
        return true;
    });
    Notify("Hello", true);
    EXPECT_TRUE(*answered);
    EXPECT_FALSE(AppTerminate());
}

TEST_F(QuitSignals, StopAScriptThatWouldRunForEver) {
    SetLuaInstructionBudget(INT64_MAX);
    std::vector<std::string> failures;
    static std::vector<std::string>* sink = nullptr;
    sink = &failures;
    SetLuaErrorSink([](const std::string& m) { sink->push_back(m); });
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::raise(SIGTERM);
    });
    EXPECT_FALSE(LuaRunString("while true do end", "forever.lua"));
    later.join();
    EXPECT_TRUE(QuitSignalled());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("forever.lua:1:"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("quitting"), std::string::npos) << failures[0];
    SetLuaErrorSink(nullptr);
    SetLuaInstructionBudget(0);
    LuaReset();
}

}  // namespace
}  // namespace eg
