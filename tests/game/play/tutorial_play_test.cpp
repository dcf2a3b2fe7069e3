// A new game plays the four tutorial levels as a player follows the tips: lesson by lesson, with
// the hand, the hammer and the colour panel, without a mistake, and arrives on the map.
#include "tests/game/play/tutorial_fixture.h"
#include "tests/game/play/tutorial_lessons_table.h"

namespace {

using playtest::TutorialScreenTest;

class TutorialPlayTest : public TutorialScreenTest {
public:
    using TutorialScreenTest::Drag;
    void Tool(const char* name) {
        auto [x, y] = CentreOf(name);
        ClickAt(x, y);
    }
    // Ends the level: the level-complete pop-up comes, and its Play goes on as the real one does.
    void FinishLevel(int level) {
        for (int i = 0; i < 600 && !game->isPopUp(summary); ++i) Frames(1);
        ASSERT_TRUE(game->isPopUp(summary)) << "tutorial level " << level << " is won";
        EXPECT_EQ(game->Level->Mistakes, 0) << "following the tips makes no mistake";
        profile->FLOW_PlayFromSummary(1);
    }
};

TEST_F(TutorialPlayTest, ANewGamePlaysTheFourTutorialLevelsLessonByLessonAndArrivesOnTheMap) {
    profile->FLOW_StartNewGame();
    int level = 0;
    for (const playtest::Lesson& lesson : playtest::TutorialLessons()) {
        SCOPED_TRACE("tutorial level " + std::to_string(lesson.level) + ", tip " + std::to_string(lesson.line));
        if (lesson.level != level) {
            if (level) { ASSERT_NO_FATAL_FAILURE(FinishLevel(level)); }
            level = lesson.level;
            ASSERT_NO_FATAL_FAILURE(ToPlay());
            ASSERT_EQ(profile->TutorialLevel, level);
            EXPECT_EQ(game->TutorialButtonObject[0]->isEnabled, level != 1 ? 1 : 0) << "Prev";
            EXPECT_EQ(game->TutorialButtonObject[2]->isEnabled, level != 4 ? 1 : 0) << "Next";
        }
        ASSERT_NO_FATAL_FAILURE(WaitForTip(lesson.line));
        Shot("Tutorial-" + std::to_string(lesson.line));
        for (const playtest::LessonMove& move : lesson.moves) {
            if (move.kind == playtest::LessonMove::Tool) Tool(move.tool.c_str());
            else Drag(move.r0, move.c0, move.r1, move.c1);
        }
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
