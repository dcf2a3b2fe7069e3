#pragma once
// Screen tests: a stand-in widget for the input slots, objects and screens that record their hooks
// in one shared log, and a small headless display for the pixel checks.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/display.h"
#include "engine/scene/screen_list.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/platform/gfx_fixture.h"

namespace eg {
// The widgets live in a higher layer that this test program does not link; the slots only need an
// object of that class to hold.
class TUIObject : public TGameObject {
    EG_REFLECT(TUIObject)
};
class TUIImage : public TUIObject {
    EG_REFLECT(TUIImage)
    int isLoadNowOn = 0;
    int reloads = 0;
    int Reload() { return ++reloads; }
};
}  // namespace eg

namespace scenetest {

inline std::vector<std::string> g_log;

// A game object that logs its hooks and paints a full-height bar from its Dim x to the right edge.
class TLogObj : public eg::TGameObject {
    EG_REFLECT(TLogObj)
    int r = 0, g = 0, b = 0;
    int OnDraw() override {
        g_log.push_back(Name + ".draw");
        eg::SetColor(r, g, b);
        eg::SetAlpha(1);
        eg::DrawRect(x, 0, 64 - x, 64);
        return 0;
    }
    int OnUpdate() override {
        g_log.push_back(Name + ".update");
        if (onUpdate) onUpdate();
        return 0;
    }
    int OnStart() override { return Log("start"); }
    int OnLeave() override { return Log("leave"); }
    int OnPrepare() override { return Log("prepare"); }
    int OnFinishLoad() override { return Log("finish"); }
    std::function<void()> onUpdate;

private:
    int Log(const char* what) {
        g_log.push_back(Name + "." + what);
        return 0;
    }
};

// A screen that logs its hooks; its own drawing is a bar like the objects'.
class TLogScreen : public eg::TAppScreen {
    EG_REFLECT(TLogScreen)
    int barX = -1, r = 0, g = 0, b = 0;
    int OnDraw() override {
        g_log.push_back(Name + ".draw");
        if (barX >= 0) {
            eg::SetColor(r, g, b);
            eg::SetAlpha(1);
            eg::DrawRect(static_cast<float>(barX), 0, static_cast<float>(64 - barX), 64);
        }
        return 0;
    }
    int DrawFirst() override {
        if (background) {
            eg::SetColor(255, 255, 255);
            eg::SetAlpha(1);
            eg::DrawRect(0, 0, 64, 64);
        }
        return 0;
    }
    int OnUpdate() override { return Log("update"); }
    int OnStart() override { return Log("start"); }
    int OnLeave() override { return Log("leave"); }
    int OnPrepare() override {
        Log("prepare");
        if (onPrepare) onPrepare();
        return 0;
    }
    int OnSetup() override { return Log("setup"); }
    int OnFinishLoad() override { return Log("finish"); }
    int LoadCheckIds() override { return Log("checkids"); }
    int OnLock() override { return Log("lock"); }
    int OnUnlock() override { return Log("unlock"); }
    int Interface() override { return Log("interface"); }
    bool background = false;
    std::function<void()> onPrepare;

private:
    int Log(const char* what) {
        g_log.push_back(Name + "." + what);
        return 0;
    }
};

inline void RegisterScreenTestClasses() {
    eg::RegisterClassOf<eg::TUIObject>("TUIObject", "TGameObject");
    eg::ClassInfo& image = eg::RegisterClassOf<eg::TUIImage>("TUIImage", "TUIObject");
    EG_FIELD(image, eg::TUIImage, isLoadNowOn);
    EG_METHOD(image, eg::TUIImage, Reload);
    eg::RegisterClassOf<TLogObj>("TLogObj", "TGameObject");
    eg::RegisterClassOf<TLogScreen>("TLogScreen", "TAppScreen");
}

inline eg::Ref<TLogObj> LogObj(const std::string& name, int drawLayer = 0, int updateLayer = 0) {
    auto o = eg::New<TLogObj>();
    o->Name = name;
    o->DrawLayer = drawLayer;
    o->UpdateLayer = updateLayer;
    return o;
}

inline eg::Ref<TLogScreen> LogScreen(const std::string& name) {
    auto s = eg::New<TLogScreen>();
    s->Name = name;
    return s;
}

class ScreenTest : public SceneTest {
protected:
    static constexpr int kW = 64, kH = 64;
    void SetUp() override {
        SceneTest::SetUp();
        RegisterScreenTestClasses();
        g_log.clear();
    }
    void TearDown() override {
        g_log.clear();
        SceneTest::TearDown();
    }
    // A cleared black frame of the small headless window.
    void OpenFrame() {
        ASSERT_TRUE(eg::Graphics(kW, kH)) << "no headless GL window";
        eg::SetClsColor(0, 0, 0);
        eg::Cls();
    }
    eg::Ref<eg::Pixmap> Frame() { return eg::GrabPixmap(0, 0, eg::GraphicsWidth(), eg::GraphicsHeight()); }
    static std::vector<std::string> Log() { return g_log; }
};

}  // namespace scenetest
