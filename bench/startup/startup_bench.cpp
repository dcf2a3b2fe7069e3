// Starts the built program several times headless with its bundled resource folder; each run reports
// the milliseconds from its process start to its first flipped frame and to the title screen, with
// its resident memory at both and the CPU time to the title with the share of it that decoding and
// uploading pictures took, and is ended with SIGTERM (its orderly quit) once the title is up. The
// logos are clicked away as a player in a hurry would. The program runs in a window of 1600×900 (its
// developer mode), Mesa's software renderer with 4 threads unless LP_NUM_THREADS says otherwise.
// Then, once, the main road (a new player, the map, a level won, the diary, the map again) with the
// resident memory on each screen on the way, told apart by the music that plays there.
//   ./startup_bench [runs]   (run from the build's bin folder)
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

using benchroad::ResidentKb;

struct TitleRun {
    int firstMs = 0, firstKb = 0, titleMs = 0, titleKb = 0, cpuMs = 0, pictures = 0, decodeMs = 0, uploadMs = 0;
};

bool ParseReport(const std::string& text, TitleRun& r) {
    return std::sscanf(text.c_str(),
                       "first-frame-ms=%d rss-kb=%d title-ms=%d title-rss-kb=%d cpu-ms=%d pictures=%d decode-ms=%d "
                       "upload-ms=%d",
                       &r.firstMs, &r.firstKb, &r.titleMs, &r.titleKb, &r.cpuMs, &r.pictures, &r.decodeMs,
                       &r.uploadMs) == 8;
}

int Median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The road once, sampling the program's resident memory five times a second; prints the most it
// held while each music played, in order, and the most over the whole road.
bool MeasureRoad(const std::string& tmp) {
    const std::string dir = tmp + "/road";
    if (!benchroad::PrepareWindowedRun(dir, benchroad::kWindowW, benchroad::kWindowH, true)) {
        std::printf("cannot prepare %s\n", dir.c_str());
        return false;
    }
    eg::SaveText(benchroad::RoadScript(1, false), dir + "/road.txt");
    const std::string report = dir + "/report.txt";
    setenv("HOME", (dir + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir + "/home/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (dir + "/home/.cache").c_str(), 1);
    setenv("EG_INPUT_SCRIPT", (dir + "/road.txt").c_str(), 1);
    setenv("EG_STARTUP_REPORT", report.c_str(), 1);
    const std::string exe = dir + "/ember-glass";
    char* args[] = {const_cast<char*>(exe.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, args, environ) != 0) {
        std::printf("cannot start %s\n", exe.c_str());
        return false;
    }
    struct Stretch {
        std::string music;
        long peakKb = 0;
    };
    std::vector<Stretch> stretches;
    long peak = 0;
    int mapVisits = 0;
    bool ended = false;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(400)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        const long kb = ResidentKb(pid);
        peak = std::max(peak, kb);
        const std::string text = eg::LoadText(report).value_or("");
        const size_t at = text.find(" music=");
        if (at == std::string::npos) continue;
        const std::string music = text.substr(at + 7, text.find(' ', at + 7) - at - 7);
        if (stretches.empty() || stretches.back().music != music) {
            // The second visit of the map ends the road, once the map has settled.
            if (music == "Map" && ++mapVisits == 2) {
                std::this_thread::sleep_for(std::chrono::seconds(3));
                stretches.push_back({music, ResidentKb(pid)});
                break;
            }
            stretches.push_back({music, 0});
        }
        stretches.back().peakKb = std::max(stretches.back().peakKb, kb);
    }
    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    if (ended || mapVisits < 2) {
        std::printf("the road did not come back to the map (status %d); the music on the way:", status);
        for (const auto& s : stretches) std::printf(" %s", s.music.c_str());
        std::printf("\n");
        return false;
    }
    std::printf("the road, resident memory by the music playing:\n");
    for (const auto& s : stretches) std::printf("  %-12s %.1f MB\n", s.music.c_str(), s.peakKb / 1024.0);
    std::printf("peak over the road %.1f MB\n", peak / 1024.0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace eg;
    EnterAppDir();
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    char tmpl[] = "/tmp/eg-startup-XXXXXX";
    std::string tmp = mkdtemp(tmpl);
    std::string script = tmp + "/script.txt", report = tmp + "/report.txt", settled = tmp + "/settled.txt";
    // The more-games launcher's Play (the middle of its 1024x768 design) first, then the logos.
    std::string clicks = "1 move 512 548\n2 press 1\n3 release 1\n4 move 0 0\n";
    for (int f = 80; f <= 400; f += 10) clicks += std::to_string(f) + " press 1\n" + std::to_string(f + 1) + " release 1\n";
    SaveText(clicks, script);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    setenv("XDG_CONFIG_HOME", (tmp + "/config").c_str(), 1);
    setenv("EG_INPUT_SCRIPT", script.c_str(), 1);
    setenv("EG_STARTUP_REPORT", report.c_str(), 1);
    unsetenv("EG_TEST");
    // Ended once the report names the title, or after 60 s.
    const std::string runDir = tmp + "/title";
    if (!benchroad::PrepareWindowedRun(runDir, benchroad::kWindowW, benchroad::kWindowH, false)) {
        std::printf("cannot prepare %s\n", runDir.c_str());
        return 1;
    }
    const std::string run = "cd '" + runDir + "' || exit 1; ./ember-glass & p=$!; i=0; "
                            "while ! grep -q title-ms '" + report + "' 2>/dev/null && [ $i -lt 600 ]; do "
                            "sleep 0.05; i=$((i+1)); done; sleep 1; grep VmRSS /proc/$p/status > '" + settled +
                            "'; kill -TERM $p; wait $p";

    std::vector<int> firstFrame, rss, title, titleRss, settledRss, cpu, decode, upload;
    int pictures = 0;
    for (int i = 0; i < runs; ++i) {
        DeleteFile(report);
        int rc = RunProcess("/bin/sh", {"-c", run});
        auto text = LoadText(report);
        TitleRun r;
        if (rc != 0 || !text || !ParseReport(*text, r)) {
            std::printf("run %d failed (exit code %d)\n", i + 1, rc);
            return 1;
        }
        int settledKb = 0;
        std::sscanf(LoadText(settled).value_or("").c_str(), "VmRSS: %d", &settledKb);
        settledRss.push_back(settledKb);
        firstFrame.push_back(r.firstMs);
        rss.push_back(r.firstKb);
        title.push_back(r.titleMs);
        titleRss.push_back(r.titleKb);
        cpu.push_back(r.cpuMs);
        decode.push_back(r.decodeMs);
        upload.push_back(r.uploadMs);
        pictures = r.pictures;
        std::printf("run %d: first frame %d ms (%d KB), title %d ms (%d KB, a second later %d KB), CPU %d ms: "
                    "%d pictures decoded in %d ms, uploaded in %d ms\n",
                    i + 1, r.firstMs, r.firstKb, r.titleMs, r.titleKb, settledKb, r.cpuMs, r.pictures, r.decodeMs,
                    r.uploadMs);
    }
    const int cpuMs = std::max(1, Median(cpu));
    std::printf("median: first frame %d ms, resident %.1f MB; title %d ms, resident %.1f MB (a second later %.1f MB)\n",
                Median(firstFrame), Median(rss) / 1024.0, Median(title), Median(titleRss) / 1024.0,
                Median(settledRss) / 1024.0);
    std::printf("median CPU to the title %d ms: decoding %d pictures %d ms (%.0f%%), uploading %d ms (%.0f%%)\n", cpuMs,
                pictures, Median(decode), 100.0 * Median(decode) / cpuMs, Median(upload),
                100.0 * Median(upload) / cpuMs);
    const bool road = MeasureRoad(tmp);
    DeleteDir(tmp, true);
    return road ? 0 : 1;
}
