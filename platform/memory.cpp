#include "platform/memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>

namespace eg {

void* AllocateLargeBlock(size_t bytes) {
    if (bytes == 0) bytes = 1;
    const size_t size = (bytes + kLargeBlockAlign - 1) / kLargeBlockAlign * kLargeBlockAlign;
    if (size < bytes) return nullptr;
    // From the heap rather than a mapping of our own, so that the sanitizers' leak checker still
    // sees the pointers the arena's objects hold into the heap.
    void* p = std::aligned_alloc(kLargeBlockAlign, size);
    if (p) madvise(p, size, MADV_HUGEPAGE);  // only advice: without huge pages the block still works
    return p;
}

void FreeLargeBlock(void* block) { std::free(block); }

void* MapPages(size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void UnmapPages(void* pages, size_t bytes) {
    if (pages) munmap(pages, bytes);
}

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace eg
