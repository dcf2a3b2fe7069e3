// The solution-variant switcher: the variants take turns every 1500 ms, each fading in the first
// time it is shown; its ForDone tiles decide when it is done and which lit rectangles still show.
#include <gtest/gtest.h>

#include "game/play/tutorial_variants.h"
#include "tests/game/play/main_game_fixture.h"

namespace {

using namespace eg;

class TutorialVariantsTest : public playtest::MainGameTest {
protected:
    static Ref<TTutorialSingleWariant> Variant(std::vector<std::pair<int, int>> cells) {
        std::vector<Ref<TDim>> dims;
        for (auto [r, c] : cells) dims.push_back(CreateDim(float(r), float(c)));
        return CreateTutorialSingleWariant(dims, {CreateWariantLine(100, 100, 300, 100, 0)});
    }
    static std::vector<Ref<TDim>> Cells(std::vector<std::pair<int, int>> cells) {
        std::vector<Ref<TDim>> dims;
        for (auto [r, c] : cells) dims.push_back(CreateDim(float(r), float(c)));
        return dims;
    }
    // One drawn frame of the switcher, the clock moved on by ms first.
    static void DrawAfter(TTutorialWariantSwitcher& s, int ms) {
        runtimetest::g_clock += ms;
        s.Alpha = 1;
        s.Update();
        s.Draw();
    }
};

TEST_F(TutorialVariantsTest, VariantsTakeTurnsEvery1500MsAndFadeInTheFirstTimeOnly) {
    auto a = Variant({{1, 0}}), b = Variant({{1, 1}}), c = Variant({{1, 2}});
    auto s = CreateTutorialWariant({a, b, c}, {});
    s->OnTipStart();
    EXPECT_EQ(s->CurrWariant, a);
    const struct {
        int ms;  // clock moved on since the previous draw
        Ref<TTutorialSingleWariant> shown;
    } turns[] = {{1500, a}, {1, b}, {1500, b}, {1, c}, {1500, c}, {1, a}};
    int since = 0;
    for (const auto& t : turns) {
        since += t.ms;
        DrawAfter(*s, t.ms);
        EXPECT_EQ(s->CurrWariant, t.shown) << since << " ms after the start";
    }
    // The first showing fades in over 20 frames; one seen before comes back as it was.
    auto fresh = CreateTutorialWariant({a, b}, {});
    fresh->OnTipStart();
    for (int i = 0; i < 10; ++i) DrawAfter(*fresh, 1);
    EXPECT_NEAR(a->a, 0.5f, 1e-4);
    for (int i = 0; i < 10; ++i) DrawAfter(*fresh, 1);
    EXPECT_FLOAT_EQ(a->a, 1.0f);
    DrawAfter(*fresh, 1500);
    ASSERT_EQ(fresh->CurrWariant, b);
    EXPECT_NEAR(b->a, 0.05f, 1e-4) << "b fades in from nothing";
    DrawAfter(*fresh, 1501);
    ASSERT_EQ(fresh->CurrWariant, a);
    EXPECT_FLOAT_EQ(a->a, 1.0f) << "a is back at once";
}

TEST_F(TutorialVariantsTest, ForDoneTilesDecideWhenTheSwitcherIsDoneAndWhichRectanglesRemain) {
    ASSERT_TRUE(Show({"1 1 0 1 0", "1 1 0 1 0"}));
    auto s = CreateTutorialWariant({Variant({{1, 0}, {1, 1}, {1, 3}})}, Cells({{1, 1}}));
    EXPECT_EQ(s->isDone(), 1) << "before its tip starts a switcher holds nothing to do";
    s->OnTipStart();
    EXPECT_EQ(s->isDone(), 0);
    EXPECT_EQ(s->isTileAvailable(7, 1, 1), 1);
    EXPECT_EQ(s->isTileAvailable(0, 1, 0), 0) << "a lit tile that is no ForDone tile stays closed";
    EXPECT_EQ(s->isTileDone(-1), 0);
    EXPECT_EQ(s->isTileDone(1), 0);
    ASSERT_EQ(s->CurrWariant->Dim.size(), 3u);
    EXPECT_EQ(int(s->CurrWariant->Dim[2]->x), Tile(0, 1, 3)->GetX());
    EXPECT_EQ(int(s->CurrWariant->Dim[2]->y), Tile(0, 1, 3)->GetY());
    Tile(0, 1, 1)->isUncovered = 1;
    EXPECT_EQ(s->isTileDone(0), 1) << "rectangle 0, over (1,0), pairs with ForDone tile 0 and goes";
    EXPECT_EQ(s->isDone(), 1);
}

}  // namespace
