#pragma once
// Widget tests: the scene's and the widgets' classes registered, a driven clock and frame factor,
// the pointer set by hand, a screen to hold the widgets, and reports captured.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/services/mouse.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/screen.h"
#include "engine/ui/ui.h"
#include "engine/values/values.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "tests/support/report_capture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"
#include "engine/ui/ui_state.h"
#include "core/state_records.h"

namespace uitest {

inline int g_now = 10000;

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        eg::RegisterSceneClasses();
        eg::RegisterValuesClasses();
        eg::RegisterUIClasses();
        eg::baseState.AppMillisecsStamp = eg::baseState.AppLoopAdd = eg::baseState.AppMillisecsTotal = eg::baseState.AppMillisecsCurrent = 0;
        g_now = 10000;
        eg::SetMillisecsSource([] { return g_now; });
        eg::AppMilliSecs();
        eg::baseState.delta = 1.0f;
        Pointer(-100, -100, false);
        eg::servicesState.Mouse.LeftPressed = 0;
        eg::servicesState.Mouse.Transitions.clear();
        screen = eg::New<eg::TAppScreen>();
        screen->Name = "Options";
    }
    void TearDown() override {
        eg::ResetStateRecords();
        eg::SetUnknownHandlerHook(nullptr);
        eg::SetMillisecsSource(nullptr);
    }
    static void Advance(int ms) { g_now += ms; }
    // The pointer as the mouse update leaves it for the frame.
    static void Pointer(int x, int y, bool down) {
        eg::servicesState.Mouse.LeftPressed = down && !eg::servicesState.Mouse.LeftHolded;
        eg::servicesState.Mouse.x = x;
        eg::servicesState.Mouse.y = y;
        eg::servicesState.Mouse.LeftHolded = down;
    }
    // A widget with a 100 x 50 pointer area at (x, y), standing in the screen.
    template <class W> eg::Ref<W> Place(float x, float y, eg::Ref<W> w = eg::New<W>()) {
        eg::CreateNewGameObject(*w);
        w->Dim->x = x;
        w->Dim->y = y;
        w->Dim->w = 100;
        w->Dim->h = 50;
        screen->AddChild(w);
        screen->Calculate();
        w->Calculate();
        return w;
    }

    eg::Ref<eg::TAppScreen> screen;
    egtest::ReportCapture reports;
};

}  // namespace uitest
