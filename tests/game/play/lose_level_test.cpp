// The level-lost pop-up: its two ways on, each without a question, and no input while it opens.
#include <gtest/gtest.h>

#include "tests/game/play/level_end_fixture.h"
#include "game/frame/frame_state.h"

namespace {

class LoseLevelTest : public levelendtest::LevelEndTest {
protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        title = eg::New<eg::TGameScreen>();
        title->Name = "Title";
        eg::frameState.GameScreens["TitleScreen"] = title;
        eg::profileState.Flow.SetLevel = [this](const eg::Ref<eg::TMosaicsLevel>& level) { handed.push_back(level); };
        lose = eg::playState.LoseLevel;
    }
    void ShowLose() {
        eg::ShowPop(lose);
        Settle();
    }
    eg::Ref<eg::TLoseLevel> lose;
    eg::Ref<eg::TGameScreen> title;
    std::vector<eg::Ref<eg::TMosaicsLevel>> handed;
};

TEST_F(LoseLevelTest, FindsItsButtonsInItsFile) {
    ASSERT_TRUE(lose);
    EXPECT_TRUE(lose->ButtonRestart);
    EXPECT_TRUE(lose->ButtonMainMenu);
    EXPECT_TRUE(lose->FindObject("Center"));
}

TEST_F(LoseLevelTest, RestartPlaysTheLevelAgainWithoutAQuestion) {
    ShowLose();
    Click(lose->ButtonRestart);
    // Comparing the whole list also fails on a second restart or any other recorded call.
    EXPECT_EQ(player->calls, std::vector<std::string>{"RestartLevel"});
    EXPECT_NE(eg::GetCurrAppPopUp(), eg::frameState.InfoPopUp);
}

TEST_F(LoseLevelTest, MainMenuGoesToTheTitleWithTheLostLevelReloaded) {
    player->Stage = 4;
    player->Level = 3;
    const int gold = player->Gold = 120;
    ShowLose();
    Click(lose->ButtonMainMenu);
    FinishScreenChange();
    EXPECT_EQ(eg::GetCurrAppScreen(), eg::Ref<eg::TAppScreen>(title));
    EXPECT_TRUE(player->calls.empty()) << "no restart of the play screen, no move on";
    EXPECT_EQ(player->Stage, 4);
    EXPECT_EQ(player->Level, 3);
    EXPECT_EQ(player->Gold, gold) << "a loss books nothing";
    EXPECT_TRUE(player->Levels.IsEmpty());
    // Has to stop the test on failure, since the lines below index the first entry.
    ASSERT_EQ(handed.size(), 1u) << "the play screen gets a fresh copy at the switch";
    ASSERT_TRUE(handed[0]);
    EXPECT_EQ(handed[0], player->CurrLevel);
    EXPECT_EQ(handed[0]->Mistakes, 0);
}

TEST_F(LoseLevelTest, ClicksWhileItOpensDoNothing) {
    eg::ShowPop(lose);
    Frames(1);
    // Guards the premise: if the pop-up were already past opening, the clicks below would test
    // something else.
    ASSERT_EQ(lose->isShowing, 1);
    Click(lose->ButtonRestart);
    Click(lose->ButtonMainMenu);
    EXPECT_EQ(lose->isShowing, 1) << "still opening";
    EXPECT_TRUE(player->calls.empty());
    // Letting the opening finish shows that the early clicks were dropped, not held back and acted
    // on later.
    Settle();
    EXPECT_EQ(eg::GetCurrAppScreen(), eg::Ref<eg::TAppScreen>(game));
}

}  // namespace

namespace {

using LoseLook = levelendtest::LevelEndLookTest;

TEST_F(LoseLook, TheLosePopUpShowsItsWordsAndBothButtons) {
    auto lose = eg::playState.LoseLevel;
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{960, 540}}) {
        Open(w, h);
        eg::ShowPop(lose);
        Settle();
        auto pm = Shot(lose, w == 1920 ? "lose" : "lose-960", w, h);
        // Widget places are in 1920-wide design units, the shot in real pixels: at 960 wide k is
        // 0.5, so a 296 by 76 area covers 148 by 38 pixels.
        const float k = float(w) / 1920.0f;
        for (const auto& b : {lose->ButtonRestart, lose->ButtonMainMenu}) {
            // A sample is light when its red, green and blue add up to more than 600 of 765, so
            // 200 each still counts as dark.
            long light = 0, dark = 0;
            // Starts 4 pixels in from the top left and reads every second pixel both ways, which
            // is enough for a count.
            for (int y = int(b->y * k) + 4; y < int((b->y + 76) * k); y += 2)
                for (int x = int(b->x * k) + 4; x < int((b->x + 296) * k); x += 2) {
                    const uint32_t p = pm->ReadPixel(x, y);
                    (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) > 600 ? light : dark) += 1;
                }
            EXPECT_GT(light, 20) << "a caption on the button";
            EXPECT_GT(dark, light) << "on the button's own colour";
        }
        // The streamed front() is evaluated only when the check fails, so an empty list is never
        // read.
        EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
        eg::HidePop(lose);
        Settle();
    }
}

}  // namespace
