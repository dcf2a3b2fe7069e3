#pragma once
// Scene tests that look at pixels: a small headless window whose design area is the whole window.
#include "tests/engine/scene/scene_fixture.h"

#include <cstdint>

#include "engine/services/services_state.h"
#include "engine/services/virtualres.h"

namespace scenetest {

class FrameTest : public SceneTest {
protected:
    static constexpr int kSize = 64;
    void SetUp() override {
        SceneTest::SetUp();
        if (!eg::Graphics(kSize, kSize)) GTEST_SKIP() << "no headless GL window";
        eg::SetAspectResolution(kSize, kSize, eg::ASPECT_STRETCH);
        eg::SetClsColor(0, 0, 0);
        eg::Cls();
    }
    void TearDown() override {
        eg::EndGraphics();
        SceneTest::TearDown();
    }
    // 0xRRGGBB of the frame drawn so far.
    uint32_t Pixel(int x, int y) {
        if (!frame_) frame_ = eg::GrabPixmap(0, 0, kSize, kSize);
        return frame_->ReadPixel(x, y) & 0xFFFFFFu;
    }

private:
    eg::Ref<eg::Pixmap> frame_;
};

}  // namespace scenetest
