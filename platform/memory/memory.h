#pragma once
// Large blocks of memory for arenas that fill them front to back. Building a big structure in a
// fresh process costs mostly the first touch of each page; huge pages make that several times
// cheaper, so blocks from here are aligned for them and ask the system for them.
#include <cstddef>

// EG_ASAN: built with AddressSanitizer, whose allocator stands in for the heap (clang tells it by
// __has_feature, gcc by __SANITIZE_ADDRESS__).
#if defined(__SANITIZE_ADDRESS__)
#define EG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EG_ASAN 1
#endif
#endif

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
// Makes the heap's next growth, and a generous reserve beyond it, ask the system for huge pages:
// a driver that keeps textures in the heap (the software rasteriser) then faults a new one in
// 2 MB at a time instead of 4 KB. Untouched reserve is not resident. ReturnFreedMemory, whose
// trim gives the reserve back, calls it again once it was called. No effect under the sanitizers.
void HeapOnHugePages();
// Memory straight from the system, given back the moment it is unmapped whatever the heap's
// settings or the thread that freed it; null when the system gives none. For big buffers that hold
// no pointers (pixels).
void* MapPages(size_t bytes);
void UnmapPages(void* pages, size_t bytes);
// The drawing layer's pixel buffers of at least this size are mapped so; under the sanitizers they
// stay on the heap, where overruns are caught.
#ifdef EG_ASAN
constexpr size_t kMappedPixelBytes = ~size_t(0);
#else
constexpr size_t kMappedPixelBytes = size_t(2) << 20;
#endif
// The huge page size blocks are aligned to (2 MB on x86-64 Linux).
constexpr size_t kLargeBlockAlign = size_t(2) << 20;

}  // namespace eg
