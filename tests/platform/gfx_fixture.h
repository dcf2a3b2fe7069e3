#pragma once
// Headless frames for the drawing tests: a small window, a cleared frame, pixels read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gfx/gfx.h"
#include "tests/support/pixel_stats.h"

namespace eg::testing {

struct Rgb {
    int r, g, b;
};

inline Rgb PixelAt(const Pixmap& pm, int x, int y) {
    const uint32_t p = pm.ReadPixel(x, y);
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

inline ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                         << "," << want.g << "," << want.b << ")";
}

using egtest::MostApart;

// A solid-colour picture, optionally with a transparent left half.
inline Ref<Pixmap> SolidPixmap(int w, int h, uint32_t argb) {
    auto pm = CreatePixmap(w, h);
    for (auto& p : pm->pixels)
        p = argb;
    return pm;
}

class GfxFrame : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 64;
    void SetUp() override {
        ASSERT_TRUE(Graphics(kW, kH)) << "no headless GL window";
        SetClsColor(0, 0, 0);
        Cls();
    }
    // The whole frame as drawn so far.
    Ref<Pixmap> Frame() { return GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight()); }
};

}  // namespace eg::testing
