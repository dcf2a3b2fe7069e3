#pragma once
// A screen's frames as the renderer shows them (in part where it can) beside the same frames drawn
// whole: two runs from one seed on the driven clock animate alike, so any pixel apart beyond a
// shade is a fault of the frames drawn in part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/system.h"

namespace wholeframes {

struct Run {
    std::vector<eg::Ref<eg::Pixmap>> frames;
    uint64_t partial = 0;   // frames drawn in part
    uint64_t repeated = 0;  // frames found the same as the one shown
};

// Runs `frames` frames of what `start` shows (with `frame` stepping one), reading back every
// `every`-th; drawn in part where the surface allows, or each frame whole.
inline Run Record(bool inPart, uint32_t seed, const std::function<void()>& start, const std::function<void()>& frame,
                  int frames, int every) {
    const bool keeps = eg::gfx::SwapKeepsFrame();
    eg::gfx::SetSwapKeepsFrame(keeps && inPart);
    eg::SeedRnd(seed);
    start();
    Run run;
    const eg::gfx::BatchStats before = eg::gfx::Stats();
    for (int i = 1; i <= frames; i++) {
        frame();
        if (i % every == 0)
            run.frames.push_back(eg::GrabPixmap(0, 0, eg::GraphicsWidth(), eg::GraphicsHeight()));
    }
    run.partial = eg::gfx::Stats().partialFrames - before.partialFrames;
    run.repeated = eg::gfx::Stats().repeatedFrames - before.repeatedFrames;
    eg::gfx::SetSwapKeepsFrame(keeps);
    return run;
}

// The largest difference of one colour channel between two frames of one size.
inline int MostApart(const eg::Pixmap& a, const eg::Pixmap& b) {
    int most = 0;
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++) {
            const uint32_t p = a.ReadPixel(x, y), q = b.ReadPixel(x, y);
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)));
        }
    return most;
}

// Expects the run drawn in part to have drawn most of its frames in part or not at all, and each
// frame read to be within `shades` of the frame drawn whole.
inline void ExpectSameFrames(const Run& inPart, const Run& whole, int frames, int shades) {
    EXPECT_GE(inPart.partial + inPart.repeated, uint64_t(frames / 2)) << "the animated screen was drawn whole";
    EXPECT_EQ(whole.partial, 0u);
    ASSERT_EQ(inPart.frames.size(), whole.frames.size());
    for (size_t i = 0; i < inPart.frames.size(); i++)
        EXPECT_LE(MostApart(*inPart.frames[i], *whole.frames[i]), shades) << "frame read " << i;
}

}  // namespace wholeframes
