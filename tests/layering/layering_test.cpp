// The libraries stand in one order (cmake/layers.txt, the list the build uses): no source, header or
// test of a layer may include a header of a layer above it. A library's subfolders that are not
// layers of their own belong to it; the files beside the rooms of a folder that is no layer itself
// (platform/os, platform/gfx, ...) belong to the highest of those rooms, as their tests are built
// with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLayers(const fs::path& root) {
    std::ifstream in(root / "cmake/layers.txt");
    std::vector<std::string> layers;
    for (std::string line; std::getline(in, line);) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') layers.push_back(line);
    }
    return layers;
}

bool Holds(const std::string& folder, const std::string& path) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The layer a path inside the tree belongs to: the deepest layer folder that holds it, else the
// highest layer inside the folder that holds it, with a test's path counted as the path it mirrors;
// -1 for none.
int LayerOf(const std::vector<std::string>& layers, std::string path) {
    if (path.rfind("tests/", 0) == 0) path.erase(0, 6);
    int best = -1;
    size_t best_length = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (Holds(layers[i], path) && layers[i].size() > best_length) {
            best = static_cast<int>(i);
            best_length = layers[i].size();
        }
    }
    if (best >= 0) return best;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return -1;
    const std::string folder = path.substr(0, slash);
    for (size_t i = 0; i < layers.size(); ++i)
        if (Holds(folder, layers[i])) best = static_cast<int>(i);
    return best;
}

// "file: includes header (layer) above its own layer (layer)", one line per include that goes up.
std::vector<std::string> UpwardIncludes(const fs::path& root) {
    const std::vector<std::string> layers = ReadLayers(root);
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    // Every file under the top folders of the layers and their tests, each checked as its own layer.
    std::vector<std::string> tops;
    for (const std::string& l : layers) {
        std::string top = l.substr(0, l.find('/'));
        if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
    }
    std::vector<std::string> found;
    for (const std::string& top : tops) {
        for (const fs::path& base : {root / top, root / "tests" / top}) {
            if (!fs::is_directory(base)) continue;
            for (auto& entry : fs::recursive_directory_iterator(base)) {
                std::string ext = entry.path().extension().string();
                if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
                const std::string file = fs::relative(entry.path(), root).generic_string();
                const int own = LayerOf(layers, file);
                if (own < 0) continue;
                std::ifstream in(entry.path());
                std::string line;
                for (int n = 1; std::getline(in, line); ++n) {
                    std::smatch m;
                    if (!std::regex_search(line, m, include)) continue;
                    std::string header = m[1];
                    int target = LayerOf(layers, header);
                    if (target > own)
                        found.push_back(file + ":" + std::to_string(n) + ": includes " + header + " (" +
                                        layers[target] + ") above " + layers[own]);
                }
            }
        }
    }
    return found;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(Layering, NoFileIncludesALayerAboveItsOwn) {
    std::vector<std::string> found = UpwardIncludes(EG_SOURCE_DIR);
    std::ostringstream all;
    for (auto& f : found) all << f << "\n";
    EXPECT_TRUE(found.empty()) << all.str();
    EXPECT_GE(ReadLayers(EG_SOURCE_DIR).size(), 10u) << "the layer list was not read";
}

// The bottom library is built and tested without a display or any outside library: besides its own
// headers it reads only the C++ standard library's (and the compiler's own runtime, for the names
// of classes). A system or outside header there would bring the operating system back in.
TEST(Layering, TheCoreReadsOnlyTheStandardLibrary) {
    const std::regex system_include(R"re(^\s*#\s*include\s*<([^>]+)>)re");
    std::vector<std::string> found;
    for (auto& entry : fs::recursive_directory_iterator(fs::path(EG_SOURCE_DIR) / "core")) {
        std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, system_include)) continue;
            const std::string header = m[1];
            // The C++ standard headers have neither a folder nor an extension.
            bool standard = header.find('/') == std::string::npos && header.find('.') == std::string::npos;
            if (!standard && header != "cxxabi.h")
                found.push_back(entry.path().filename().string() + ":" + std::to_string(n) + ": " + header);
        }
    }
    std::ostringstream all;
    for (auto& f : found) all << f << "\n";
    EXPECT_TRUE(found.empty()) << all.str();
}

TEST(Layering, TheCheckFindsIncludesThatGoUp) {
    egtest::TempDir tmp("layering");
    fs::path root = tmp.Path();
    Write(root / "cmake/layers.txt", "# lowest first\nlow\nrooms/a\nrooms/b\nmid/part\nmid/part/inner\n  high  \n");
    Write(root / "low/a.cpp", "#include \"low/a.h\"\n#include \"mid/part/b.h\"\n");
    Write(root / "mid/part/b.h", "#pragma once\n#include \"low/a.h\"\n#include <vector>\n");
    Write(root / "mid/part/c.txt", "#include \"high/c.h\"\n");      // not code: not read
    Write(root / "high/c.cpp", "  #  include \"mid/part/b.h\"\n#include \"other/x.h\"\n");
    Write(root / "tests/mid/part/b_test.cpp", "\n#include \"high/c.h\"\n");
    // Subfolders belong to their library: reaching down into one is fine, reaching up from one is not.
    Write(root / "low/room/d.cpp", "#include \"low/other_room/e.h\"\n#include \"high/room/f.h\"\n");
    Write(root / "high/room/f.cpp", "#include \"low/room/d.h\"\n#include \"mid/part/room/g.h\"\n");
    Write(root / "tests/low/room/d_test.cpp", "#include \"tests/mid/part/fixture.h\"\n");
    // A layer inside another layer's folder is checked as itself.
    Write(root / "mid/part/inner/h.cpp", "#include \"mid/part/b.h\"\n#include \"high/c.h\"\n");
    Write(root / "mid/part/room/g.h", "#include \"mid/part/inner/h.h\"\n");
    // Rooms of a folder that is no layer: each is a layer; what lies beside them, their tests
    // included, belongs to the highest.
    Write(root / "rooms/a/x.cpp", "#include \"low/a.h\"\n#include \"rooms/b/y.h\"\n#include \"rooms/loose.h\"\n");
    Write(root / "rooms/b/y.h", "#include \"rooms/a/x.h\"\n#include \"rooms/loose.h\"\n");
    Write(root / "rooms/loose.h", "#include \"rooms/a/x.h\"\n#include \"mid/part/b.h\"\n");
    Write(root / "tests/rooms/y_test.cpp",
          "#include \"rooms/b/y.h\"\n#include \"tests/rooms/fixture.h\"\n#include \"high/c.h\"\n");
    std::vector<std::string> found = UpwardIncludes(root);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "low/a.cpp:2: includes mid/part/b.h (mid/part) above low",
                         "low/room/d.cpp:2: includes high/room/f.h (high) above low",
                         "mid/part/inner/h.cpp:2: includes high/c.h (high) above mid/part/inner",
                         "mid/part/room/g.h:1: includes mid/part/inner/h.h (mid/part/inner) above mid/part",
                         "rooms/a/x.cpp:2: includes rooms/b/y.h (rooms/b) above rooms/a",
                         "rooms/a/x.cpp:3: includes rooms/loose.h (rooms/b) above rooms/a",
                         "rooms/loose.h:2: includes mid/part/b.h (mid/part) above rooms/b",
                         "tests/low/room/d_test.cpp:1: includes tests/mid/part/fixture.h (mid/part) above low",
                         "tests/mid/part/b_test.cpp:2: includes high/c.h (high) above mid/part",
                         "tests/rooms/y_test.cpp:3: includes high/c.h (high) above rooms/b",
                     }));
}

}  // namespace
