// The program's entry. Until the game's own screens exist it starts the engine in its fixed order
// and runs the frame loop on one empty screen.
//
// Environment for harnesses and benchmarks:
//   EG_INPUT_SCRIPT=<file>   feeds a scripted input file to the input layer from the first frame
//   EG_CONSOLE_LOG=<file>    saves the console log there when the program ends
//   EG_STARTUP_REPORT=<file> writes "first-frame-ms=<ms> rss-kb=<kb>" there after the first flipped frame
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/runtime/console.h"
#include "engine/runtime/mainloop.h"
#include "engine/runtime/moduleinit.h"
#include "engine/runtime/startup.h"
#include "engine/scene/screen.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text.h"

using namespace eg;

namespace {

// The resident set of this process in kilobytes, 0 when unknown.
long ResidentKb() {
    auto status = LoadText("/proc/self/status");
    if (!status) return 0;
    size_t at = status->find("VmRSS:");
    if (at == std::string::npos) return 0;
    return std::strtol(status->c_str() + at + 6, nullptr, 10);
}

void InstallHarnessHooks() {
    if (const char* script = std::getenv("EG_INPUT_SCRIPT"); script && *script) {
        std::string error;
        if (!LoadInputScript(script, &error)) PrintLine("Input script '" + std::string(script) + "': " + error);
    }
    if (const char* log = std::getenv("EG_CONSOLE_LOG"); log && *log) {
        std::string path = log;
        AddAtEndFunction([path] { SaveText(Console::GetLogFile(), path); });
    }
    if (const char* report = std::getenv("EG_STARTUP_REPORT"); report && *report) {
        // In-loop functions run in the update; the second run comes after the first flip.
        auto runs = std::make_shared<int>(0);
        std::string path = report;
        AddInLoopUserFunction([runs, path] {
            if (++*runs != 2) return;
            SaveText("first-frame-ms=" + std::to_string(Millisecs()) + " rss-kb=" + std::to_string(ResidentKb()) + "\n",
                     path);
        });
    }
}

}  // namespace

int main() {
    CatchQuitSignals();  // SIGTERM and SIGINT end the program through its own quit, whatever it does
    EnterAppDir();
    appengine();
    InstallHarnessHooks();

    FolderNames::SetScreensFolderTitle("");
    FolderNames::SetPopUpsFolderTitle("");
    AppInit_bDirOnly("DataFolder");
    AppPreInit("", "EmberGlassPuzzles", "en", "DataFolder");
    AppInit_AppName("");
    AppInit();

    auto placeholder = New<TAppScreen>();
    placeholder->Name = "Placeholder";
    ChangeScreen(placeholder, nullptr);
    AppStart();
}
