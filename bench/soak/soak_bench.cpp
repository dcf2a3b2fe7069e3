// Plays the game's main road over and over in the built program, headless and paced like a player's
// frames, and samples its resident memory once a second: a new player skips the tutorial, then each
// round plays the current level from the map, wins it (the developer's win key), goes on from the
// level-complete pop-up to the diary and back to the map. It prints the resident memory at the end
// of each round and the growth after the first; ended with SIGTERM (its orderly quit). The program
// runs in a window of 1600×900 (its developer mode), Mesa's software renderer with 4 threads unless
// LP_NUM_THREADS says otherwise.
//   ./soak_bench [seconds [-v]]   (-v: the memory at each change of music; seconds default 600; run from the build's bin folder; with EG_SHOTS=<folder>
//                             the first two rounds leave screenshots there)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/road_script.h"
#include "platform/files/files.h"
#include "platform/os/system.h"

extern char** environ;

namespace {

using namespace benchroad;

}  // namespace

int main(int argc, char** argv) {
    using namespace eg;
    using Clock = std::chrono::steady_clock;
    EnterAppDir();
    const int seconds = argc > 1 ? std::max(30, std::atoi(argv[1])) : 600;
    const bool verbose = argc > 2 && std::string(argv[2]) == "-v";
    const int rounds = seconds * 60 / kRoundFrames + 2;

    // The program runs from a folder of its own, so the developer's switch never reaches the build's.
    char tmpl[] = "/tmp/eg-soak-XXXXXX";
    const std::string tmp = mkdtemp(tmpl);
    if (!PrepareWindowedRun(tmp, kWindowW, kWindowH, true)) {
        std::printf("cannot prepare %s\n", tmp.c_str());
        DeleteDir(tmp, true);
        return 1;
    }
    SaveText(RoadScript(rounds, std::getenv("EG_SHOTS") != nullptr), tmp + "/road.txt");
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    setenv("HOME", (tmp + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (tmp + "/home/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (tmp + "/home/.cache").c_str(), 1);
    setenv("EG_INPUT_SCRIPT", (tmp + "/road.txt").c_str(), 1);
    setenv("EG_STARTUP_REPORT", (tmp + "/report.txt").c_str(), 1);
    unsetenv("EG_TEST");

    const std::string exe = tmp + "/ember-glass";
    char* args[] = {const_cast<char*>(exe.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, args, environ) != 0) {
        std::printf("cannot start %s\n", exe.c_str());
        return 1;
    }
    // A round ends when the map's music takes over again (the program reports what plays once a
    // second), so slow frames on a busy machine only make rounds longer.
    const auto start = Clock::now();
    std::vector<long> roundEnd;
    long peak = 0;
    int status = 0;
    bool ended = false, onMap = false;
    int mapVisits = 0;
    std::string lastMusic;
    while (Clock::now() - start < std::chrono::seconds(seconds)) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        const long kb = ResidentKb(pid);
        peak = std::max(peak, kb);
        const std::string report = LoadText(tmp + "/report.txt").value_or("");
        const bool map = report.find(" music=Map ") != std::string::npos;
        const size_t at = report.find(" music=");
        const std::string music = at == std::string::npos ? "" : report.substr(at + 7, report.find(' ', at + 7) - at - 7);
        if (verbose && music != lastMusic) {
            std::printf("  %s music: resident %.1f MB\n", music.c_str(), kb / 1024.0);
            lastMusic = music;
        }
        if (map && !onMap && ++mapVisits > 1) {
            roundEnd.push_back(kb);
            std::printf("round %zu: resident %.1f MB\n", roundEnd.size(), kb / 1024.0);
            std::fflush(stdout);
        }
        onMap = map;
    }
    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    const long final = roundEnd.empty() ? 0 : roundEnd.back();
    if (ended || roundEnd.size() < 2) {
        std::printf("the program ended early or ran fewer than two rounds (status %d)\n", status);
        DeleteDir(tmp, true);
        return 1;
    }
    std::printf("after round 1 %.1f MB, after round %zu %.1f MB (growth %+.1f MB), peak %.1f MB, exit %d\n",
                roundEnd.front() / 1024.0, roundEnd.size(), final / 1024.0, (final - roundEnd.front()) / 1024.0,
                peak / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    DeleteDir(tmp, true);
    return 0;
}
