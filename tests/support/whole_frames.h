#pragma once
// A screen's frames as the renderer shows them (in part where it can, a drifting colour left as
// shown for a few frames) beside the same frames drawn whole: every few frames the screen is drawn
// again, nothing updated, once over what is on screen as the renderer draws any frame and once
// whole after it forgot what is shown. A pixel a frame drawn in part left wrong stays on screen
// until something is drawn over it, so it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "engine/runtime/mainloop.h"
#include "engine/services/mouse.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_internal.h"
#include "tests/support/pixel_stats.h"

namespace wholeframes {

// The design's 1920×1080 drawn into the program's usual 960×540 window (or another) while it
// lives; then the frame loop's tests' small window again.
class DesignWindow {
public:
    explicit DesignWindow(int w = 960, int h = 540) {
        ok_ = eg::Graphics(w, h);
        eg::SetVirtualResolution(1920, 1080);
        eg::SetViewport(0, 0, 1920, 1080);
    }
    ~DesignWindow() {
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
    }
    bool Open() const { return ok_; }

private:
    bool ok_ = false;
};

using egtest::MostApart;

// The current screens drawn and flipped, nothing updated.
inline void Redraw() {
    eg::Cls();
    eg::MainLoop::Draw();
    eg::Mouse::Draw();
    eg::Flip(false);
}

inline eg::Ref<eg::Pixmap> Shown() { return eg::GrabPixmap(0, 0, eg::GraphicsWidth(), eg::GraphicsHeight()); }

// Runs `frames` frames (each through `frame`); after every `every`-th the screen drawn again as the
// renderer draws it is expected within `shades` of it drawn whole. `keep` (when given) answers a
// way to put back what drawing itself steps (a blink advanced as it is drawn), so both are drawn
// alike. Most frames are to have been drawn in part or not at all.
inline void ExpectFramesAsDrawnWhole(int frames, int every, int shades, const std::function<void()>& frame,
                                     const std::function<std::function<void()>()>& keep = {}) {
    uint64_t cheap = 0;  // frames drawn in part or found the same as the one shown
    for (int i = 1; i <= frames; i++) {
        const eg::gfx::BatchStats before = eg::gfx::Stats();
        frame();
        const eg::gfx::BatchStats after = eg::gfx::Stats();
        cheap += (after.partialFrames - before.partialFrames) + (after.repeatedFrames - before.repeatedFrames);
        if (i % every != 0)
            continue;
        const std::function<void()> putBack = keep ? keep() : std::function<void()>{};
        Redraw();
        const auto got = Shown();
        if (putBack)
            putBack();
        eg::gfx::ForgetShownFrame();
        Redraw();
        EXPECT_LE(MostApart(*got, *Shown()), shades) << "frame " << i;
    }
    EXPECT_GE(cheap, uint64_t(frames / 2)) << "the screen was drawn whole";
}

// The current screen left alone for three seconds (each frame through `frame`), after half a
// second to settle, in the program's usual 960×540 window, where the pictures' own smaller levels
// serve, and at 800×450, a size none of them has (as 1600×900 shows the design), where a picture
// filling the window comes from its scaled copy: its frames as the renderer shows them are
// expected within 4 shades of them drawn whole.
inline void ExpectLeftAloneAsDrawnWhole(const std::function<void()>& frame) {
    for (const auto& [w, h] : {std::pair{960, 540}, std::pair{800, 450}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        DesignWindow window(w, h);
        ASSERT_TRUE(window.Open()) << "no headless GL window";
        for (int i = 0; i < 30; i++)
            frame();
        ExpectFramesAsDrawnWhole(180, 6, 4, frame);
    }
}

}  // namespace wholeframes
