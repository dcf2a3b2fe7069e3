#include "platform/checksum.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace eg {

uint32_t Crc32(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
    // zlib takes a length of at most UINT_MAX at a time.
    for (size_t left = bytes.size(); left > 0;) {
        uInt n = static_cast<uInt>(std::min<size_t>(left, UINT_MAX));
        crc = crc32(crc, p, n);
        p += n;
        left -= n;
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace eg
