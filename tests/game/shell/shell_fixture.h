#pragma once
// Shared set-up of the shell's in-process tests: the game bases' fixture (headless frame loop on a
// driven clock, captured reports) with the game's classes registered and the shell's screens
// forgotten between tests.
#include <string>
#include <unistd.h>

#include "game/frame/frame_state.h"
#include "game/menus/menus_state.h"
#include "game/shell/entry.h"
#include "game/shell/loading_screen.h"
#include "game/shell/shell_state.h"
#include "game/shell/splash_screen.h"
#include "game/player/profile_state.h"
#include "tests/game/frame/profile_fixture.h"

namespace shelltest {

class ShellTest : public profiletest::ProfileTest {
protected:
    void SetUp() override {
        // First, as in the program: registration keeps the order of the first registration.
        eg::RegisterGameClasses();
        ProfileTest::SetUp();
        eg::SetProfileVariablesStartValue();
    }
    void TearDown() override {
        ProfileTest::TearDown();
    }
    // Frames at 60 per second.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) runtimetest::RunFrame(1000 / 60);
    }
};

// Runs the body with the working folder moved to a fresh folder, for the marker files.
class InFolder {
public:
    explicit InFolder(const std::string& folder) {
        char* cwd = getcwd(nullptr, 0);
        previous_ = cwd ? cwd : ".";
        free(cwd);
        if (chdir(folder.c_str()) != 0) ADD_FAILURE() << "cannot enter " << folder;
    }
    ~InFolder() {
        if (chdir(previous_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << previous_;
    }

private:
    std::string previous_;
};

}  // namespace shelltest
