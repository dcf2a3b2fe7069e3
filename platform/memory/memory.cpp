#include "platform/memory/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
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

namespace {
// A mapping of MapPages spans whole huge pages: first touches of fresh memory are most of what a
// big buffer costs, and a huge page takes one fault for 512 small ones.
size_t MappedSize(size_t bytes) { return (bytes + kLargeBlockAlign - 1) / kLargeBlockAlign * kLargeBlockAlign; }
}  // namespace

void* MapPages(size_t bytes) {
    const size_t size = MappedSize(bytes);
    if (bytes == 0 || size < bytes || size + kLargeBlockAlign < size) return nullptr;
    // Mapped with room to spare, then cut down to the aligned span.
    void* p = mmap(nullptr, size + kLargeBlockAlign, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligned = (start + kLargeBlockAlign - 1) & ~uintptr_t(kLargeBlockAlign - 1);
    if (aligned > start) munmap(p, aligned - start);
    if (const size_t tail = start + kLargeBlockAlign - aligned) munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* pages = reinterpret_cast<void*>(aligned);
    madvise(pages, size, MADV_HUGEPAGE);  // only advice: without huge pages the buffer still works
    return pages;
}

void UnmapPages(void* pages, size_t bytes) {
    if (pages) munmap(pages, MappedSize(bytes));
}

namespace {
bool g_heapOnHugePages = false;
}  // namespace

void HeapOnHugePages() {
#if defined(__GLIBC__) && !defined(EG_ASAN)
    constexpr size_t kReserve = size_t(512) << 20;
    constexpr int kDefaultMappedBlocks = 65536;
    g_heapOnHugePages = true;
    mallopt(M_TOP_PAD, int(kReserve));
    // A probe larger than all the heap's free space fits none of its holes, so the heap grows by it
    // and the reserve. With mappings off for the moment, a probe of any size comes from the heap.
    // From the probe on, all is fresh or free, so the advice costs no resident memory.
    const size_t probeBytes = mallinfo2().fordblks + kLargeBlockAlign;
    mallopt(M_MMAP_MAX, 0);
    void* probe = std::malloc(probeBytes);
    mallopt(M_MMAP_MAX, kDefaultMappedBlocks);
    if (!probe) return;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(probe) + kLargeBlockAlign - 1) & ~uintptr_t(kLargeBlockAlign - 1);
    const uintptr_t to = reinterpret_cast<uintptr_t>(sbrk(0)) & ~uintptr_t(kLargeBlockAlign - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(probe);
#endif
}

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
    if (g_heapOnHugePages) HeapOnHugePages();
#endif
}

}  // namespace eg
