// The map's pointer rules (click, drag, wheel), its eased scroll to a spot and the first visit's
// glide, on a bare map driven step by step.
#include <cmath>

#include "engine/services/mouse.h"
#include "tests/game/diary_map/map_fixture.h"
#include "tests/support/mouse_frames.h"
#include "engine/services/services_state.h"

using namespace eg;

namespace {

using maptest::MapTest;

struct Step {
    int held;             // the left button down in this update
    int vy;               // the pointer's vertical movement since the last update
    int click;            // MouseLeftPressed after the update
    float y;              // the map's offset after the update
};

struct InputCase {
    const char* what;
    float start;
    std::vector<Step> steps;
};

class MapInputTest : public MapTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(MapInputTest, PressesBecomeClicksOrDrags) {
    const InputCase& c = GetParam();
    auto m = BareMap();
    m->Map->Dim->y = c.start;
    int n = 0;
    for (const Step& s : c.steps) {
        servicesState.Mouse.LeftHolded = s.held;
        servicesState.Mouse.vy = s.vy;
        m->UpdateScrolling();
        EXPECT_EQ(m->MouseLeftPressed, s.click) << c.what << ", update " << n;
        EXPECT_FLOAT_EQ(m->Map->Dim->y, s.y) << c.what << ", update " << n;
        ++n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MapInputTest,
    ::testing::Values(
        // A press released without vertical movement is one click, seen for exactly one update.
        InputCase{"click", -500, {{1, 0, 0, -500}, {1, 0, 0, -500}, {0, 0, 1, -500}, {0, 0, 0, -500}}},
        // The first update of a press only begins following it: its movement does not count.
        InputCase{"first update", -500, {{1, 7, 0, -500}, {0, 0, 1, -500}}},
        // Ten pixels down move the map fifteen, in the pointer's direction; no click at the end.
        InputCase{"drag down", -500, {{1, 0, 0, -500}, {1, 10, 0, -485}, {1, 0, 0, -485}, {0, 0, 0, -485}}},
        InputCase{"drag up", -500, {{1, 0, 0, -500}, {1, -10, 0, -515}, {0, 0, 0, -515}}},
        // Never past the top or the bottom end.
        InputCase{"top", -5, {{1, 0, 0, -5}, {1, 10, 0, 0}, {0, 0, 0, 0}}},
        InputCase{"bottom", -11910, {{1, 0, 0, -11910}, {1, -10, 0, -11914}, {0, 0, 0, -11914}}},
        // A drag that came back to where it began is still no click.
        InputCase{"back and forth", -500, {{1, 0, 0, -500}, {1, 4, 0, -494}, {1, -4, 0, -500}, {0, 0, 0, -500}}}),
    [](const ::testing::TestParamInfo<InputCase>& i) {
        std::string n = i.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The same rules with the presses and releases of a frame, through the platform's scripted input.
TEST_F(MapTest, PressesAndReleasesWithinAFrameAreClicksOrDrags) {
    using E = InputEvent;
    struct Ev {
        E::Type type;
        int y;  // the pointer's height for a move
    };
    struct Case {
        const char* what;
        std::vector<std::vector<Ev>> frames;
        std::vector<int> clicks;  // MouseLeftPressed after each frame's update
    } cases[] = {
        {"a tap", {{{E::ButtonPress, 0}, {E::ButtonRelease, 0}}, {}}, {1, 0}},
        {"a tap moved up or down in between", {{{E::ButtonPress, 0}, {E::MouseMoveTo, 320}, {E::ButtonRelease, 0}}}, {0}},
        {"held, then let go and pressed anew in one frame",
         {{{E::ButtonPress, 0}}, {{E::ButtonRelease, 0}, {E::ButtonPress, 0}}, {}, {{E::ButtonRelease, 0}}},
         {0, 1, 0, 1}},
        {"two taps in one frame", {{{E::ButtonPress, 0}, {E::ButtonRelease, 0}, {E::ButtonPress, 0}, {E::ButtonRelease, 0}}},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        egtest::ForgetMouse();
        auto m = BareMap();
        m->Map->Dim->y = -500;
        egtest::MouseFrame({egtest::Scripted(E::MouseMoveTo, 700, 300)});
        for (size_t i = 0; i < c.frames.size(); ++i) {
            std::vector<InputEvent> events;
            for (const Ev& e : c.frames[i])
                events.push_back(egtest::Scripted(e.type, e.type == E::MouseMoveTo ? 700 : MOUSE_LEFT, e.y));
            egtest::MouseFrame(events);
            m->UpdateScrolling();
            EXPECT_EQ(m->MouseLeftPressed, c.clicks[i]) << "frame " << i;
        }
        egtest::ForgetMouse();
    }
}

TEST_F(MapTest, TheWheelMovesAHundredPixelsAStepUnlessHeldOrGliding) {
    auto m = BareMap();
    m->Map->Dim->y = -1000;
    servicesState.Mouse.vz = 1;
    m->Interface();
    EXPECT_FLOAT_EQ(m->Map->Dim->y, -900);
    servicesState.Mouse.vz = -3;
    m->Interface();
    EXPECT_FLOAT_EQ(m->Map->Dim->y, -1200);
    servicesState.Mouse.vz = 20;
    m->Interface();
    EXPECT_FLOAT_EQ(m->Map->Dim->y, 0);

    servicesState.Mouse.LeftHolded = 1;
    servicesState.Mouse.vz = -1;
    m->Interface();
    EXPECT_FLOAT_EQ(m->Map->Dim->y, 0);
    servicesState.Mouse.LeftHolded = 0;
    m->Scroller = CreateMapScrollerToPoint(*m->Map->Dim, 0, 11914);
    m->Interface();
    EXPECT_FLOAT_EQ(m->Map->Dim->y, 0);
}

TEST_F(MapTest, TheEasedScrollBringsTheSpotToTheMiddleInAHundredSteps) {
    struct Case {
        float start, spotY, end;
    };
    // The spot's y on the screen ends at 540 unless a map end stops it first.
    for (const Case& c : {Case{-8000, 6040, -5500}, Case{-5000, 300, 0}, Case{0, 12900, -11914}}) {
        auto m = BareMap();
        m->Map->Dim->y = c.start;
        m->ScrollMap(123, c.spotY);
        EXPECT_EQ(m->ScrollingToPoint, 1);
        int frames = 0;
        float last = c.start;
        bool monotone = true;
        while (m->ScrollingToPoint && frames < 1000) {
            m->OnUpdate();
            const float y = m->Map->Dim->y;
            if ((c.end - c.start) * (y - last) < 0) monotone = false;
            last = y;
            ++frames;
            if (frames == 50) {
                EXPECT_NEAR(y, (c.start + c.end) / 2, 1.0f) << "half way at half time";
            }
        }
        EXPECT_TRUE(monotone);
        EXPECT_FLOAT_EQ(m->Map->Dim->y, c.end);
        // 100 steps of 0.01 (one more where the sum of floats falls short), and one more update in
        // which the scroll notices its end.
        EXPECT_NEAR(frames, 101, 1);
        EXPECT_EQ(m->Map->Dim->x, 0);
    }
}

TEST_F(MapTest, AClickDuringTheEasedScrollIsNoClick) {
    auto m = BareMap();
    m->ScrollMap(0, 5000);
    servicesState.Mouse.LeftHolded = 1;
    m->OnUpdate();
    servicesState.Mouse.LeftHolded = 0;
    m->OnUpdate();
    EXPECT_EQ(m->MouseLeftPressed, 0);
}

TEST_F(MapTest, TheFirstVisitGlidesFromTheTopToTheBottomInFiveHundredSteps) {
    TDim dim;
    auto s = CreateMapScrollerToPoint(dim, 0, 12994 - 1080);
    int frames = 0, ended = 0;
    float quarter = 0;
    while (!ended && frames < 2000) {
        ended = s->Update(dim);
        ++frames;
        if (frames == 125) quarter = dim.y;
        // It reports its end in the very update in which it arrives.
        if (!ended) {
            EXPECT_LT(s->Per, 1);
        }
    }
    EXPECT_NEAR(frames, 500, 1);
    EXPECT_FLOAT_EQ(s->Per, 1);
    EXPECT_FLOAT_EQ(dim.y, -11914);
    // Eased: a quarter of the time covers much less than a quarter of the way.
    EXPECT_NEAR(quarter, -11914 * (3 * 0.0625 - 2 * 0.015625), 2.0f);
}

TEST_F(MapTest, TheGlideIsHeldWithinTheMapEnds) {
    TDim dim;
    dim.y = -100;
    auto s = CreateMapScrollerToPoint(dim, 0, -400);  // aimed above the top end
    while (!s->Update(dim)) EXPECT_LE(dim.y, 0);
    EXPECT_FLOAT_EQ(dim.y, 0);
    auto down = CreateMapScrollerToPoint(dim, 0, 20000);
    while (!down->Update(dim)) EXPECT_GE(dim.y, -11914);
    EXPECT_FLOAT_EQ(dim.y, -11914);
}

TEST_F(MapTest, TheDecayingPushSlowsToItsEnd) {
    TDim dim;
    dim.y = -5000;
    TMapScroller s;
    s.SetDist(0, 10);
    EXPECT_EQ(s.Update(dim), 0);  // the first call only starts it
    EXPECT_FLOAT_EQ(dim.y, -5000);
    EXPECT_EQ(s.Update(dim), 1);  // Speed 1: the push is spent in one step
    EXPECT_FLOAT_EQ(s.Per, 0);
    EXPECT_FLOAT_EQ(dim.y, -5000);
}

}  // namespace
