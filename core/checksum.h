#pragma once
// The CRC-32 of zip, PNG and zlib of a run of bytes.
#include <cstdint>
#include <string_view>

namespace eg {

uint32_t Crc32(std::string_view bytes);

}  // namespace eg
