// The cost of doing nothing at 60 frames a second, headless and with pacing on (no EG_TEST):
//  1. In this process: 600 flips of a cleared 1920×1080 frame; the CPU time they took (all threads)
//     and the spread of the intervals between them.
//  2. The built program on its empty screen: its CPU time (all threads, from /proc) over ten
//     seconds once it has settled after its first frame, then it quits on a script.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_stats.h"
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

// One run of the program, quitting on a script long after the measured stretch: its CPU share over
// ten seconds that start a second after its first frame. Negative when the run went wrong.
double GameRun(const std::string& dir) {
    constexpr int kQuitFrame = 900;  // 15 s at 60 fps
    constexpr double kSettleMs = 1000, kMeasureMs = 10000;
    const std::string report = dir + "/report.txt";
    // The more-games launcher's Play (the middle of its 1024x768 design) first, then the game.
    eg::SaveText("1 move 512 548\n2 press 1\n3 release 1\n" + std::to_string(kQuitFrame) + " quit\n",
                 dir + "/script.txt");
    eg::DeleteFile(report);
    std::atomic<bool> done{false};
    int rc = 0;
    const double start = NowMs();
    std::thread run([&] {
        rc = eg::RunProcess("./ember-glass", {});
        done = true;
    });
    auto sleepMs = [](double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); };
    std::string pid;
    while (!done && (pid.empty() || !std::ifstream(report))) {
        if (pid.empty())
            pid = ChildPid();
        sleepMs(5);
    }
    const double firstFrame = NowMs();
    sleepMs(kSettleMs);
    const double cpu0 = CpuMs(pid), t0 = NowMs();
    sleepMs(kMeasureMs);
    const double cpu1 = CpuMs(pid), t1 = NowMs();
    const bool stillRunning = !done;
    run.join();
    const double end = NowMs();
    if (rc != 0 || pid.empty() || cpu0 < 0 || cpu1 < 0 || !stillRunning) {
        std::printf("  the run went wrong (exit code %d%s)\n", rc,
                    stillRunning ? "" : ", it quit before the measurement ended: is the frame rate paced?");
        return -1;
    }
    const double share = 100 * (cpu1 - cpu0) / (t1 - t0);
    std::printf("  first frame after %.0f ms; %.0f ms CPU in %.0f ms: %.1f%% of one core; %.1f fps over the run\n",
                firstFrame - start, cpu1 - cpu0, t1 - t0, share, kQuitFrame * 1000.0 / (end - firstFrame));
    return share;
}

bool GameOnEmptyScreen(int runs) {
    char tmpl[] = "/tmp/eg-idle-XXXXXX";
    const std::string tmp = mkdtemp(tmpl);
    setenv("XDG_CONFIG_HOME", (tmp + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (tmp + "/cache").c_str(), 1);
    setenv("EG_INPUT_SCRIPT", (tmp + "/script.txt").c_str(), 1);
    setenv("EG_STARTUP_REPORT", (tmp + "/report.txt").c_str(), 1);
    std::printf("ember-glass through its logos, loading and title:\n");
    std::vector<double> shares;
    for (int i = 0; i < runs; i++) {
        const double share = GameRun(tmp);
        if (share < 0)
            break;
        shares.push_back(share);
    }
    if (!shares.empty())
        std::printf("  median: %.1f%% of one core\n", Median(shares));
    eg::DeleteDir(tmp, true);
    return int(shares.size()) == runs;
}

}  // namespace

int main(int argc, char** argv) {
    eg::EnterAppDir();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("EG_TEST");  // it switches the pacing off
    const bool paced = PaceInProcess();
    const bool game = GameOnEmptyScreen(runs);
    return paced && game ? 0 : 1;
}
