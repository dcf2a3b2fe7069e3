// Loading a screen file of many objects: objects per second for 1,000, 10,000 and 100,000, as
// siblings and as groups of ten, each with an id of its own. Loading should stay linear in the
// number of objects, so the rate should hold as the count grows.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/errors.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "platform/files.h"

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

}  // namespace

int main() {
    RegisterSceneClasses();
    SetReportSink([](ReportKind, const std::string&) {});
    const auto dir = std::filesystem::temp_directory_path() / "eg-bench-loading";
    std::filesystem::create_directories(dir);
    std::printf("%-9s %-8s %10s %14s\n", "objects", "shape", "seconds", "objects/s");
    for (bool grouped : {false, true})
        for (int n : {1000, 10000, 100000}) {
            const std::string path = (dir / "Bench.AppScreen").string();
            SaveText(ScreenText(n, grouped), path);
            auto screen = New<TAppScreen>();
            screen->Name = "Bench";
            screen->FileUrl = path;
            const auto start = std::chrono::steady_clock::now();
            screen->LoadScreen();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const size_t loaded = static_cast<size_t>(screen->GetAllObjects().Count());
            std::printf("%-9zu %-8s %10.3f %14.0f\n", loaded, grouped ? "groups" : "siblings", s, loaded / s);
            std::fflush(stdout);
        }
    std::filesystem::remove_all(dir);
    return 0;
}
