// Freed heap memory goes back to the system when asked, even under the settings the drawing layer
// uses for the software rasteriser, which keep freed memory in the process.
#include <gtest/gtest.h>
#include <malloc.h>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/gfx.h"
#include "platform/memory.h"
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
