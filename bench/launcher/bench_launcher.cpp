// The launcher's frames while a package comes in, headless at 1024 x 768. Setup costs the package
// from its pictures' headers; the pictures then decode on their own thread while each frame takes
// its share of them, updates and draws, waited for by reading one pixel back.
// First a package at the caps (64 icons of 256x512, a banner of 2048x2048 and 15 of 2048x128:
// 63 MB decoded): Setup's time, the frames until every picture was in, the longest, median and
// 95th percentile frame, and the most one frame spent making the package's textures. Then
// packages of one and of four 2048x2048 pictures, each shown in a fresh process (as the game shows
// the launcher first) once its pictures are decoded: the main thread's CPU time in the first frame
// (and what of it went on the package's textures) and in the longest. Each beside the 50 ms a
// frame may give the loading. "bench_launcher 1" or "bench_launcher 4" runs one such package alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_stats.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/runtime/moduleinit.h"
#include "engine/services/virtualres.h"
#include "game/online/launcher_cost.h"
#include "game/online/launcher_package.h"
#include "game/online/launcher_pictures.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

using benchstats::Clock;
using benchstats::Ms;

namespace {

bool WritePicture(const std::string& path, int w, int h, uint32_t argb) {
    auto pm = eg::CreatePixmap(w, h);
    for (size_t i = 0; i < pm->pixels.size(); ++i) pm->pixels[i] = argb ^ uint32_t(i % 251);
    return eg::SavePixmapPNG(*pm, path);
}

std::string Block(const std::string& marker, int i, const std::string& gfx) {
    return marker + "\nAPPID|game" + std::to_string(i) + "\nURL|https://games.example/\nGFX|" + gfx + "\n";
}

// This thread's CPU time in milliseconds: what a frame costs the frame loop itself, whatever the
// decoding thread and the rest of the machine take beside it.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Picture {
    std::string name;
    int w, h;
    uint32_t argb;
};

struct Run {
    double costMs = 0, setupMs = 0;
    bool refused = false;
    int loadingFrames = 0;
    std::vector<double> frames, frameCpu, take, takeCpu;
};

// Writes the package under home, sets the launcher up with it and runs its frames until every
// picture is in and 60 more. False when the package could not be written or did not read.
bool RunPackage(const std::filesystem::path& home, const std::string& blocks, const std::vector<Picture>& pictures, bool waitForDecoding, Run& run) {
    std::filesystem::remove_all(home);
    const std::string package = (home / "launcher/package").string();
    std::filesystem::create_directories(package);
    bool written = eg::SaveText("<HEADER>\nHEADERVARS|4\nVERSION|2\nICONVARS|3\nBANERVARS|3\n" + blocks, package + "/launcher.dat");
    for (const Picture& p : pictures) written = written && WritePicture(package + "/" + p.name, p.w, p.h, p.argb);
    if (!written) {
        std::fprintf(stderr, "cannot write the package under %s\n", home.c_str());
        return false;
    }
    const auto c0 = Clock::now();
    run.refused = !eg::LauncherPackageCost(package).empty();
    run.costMs = Ms(c0, Clock::now());
    const auto t0 = Clock::now();
    eg::InitLauncher("copperFenCards3", "", home.string() + "/", 0);
    run.setupMs = Ms(t0, Clock::now());
    eg::TLauncher& l = *eg::onlineState.launcher;
    if (l.corrupted) {
        std::fprintf(stderr, "the package did not read: %s\n", l.loadError.c_str());
        return false;
    }
    l.fade = 0;
    if (waitForDecoding && l.pictureLoader) l.pictureLoader->WaitForDecoding();
    bool loading = true;
    for (int after = 0; after < 60;) {
        const double cpu0 = ThreadCpuMs();
        const auto f0 = Clock::now();
        loading = l.TakePictures();
        run.take.push_back(Ms(f0, Clock::now()));
        run.takeCpu.push_back(ThreadCpuMs() - cpu0);
        eg::Cls();
        l.Draw();
        l.Update();
        eg::GrabPixmap(0, 0, 1, 1);  // waits for the frame's drawing
        eg::Flip(false);
        run.frames.push_back(Ms(f0, Clock::now()));
        run.frameCpu.push_back(ThreadCpuMs() - cpu0);
        if (loading) ++run.loadingFrames;
        else ++after;
    }
    eg::onlineState.launcher.reset();
    return true;
}

}  // namespace

// The package of count 2048x2048 pictures, each its own file (four take 64 MB decoded, the cap),
// shown once they are decoded.
int RunBigPictures(const std::filesystem::path& home, int count) {
    std::string blocks;
    std::vector<Picture> pictures;
    for (int i = 0; i < count; ++i) {
        const std::string name = "big" + std::to_string(i) + ".png";
        blocks += Block("<ICON>", i, name);
        pictures.push_back({name, 2048, 2048, 0xFFFF8A3Du + uint32_t(i)});
    }
    Run run;
    if (!RunPackage(home, blocks, pictures, true, run)) return 1;
    std::printf("%d picture%s of 2048x2048%s: the first frame took %.1f ms of the main thread's CPU (%.1f ms of it on "
                "the package's textures; %.1f ms in all), the longest %.1f ms; %d frames until every picture was in "
                "(budget 50 ms)\n",
                count, count == 1 ? "" : "s", run.refused ? " (refused)" : "", run.frameCpu.front(), run.takeCpu.front(),
                run.frames.front(), *std::max_element(run.frameCpu.begin(), run.frameCpu.end()), run.loadingFrames + 1);
    return 0;
}

int main(int argc, char** argv) {
    setenv("EG_TEST", "1", 1);  // no pacing of the flips
    const auto home = std::filesystem::temp_directory_path() /
                      ("bench_launcher_" + std::to_string(Clock::now().time_since_epoch().count()));
    eg::appengine();
    if (!eg::Graphics(1024, 768)) {
        std::fprintf(stderr, "no display (try SDL_VIDEODRIVER=offscreen)\n");
        return 1;
    }
    eg::SetVirtualResolution(1024, 768);
    eg::baseState.BDir = std::string(EG_DATAFOLDER) + "/";
    eg::RegisterLauncherClasses();
    eg::baseState.delta = 1;
    if (argc > 1) {
        const int failed = RunBigPictures(home, std::atoi(argv[1]));
        std::filesystem::remove_all(home);
        return failed;
    }

    std::string caps;
    for (int i = 0; i < 64; ++i) caps += Block("<ICON>", i, "tall.png");
    caps += Block("<BANER>", 0, "big.png");
    for (int i = 1; i < 16; ++i) caps += Block("<BANER>", i, "strip.png");
    Run run;
    const bool ran = RunPackage(
        home, caps, {{"tall.png", 256, 512, 0xFF3FA7D6u}, {"big.png", 2048, 2048, 0xFFFF8A3Du}, {"strip.png", 2048, 128, 0xFF59CD90u}},
        false, run);
    std::filesystem::remove_all(home);
    if (!ran) return 1;
    std::printf("costing the package from its headers: %.1f ms%s\n", run.costMs, run.refused ? " (refused)" : "");
    std::printf("setup (the fixed pictures, costing the package, starting its decoding): %.1f ms\n", run.setupMs);
    std::printf("frames until every picture was in: %d\n", run.loadingFrames + 1);
    std::vector<double> sorted = run.frames;
    std::sort(sorted.begin(), sorted.end());
    std::printf("launcher frame: longest %.1f ms (the first draws the fixed pictures), median %.1f ms, 95th "
                "percentile %.1f ms; the most a frame spent making textures of the package: %.1f ms (budget 50 ms)\n",
                sorted.back(), benchstats::Median(run.frames), sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)],
                *std::max_element(run.take.begin(), run.take.end()));
    std::fflush(stdout);
    // The first frame of a process: its driver and its fixed pictures are new, as in the game.
    for (const char* count : {"1", "4"})
        for (int round = 0; round < 3; ++round)
            if (eg::RunProcess(argv[0], {count}) != 0) return 1;
    return 0;
}
