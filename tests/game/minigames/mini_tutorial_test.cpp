// The mini-games' help pop-up from its file: one page at a time, the one chosen last.
#include "tests/game/minigames/minigames_fixture.h"

using namespace eg;

namespace {

using minitest::MiniGamesTest;

// Reads which pages of the help pop-up are switched on and gives their indices in rising order.
// The test below compares that whole list with a single index, so a page left on by mistake fails
// it as surely as a missing one. SetLesson chooses the page, and showing or hiding the pop-up must
// not change the choice.
std::vector<int> EnabledPages() {
    std::vector<int> on;
    for (int i = 0; i < kMiniGamesCount; ++i)
        if (miniGamesState.MiniTutorialPopUp->Lessons[size_t(i)]->isEnabled) on.push_back(i);
    return on;
}

TEST_F(MiniGamesTest, TheHelpFileHoldsSixPagesInGameOrderAndShowsTheOneChosenLast) {
    const char* names[] = {"Battleships", "Marbles", "Puzzles", "Blocks", "WordSearch", "Minesweeper"};
    for (int i = 0; i < kMiniGamesCount; ++i) {
        ASSERT_TRUE(miniGamesState.MiniTutorialPopUp->Lessons[size_t(i)]) << names[i];
        EXPECT_EQ(miniGamesState.MiniTutorialPopUp->Lessons[size_t(i)]->Name, names[i]);
    }
    ASSERT_TRUE(miniGamesState.MiniTutorialPopUp->Button_Close);
    miniGamesState.MiniTutorialPopUp->SetLesson(3);
    ShowPop(miniGamesState.MiniTutorialPopUp);
    Settle();
    EXPECT_EQ(EnabledPages(), std::vector<int>{3});
    HidePop(miniGamesState.MiniTutorialPopUp);
    Settle();
    // Index 1 is chosen while the pop-up is hidden, so SetLesson itself must switch page 3 off,
    // without waiting for the next showing.
    miniGamesState.MiniTutorialPopUp->SetLesson(1);
    EXPECT_EQ(EnabledPages(), std::vector<int>{1}) << "the page of the game before is hidden again";
    ShowPop(miniGamesState.MiniTutorialPopUp);
    Settle();
    EXPECT_EQ(EnabledPages(), std::vector<int>{1}) << "shown again without a new choice: the same page";
    EXPECT_EQ(miniGamesState.MiniTutorialPopUp->CurrLessonInd, 1);
}

}  // namespace
