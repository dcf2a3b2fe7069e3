// The libraries stand in one order (cmake/layers.txt, the list the build uses): no source, header or
// test of a layer may include a header of a layer above it.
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

int LayerOf(const std::vector<std::string>& layers, const std::string& folder) {
    auto it = std::find(layers.begin(), layers.end(), folder);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

// "file: includes header (layer) above its own layer (layer)", one line per include that goes up.
std::vector<std::string> UpwardIncludes(const fs::path& root) {
    const std::vector<std::string> layers = ReadLayers(root);
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    for (size_t own = 0; own < layers.size(); ++own) {
        for (const fs::path& base : {root / layers[own], root / "tests" / layers[own]}) {
            if (!fs::is_directory(base)) continue;
            for (auto& entry : fs::directory_iterator(base)) {
                std::string ext = entry.path().extension().string();
                if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
                std::ifstream in(entry.path());
                std::string line;
                for (int n = 1; std::getline(in, line); ++n) {
                    std::smatch m;
                    if (!std::regex_search(line, m, include)) continue;
                    std::string header = m[1];
                    int target = LayerOf(layers, fs::path(header).parent_path().string());
                    if (target > static_cast<int>(own))
                        found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(n) +
                                        ": includes " + header + " (" + layers[target] + ") above " + layers[own]);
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

TEST(Layering, TheCheckFindsIncludesThatGoUp) {
    egtest::TempDir tmp("layering");
    fs::path root = tmp.Path();
    Write(root / "cmake/layers.txt", "# lowest first\nlow\nmid/part\n  high  \n");
    Write(root / "low/a.cpp", "#include \"low/a.h\"\n#include \"mid/part/b.h\"\n");
    Write(root / "mid/part/b.h", "#pragma once\n#include \"low/a.h\"\n#include <vector>\n");
    Write(root / "mid/part/c.txt", "#include \"high/c.h\"\n");      // not code: not read
    Write(root / "high/c.cpp", "  #  include \"mid/part/b.h\"\n#include \"other/x.h\"\n");
    Write(root / "tests/mid/part/b_test.cpp", "\n#include \"high/c.h\"\n");
    std::vector<std::string> found = UpwardIncludes(root);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "low/a.cpp:2: includes mid/part/b.h (mid/part) above low",
                         "tests/mid/part/b_test.cpp:2: includes high/c.h (high) above mid/part",
                     }));
}

}  // namespace
