// Plays the game's main road over and over in the built program, headless and paced like a player's
// frames, and samples its resident memory once a second: a new player skips the tutorial, then each
// round plays the current level from the map, wins it (the developer's win key), goes on from the
// level-complete pop-up to the diary and back to the map. It prints the resident memory at the end
// of each round and the growth after the first; ended with SIGTERM (its orderly quit).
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

#include "platform/files.h"
#include "platform/system.h"

extern char** environ;

namespace {

// The frames of the road, as the screens take them.
constexpr int kFirstRound = 2100;  // the map is up and settled after the first visit's glide
constexpr int kRoundFrames = 1620;

std::string Click(int frame, int x, int y) {
    return std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 10) + " press 1\n" + std::to_string(frame + 14) + " release 1\n";
}

std::string Key(int frame, int code) {
    return std::to_string(frame) + " keydown " + std::to_string(code) + "\n" + std::to_string(frame + 4) + " keyup " +
           std::to_string(code) + "\n";
}

std::string Shot(int frame, const std::string& name) { return std::to_string(frame) + " shot " + name + "\n"; }

// With EG_SHOTS set, the first two rounds leave a screenshot of each screen on the way.
std::string RoadScript(int rounds, bool shots) {
    // Play in the more-games launcher; a new player named ACE, Play, the easy rules, the tutorial
    // skipped.
    std::string s = "1 move 512 548\n2 press 1\n3 release 1\n900 char 97\n901 char 99\n902 char 101\n903 char 13\n";
    s += Click(1000, 960, 867) + Click(1100, 710, 580) + Click(1300, 1700, 1020) + Click(1400, 780, 664);
    for (int r = 0; r < rounds; ++r) {
        const int b = kFirstRound + r * kRoundFrames;
        s += Click(b, 1730, 56);         // the map's Play
        s += Key(b + 620, 87);           // W: the level is won
        s += Click(b + 910, 1140, 822);  // the level-complete pop-up's Play: on to the diary
        s += Click(b + 1410, 512, 940);  // the diary's map button
        if (shots && r < 2) {
            const std::string n = "round" + std::to_string(r + 1);
            s += Shot(b + 400, n + "-level") + Shot(b + 880, n + "-summary") + Shot(b + 1380, n + "-diary") +
                 Shot(b + kRoundFrames - 10, n + "-map");
        }
    }
    return s;
}

long ResidentKb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (f >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            f >> kb;
            return kb;
        }
        f.ignore(1 << 12, '\n');
    }
    return 0;
}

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
    const std::string here = CurrentDir();
    if (RunProcess("/bin/cp", {here + "/ember-glass", tmp + "/ember-glass"}) != 0 ||
        symlink((here + "/DataFolder").c_str(), (tmp + "/DataFolder").c_str()) != 0) {
        std::printf("cannot prepare %s\n", tmp.c_str());
        return 1;
    }
    SaveText("", tmp + "/Cheats.txt");
    SaveText(RoadScript(rounds, std::getenv("EG_SHOTS") != nullptr), tmp + "/road.txt");
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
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
