#pragma once
// Shared set-up of the runtime-core tests: a temporary home and resource folder, a driven clock,
// a small headless display at the 1920x1080 design size, and a reset of the engine's lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "engine/assets/images.h"
#include "engine/assets/sound.h"
#include "engine/assets/textbox.h"
#include "engine/base/applog.h"
#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/base/paths.h"
#include "engine/services/display.h"
#include "engine/services/folder_setup.h"
#include "engine/services/mouse.h"
#include "engine/services/pulsars.h"
#include "engine/services/register.h"
#include "engine/services/settings.h"
#include "engine/services/timers.h"
#include "engine/services/virtualres.h"
#include "engine/runtime/callbacks.h"
#include "engine/runtime/console.h"
#include "engine/runtime/consolecommands.h"
#include "engine/runtime/consoleline.h"
#include "engine/runtime/loader.h"
#include "engine/runtime/mainloop.h"
#include "engine/runtime/moduleinit.h"
#include "engine/runtime/notices.h"
#include "engine/runtime/startup.h"
#include "engine/runtime/runtime_state.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/appobj.h"
#include "engine/assets/asset.h"
#include "engine/scene/crosser.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/popup.h"
#include "engine/scene/registry.h"
#include "engine/scene/screen.h"
#include "engine/scene/screen_list.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace runtimetest {

inline int g_clock = 100000;
inline std::string g_tmp;

inline void OpenTestDisplay() {
    if (eg::GraphicsInitialized()) return;
    eg::servicesState.WorkbenchWidth = 1920;
    eg::servicesState.WorkbenchHeight = 1080;
    eg::Graphics(480, 270, 0, 60);
    eg::SetVirtualResolution(1920, 1080);
    eg::servicesState.isInitialized = 1;
}

// Puts every list and switch of the frame loop, console, loader and registry back to its start.
// Not every record: the engine started once for the whole program keeps its folders, display,
// pictures, fonts and sounds across tests.
inline void ResetEngineState() {
    using namespace eg;
    runtimeState.Reset();
    sceneState.Reset();
    eg::runtimeState.Console.isStarted = true;
    AppInit_ScreenCrosser();
    ClearInputScript();
    for (int i = 0; i < 5; ++i) PollSystem();  // releases whatever an earlier script left held
    FlushKeys();
    FlushMouse();
}

// Base of the tests: the first one makes the temporary folders, starts the engine and opens the
// display; every test starts from reset lists with the driven clock.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        if (g_tmp.empty()) {
            static egtest::TempDir dir("runtime");  // removed at exit
            g_tmp = dir.Str();
            fs::create_directories(g_tmp + "/home");
            fs::create_directories(g_tmp + "/data/App");
            fs::create_directories(g_tmp + "/data/Local/en/txt");
            setenv("HOME", (g_tmp + "/home").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (g_tmp + "/home/.config").c_str(), 1);
            setenv("XDG_CACHE_HOME", (g_tmp + "/home/.cache").c_str(), 1);
            eg::appengine();
        }
        eg::SetMillisecsSource([] { return g_clock; });
        eg::baseState.BDir = g_tmp + "/data/";
        eg::baseState.AppData = eg::baseState.BDir + "App/";
        eg::baseState.AppScreensFolder = eg::baseState.BDir;
        eg::baseState.AppPopUpsFolder = eg::baseState.BDir;
        eg::baseState.AppLocalFolder = eg::baseState.BDir + "Local/en/";
        if (eg::FileType(eg::baseState.AppData + "Graphics.ini") == eg::FILETYPE_NONE) {
            eg::CopyFile(std::string(EG_SOURCE_DIR "/data/App/Graphics.ini"), eg::baseState.AppData + "Graphics.ini");
            eg::AppInit_GraphicsSettings();
        }
        OpenTestDisplay();
        eg::Console::Init();
        ResetEngineState();
        eg::sceneState.AutoSaveScreensTextFiles = 0;
        // The player's files go to a folder of this test's own, never beside the test programs,
        // where tests running side by side would meet.
        eg::baseState.AppFolder = g_tmp + "/user/";
        fs::create_directories(eg::baseState.AppFolder);
    }
    void TearDown() override {
        ResetEngineState();
        eg::SetMillisecsSource({});
    }
    std::string Tmp(const std::string& name) const { return g_tmp + "/" + name; }
};

// One frame of the loop with the clock moved on by ms first.
inline void RunFrame(int ms = 17) {
    g_clock += ms;
    eg::MainLoop::Frame();
}

// The next input frame: events scripted for it arrive with the next frame's poll.
inline int NextInputFrame() { return eg::InputFrame() + 1; }

inline void Script(int frame, eg::InputEvent::Type type, int a = 0, int b = 0) {
    eg::InputEvent e;
    e.frame = frame;
    e.type = type;
    e.a = a;
    e.b = b;
    eg::ScriptInput(e);
}

}  // namespace runtimetest
