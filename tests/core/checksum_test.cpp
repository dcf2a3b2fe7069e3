#include <gtest/gtest.h>

#include <string>

#include "core/checksum.h"

namespace eg {
namespace {

// Saved files carry this checksum beside zip and PNG data, so it must be that CRC to the bit.
TEST(Checksum, Crc32IsTheCrcOfZipAndPng) {
    std::string every_byte;
    for (int r = 0; r < 300; ++r)
        for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
    struct Case {
        std::string bytes;
        uint32_t crc;
    } cases[] = {
        {"", 0u},
        {"123456789", 0xCBF43926u},  // the check value of CRC-32
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {std::string(1000, '\xff'), 0xE0533230u},
        {every_byte, 0xBB9CF916u},
    };
    for (const Case& c : cases) EXPECT_EQ(Crc32(c.bytes), c.crc) << c.bytes.size() << " bytes";
    EXPECT_NE(Crc32("Name = \"ACE\"\n"), Crc32("Name = \"ACF\"\n"));
}

}  // namespace
}  // namespace eg
