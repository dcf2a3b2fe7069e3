// The cost of doing nothing at 60 frames a second, headless and with pacing on (no EG_TEST):
//  1. In this process: 600 flips of a cleared 1920×1080 frame; the CPU time they took (all threads)
//     and the spread of the intervals between them.
//  2. The built program left alone on each of its screens (the title, the map, the play screen and
//     the diary), in windows of 1600×900 and 1920×1080: its CPU share (all threads, from /proc) and
//     CPU milliseconds a frame over four seconds of each, beside the goals at 1600×900. A scripted
//     player (the main road, with the developer's win key) leaves each screen alone for six seconds
//     and marks the start with a screenshot. Mesa's software renderer gets 4 threads unless
//     LP_NUM_THREADS says otherwise.
//   ./bench_idle [runs]   (run from the build's bin folder; runs of each size, default 1)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/bench_stats.h"
#include "bench/road_script.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"

namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

using benchstats::Median;

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p / 100 * double(v.size())))];
}

bool PaceInProcess() {
    if (!eg::Graphics(1920, 1080, 0, 60)) {
        std::fprintf(stderr, "Cannot open a 1920x1080 window\n");
        return false;
    }
    auto frame = [] {
        eg::SetClsColor(27, 26, 46);
        eg::Cls();
        eg::Flip(true);
    };
    for (int i = 0; i < 60; i++)  // the shader compiles and the pacing settles
        frame();
    constexpr int kFrames = 600;
    std::vector<double> gaps;
    const std::clock_t cpu0 = std::clock();
    double last = NowMs();
    const double t0 = last;
    for (int i = 0; i < kFrames; i++) {
        frame();
        const double now = NowMs();
        gaps.push_back(now - last);
        last = now;
    }
    const double wall = last - t0, cpu = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
    eg::EndGraphics();
    double mean = 0, var = 0;
    for (double g : gaps)
        mean += g / kFrames;
    for (double g : gaps)
        var += (g - mean) * (g - mean) / kFrames;
    std::printf("flip pacing, %d frames of an empty 1920x1080 frame at 60 Hz:\n", kFrames);
    std::printf("  interval ms: mean %.3f  sd %.3f  min %.3f  p1 %.3f  p99 %.3f  max %.3f\n", mean, std::sqrt(var),
                Percentile(gaps, 0), Percentile(gaps, 1), Percentile(gaps, 99), Percentile(gaps, 100));
    // Scheduling delays on a busy machine dominate the spread; the share of intervals close to the
    // period shows how exactly the pacing itself lands.
    const double period = 1000.0 / 60;
    const auto close = std::count_if(gaps.begin(), gaps.end(), [&](double g) { return std::fabs(g - period) <= 0.1; });
    std::printf("  within 0.1 ms of %.3f: %.1f%% of the intervals\n", period, 100.0 * double(close) / kFrames);
    std::printf("  CPU %.1f%% of one core (%.0f ms in %.0f ms)\n", 100 * cpu / wall, cpu, wall);
    return true;
}

// Whitespace-separated fields of /proc/<pid>/stat after the parenthesised command name, so that
// fields[0] is the state (field 3 in the kernel's numbering); empty when the process is gone.
std::vector<std::string> StatFields(const std::string& pid) {
    std::ifstream f("/proc/" + pid + "/stat");
    std::string line;
    std::getline(f, line);
    const size_t close = line.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos)
        return fields;
    std::istringstream in(line.substr(close + 1));
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

// User and system CPU milliseconds of a process, all its threads; negative when it is gone.
double CpuMs(const std::string& pid) {
    const auto f = StatFields(pid);
    if (f.size() < 13)
        return -1;
    return (std::atof(f[11].c_str()) + std::atof(f[12].c_str())) * 10;  // USER_HZ: 100 a second on Linux
}

// The process id of a child of this process, "" while there is none.
std::string ChildPid() {
    std::ifstream self("/proc/self/stat");
    std::string me;
    self >> me;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const auto f = StatFields(name);
        if (f.size() > 1 && f[1] == me)
            return name;
    }
    return "";
}

// A screen left alone: the frame its stretch begins on (marked by a shot of its name) and the goal
// for its CPU share at 1600×900 (negative: none).
struct Stretch {
    const char* name;
    double goal;
};
// Today's play screen idles at 17% of a core; it is to cost no more.
constexpr Stretch kStretches[] = {{"title", 40}, {"map", 30}, {"play", 17}, {"diary", 30}};
constexpr int kDwell = 360;  // frames each screen is left alone: six seconds at 60 fps
constexpr double kSettleMs = 1000, kMeasureMs = 4000;

// The main road with a stretch left alone on each screen: a new player named ACE on the title, the
// easy rules and the tutorial skipped to the map, a level played from it and won, the level-complete
// pop-up's Play to the diary; then quit.
std::string IdleScript() {
    using benchroad::Click;
    using benchroad::Key;
    using benchroad::Shot;
    std::string s = "1 move 512 548\n2 press 1\n3 release 1\n900 char 97\n901 char 99\n902 char 101\n903 char 13\n";
    // Each stretch puts the rest of the road off by kDwell frames.
    s += Shot(960, "title");
    const int t = kDwell;
    s += Click(1000 + t, 960, 867) + Click(1100 + t, 710, 580) + Click(1300 + t, 1700, 1020) + Click(1400 + t, 780, 664);
    s += Shot(benchroad::kFirstRound + t, "map");
    const int b = benchroad::kFirstRound + 2 * kDwell;  // the round, after the title's and the map's stretches
    s += Click(b, 1730, 56);  // the map's Play
    s += Shot(b + 400, "play");
    s += Key(b + 620 + kDwell, 87);           // W: the level is won
    s += Click(b + 910 + kDwell, 1140, 822);  // the level-complete pop-up's Play: on to the diary
    s += Shot(b + 1380 + kDwell, "diary");
    s += std::to_string(b + 1380 + 2 * kDwell) + " quit\n";
    return s;
}

// A folder to run the program from in a window of w×h, with the road's script.
bool PrepareRun(const std::string& dir, int w, int h) {
    return benchroad::PrepareWindowedRun(dir, w, h, true) && eg::RunProcess("/bin/mkdir", {"-p", dir + "/shots"}) == 0 &&
           eg::SaveText(IdleScript(), dir + "/script.txt");
}

struct Figure {
    double share = -1;  // % of one core
    double msPerFrame = -1;
};

// One run in a w×h window: each screen's figure, by the order of kStretches; false when it went wrong.
bool GameRun(int w, int h, std::vector<Figure>& figures) {
    char tmpl[] = "/tmp/eg-idle-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    figures.assign(std::size(kStretches), Figure{});
    if (!PrepareRun(dir, w, h)) {
        std::printf("  cannot prepare %s\n", dir.c_str());
        eg::DeleteDir(dir, true);
        return false;
    }
    setenv("HOME", (dir + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir + "/home/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (dir + "/home/.cache").c_str(), 1);
    setenv("EG_INPUT_SCRIPT", (dir + "/script.txt").c_str(), 1);
    setenv("EG_SHOTS", (dir + "/shots").c_str(), 1);
    std::atomic<bool> done{false};
    int rc = 0;
    std::thread run([&] {
        rc = eg::RunProcess(dir + "/ember-glass", {});
        done = true;
    });
    auto sleepMs = [](double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); };
    std::string pid;
    bool ok = true;
    for (size_t i = 0; i < std::size(kStretches) && ok; i++) {
        const std::string mark = dir + "/shots/" + kStretches[i].name + ".png";
        while (!done && !std::filesystem::exists(mark)) {
            if (pid.empty())
                pid = ChildPid();
            sleepMs(5);
        }
        if (done || pid.empty()) {
            ok = false;
            break;
        }
        sleepMs(kSettleMs);
        const double cpu0 = CpuMs(pid), t0 = NowMs();
        sleepMs(kMeasureMs);
        const double cpu1 = CpuMs(pid), t1 = NowMs();
        if (cpu0 < 0 || cpu1 < 0 || done) {
            ok = false;
            break;
        }
        figures[i].share = 100 * (cpu1 - cpu0) / (t1 - t0);
        figures[i].msPerFrame = (cpu1 - cpu0) / ((t1 - t0) * 60 / 1000);  // paced at 60 frames a second
    }
    run.join();
    if (!ok || rc != 0)
        std::printf("  the run went wrong (exit code %d): a screen's mark never came\n", rc);
    eg::DeleteDir(dir, true);
    return ok && rc == 0;
}

bool ScreensLeftAlone(int runs) {
    setenv("LP_NUM_THREADS", "4", 0);
    unsetenv("EG_STARTUP_REPORT");
    std::printf("ember-glass left alone on each screen (LP_NUM_THREADS=%s), CPU of all its threads over %.0f s:\n",
                std::getenv("LP_NUM_THREADS"), kMeasureMs / 1000);
    bool ok = true;
    for (const auto& [w, h] : {std::pair{1600, 900}, std::pair{1920, 1080}}) {
        std::vector<std::vector<Figure>> all;
        for (int i = 0; i < runs && ok; i++) {
            std::vector<Figure> f;
            ok = GameRun(w, h, f);
            if (ok)
                all.push_back(f);
        }
        if (!ok)
            break;
        for (size_t s = 0; s < std::size(kStretches); s++) {
            std::vector<double> shares, ms;
            for (const auto& f : all) {
                shares.push_back(f[s].share);
                ms.push_back(f[s].msPerFrame);
            }
            const double share = Median(shares);
            std::printf("  %dx%d %-6s %6.1f%% of one core, %5.2f ms CPU a frame", w, h, kStretches[s].name, share,
                        Median(ms));
            if (w == 1600 && kStretches[s].goal >= 0)
                std::printf("   (goal at most %.0f%%: %s)", kStretches[s].goal,
                            share <= kStretches[s].goal ? "met" : "NOT MET");
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    eg::EnterAppDir();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("EG_TEST");  // it switches the pacing off
    const bool paced = PaceInProcess();
    const bool game = ScreensLeftAlone(runs);
    return paced && game ? 0 : 1;
}
