#pragma once
// Particle tests: the classes registered, the random generator seeded, the clock and the frame
// factor driven by hand, reports captured, and the particle and scene state put back afterwards.
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/particles/particles.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_state.h"
#include "engine/values/values.h"
#include "platform/os/system.h"
#include "tests/support/report_capture.h"
#include "engine/base/base_state.h"
#include "engine/particles/particles_state.h"
#include "core/state_records.h"

namespace particletest {

inline int g_now = 10000;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        eg::RegisterSceneClasses();
        eg::RegisterValuesClasses();
        eg::RegisterParticleClasses();
        eg::InitParticleGlobals();
        eg::SeedRnd(1234);
        eg::baseState.AppMillisecsStamp = eg::baseState.AppLoopAdd = eg::baseState.AppMillisecsTotal = eg::baseState.AppMillisecsCurrent = 0;
        g_now = 10000;
        eg::SetMillisecsSource([] { return g_now; });
        eg::AppMilliSecs();
        eg::baseState.delta = 1.0f;
    }
    void TearDown() override {
        eg::ResetStateRecords();
        eg::SetMillisecsSource(nullptr);
    }
    // Moves the application clock on.
    static void Advance(int ms) { g_now += ms; }
    // One frame of an emitter: time passes, the update step, then the draw step.
    static void Frame(eg::TAppObj& emitter, int ms = 16) {
        Advance(ms);
        emitter.Update();
        emitter.Draw();
    }

    egtest::ReportCapture reports;
};

}  // namespace particletest
