#pragma once
// A PNG's signature and header chunk alone (its check sum left zero): a file that claims a size
// without holding a pixel, for the readers that judge pictures from their headers.
#include <cstdint>
#include <string>

namespace egtest {

inline std::string PngHeaderOnly(uint32_t w, uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    auto u32 = [&](uint32_t v) {
        for (int i = 3; i >= 0; i--) b += char(v >> (8 * i));
    };
    u32(13);
    b += "IHDR";
    u32(w);
    u32(h);
    b += std::string("\x08\x06\x00\x00\x00", 5);
    u32(0);
    return b;
}

}  // namespace egtest
