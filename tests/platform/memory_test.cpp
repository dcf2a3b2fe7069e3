// Freed heap memory goes back to the system when asked, even under the settings the drawing layer
// uses for the software rasteriser, which keep freed memory in the process.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/gfx.h"
#include "platform/memory/memory.h"
#include "tests/support/resident_memory.h"

namespace eg::testing {
namespace {

TEST(FreedMemory, GoesBackWhenAsked) {
#ifdef EG_ASAN
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks in its own quarantine";
#else
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    // Blocks the size of decoded pictures, touched, with a live block after them: their free space
    // lies inside the heap, where only an explicit trim reaches it.
    std::vector<char*> blocks;
    for (int i = 0; i < 96; i++) {
        blocks.push_back(static_cast<char*>(std::malloc(1 << 20)));
        ASSERT_TRUE(blocks.back());
        std::memset(blocks.back(), 1, 1 << 20);
    }
    char* pin = static_cast<char*>(std::malloc(4096));
    std::memset(pin, 1, 4096);
    for (char* b : blocks)
        std::free(b);
    const double kept = egtest::ResidentMb();
    ReturnFreedMemory();
    const double after = egtest::ResidentMb();
    std::free(pin);
    EXPECT_GE(kept - after, 64.0) << kept << " MB resident before, " << after << " MB after";
#endif
}

#ifndef EG_ASAN
// Whether the mapping holding `at` was advised for huge pages ("hg" among its flags).
bool AdvisedForHugePages(const void* at) {
    std::ifstream smaps("/proc/self/smaps");
    const uintptr_t a = reinterpret_cast<uintptr_t>(at);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > line.find(' '))
            inside = a >= from && a < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return (line + " ").find(" hg ") != std::string::npos;
    }
    return false;
}
#endif

// The heap's reserve beyond its top asks for huge pages, and asks again once a trim has given the
// reserve back, so that textures allocated after a screen change still get them.
TEST(HugePageHeap, TheReserveBeyondTheTopAsksForHugePagesAfterEachTrim) {
#ifdef EG_ASAN
    GTEST_SKIP() << "the sanitizer's allocator stands in for the heap";
#else
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    // A hole inside the heap larger than any single block, as screens left behind leave.
    std::vector<char*> hole;
    for (int i = 0; i < 48; i++) hole.push_back(static_cast<char*>(std::malloc(1 << 20)));
    char* pin = static_cast<char*>(std::malloc(4096));
    for (char* b : hole) std::free(b);
    HeapOnHugePages();
    for (int trims = 0; trims < 2; trims++) {
        SCOPED_TRACE(trims);
        const char* top = static_cast<const char*>(sbrk(0));
        EXPECT_TRUE(AdvisedForHugePages(top - (4 << 20)));
        EXPECT_TRUE(AdvisedForHugePages(top - (256 << 20))) << "the reserve is advised, not its last pages alone";
        // Memory the heap freed goes back, and the reserve with it.
        std::vector<char*> blocks;
        for (int i = 0; i < 8; i++) blocks.push_back(static_cast<char*>(std::malloc(4 << 20)));
        for (char* b : blocks) std::free(b);
        ReturnFreedMemory();
    }
    std::free(pin);
#endif
}

// Pictures are decoded on workers and freed on the drawing thread after their upload: the pixels of
// a big one go back to the system at once, though the worker's own heap never would give them back.
TEST(FreedMemory, BigPixelBuffersFromAnotherThreadGoBackWhenFreed) {
#ifdef EG_ASAN
    GTEST_SKIP() << "under the sanitizers pixel buffers stay on the heap";
#else
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    std::vector<PixelBuffer> pictures;
    std::thread worker([&] {
        for (int i = 0; i < 8; i++) pictures.emplace_back(size_t(1920) * 1080, 0xFF102030u);  // 8 MB each, touched
    });
    worker.join();
    const double held = egtest::ResidentMb();
    pictures.clear();
    const double after = egtest::ResidentMb();
    EXPECT_GE(held - after, 48.0) << held << " MB resident before, " << after << " MB after";
#endif
}

// Mapped buffers of any size are whole and stand apart: writing each one's last byte and unmapping
// one leaves its neighbours, mapped before and after it, untouched.
TEST(FreedMemory, MappedPagesOfAnySizeAreWholeAndApart) {
    for (const size_t bytes : {size_t(2), size_t(4096), (size_t(2) << 20) - 1, size_t(2) << 20,
                               (size_t(2) << 20) + 1, size_t(1920) * 1080 * 4}) {
        SCOPED_TRACE(bytes);
        char* before = static_cast<char*>(MapPages(bytes));
        char* middle = static_cast<char*>(MapPages(bytes));
        char* after = static_cast<char*>(MapPages(bytes));
        ASSERT_TRUE(before && middle && after);
        for (char* p : {before, middle, after}) {
            p[0] = 1;
            p[bytes - 1] = 2;
        }
        UnmapPages(middle, bytes);
        for (char* p : {before, after}) {
            EXPECT_EQ(p[0], 1);
            EXPECT_EQ(p[bytes - 1], 2);
            UnmapPages(p, bytes);
        }
    }
    EXPECT_EQ(MapPages(0), nullptr);
}

}  // namespace
}  // namespace eg::testing
