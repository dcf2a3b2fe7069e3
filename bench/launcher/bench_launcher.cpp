// The launcher's frames while a package at the caps comes in (64 icons of 256x512, a banner of
// 2048x2048 and 15 of 2048x128: 63 MB decoded), headless at 1024 x 768. Setup costs the package
// from its pictures' headers; the pictures then decode on their own thread while each frame takes
// its share of them, updates and draws, waited for by reading one pixel back. Printed: Setup's
// time, the frames until every picture was in, the longest, median and 95th percentile frame, and
// the most one frame spent making the package's textures, against the 50 ms a frame may give the
// loading.
#include <algorithm>
#include <chrono>
#include <cstdio>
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
#include "platform/files.h"
#include "platform/gfx.h"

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

}  // namespace

int main() {
    setenv("EG_TEST", "1", 1);  // no pacing of the flips
    const auto home = std::filesystem::temp_directory_path() /
                      ("bench_launcher_" + std::to_string(Clock::now().time_since_epoch().count()));
    const std::string package = (home / "launcher/package").string();
    std::filesystem::create_directories(package);
    std::string dat = "<HEADER>\nHEADERVARS|4\nVERSION|2\nICONVARS|3\nBANERVARS|3\n";
    for (int i = 0; i < 64; ++i) dat += Block("<ICON>", i, "tall.png");
    dat += Block("<BANER>", 0, "big.png");
    for (int i = 1; i < 16; ++i) dat += Block("<BANER>", i, "strip.png");
    if (!eg::SaveText(dat, package + "/launcher.dat") || !WritePicture(package + "/tall.png", 256, 512, 0xFF3FA7D6u) ||
        !WritePicture(package + "/big.png", 2048, 2048, 0xFFFF8A3Du) ||
        !WritePicture(package + "/strip.png", 2048, 128, 0xFF59CD90u)) {
        std::fprintf(stderr, "cannot write the package under %s\n", home.c_str());
        return 1;
    }
    eg::appengine();
    if (!eg::Graphics(1024, 768)) {
        std::fprintf(stderr, "no display (try SDL_VIDEODRIVER=offscreen)\n");
        return 1;
    }
    eg::SetVirtualResolution(1024, 768);
    eg::BDir = std::string(EG_DATAFOLDER) + "/";
    eg::RegisterLauncherClasses();
    eg::delta = 1;

    const auto c0 = Clock::now();
    const std::string refusal = eg::LauncherPackageCost(package);
    const double costMs = Ms(c0, Clock::now());
    const auto t0 = Clock::now();
    eg::InitLauncher("copperFenCards3", "", home.string() + "/", 0);
    const double setupMs = Ms(t0, Clock::now());
    eg::TLauncher& l = *eg::launcher;
    if (l.corrupted) {
        std::fprintf(stderr, "the package did not read: %s\n", l.loadError.c_str());
        return 1;
    }
    l.fade = 0;
    std::vector<double> frames, take;
    int loadingFrames = 0;
    bool loading = true;
    for (int after = 0; after < 60;) {
        const auto f0 = Clock::now();
        loading = l.TakePictures();
        const auto f1 = Clock::now();
        take.push_back(Ms(f0, f1));
        eg::Cls();
        l.Draw();
        l.Update();
        eg::GrabPixmap(0, 0, 1, 1);  // waits for the frame's drawing
        eg::Flip(false);
        frames.push_back(Ms(f0, Clock::now()));
        if (loading) ++loadingFrames;
        else ++after;
    }
    std::printf("costing the package from its headers: %.1f ms%s\n", costMs, refusal.empty() ? "" : " (refused)");
    std::printf("setup (the fixed pictures, costing the package, starting its decoding): %.1f ms\n", setupMs);
    std::printf("frames until every picture was in: %d\n", loadingFrames + 1);
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    std::printf("launcher frame: longest %.1f ms (the first draws the fixed pictures), median %.1f ms, 95th "
                "percentile %.1f ms; the most a frame spent making textures of the package: %.1f ms (budget 50 ms)\n",
                sorted.back(), benchstats::Median(frames), sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)],
                *std::max_element(take.begin(), take.end()));
    eg::launcher.reset();
    std::filesystem::remove_all(home);
    return 0;
}
