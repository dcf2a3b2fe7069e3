// The cost of doing nothing at 60 frames a second, headless and with pacing on (no EG_TEST):
//  1. In this process: 600 flips of a cleared 1920×1080 frame; the CPU time they took (all threads)
//     and the spread of the intervals between them.
//  2. The built program on its empty screen: two runs that differ only in how many frames they
//     last before a scripted quit; the difference of their CPU time over the difference of their
//     wall time leaves start-up and shut-down out.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/system.h"

namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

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
    std::printf("  CPU %.1f%% of one core (%.0f ms in %.0f ms)\n", 100 * cpu / wall, cpu, wall);
    return true;
}

// CPU milliseconds of the children this process has waited for (user and system time).
double ChildrenCpuMs() {
    auto stat = eg::LoadText("/proc/self/stat");
    if (!stat)
        return 0;
    // Fields after the parenthesised command name; cutime and cstime are the 16th and 17th.
    std::istringstream in(stat->substr(stat->rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 17 && in >> field; i++)
        if (i >= 16)
            ticks += std::atof(field.c_str());
    return ticks * 10;  // the kernel counts these in USER_HZ, 100 a second on Linux
}

// Runs the program until a scripted quit at the given frame; its CPU and wall milliseconds.
bool RunGame(const std::string& script, int frames, double& cpuMs, double& wallMs) {
    eg::SaveText(std::to_string(frames) + " quit\n", script);
    const double cpu0 = ChildrenCpuMs(), t0 = NowMs();
    const int rc = eg::RunProcess("./ember-glass", {});
    wallMs = NowMs() - t0;
    cpuMs = ChildrenCpuMs() - cpu0;
    if (rc != 0)
        std::printf("  ember-glass failed (exit code %d)\n", rc);
    return rc == 0;
}

bool GameOnEmptyScreen(int runs) {
    char tmpl[] = "/tmp/eg-idle-XXXXXX";
    const std::string tmp = mkdtemp(tmpl);
    const std::string script = tmp + "/script.txt";
    setenv("XDG_CONFIG_HOME", (tmp + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (tmp + "/cache").c_str(), 1);
    setenv("EG_INPUT_SCRIPT", script.c_str(), 1);
    constexpr int kShort = 120, kLong = 720;  // 2 s and 12 s at 60 fps
    std::printf("ember-glass on its empty screen, frames %d to %d of a run:\n", kShort, kLong);
    std::vector<double> shares;
    bool ok = true;
    for (int i = 0; i < runs && ok; i++) {
        double cs = 0, ws = 0, cl = 0, wl = 0;
        ok = RunGame(script, kShort, cs, ws) && RunGame(script, kLong, cl, wl);
        if (!ok)
            break;
        const double fps = (kLong - kShort) * 1000.0 / (wl - ws);
        shares.push_back(100 * (cl - cs) / (wl - ws));
        std::printf("  run %d: %.0f ms CPU in %.0f ms (%.1f fps): %.1f%% of one core\n", i + 1, cl - cs, wl - ws, fps,
                    shares.back());
    }
    if (ok)
        std::printf("  median: %.1f%% of one core\n", Median(shares));
    eg::DeleteDir(tmp, true);
    return ok;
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
