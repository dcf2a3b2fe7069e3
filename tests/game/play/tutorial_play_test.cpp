// A new game plays the four tutorial levels as a player follows the tips: lesson by lesson, with
// the hand, the hammer and the colour panel, without a mistake, and arrives on the map.
#include <functional>
#include <vector>

#include "tests/game/play/tutorial_fixture.h"

namespace {

using playtest::TutorialScreenTest;

class TutorialPlayTest : public TutorialScreenTest {
public:
    using TutorialScreenTest::Drag;
    // What the player does for one lesson, once its tip is on show.
    struct Lesson {
        int level, line;
        std::function<void(TutorialPlayTest&)> act;
    };
    void Tool(const char* name) {
        auto [x, y] = CentreOf(name);
        ClickAt(x, y);
    }
    void Tap(int r, int c) { Drag(r, c, r, c); }
    // Ends the level: the level-complete pop-up comes, and its Play goes on as the real one does.
    void FinishLevel(int level) {
        for (int i = 0; i < 600 && !game->isPopUp(summary); ++i) Frames(1);
        ASSERT_TRUE(game->isPopUp(summary)) << "tutorial level " << level << " is won";
        EXPECT_EQ(game->Level->Mistakes, 0) << "following the tips makes no mistake";
        profile->FLOW_PlayFromSummary(1);
    }
};

TEST_F(TutorialPlayTest, ANewGamePlaysTheFourTutorialLevelsLessonByLessonAndArrivesOnTheMap) {
    const std::vector<Lesson> lessons = {
        {1, 1, [](auto& t) { t.Drag(0, 0, 0, 4); }},
        {1, 2, [](auto& t) { t.Drag(1, 0, 4, 0); }},
        {1, 3, [](auto& t) { t.Drag(1, 1, 1, 3); }},
        {1, 4, [](auto& t) { t.Drag(2, 1, 3, 1); }},
        {1, 5, [](auto& t) { t.Tap(2, 2); }},
        {2, 6, [](auto& t) { t.Drag(4, 0, 4, 2), t.Tap(4, 4); }},
        {2, 7, [](auto& t) { t.Drag(3, 0, 3, 1), t.Drag(3, 3, 3, 4); }},
        {2, 8, [](auto& t) { t.Tap(2, 0), t.Tap(2, 2), t.Tap(2, 4); }},
        {3, 9, [](auto& t) { t.Tap(1, 1); }},
        {3, 10, [](auto& t) { t.Tool("Tool_Hammer"), t.Tap(2, 0); }},
        {3, 11, [](auto& t) { t.Tool("Tool_Hand"); }},
        {3, 12, [](auto& t) { t.Drag(2, 2, 2, 4); }},
        {3, 13, [](auto& t) { t.Tap(1, 0), t.Tap(1, 3); }},
        {3, 14, [](auto& t) { t.Drag(3, 2, 4, 2); }},
        {3, 15, [](auto& t) { t.Tap(0, 3); }},
        {4, 16, [](auto& t) {
             for (int r = 0; r < 9; ++r) t.Drag(r, 0, r, r);
         }},
        {4, 17, [](auto& t) {
             for (int r = 0; r < 3; ++r) t.Drag(r, 6, r, 8);
         }},
        {4, 18, [](auto& t) { t.Tool("Color2"); }},
        {4, 19, [](auto& t) { t.Drag(0, 1, 0, 5); }},
        {4, 20, [](auto& t) { t.Drag(1, 9, 8, 9); }},
        {4, 21, [](auto& t) { t.Tool("Tool_Hammer"), t.Tap(1, 5); }},
        {4, 22, [](auto& t) {
             t.Tool("Tool_Hand");
             const int runs[][3] = {{1, 2, 4}, {2, 3, 5}, {3, 4, 8}, {4, 5, 8}, {5, 6, 8}, {6, 7, 8}, {7, 8, 8}};
             for (auto& run : runs) t.Drag(run[0], run[1], run[0], run[2]);
         }},
        {4, 23, [](auto& t) { t.Tap(0, 9), t.Tap(1, 5); }},
    };
    profile->FLOW_StartNewGame();
    int level = 0;
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE("tutorial level " + std::to_string(lesson.level) + ", tip " + std::to_string(lesson.line));
        if (lesson.level != level) {
            if (level) ASSERT_NO_FATAL_FAILURE(FinishLevel(level));
            level = lesson.level;
            ASSERT_NO_FATAL_FAILURE(ToPlay());
            ASSERT_EQ(profile->TutorialLevel, level);
            EXPECT_EQ(game->TutorialButtonObject[0]->isEnabled, level != 1 ? 1 : 0) << "Prev";
            EXPECT_EQ(game->TutorialButtonObject[2]->isEnabled, level != 4 ? 1 : 0) << "Next";
        }
        ASSERT_NO_FATAL_FAILURE(WaitForTip(lesson.line));
        Shot("Tutorial-" + std::to_string(lesson.line));
        lesson.act(*this);
        EXPECT_EQ(game->Level->Mistakes, 0);
    }
    ASSERT_NO_FATAL_FAILURE(FinishLevel(level));
    for (int i = 0; i < 300 && eg::GetCurrAppScreen() != map; ++i) Frames(1);
    EXPECT_EQ(eg::GetCurrAppScreen(), map) << "the tutorial ends on the map";
    EXPECT_EQ(profile->TutorialLevel, 0);
    EXPECT_EQ(profile->Stage, 1);
    EXPECT_EQ(profile->Level, 1);
}

}  // namespace
