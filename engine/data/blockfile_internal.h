#pragma once
// What the block-file reader shares with the writer.
#include <cstddef>

namespace eg::blockfile_internal {

// EncriptText (sign 1) or DecriptText (sign -1) in place on text of one byte per character, the
// key starting at the first byte.
void ScrambleBytes(char* p, size_t n, int sign);

// Whether every byte is below 128.
bool IsAscii(const char* p, size_t n);

}  // namespace eg::blockfile_internal
