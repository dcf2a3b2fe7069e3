// A long run of ordinary frames, headless: the memory the process holds must level off. The GL
// driver is free to keep a frame's draws until it is submitted; if the flip does not submit it on
// every kind of surface, that memory grows by every frame and is only given back at the end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/platform/gfx_fixture.h"
#include "tests/support/resident_memory.h"

#ifdef EG_ASAN
// The sanitizer's own interface (its header is not installed everywhere).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace eg::testing {
namespace {

// The process's resident memory in MB. Under AddressSanitizer freed blocks stay resident in its
// quarantine for a while, so there the bytes still allocated stand for it.
double HeldMb() {
#ifdef EG_ASAN
    return double(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
    return egtest::ResidentMb();
#endif
}

Ref<Image> Tile(uint32_t argb) { return LoadImageFromPixmap(*SolidPixmap(16, 16, argb), FILTEREDIMAGE); }

// Frames like a screen's: a clear, some hundred sprites in several runs of texture, blend and
// clip, then the flip. Answers how much more memory is held after the second half of them than
// after the first, in which the driver's pools and caches have settled (under the sanitizers that
// takes some 1,500 frames once small pictures share a page texture).
double GrowthOverSecondHalf(int frames) {
    if (!Graphics(320, 240))
        return -1;
    const std::vector<Ref<Image>> tiles = {Tile(0xFFE4572E), Tile(0x80FFB347), Tile(0xFFF6EFE3)};
    const int blends[] = {ALPHABLEND, LIGHTBLEND, MASKBLEND};
    auto frame = [&](int f) {
        SetViewport(0, 0, 320, 240);
        SetClsColor(27, 26, 46);
        Cls();
        for (int run = 0; run < 6; run++) {
            if (run == 3)
                SetViewport(20, 20, 280, 200);
            SetBlend(blends[run % 3]);
            SetRotation(float((f + run * 30) % 360));
            for (int i = 0; i < 25; i++)
                DrawImage(tiles[size_t(run % 3)].get(), float((i * 37 + f) % 320), float((i * 53 + run * 17) % 240));
        }
        SetRotation(0);
        Flip(false);
    };
    for (int f = 0; f < frames / 2; f++)
        frame(f);
    const double half = HeldMb();
    for (int f = frames / 2; f < frames; f++)
        frame(f);
    const double growth = HeldMb() - half;
    std::fprintf(stderr, "held %.1f MB after %d frames, %.1f MB more after %d\n", half, frames / 2, growth, frames);
    return growth;
}

// The software rasteriser only keeps unsubmitted frames when it draws on worker threads (as it
// does in the program), and it reads its thread count once per process: the frames run in a fresh
// process of their own.
TEST(GfxFrames, HeldMemoryLevelsOffOverThousandsOfFrames) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("LP_NUM_THREADS", "1", 1);
            const double growth = GrowthOverSecondHalf(4000);
            std::exit(growth >= 0 && growth < 4.0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace eg::testing
