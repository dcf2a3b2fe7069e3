// A long run of ordinary frames, headless: the memory the process holds must level off. The GL
// driver is free to keep a frame's draws until it is submitted; if the flip does not submit it on
// every kind of surface, that memory grows by every frame and is only given back at the end.
#include <malloc.h>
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

// The heap's bytes in use in MB (under AddressSanitizer, its allocator's).
double HeapInUseMb() {
#ifdef EG_ASAN
    return double(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1 << 20);
#endif
}

Ref<Image> Tile(uint32_t argb) { return LoadImageFromPixmap(*SolidPixmap(16, 16, argb), FILTEREDIMAGE); }

// Frames like a screen's: a clear, some hundred sprites in several runs of texture, blend and
// clip, then the flip. Answers how much more memory is held after the third and the fourth
// quarter of them than before each, once the driver's pools and caches have settled over the
// first half (under the sanitizers that takes some 1,500 frames once small pictures share a page
// texture); empty when no window opens.
std::vector<double> GrowthOverLastQuarters(int frames) {
    if (!Graphics(320, 240))
        return {};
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
    // Read back a pixel before each measure, so that frames still queued for the rasteriser (more
    // of them on a busy machine) do not count as held.
    auto settled = [] {
        GrabPixmap(0, 0, 1, 1);
        return HeldMb();
    };
    int f = 0;
    for (; f < frames / 2; f++)
        frame(f);
    const double half = settled();
    for (; f < frames * 3 / 4; f++)
        frame(f);
    const double third = settled();
    for (; f < frames; f++)
        frame(f);
    const double fourth = settled();
    std::fprintf(stderr, "held %.1f MB after %d frames, then %.1f and %.1f MB more a quarter\n", half, frames / 2,
                 third - half, fourth - third);
    return {third - half, fourth - third};
}

// The software rasteriser only keeps unsubmitted frames when it draws on worker threads (as it
// does in the program), and it reads its thread count once per process: the frames run in a fresh
// process of their own. Kept frames grow the memory by some 28 KB each, every quarter alike; a
// driver pool that reaches a new size once under a busy machine grows it in one quarter only.
TEST(GfxFrames, HeldMemoryLevelsOffOverThousandsOfFrames) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("LP_NUM_THREADS", "1", 1);
            const std::vector<double> growth = GrowthOverLastQuarters(4000);
            if (growth.empty()) {
                std::fprintf(stderr, "no headless GL window\n");
                std::exit(2);
            }
            std::exit(growth[0] >= 2.0 && growth[1] >= 2.0 ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Frames the rasteriser takes far longer to draw than the program to send: thousands of blended
// sprites each. The driver bins every frame it is behind into a scene of its own, and a scene keeps
// its binned draws after it is drawn, until it is used again; so the heap the driver holds once
// every frame is drawn shows how many frames it was let fall behind. Answers the heap in use after
// `frames` of them, paced by the display or not, less than before, in MB; negative when no window
// opens.
double HeapKeptByHeavyFrames(int frames, bool paced) {
    if (!Graphics(480, 360))
        return -1;
    const Ref<Image> tile = LoadImageFromPixmap(*SolidPixmap(32, 32, 0x80FFB347), FILTEREDIMAGE);
    auto frame = [&](int f) {
        SetViewport(0, 0, 480, 360);
        SetClsColor(27, 26, 46);
        Cls();
        SetBlend(ALPHABLEND);
        // Paced frames give the rasteriser a whole period: they are heavier still.
        for (int i = 0, sprites = paced ? 24000 : 6000; i < sprites; i++)
            DrawImage(tile.get(), float((i * 37 + f * 7) % 460), float((i * 53 + f * 3) % 340));
        Flip(paced);
    };
    // The driver's pools and the batch's buffers take their size in the first frames.
    for (int f = 0; f < 4; f++)
        frame(f);
    GrabPixmap(0, 0, 1, 1);
    const double before = HeapInUseMb();
    for (int f = 0; f < frames; f++)
        frame(f);
    GrabPixmap(0, 0, 1, 1);
    const double kept = HeapInUseMb() - before;
    std::fprintf(stderr, "heap in use %.1f MB, %.1f MB more after %d heavy frames%s\n", before, kept, frames,
                 paced ? ", paced" : "");
    return kept;
}

// Each heavy frame's scene holds some 2 MB (8 MB paced); a flip that lets the rasteriser fall dozens
// of frames behind leaves dozens of them (some 110 and 400 MB after these frames), one that keeps it
// a frame behind (paced frames) or two (the loader's unpaced ones) at most leaves the two to four it
// had before them. In a fresh process each (the driver reads its thread count once, and the tests' switch
// that turns pacing off is read once), with the program's thread count.
TEST(GfxFrames, RasteriserFallsNoMoreThanTwoFramesBehind) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool paced : {false, true}) {
        SCOPED_TRACE(paced ? "paced" : "unpaced");
        EXPECT_EXIT(
            {
                setenv("LP_NUM_THREADS", "4", 1);
                if (paced)
                    unsetenv("EG_TEST");
                const double kept = HeapKeptByHeavyFrames(50, paced);
                if (kept < 0) {
                    std::fprintf(stderr, "no headless GL window\n");
                    std::exit(2);
                }
                std::exit(kept <= 12.0 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace eg::testing
