#pragma once
// A temporary folder per test and helpers to write and read files byte for byte, plus capture
// of the parser's standard-output messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/temp_dir.h"
#include "platform/files/files.h"

namespace eg::test {

class DataDir {
public:
    DataDir() {
        std::random_device rd;
        for (int tries = 0; tries < 100 && path.empty(); ++tries) {
            auto p = std::filesystem::temp_directory_path() / ("eg-data-" + std::to_string(rd()));
            if (std::filesystem::create_directory(p)) path = p.string();
        }
    }
    ~DataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& rel) const { return path + "/" + rel; }

    // Writes the bytes and returns the path.
    std::string Write(const std::string& rel, const std::string& bytes) const {
        std::string p = *this / rel;
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        FlushPathCache();
        return p;
    }
    static std::string Read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    std::string path;
};

}  // namespace eg::test
