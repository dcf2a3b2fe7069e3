#pragma once
// The fuzz input handed to a loader as a file: one temporary file per process, rewritten for
// every input.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files/files.h"

namespace eg::fuzz {

inline const std::string& InputPath(const char* stem) {
    static const std::string path = [stem] {
        std::random_device rd;
        auto dir = std::filesystem::temp_directory_path() / ("eg-fuzz-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        return (dir / stem).string();
    }();
    return path;
}

inline const std::string& WriteInput(const char* stem, const uint8_t* data, size_t size) {
    const std::string& p = InputPath(stem);
    {
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static bool flushed = false;
    if (!flushed) {
        FlushPathCache();  // the file was made behind the file layer's back
        flushed = true;
    }
    return p;
}

// The parser's messages would only slow the fuzzer down.
inline void QuietStdout() { std::freopen("/dev/null", "w", stdout); }

}  // namespace eg::fuzz
