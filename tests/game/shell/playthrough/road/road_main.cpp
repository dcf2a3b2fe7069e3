// The game played through by a scripted player: the real program (the game's entry, every screen
// file and resource) with a road of stages walked inside its frame loop.
//   eg_playthrough <road> <report-file>
// The roads: "first" starts from an empty user folder, "again" continues the game the first one
// left, "minis" plays only the mini-games with the player of an earlier run, "keys" goes from an empty
// user folder to the quit with Escape and Return. The clock advances 1/60 s with each frame and frames are not paced, so a road runs the same
// on any machine, as fast as it can draw. The report gets one line per stage ("<frame> <stage>"),
// or at the end "road failed: <why>" (and the program ends with 3). Each road ends with the game's
// own quit. With EG_ROAD_TAPS=1 every click is a quick tap, pressed and released between the same
// two frames.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/runtime/callbacks.h"
#include "engine/runtime/console.h"
#include "engine/runtime/moduleinit.h"
#include "game/shell/entry.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/os/system.h"
#include "tests/game/shell/playthrough/road/road.h"
#include "tests/game/shell/playthrough/road/roads.h"

using namespace eg;

namespace {

// The more-games launcher comes first, in its own 1024x768 design and its own loop, before the
// frame loop's functions run: the script of its first frames takes its picture once it has faded
// in and presses its Play button.
bool PassTheLauncher(const std::string& scriptPath, bool tap) {
    SaveText(std::string("40 shot 000-Launcher\n42 move 512 548\n44 press 1\n") + (tap ? "44" : "46") + " release 1\n",
             scriptPath);
    std::string error;
    if (LoadInputScript(scriptPath, &error)) return true;
    std::fprintf(stderr, "the launcher's script: %s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: eg_playthrough first|again|minis|keys <report-file>\n");
        return 2;
    }
    const std::string which = argv[1], reportPath = argv[2];
    auto road = std::make_shared<road::Road>();
    if (const char* taps = std::getenv("EG_ROAD_TAPS")) road->taps = std::string(taps) == "1";
    if (!road::BuildRoad(which, *road)) {
        std::fprintf(stderr, "no road '%s'\n", which.c_str());
        return 2;
    }
    // Before anything reads the clock or the pacing switch.
    setenv("EG_TEST", "1", 1);
    SetMillisecsSource([] { return InputFrame() * 1000 / 60; });
    CatchQuitSignals();
    EnterAppDir();
    appengine();

    auto report = std::make_shared<std::string>();
    if (const char* log = std::getenv("EG_CONSOLE_LOG"); log && *log) {
        std::string path = log;
        AddExitHook([path] { SaveText(Console::GetLogFile(), path); });
    }
    road->onStage = [report, reportPath](const std::string& what, int frame) {
        *report += std::to_string(frame) + " " + what + "\n";
        SaveText(*report, reportPath);
    };
    AddInLoopUserFunction([road, report, reportPath] {
        road->Frame();
        if (!road->Failure().empty()) {
            *report += "road failed: " + road->Failure() + "\n";
            SaveText(*report, reportPath);
            std::fprintf(stderr, "road failed: %s\n", road->Failure().c_str());
            EndProgram(3);
        }
    });
    if (!PassTheLauncher(reportPath + ".launcher-script", road->taps)) return 2;
    GameMain();
}
