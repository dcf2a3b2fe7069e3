// A map frame while the map scrolls at full speed over its whole height, headless at 1600 x 900 and
// 1920 x 1080 (each in a process of its own): the map's update (pointer rules, spots, traveller,
// bonus spots) and its drawing (the picture's strips, decoded on workers as they near the view and
// uploaded a slice a frame, 100 spots with their stars, the figure, the bar), each frame waited for
// by reading one pixel back. The offset moves 100 pixels a frame (a wheel step every frame) from the
// top end to the bottom end and back, one map frame after another as the game draws them (what
// clearing the screen and waiting for it cost alone is measured in frames of its own after the
// sweeps). Printed: the median and 95th percentile beside their budgets, the draw calls a frame, the
// most strips resident at once, and the strips a frame had to wait for.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/image.h"
#include "engine/assets/image_functions.h"
#include "engine/assets/residency.h"
#include "engine/assets/texture.h"
#include "engine/assets/textclass.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/runtime/mainloop.h"
#include "engine/runtime/moduleinit.h"
#include "engine/scene/registry.h"
#include "engine/services/display.h"
#include "engine/services/virtualres.h"
#include "game/diary_map/map_screen.h"
#include "game/diary_map/map_state.h"
#include "game/frame/game_screen.h"
#include "game/player/profile.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_internal.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// The bytes of the distinct textures behind the images, four bytes a pixel.
double TextureMB(const std::vector<eg::Ref<eg::TAppImage>>& images) {
    std::set<const void*> seen;
    double bytes = 0;
    for (auto& i : images) {
        if (!i || !i->Texture || !seen.insert(i->Texture.get()).second) continue;
        bytes += 4.0 * eg::AppImageWidth(i, 1) * eg::AppImageHeight(i, 1);
    }
    return bytes / (1024.0 * 1024.0);
}

constexpr double kMedianBudgetMs = 4.2, kP95BudgetMs = 16.7;

}  // namespace

// One window size in this process.
static int Run(int sweeps, int width, int height) {
    setenv("EG_TEST", "1", 1);  // no pacing of the flips
    const std::string data = std::string(EG_DATAFOLDER) + "/";
    const auto home = std::filesystem::temp_directory_path() /
                      ("bench_map_" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    eg::appengine();
    if (!eg::Graphics(width, height)) {
        std::fprintf(stderr, "no display (try SDL_VIDEODRIVER=offscreen)\n");
        return 1;
    }
    eg::SetVirtualResolution(1920, 1080);
    eg::servicesState.WorkbenchWidth = 1920;  // the design size, which tells the strips what is near the view
    eg::servicesState.WorkbenchHeight = 1080;
    eg::SetViewport(0, 0, 1920, 1080);  // in design units: the whole window, whatever its size
    eg::baseState.BDir = data;
    eg::baseState.AppScreensFolder = data;
    eg::baseState.AppLocalFolder = data + "Local/en/";
    eg::baseState.AppData = eg::baseState.AppFontsFolder = data + "App/";
    eg::baseState.AppFolder = home.string() + "/";
    eg::AppInit_Classes();
    eg::RegisterProfileClasses();
    eg::RegisterGameScreenClasses();
    eg::RegisterMapClasses();
    for (const char* cls : {"TMapLevelDrawer", "TMapTraveler", "TBonusGameLevel"})
        eg::AddGameObjectType(eg::Cast<eg::TGameObject>(eg::NewObjectOfClass(cls)));

    // A player half-way up the map, with some levels won.
    auto profile = eg::New<eg::TProfile>();
    profile->Name = "BENCH";
    profile->isMapShowEffectShowed = 1;
    profile->Stage = 10;
    profile->Level = 3;
    for (int id = 1; id < 48; ++id) {
        auto rec = profile->GetLevelData((id - 1) % 5 + 1, (id - 1) / 5 + 1, 1);
        rec->unlocked = 1;
        rec->Played = 1;
        rec->Stars = id % 4;
    }
    eg::profileState.Profile = profile;

    const auto t0 = Clock::now();
    auto map = eg::CreateMapScreen();
    eg::mapState.MapScreen = map;
    // Set up as the loader does, so that its strips come and go with the view as in the game.
    eg::SetSettingUpFor(map.get());
    map->Setup();
    eg::SetSettingUpFor(nullptr);
    eg::ChangeScreenInstantly(map);
    const auto t1 = Clock::now();
    if (!map->Map || !map->MapLevels || map->MapLevels->MapLevels.Count() != 100) {
        std::fprintf(stderr, "the map screen or its spots did not load from %s\n", data.c_str());
        return 1;
    }
    // The eased scroll of the showing is over before the sweeps.
    map->ScrollingToPoint = 0;

    std::vector<eg::Ref<eg::TAppImage>> images, strips;
    for (auto& o : map->FindAllObjects2())
        if (auto w = eg::Cast<eg::TUIImage>(o)) {
            images.push_back(w->Image);
            if (w->GetParent() == map->Map) strips.push_back(w->Image);
        }
    double mostResidentMB = 0;
    int mostResident = 0, waitedFor = 0;
    auto resident = [&] {
        std::vector<bool> r;
        for (auto& i : strips) {
            auto t = i ? i->GetTexture() : nullptr;
            r.push_back(t && t->Img);
        }
        return r;
    };
    auto residentStripsMB = [&] {
        double bytes = 0;
        for (auto& i : strips)
            if (auto t = i ? i->GetTexture() : nullptr; t && t->Img) bytes += double(t->PictureBytes());
        return bytes / (1024.0 * 1024.0);
    };
    // One sweep down and up the whole map; the median and 95th percentile of its frames.
    auto sweep = [&](int count, std::vector<double>& frames, std::vector<double>& updates,
                     std::vector<double>& uploads, std::vector<double>& calls) {
        float y = 0, step = -100;
        const int perSweep = 2 * int(11914 / 100 + 1);
        for (int f = 0; f < count * perSweep + 20; ++f) {
            y += step;
            if (y <= eg::kMapLowest || y >= 0) {
                y = std::clamp(y, eg::kMapLowest, 0.0f);
                step = -step;
            }
            map->Map->Dim->y = y;
            const auto a = Clock::now();
            eg::UploadDecodedPictures();
            const auto up = Clock::now();
            map->UpdateScreen();
            const auto u = Clock::now();
            const std::vector<bool> before = resident();
            const uint64_t callsBefore = eg::gfx::Stats().drawCalls;
            eg::Cls();
            map->DrawScreen();
            eg::GrabPixmap(0, 0, 1, 1);
            const auto b = Clock::now();
            const uint64_t callsAfter = eg::gfx::Stats().drawCalls;
            eg::Flip(false);
            // A strip that became resident while the frame was drawn was loaded there and then.
            const std::vector<bool> after = resident();
            for (size_t i = 0; i < after.size() && f >= 20; ++i) waitedFor += after[i] && !before[i];
            mostResidentMB = std::max(mostResidentMB, residentStripsMB());
            mostResident = std::max(mostResident, int(std::count(after.begin(), after.end(), true)));
            if (f >= 20) {  // the first frames upload the textures
                frames.push_back(Ms(a, b));
                updates.push_back(Ms(a, u));
                uploads.push_back(Ms(a, up));
                calls.push_back(double(callsAfter - callsBefore));
            }
        }
    };
    std::vector<double> frames, updates, uploads, calls;
    sweep(sweeps, frames, updates, uploads, calls);
    // The same without the 100 spots, for their share.
    std::vector<double> bare, bareUpdates, bareUploads, bareCalls;
    map->MapLevels->Disable();
    sweep(1, bare, bareUpdates, bareUploads, bareCalls);
    map->MapLevels->Enable();
    // What clearing the screen and waiting for it cost alone, as many frames as a sweep has.
    std::vector<double> empties;
    for (size_t f = 0; f < bare.size(); ++f) {
        const auto c = Clock::now();
        eg::Cls();
        eg::GrabPixmap(0, 0, 1, 1);
        empties.push_back(Ms(c, Clock::now()));
        eg::Flip(false);
    }

    for (auto& row : eg::mapState.LevelImg)
        for (auto& i : row) images.push_back(i);
    images.push_back(eg::mapState.StarImg);

    const double median = Quantile(frames, 0.5), p95 = Quantile(frames, 0.95);
    const char* threads = std::getenv("LP_NUM_THREADS");
    // The machine's load beside the figures: the rasteriser's threads share its cores.
    double load = -1;
    std::ifstream("/proc/loadavg") >> load;
    std::printf("%dx%d (LP_NUM_THREADS=%s; load average %.1f on %u cores)\n", width, height,
                threads ? threads : "unset", load, std::thread::hardware_concurrency());
    std::printf("  map screen set-up and first showing: %.1f ms\n", Ms(t0, t1));
    std::printf("  frame while scrolling 100 px a frame over the whole map: median %.3f ms (budget %.1f), "
                "95th %.3f ms (budget %.1f), %d frames: %s\n",
                median, kMedianBudgetMs, p95, kP95BudgetMs, int(frames.size()),
                median <= kMedianBudgetMs && p95 <= kP95BudgetMs ? "within budget" : "OVER BUDGET");
    std::printf("  of which the update %.3f ms; clearing the screen and waiting for it alone %.3f ms\n",
                Quantile(updates, 0.5), Quantile(empties, 0.5));
    std::printf("  the same frame without the spots: median %.3f ms, 95th %.3f ms\n", Quantile(bare, 0.5),
                Quantile(bare, 0.95));
    std::printf("  draw calls a frame: median %.0f, the most %.0f; without the spots %.0f\n", Quantile(calls, 0.5),
                Quantile(calls, 1.0), Quantile(bareCalls, 0.5));
    std::printf("  the strips' uploads at the frame's start: 95th %.3f ms, the most in one frame %.3f ms\n",
                Quantile(uploads, 0.95), Quantile(uploads, 1.0));
    std::printf("  strips a frame waited for (loaded while drawn), after the first 20 frames: %d; asked for %d ms "
                "before they are needed (half as long again as one lately took to be ready)\n",
                waitedFor, eg::PictureLeadMs());
    std::printf("  map textures: %.1f MB in all, of which the picture's %d strips %.1f MB; at most %d strips "
                "(%.1f MB) resident at once\n", TextureMB(images), int(strips.size()), TextureMB(strips),
                mostResident, mostResidentMB);
    std::filesystem::remove_all(home);
    return 0;
}

int main(int argc, char** argv) {
    const int sweeps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    int width = 0, height = 0;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
        return Run(sweeps, width, height);
    // Each size in a fresh process, so that one's textures and heap do not weigh on the other.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    int failed = 0;
    for (auto [w, h] : {std::pair{1600, 900}, std::pair{1920, 1080}}) {
        const std::string command =
            "\"" + self + "\" " + std::to_string(sweeps) + " " + std::to_string(w) + "x" + std::to_string(h);
        std::fflush(stdout);
        failed |= std::system(command.c_str());
    }
    return failed ? 1 : 0;
}
