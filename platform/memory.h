#pragma once
// Large blocks of memory for arenas that fill them front to back. Building a big structure in a
// fresh process costs mostly the first touch of each page; huge pages make that several times
// cheaper, so blocks from here are aligned for them and ask the system for them.
#include <cstddef>

namespace eg {

// At least `bytes` of memory (untouched, so not resident until written), aligned to the huge page
// size; null when the system gives none.
void* AllocateLargeBlock(size_t bytes);
// Gives back a block of AllocateLargeBlock.
void FreeLargeBlock(void* block);
// Gives the heap's free pages back to the system. The drawing layer keeps freed memory for the
// software rasteriser's per-draw allocations; after a burst of big frees (pictures decoded and
// uploaded, a screen left) this returns what the heap no longer uses.
void ReturnFreedMemory();
// The huge page size blocks are aligned to (2 MB on x86-64 Linux).
constexpr size_t kLargeBlockAlign = size_t(2) << 20;

}  // namespace eg
