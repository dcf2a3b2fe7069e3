#pragma once
// Scene tests: the scene's classes registered, the clock driven by hand, reports captured, and
// the drawing state and the class-level switches put back after each test.
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_state.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "tests/support/report_capture.h"
#include "engine/base/base_state.h"
#include "core/state_records.h"

namespace scenetest {

inline int g_now = 10000;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        eg::RegisterSceneClasses();
        eg::baseState.AppMillisecsStamp = eg::baseState.AppLoopAdd = eg::baseState.AppMillisecsTotal = eg::baseState.AppMillisecsCurrent = 0;
        g_now = 10000;
        eg::SetMillisecsSource([] { return g_now; });
        eg::AppMilliSecs();
        eg::SetRotation(0);
        eg::SetScale(1, 1);
        eg::SetAlpha(1);
    }
    void TearDown() override {
        eg::ResetStateRecords();
        eg::SetMillisecsSource(nullptr);
    }
    static void Advance(int ms) { g_now += ms; }

    egtest::ReportCapture reports;
};

}  // namespace scenetest
