// Each lesson's gate on the shipped tutorial boards: which cells the hand and the hammer may take
// while its tip is shown, checked cell by cell, and that following it makes no mistake there (the
// hand's cells are of the lesson's colour, the hammer's are not). Also the panel's refusals while
// no tip is shown, and a profile saved in the middle of a tutorial level resuming at its first step.
#include <functional>
#include <set>
#include <utility>

#include "game/play/tutorial_lessons.h"
#include "game/puzzle/mosaics_numbers.h"
#include "tests/game/play/tutorial_fixture.h"

namespace {

using playtest::TutorialScreenTest;
using Cells = std::set<std::pair<int, int>>;
using Region = std::function<bool(int r, int c)>;

Region In(Cells cells) {
    return [cells = std::move(cells)](int r, int c) { return cells.count({r, c}) > 0; };
}
const Region None = [](int, int) { return false; };

class TutorialLessonsTest : public TutorialScreenTest {
protected:
    // The play screen in play on tutorial level n, at its first step.
    void StartLevel(int n) {
        profile->TutorialLevel = n;
        profile->FLOW_RestartLevel();
        if (game->State == eg::TMainGame::STATE_GAME)
            RestartedToPlay();
        else
            ToPlay();
    }
    // The lesson of this step (and tool) on show, started afresh.
    void ShowStep(int state, int tool, int layer) {
        game->TutorialDisplayer->ClearTutorial();
        game->Logic->SetCurrHand(tool);
        game->Logic->SetCurrColorByIndex(layer);
        profile->TutorialState = state;
        Frames(1);
    }
};

TEST_F(TutorialLessonsTest, EachLessonOpensOnlyItsCellsToItsToolAndNoneLeadsToAMistake) {
    const int hand = 1, hammer = 2;
    const Region lowerLeft = [](int r, int c) { return c <= r; };
    const struct Gate {
        int line, level, state, tool, layer;
        Region hand, hammer;
    } gates[] = {
        {1, 1, 1, hand, 0, In({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}), None},
        {2, 1, 2, hand, 0, In({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}), None},
        {3, 1, 3, hand, 0, In({{1, 0}, {1, 1}, {1, 2}, {1, 3}}), None},
        {4, 1, 4, hand, 0, In({{0, 1}, {1, 1}, {2, 1}, {3, 1}}), None},
        {5, 1, 5, hand, 0, In({{2, 2}}), None},
        {6, 2, 1, hand, 0, In({{4, 0}, {4, 1}, {4, 2}, {4, 4}}), None},
        {7, 2, 2, hand, 0, In({{3, 0}, {3, 1}, {3, 3}, {3, 4}}), None},
        {8, 2, 3, hand, 0, In({{2, 0}, {2, 2}, {2, 4}}), None},
        {9, 3, 1, hand, 0, In({{1, 1}}), None},
        {10, 3, 2, hammer, 0, None, In({{2, 0}})},
        {11, 3, 3, hammer, 0, None, None},
        {12, 3, 3, hand, 0, In({{2, 2}, {2, 3}, {2, 4}}), None},
        {13, 3, 4, hand, 0, In({{1, 0}, {1, 1}, {1, 3}}), None},
        {14, 3, 5, hand, 0, In({{2, 2}, {3, 2}, {4, 2}}), None},
        {15, 3, 6, hand, 0, In({{0, 3}}), None},
        {16, 4, 1, hand, 0, lowerLeft, None},
        {17, 4, 2, hand, 1, In({{0, 8}, {0, 7}, {0, 6}, {1, 8}, {1, 7}, {1, 6}, {2, 8}, {2, 7}, {2, 6}}), None},
        {18, 4, 3, hand, 1, None, None},
        {19, 4, 4, hand, 2, [](int r, int c) { return r == 0 && c >= 1 && c <= 5; }, None},
        {20, 4, 5, hand, 2, [](int r, int c) { return c == 9 && r >= 1 && r <= 8; }, None},
        {21, 4, 6, hammer, 2, None, In({{1, 5}})},
        {22, 4, 7, hand, 2, [this](int r, int c) { return game->Level->TileAt(2, r, c)->isColor() != 0; }, None},
        {23, 4, 8, hand, 1, [this](int r, int c) { return game->Level->TileAt(1, r, c)->isColor() != 0; }, None},
    };
    int level = 0;
    for (const Gate& g : gates) {
        SCOPED_TRACE("tip " + std::to_string(g.line));
        if (g.level != level) { ASSERT_NO_FATAL_FAILURE(StartLevel(level = g.level)); }
        ShowStep(g.state, g.tool, g.layer);
        ASSERT_TRUE(Displayer().CurrTip);
        ASSERT_EQ(Displayer().CurrTip->Line, g.line);
        auto& board = *game->Level;
        int opened = 0;
        for (int r = 0; r < board.Rows; ++r)
            for (int c = 0; c < board.Cols; ++c) {
                EXPECT_EQ(game->isTileAvailable_SHOW(r, c), g.hand(r, c) ? 1 : 0) << "hand at " << r << "," << c;
                EXPECT_EQ(game->isTileAvailable_BRAKE(r, c), g.hammer(r, c) ? 1 : 0)
                    << "hammer at " << r << "," << c;
                const int colour = board.TileAt(g.layer, r, c)->isColor();
                if (g.hand(r, c)) { EXPECT_TRUE(colour) << "the hand's cell " << r << "," << c << " is a mistake"; }
                if (g.hammer(r, c)) { EXPECT_FALSE(colour) << "the hammer's cell " << r << "," << c << " is a mistake"; }
                opened += g.hand(r, c) || g.hammer(r, c);
            }
        if (g.line != 11 && g.line != 18) { EXPECT_GT(opened, 0) << "the tip asks for something the board has"; }
    }
}

TEST_F(TutorialLessonsTest, NoTipShownRefusesEveryTileActionAndOutsideTheTutorialAllIsAllowed) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    profile->TutorialState = 6;  // past the level's last lesson: no tip matches
    game->TutorialDisplayer->ClearTutorial();
    Frames(1);
    EXPECT_FALSE(Displayer().CurrTip);
    EXPECT_EQ(game->isTileAvailable_SHOW(0, 0), 0);
    EXPECT_EQ(game->isTileAvailable_BRAKE(4, 4), 0);
    profile->TutorialLevel = 0;
    EXPECT_EQ(game->isTileAvailable_SHOW(0, 0), 1);
    EXPECT_EQ(game->isTileAvailable_BRAKE(4, 4), 1);
}

TEST_F(TutorialLessonsTest, AProfileSavedMidLevelResumesAtThatLevelsFirstStep) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(3));
    ShowStep(4, 1, 0);
    ASSERT_EQ(Displayer().CurrTip->Line, 13);
    ASSERT_EQ(profile->Save(), 0);

    auto again = eg::New<eg::TProfile>();
    again->Name = profile->Name;
    ASSERT_EQ(again->Load(), 0);
    EXPECT_EQ(again->TutorialLevel, 3);
    EXPECT_EQ(again->TutorialState, 1);
    eg::profileState.Profile = again;
    profile = again;
    again->FLOW_ContinueGame();
    ASSERT_NO_FATAL_FAILURE(RestartedToPlay());
    ASSERT_NO_FATAL_FAILURE(WaitForTip(9));
}

}  // namespace

namespace {

// The lessons aim their arrows and arcs at the boards as the level files place them: every tile
// and every row clue stands where the lessons reckon it does.
TEST_F(TutorialLessonsTest, TheLessonsReckonTilesAndCluesWhereEachShippedBoardHasThem) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("tutorial level " + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(StartLevel(n));
        const eg::TutorialBoardPlace& place = eg::TutorialBoard(n);
        auto& board = *game->Level;
        for (int r = 0; r < board.Rows; ++r) {
            for (int c = 0; c < board.Cols; ++c) {
                auto tile = board.TileAt(0, r, c);
                ASSERT_EQ(tile->GetX(), place.TileLeft(c)) << r << "," << c;
                ASSERT_EQ(tile->GetY(), place.TileTop(r)) << r << "," << c;
                ASSERT_EQ(tile->GetW(), place.tile);
            }
            auto& clues = board.LeftLine(0, r)->Numbers;
            const int count = int(clues.size());
            for (int k = 0; k < count; ++k)
                EXPECT_EQ(clues[size_t(count - 1 - k)]->x, place.RowClueX(k, count)) << "row " << r << " clue " << k;
        }
        for (int c = 0; c < board.Cols; ++c) {
            auto& clues = board.TopLine(0, c)->Numbers;
            const int count = int(clues.size());
            for (int k = 0; k < count; ++k)
                EXPECT_EQ(clues[size_t(count - 1 - k)]->y, place.ColClueY(k, count)) << "column " << c << " clue " << k;
        }
    }
}

}  // namespace
