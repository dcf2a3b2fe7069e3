// The built program can always be stopped: SIGTERM ends it through its orderly end even while it
// is suspended, and without a display it ends instead of running unseen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/os/system.h"

namespace {

// Sets or removes environment variables for the life of the object.
class Env {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~Env() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first, it->second->c_str(), 1);
            else unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class StoppableProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(eg::FileType("ember-glass"), eg::FILETYPE_FILE) << "run from the build's bin folder";
        char tmpl[] = "/tmp/eg-stop-XXXXXX";
        tmp = mkdtemp(tmpl);
        env.Set("HOME", tmp + "/home");
        env.Set("XDG_CONFIG_HOME", tmp + "/home/.config");
        env.Set("EG_STARTUP_REPORT", std::nullopt);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(tmp, ec);
    }
    std::string tmp;
    Env env;
};

TEST_F(StoppableProgram, SigtermWhileSuspendedEndsItThroughItsOrderlyEnd) {
    std::string script = tmp + "/script.txt", console = tmp + "/console.txt";
    // Past the launcher (its Play pressed), then the game's window goes to the background.
    eg::SaveText("1 move 512 548\n2 press 1\n3 release 1\n40 suspend\n", script);
    env.Set("EG_INPUT_SCRIPT", script);
    env.Set("EG_CONSOLE_LOG", console);
    // Paced frames, so that the wait until the signal costs no processor time.
    env.Set("EG_TEST", std::nullopt);
    // The signal comes once the start-up report says the program is in its suspended wait.
    std::string report = tmp + "/started.txt";
    env.Set("EG_STARTUP_REPORT", report);
    // A program that ignores the signal is killed a minute after it.
    std::string run = "./ember-glass & p=$!; i=0; "
                      "while ! grep -q suspended '" + report + "' 2>/dev/null && [ $i -lt 1800 ]; do sleep 0.1; i=$((i+1)); done; "
                      "kill -TERM $p; (sleep 60; kill -KILL $p) >/dev/null 2>&1 & w=$!; "
                      "wait $p; rc=$?; kill $w; exit $rc";
    int rc = eg::RunProcess("/bin/sh", {"-c", run});
    EXPECT_NE(eg::LoadText(report).value_or("").find("suspended"), std::string::npos) << "it never went into the wait";
    EXPECT_EQ(rc, 0) << "it ignored the signal and was killed";
    EXPECT_TRUE(eg::LoadText(console)) << "the program did not end through its orderly end";
}

TEST_F(StoppableProgram, WithoutADisplayItEndsInsteadOfRunningUnseen) {
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        env.Set(name, std::nullopt);
    int rc = eg::RunProcess("/usr/bin/timeout", {"60", "./ember-glass"});
    EXPECT_NE(rc, 0);
    EXPECT_NE(rc, 124) << "it ran on without a window";
}

}  // namespace
