// The road of a first win through the profile's flow: the diary opens on the won level's scene,
// its picture is rebuilt by the flying tiles, and Exit goes on to the map with the next level.
#include <gtest/gtest.h>

#include "tests/game/diary_map/diary_fixture.h"

namespace {

using diarytest::DiaryTest;

TEST_F(DiaryTest, FirstWinOfLevelOneOpensTheDiaryAndExitGoesToTheMap) {
    Reach(1, 1);
    profile->TutorialLevel = 0;
    Win(1, 1);
    eg::ChangeScreen(map);
    ASSERT_TRUE(Arrive(map));
    ASSERT_EQ(profile->FLOW_PlayFromSummary(1), 1);
    ASSERT_TRUE(Arrive(diary));
    EXPECT_EQ(diary->CurrSceneInd, 0);
    EXPECT_FALSE(diary->GoToScreen);
    auto pic = Scene(1)->Pics[0];
    EXPECT_EQ(pic->isNew, 1);
    const int start = runtimetest::g_clock;
    while (!diary->ShowEffect->EffectIsStarted) Frames(1);
    EXPECT_GT(diary->ShowEffect->Tiles.Count(), 0);
    while (diary->ShowEffect->isAnimatingNow() && runtimetest::g_clock < start + 6000) Frames(1);
    Frames(2);
    EXPECT_TRUE(AllColoured(pic));
    Shot("diary-flow-revealed");
    Click(diary->ButtonExit);
    EXPECT_TRUE(Arrive(map));
    EXPECT_EQ(profile->Stage, 1);
    EXPECT_EQ(profile->Level, 2);
    EXPECT_EQ(profile->isLevelUnlocked(2, 1), 1);
}

}  // namespace
