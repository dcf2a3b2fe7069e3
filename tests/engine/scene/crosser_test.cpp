// The screen change: fade-out, the switch frame, fade-in, and what runs at the switch.
#include "tests/engine/scene/screen_fixture.h"

#include "engine/scene/crosser.h"
#include "engine/services/timers.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

using namespace eg;
using namespace scenetest;
using eg::testing::PixelAt;

namespace {

class CrosserTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppInit_ScreenCrosser();
        crosser = sceneState.AppScreenCrosser;
    }
    // One frame as the frame loop runs it at 60 frames per second: the current screen (or its
    // topmost pop-up) is updated, then drawn with its pop-ups.
    static void Frame60() {
        baseState.delta = 1.0f;
        if (auto s = sceneState.CurrScreen) {
            if (s->isPopUpShowed()) s->UpdatePopUps();
            else s->UpdateScreen();
        }
        Cls();
        if (auto s = sceneState.CurrScreen) {
            if (!s->isAnyPopUpHidingScreen()) s->DrawScreen();
            s->DrawPopUps();
        }
    }
    // Starts a change the way the runtime core does.
    void Change(const Ref<TAppScreen>& from, const Ref<TAppScreen>& to, std::function<void()> func) {
        ScreenList::SetScreen(from);
        crosser->SetData(from, to, std::move(func));
        ScreenList::SetScreen(crosser);
    }
    int Red() { return PixelAt(*Frame(), 32, 32).r; }
    int Green() { return PixelAt(*Frame(), 32, 32).g; }

    Ref<TAppScreenCrosser> crosser;
};

TEST_F(CrosserTest, FadesOutForAbout36FramesSwitchesInOneBlackFrameAndFadesIn) {
    OpenFrame();
    auto a = LogScreen("A"), b = LogScreen("B");
    a->background = true;  // white
    b->barX = 0;
    b->g = 255;  // green
    int calls = 0;
    Change(a, b, [&] {
        ++calls;
        g_log.push_back("func");
    });
    g_log.clear();

    // Fade-out: darker every frame until the frame that reaches full black.
    int out = 0, lastRed = 256;
    while (crosser->State == 0 && crosser->Percent->Per < 1.0f && out < 100) {
        Frame60();
        ++out;
        int red = Red();
        EXPECT_LT(red, lastRed) << "fade-out frame " << out;
        lastRed = red;
        if (out == 18) {
            EXPECT_NEAR(red, 128, 12);
        }
    }
    EXPECT_NEAR(out, 36, 1);
    EXPECT_LE(Red(), 2);
    EXPECT_EQ(calls, 0);

    // The switch: the old screen left, the function run, the new screen started and prepared,
    // and the frame still black.
    Frame60();
    EXPECT_EQ(crosser->State, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_LE(Green(), 2);
    auto at = [&](const char* e) { return std::find(g_log.begin(), g_log.end(), e) - g_log.begin(); };
    EXPECT_LT(at("A.leave"), at("func"));
    EXPECT_LT(at("func"), at("B.start"));
    EXPECT_LT(at("B.start"), at("B.prepare"));
    EXPECT_LT(at("B.prepare"), static_cast<long>(g_log.size()));

    // Fade-in: brighter every frame; the update that completes it makes the new screen current.
    int in = 0, lastGreen = -1;
    while (sceneState.CurrScreen == crosser && in < 100) {
        Frame60();
        ++in;
        int green = Green();
        EXPECT_GT(green, lastGreen) << "fade-in frame " << in;
        lastGreen = green;
    }
    EXPECT_NEAR(in, 36, 1);
    EXPECT_EQ(sceneState.CurrScreen, b);
    EXPECT_GE(Green(), 253);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "func"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "B.update"), 0);  // not while changing
    Frame60();
    EXPECT_EQ(g_log.back(), "B.draw");
}

TEST_F(CrosserTest, AChangeWithoutAnOldOrANewScreen) {
    struct Case {
        bool from, to;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    OpenFrame();
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.from ? "old" : "no old") + ", " + (c.to ? "new" : "no new"));
        Ref<TLogScreen> a = c.from ? LogScreen("A") : nullptr, b = c.to ? LogScreen("B") : nullptr;
        if (a) a->isMouseDrawed = 1;
        int calls = 0;
        Change(a, b, [&] { ++calls; });
        EXPECT_EQ(crosser->isMouseDrawed, c.from ? 1 : 0);  // hidden when there was no old screen
        int frames = 0;
        while (sceneState.CurrScreen == crosser && frames < 200) {
            Frame60();
            ++frames;
        }
        EXPECT_NEAR(frames, 73, 2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(sceneState.CurrScreen, b);
    }
}

TEST_F(CrosserTest, APopUpShownWhileSwitchingHoldsTheChangeUntilItIsHidden) {
    OpenFrame();
    auto a = LogScreen("A"), b = LogScreen("B");
    auto p = New<TAppPopUp>();
    p->Name = "P";
    b->onPrepare = [&] { ShowPopUp(p); };
    Change(a, b, nullptr);
    while (crosser->State == 0) Frame60();
    EXPECT_EQ(crosser->isPopUp(p), 1);  // stacked on the crosser, the current screen then
    for (int i = 0; i < 100; ++i) Frame60();
    EXPECT_EQ(sceneState.CurrScreen, crosser);
    HidePopUp(p);
    int frames = 0;
    while (sceneState.CurrScreen == crosser && frames < 100) {
        Frame60();
        ++frames;
    }
    EXPECT_NEAR(frames, 36, 1);
    EXPECT_EQ(sceneState.CurrScreen, b);
}

}  // namespace
