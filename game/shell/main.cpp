// The program: the game's entry with the harness hooks of tests and benchmarks.
//
// Environment for harnesses and benchmarks:
//   EG_INPUT_SCRIPT=<file>   feeds a scripted input file to the input layer from the first frame
//   EG_CONSOLE_LOG=<file>    saves the console log there when the program ends
//   EG_STARTUP_REPORT=<file> writes "first-frame-ms=<ms> rss-kb=<kb>" there after the first flipped frame,
//                            then adds " title-ms=<ms> title-rss-kb=<kb>" once the title screen is current,
//                            with the CPU time then and what decoding and uploading pictures took of it
//                            (" cpu-ms=<ms> pictures=<n> decode-ms=<ms> upload-ms=<ms>"),
//                            and from then on, once a second, what the music plays:
//                            " music=<name> music-volume=<setting> channel-volume=<what the mixer plays at>"
//                            and a line "suspended" when the program first goes into its suspended wait
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/runtime/callbacks.h"
#include "engine/runtime/console.h"
#include "engine/runtime/mainloop.h"
#include "engine/runtime/moduleinit.h"
#include "engine/assets/sound.h"
#include "engine/services/settings.h"
#include "engine/data/strconv.h"
#include "game/shell/entry.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/assets/sound_state.h"
#include "engine/services/services_state.h"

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
        // Every end passes EndProgram, the game's close function included.
        std::string path = log;
        AddExitHook([path] { SaveText(Console::GetLogFile(), path); });
    }
    if (const char* report = std::getenv("EG_STARTUP_REPORT"); report && *report) {
        // In-loop functions run in the update; the second run comes after the first flip. The line
        // is written again, longer, once the title screen is current.
        struct Progress {
            int runs = 0;
            std::string firstFrame, title;
            bool titled = false;
            int lastMusicMs = 0;
            std::string written;
            bool suspendTold = false;
        };
        auto progress = std::make_shared<Progress>();
        std::string path = report;
        auto write = [progress, path](const std::string& text) {
            progress->written = text;
            SaveText(text, path);
        };
        AddInLoopUserFunction([progress, write] {
            if (++progress->runs == 2) {
                progress->firstFrame =
                    "first-frame-ms=" + std::to_string(Millisecs()) + " rss-kb=" + std::to_string(ResidentKb());
                write(progress->firstFrame + "\n");
            }
            if (progress->runs >= 2 && !progress->titled && CurrScreenName() == "Title") {
                progress->titled = true;
                const PictureCost cost = PictureCostSoFar();
                progress->title = progress->firstFrame + " title-ms=" + std::to_string(Millisecs()) +
                                  " title-rss-kb=" + std::to_string(ResidentKb()) +
                                  " cpu-ms=" + std::to_string(std::clock() / (CLOCKS_PER_SEC / 1000)) +
                                  " pictures=" + std::to_string(cost.pictures) +
                                  " decode-ms=" + std::to_string(cost.decodeNs / 1'000'000) +
                                  " upload-ms=" + std::to_string(cost.uploadNs / 1'000'000);
                write(progress->title + "\n");
                progress->lastMusicMs = Millisecs();
            }
            if (progress->titled && Millisecs() - progress->lastMusicMs >= 1000) {
                progress->lastMusicMs = Millisecs();
                auto music = soundState.CurrMusic;
                std::string name = music && music->Sound ? music->Sound->Name : "none";
                float channel = music && music->Channel ? music->Channel->GetVolume() : 0.0f;
                write(progress->title + " music=" + name + " music-volume=" + FloatToString(servicesState.MusicVolume) +
                      " channel-volume=" + FloatToString(channel) + "\n");
            }
        });
        // A harness waiting for the suspension reads it here rather than guessing its moment.
        SetOnAppSuspend([progress, write] {
            if (progress->suspendTold) return;
            progress->suspendTold = true;
            write(progress->written + "suspended\n");
        });
    }
}

}  // namespace

int main() {
    CatchQuitSignals();  // SIGTERM and SIGINT end the program through its own quit, whatever it does
    EnterAppDir();
    appengine();
    InstallHarnessHooks();
    GameMain();
}
