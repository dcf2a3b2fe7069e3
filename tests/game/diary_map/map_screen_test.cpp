// The map screen from its real file: showing it, playing a level from a spot, buying bonus games,
// and the bonus spots' opening.
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/scene/animator.h"
#include "game/diary_map/map_level.h"
#include "tests/game/diary_map/map_fixture.h"
#include "game/frame/frame_state.h"
#include "tests/support/whole_frames.h"

using namespace eg;

namespace {

using maptest::MapFileTest;

constexpr float kBottom = -11914;

class MapScreenTest : public MapFileTest {
protected:
    // A returning player at the bottom of the map, standing on stage 1 level 1.
    void Returning() {
        profile->isMapShowEffectShowed = 1;
        profile->MapY = int(kBottom);
        profile->FLOW_UnlockLevel(1, 1);
        profile->Stage = profile->Level = 1;
    }
    // The spot's button, clicked as a player does once the map stands still.
    void ClickBuy(int index) {
        SettleScroll();
        auto spot = map->MiniGameButton[index];
        ASSERT_TRUE(spot);
        auto b = spot->Button;
        ASSERT_TRUE(b && b->isEnabled);
        ClickAt(int(b->x + b->Dim->w / 2), int(b->y + b->Dim->h / 2));
        Settle();
    }
    std::string InfoText() const { return frameState.InfoPopUp->Text ? frameState.InfoPopUp->Text->CurrText : ""; }
};

TEST_F(MapScreenTest, TheFileHoldsEveryNamedObject) {
    EXPECT_TRUE(map->Map && map->MapLevels && map->MapTraveler);
    EXPECT_TRUE(map->ButtonDiary && map->ButtonPlay && map->ButtonMenu);
    EXPECT_TRUE(map->LabelStars && map->LabelLevel && map->LabelCash);
    for (int i = 0; i < 6; ++i) {
        auto s = map->MiniGameButton[i];
        ASSERT_TRUE(s) << i;
        EXPECT_EQ(s->GameIndex, i);
        EXPECT_TRUE(s->Lock && s->LockUpper && s->LockLower && s->Button && s->Title && s->LockedText) << i;
        EXPECT_TRUE(s->Image[0] && s->Image[1] && s->Image[2]) << i;
        EXPECT_TRUE(s->LockUpper->Animator && s->LockUpper->Animator->GetAnimByInd(0)) << i;
        EXPECT_EQ(s->GetParent(), map->Map) << i;
    }
    EXPECT_EQ(map->MapTraveler->LevelDrawer, map->MapLevels);
    EXPECT_EQ(map->MapLevels->MapLevels.Count(), 100);
    EXPECT_EQ(map->MiniGameButton[2]->Title->CurrText, "Picture puzzle");
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_GT(AppImageWidth(mapState.LevelImg[r][c]), 0) << r << c;
    EXPECT_TRUE(profile->GetCharImage());
}

TEST_F(MapScreenTest, AFirstVisitGlidesFromTheTopAndIsSavedAtOnce) {
    profile->Gold = 77;
    Show();
    EXPECT_EQ(profile->isMapShowEffectShowed, 1);
    EXPECT_TRUE(map->Scroller);
    EXPECT_GT(map->Map->Dim->y, -30);  // just begun at the top
    EXPECT_EQ(profile->Screen, map);
    EXPECT_EQ(FileType(profile->GetProfileUrl()), FILETYPE_FILE);
    EXPECT_EQ(map->LabelCash->CurrText, "77");
    EXPECT_EQ(map->LabelLevel->CurrText, "Stage 1 - 1");
    // No click reaches the spots while it glides.
    ClickAt(1120, 500);
    EXPECT_TRUE(handed.empty());
}

// Left alone at the bottom, the map's animations are drawn only where they change, and the frames
// show what the same frames drawn whole show, within a shade.
TEST_F(MapScreenTest, LeftAloneItIsDrawnInPartAndLooksAsDrawnWhole) {
    wholeframes::DesignWindow window;
    ASSERT_TRUE(window.Open()) << "no headless GL window";
    Returning();
    Show();
    SettleScroll();
    Frames(30);
    // The current spot's blink steps as it is drawn.
    auto keepBlink = [this] {
        std::vector<std::pair<float, float>> blink;
        for (auto& spot : map->MapLevels->MapLevels) blink.push_back({spot->currA, spot->dCurrA});
        return std::function<void()>([this, blink] {
            size_t i = 0;
            for (auto& spot : map->MapLevels->MapLevels) std::tie(spot->currA, spot->dCurrA) = blink[i++];
        });
    };
    wholeframes::ExpectFramesAsDrawnWhole(180, 6, 4, [] { Frames(1); }, keepBlink);  // three seconds
}

TEST_F(MapScreenTest, AClickOnSpotOneOneStartsThatLevel) {
    Returning();
    profile->Stage = 3;  // the spot sets the level it stands for
    profile->Level = 2;
    profile->FLOW_UnlockLevel(1, 1);
    Show();
    SettleScroll();
    auto spot = map->GetMapLevel(1, 1);
    ASSERT_TRUE(spot);
    ClickAt(spot->DrawX, spot->DrawY);
    EXPECT_EQ(profile->Stage, 1);
    EXPECT_EQ(profile->Level, 1);
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(SettleScreen(), mainGame);
    EXPECT_EQ(mainGame->prepares, 1);
}

TEST_F(MapScreenTest, ATapOnASpotBetweenTwoFramesStartsThatLevelOnce) {
    Returning();
    Show();
    SettleScroll();
    auto spot = map->GetMapLevel(1, 1);
    ASSERT_TRUE(spot);
    TapAt(spot->DrawX, spot->DrawY);
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(SettleScreen(), mainGame);
    EXPECT_EQ(mainGame->prepares, 1);
}

TEST_F(MapScreenTest, ALockedSpotIgnoresClicks) {
    Returning();
    Show();
    SettleScroll();
    auto spot = map->GetMapLevel(1, 2);
    ClickAt(spot->DrawX, spot->DrawY);
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(GetCurrAppScreen(), map);
}

TEST_F(MapScreenTest, GoldEqualToThePriceBuysTheGame) {
    Returning();
    profile->Gold = mapState.UnlockPrice[0];
    Show();
    ClickBuy(0);
    EXPECT_TRUE(map->isPopUp(frameState.InfoPopUp));
    EXPECT_EQ(InfoText(), "Open Battleships for " + std::to_string(mapState.UnlockPrice[0]) + " gold?");
    EXPECT_TRUE(frameState.InfoPopUp->Button_Cancel->isEnabled);
    Click(frameState.InfoPopUp->Button_Ok);
    Settle();
    EXPECT_EQ(profile->Gold, 0);
    EXPECT_EQ(profile->MiniGamesUnlocked[0], 1);
    EXPECT_EQ(profile->MiniGamesUnlockAnimShowed[0], 1);
    // Opened on the map: the padlock starts at once, without the second of waiting.
    EXPECT_EQ(map->MiniGameButton[0]->WaitTime, 0);
    EXPECT_TRUE(map->MiniGameButton[0]->LockUpper->Animator->isAnimatingNow());
}

TEST_F(MapScreenTest, OneCoinShortShowsWhatIsMissingAndSellsNothing) {
    Returning();
    profile->Gold = mapState.UnlockPrice[3] - 1;
    map->MiniGameButton[3]->Dim->y = 12300;  // within reach of the map's bottom view
    Show();
    ClickBuy(3);
    EXPECT_TRUE(map->isPopUp(frameState.InfoPopUp));
    EXPECT_EQ(InfoText(), "You need 1 more gold to open Blocks.");
    EXPECT_FALSE(frameState.InfoPopUp->Button_Cancel->isEnabled);
    Click(frameState.InfoPopUp->Button_Ok);
    Settle();
    EXPECT_EQ(profile->Gold, mapState.UnlockPrice[3] - 1);
    EXPECT_EQ(profile->MiniGamesUnlocked[3], 0);
    EXPECT_TRUE(map->MiniGameButton[3]->Lock->isEnabled);
}

TEST_F(MapScreenTest, AGameBoughtElsewhereOpensOnTheNextShowingWithItsSoundOnlyOnScreen) {
    Returning();
    auto unlock = AddSound(9);
    profile->MiniGamesUnlocked[0] = profile->MiniGamesUnlocked[5] = 1;
    Show();
    auto near = map->MiniGameButton[0], far = map->MiniGameButton[5];
    ASSERT_GT(near->y, 64);
    ASSERT_LT(near->y, 1000);
    ASSERT_LT(far->y, 64);
    for (auto& s : {near, far}) {
        EXPECT_EQ(s->State, 1);
        EXPECT_TRUE(s->Lock->isEnabled);
        EXPECT_FALSE(s->Button->isEnabled);
        EXPECT_EQ(profile->MiniGamesUnlockAnimShowed[s->GameIndex], 1);
    }
    Frames(45);  // 900 ms: still waiting
    EXPECT_FALSE(near->LockUpper->Animator->isAnimatingNow());
    EXPECT_EQ(Starts(unlock), 0);
    Frames(10);
    EXPECT_TRUE(near->LockUpper->Animator->isAnimatingNow());
    EXPECT_TRUE(far->LockLower->Animator->isAnimatingNow());
    EXPECT_EQ(Starts(unlock), 1);  // the spot on screen only
    Frames(105);  // the two seconds of the opening
    EXPECT_FALSE(near->Lock->isEnabled);
    Frames(20);
    EXPECT_FLOAT_EQ(near->LockA, 0);
    EXPECT_FLOAT_EQ(near->Title->RGB->a, 1);
    EXPECT_FLOAT_EQ(near->Image[0]->RGB->a, 0);
    // The next showing finds it open at once.
    ChangeScreenInstantly(board);
    Frames(2);
    Show();
    EXPECT_EQ(near->State, 0);
    EXPECT_FALSE(near->Lock->isEnabled);
    EXPECT_EQ(Starts(unlock), 1);
}

TEST_F(MapScreenTest, AnOpenSpotLightsAndPlaysItsGame) {
    Returning();
    auto game = New<maptest::StandInScreen>();
    game->Init(201, "Mini_BattleShips");
    frameState.GameScreens["MiniBattleShips"] = game;
    profile->MiniGamesUnlocked[0] = profile->MiniGamesUnlockAnimShowed[0] = 1;
    Show();
    SettleScroll();
    auto spot = map->MiniGameButton[0];
    EXPECT_FALSE(spot->Lock->isEnabled);
    // Up to 128 pixels to either side, 106 above and 104 below.
    ClickAt(int(spot->x) - 129, int(spot->y));
    EXPECT_EQ(GetCurrAppScreen(), map);
    ClickAt(int(spot->x) + 128, int(spot->y) + 104);
    EXPECT_EQ(SettleScreen(), game);
    frameState.GameScreens.erase("MiniBattleShips");
}

}  // namespace
