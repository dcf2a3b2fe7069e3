// Loading a screen file of many objects: objects per second for 1,000, 10,000 and 100,000, as
// siblings and as groups of ten, each with an id of its own; freeing such a screen, or emptying it
// of its objects; reading a "Prefabs.BlockFile" of that many folders, each in the one before;
// reading a "ParticlesList.txt" of that many lines, each naming one of 1,000 16x16 pictures that
// are there (loaded once before, untimed in the rows but printed on their own, so that every row
// reads the same cached pictures). All of them should stay linear in the count, so each rate
// should hold as the count grows. A row during which anything was reported is not timed but named
// as failed.
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/particles/particle_images.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/screen.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "engine/base/base_state.h"
#include "engine/particles/particles_state.h"

using namespace eg;

namespace {

std::string ObjectBlock(int id, const std::string& indent, const std::string& inner = "") {
    return indent + "Object{\n" + indent + "\tType = 0, \"TGameObject\"\n" + indent + "\tBase = \"o" +
           std::to_string(id) + "\", " + std::to_string(id) + "\n" + indent + "\tLayers = " +
           std::to_string(id % 7) + ", " + std::to_string(id % 5) + "\n" + inner + indent + "}\n";
}

// n objects: every one at the top, or a group object holding nine more.
std::string ScreenText(int n, bool grouped) {
    std::string text;
    text.reserve(static_cast<size_t>(n) * 90);
    int id = 1;
    while (id <= n) {
        if (!grouped) {
            text += ObjectBlock(id++, "");
            continue;
        }
        const int group = id++;
        std::string inner;
        for (int k = 0; k < 9 && id <= n; ++k) inner += ObjectBlock(id++, "\t");
        text += ObjectBlock(group, "", inner);
    }
    return text;
}

// n folders, each in the one before, and a prefab in the last.
std::string PrefabChainText(int n) {
    std::string text;
    text.reserve(static_cast<size_t>(n) * 40);
    for (int k = 1; k <= n; ++k)
        text += "Folder{\n\tName = \"F" + std::to_string(k) + "\"\n\tBelongs = " + std::to_string(k - 1) + "\n}\n";
    return text + "Prefab{\n\tUrl = \"Missing.GameObject\"\n\tBelongs = " + std::to_string(n) + "\n}\n";
}

constexpr int kParticlePictures = 1000;

std::string ParticlePicture(int k) { return "gfx/p" + std::to_string(k % kParticlePictures) + ".png"; }

std::string ParticleListText(int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += ParticlePicture(k) + "\n";
    return text;
}

// The pictures the lists name: soft sparks, each a little different.
bool WriteParticlePictures(const std::string& folder) {
    auto pm = CreatePixmap(16, 16);
    for (int k = 0; k < kParticlePictures; ++k) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
                const uint32_t a = d >= 64 ? 0u : static_cast<uint32_t>(255 - d * 4);
                pm->WritePixel(x, y, a << 24 | 0xff0000u | static_cast<uint32_t>(k % 256) << 8 | (k / 256) % 256);
            }
        if (!SavePixmapPNG(*pm, folder + ParticlePicture(k))) return false;
    }
    return true;
}

int g_reports = 0;

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    RegisterSceneClasses();
    // The screen rows' missing prefab file is part of what they measure; the particle rows count.
    SetReportSink([](ReportKind, const std::string&) { ++g_reports; });
    const auto dir = std::filesystem::temp_directory_path() / "eg-bench-loading";
    std::filesystem::create_directories(dir);
    std::printf("%-9s %-8s %10s %14s\n", "objects", "shape", "seconds", "objects/s");
    for (bool grouped : {false, true})
        for (int n : {1000, 10000, 100000})
            for (bool emptied : {false, true}) {
                const std::string path = (dir / "Bench.AppScreen").string();
                SaveText(ScreenText(n, grouped), path);
                auto screen = New<TAppScreen>();
                screen->Name = "Bench";
                screen->FileUrl = path;
                const auto start = std::chrono::steady_clock::now();
                screen->LoadScreen();
                const double s = Seconds(start);
                const size_t loaded = static_cast<size_t>(screen->GetAllObjects().Count());
                const char* shape = grouped ? "groups" : "siblings";
                if (!emptied) std::printf("%-9zu %-8s %10.3f %14.0f\n", loaded, shape, s, loaded / s);
                // The screen freed whole, or emptied of its objects.
                const auto freeing = std::chrono::steady_clock::now();
                if (emptied) screen->RemoveChildren(1);
                else screen->Free();
                const double f = Seconds(freeing);
                std::printf("%-9zu %-8s %10.3f %14.0f  %s\n", loaded, shape, f, loaded / f, emptied ? "emptied" : "freed");
                std::fflush(stdout);
            }

    const std::string keepAppData = baseState.AppData;
    baseState.AppData = (dir / "").string();
    std::filesystem::create_directories(dir / "gfx");
    std::printf("\n%-9s %-8s %10s %14s\n", "count", "file", "seconds", "per second");
    for (int n : {1000, 10000, 100000}) {
        SaveText(PrefabChainText(n), baseState.AppData + "Prefabs.BlockFile");
        sceneState.Reset();
        const auto start = std::chrono::steady_clock::now();
        AppInit_Prefabs();
        const double s = Seconds(start);
        const size_t folders = static_cast<size_t>(GlobalAccessManager::GetAllPrefabFolders().Count());
        std::printf("%-9zu %-8s %10.3f %14.0f\n", folders, "prefabs", s, folders / s);
        std::fflush(stdout);
        sceneState.Reset();
    }
    // The pictures are loaded with a display open (run it headless).
    if (!Graphics(64, 64)) return 1;
    if (!WriteParticlePictures(baseState.AppData)) {
        std::printf("cannot write the particle pictures in %s\n", baseState.AppData.c_str());
        return 1;
    }
    int failed = 0;
    for (int n : {-kParticlePictures, 1000, 10000, 100000}) {
        const bool first = n < 0;  // the pictures' first load, which decodes them
        n = std::abs(n);
        SaveText(ParticleListText(n), baseState.AppData + "ParticlesList.txt");
        g_reports = 0;
        const auto start = std::chrono::steady_clock::now();
        AppInit_Particles();
        const double s = Seconds(start);
        size_t loaded = 0;
        for (auto& image : particlesState.ParticleImages) loaded += image && image->GetWidth(1) == 16 ? 1 : 0;
        if (g_reports > 0 || loaded != static_cast<size_t>(n)) {
            std::printf("%-9d %-8s failed: %zu pictures loaded, %d reports\n", n, "particle", loaded, g_reports);
            ++failed;
        } else {
            std::printf("%-9zu %-8s %10.3f %14.0f%s\n", loaded, "particle", s, loaded / s,
                        first ? "  first load of the pictures" : "");
        }
        std::fflush(stdout);
    }
    baseState.AppData = keepAppData;
    std::filesystem::remove_all(dir);
    return failed ? 1 : 0;
}
