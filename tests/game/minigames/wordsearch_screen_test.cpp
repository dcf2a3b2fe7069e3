// The word-search screen played from its files: every word dragged out by the pointer, the won
// pop-up once with its 300 gold, and a new board on every entry.
#include "game/minigames/wordsearch_screen.h"
#include "tests/game/minigames/wmp_fixture.h"

namespace {

using eg::Ref;
using eg::TWSChar;
using egtest::Mean;
using egtest::Spread;

// Plays the word search through the frame loop: SetUp registers the classes and loads the screen
// with its word list, Enter brings it up with a board, and scripted mouse events drag the words
// out. Find reads a word's cells back from the grid and Drag scripts the stroke between them. The
// tests then look at the summary pop-up, the gold in the profile and the pixels of a rendered
// frame. Changes to the word list must come before Enter, as entering builds the board.
class WordSearchScreenTest : public wmptest::GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        // Comes before the screen is created and set up, so that its classes are known when the
        // screen's objects are loaded.
        eg::RegisterWordSearchClasses();
        screen = eg::CreateMiniWordSearch();
        screen->Setup();
    }
    void TearDown() override {
        // Lets go of the screen before the base fixture takes down what it was built on.
        screen.reset();
        GameScreenTest::TearDown();
    }
    // Where the word can be read in the grid: its first and last cells.
    std::pair<Ref<TWSChar>, Ref<TWSChar>> Find(const eg::TWSWord& word) const {
        // Tries each cell as a start in the three directions and answers the first match, which
        // may be a chance run of letters and not the place where the word was laid. Without a
        // match both cells are empty, so callers assert on them.
        const auto& g = *screen->Game;
        const int n = int(word.Arr.size());
        for (int r = 0; r < 18; ++r)
            for (int c = 0; c < 24; ++c)
                for (auto [dr, dc] : {std::pair{0, 1}, {1, 0}, {1, 1}}) {
                    // The grid has 18 rows and 24 columns: a seven-letter word across can start no
                    // later than column 17.
                    if (r + (n - 1) * dr >= 18 || c + (n - 1) * dc >= 24) continue;
                    bool all = true;
                    for (int i = 0; i < n && all; ++i) all = g.Tile[r + i * dr][c + i * dc]->Char == word.Arr[i];
                    if (all) return {g.Tile[r][c], g.Tile[r + (n - 1) * dr][c + (n - 1) * dc]};
                }
        return {};
    }
    // A drag as a player makes it, from the last letter back to the first.
    void Drag(const Ref<TWSChar>& from, const Ref<TWSChar>& to) {
        auto cx = [&](const Ref<TWSChar>& t) { return int(screen->Game->x) + t->c * 42 + 21; };
        auto cy = [&](const Ref<TWSChar>& t) { return int(screen->Game->y) + t->r * 42 + 21; };
        // Press, move and release are set on separate frames with one left free around the move,
        // so the board sees the button held at both ends. The release is on the sixth frame, and
        // the seventh lets the board act on it.
        int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::MouseMoveTo, cx(from), cy(from));
        runtimetest::Script(f + 1, eg::InputEvent::ButtonPress, eg::MOUSE_LEFT);
        runtimetest::Script(f + 3, eg::InputEvent::MouseMoveTo, cx(to), cy(to));
        runtimetest::Script(f + 5, eg::InputEvent::ButtonRelease, eg::MOUSE_LEFT);
        Frames(7);
    }
    Ref<eg::TMiniWordSearch> screen;
};

TEST_F(WordSearchScreenTest, TheScreenFileHoldsEveryNamedObject) {
    ASSERT_TRUE(screen->Game);
    EXPECT_TRUE(screen->LabelTime);
    EXPECT_TRUE(screen->ButtonMenu && screen->ButtonReplay && screen->ButtonHelp);
    EXPECT_TRUE(eg::Cast<eg::TWordSearchList>(screen->FindGameObject("List")));
    EXPECT_GE(eg::miniGamesState.TWordSearchGame.AllWordsList.size(), 200u);
    EXPECT_TRUE(eg::miniGamesState.TWSChar.NormalClass && eg::miniGamesState.TWSChar.HoverClass && eg::miniGamesState.TWSChar.ClickedClass);
    EXPECT_TRUE(eg::miniGamesState.TWSWord.ListClass);
}

TEST_F(WordSearchScreenTest, EveryWordDraggedOutWinsOnceAndPays300) {
    profile->Gold = 40;
    Enter(screen);
    // A reference, so it shows the new words after the replay, while first keeps a copy of the old
    // ones for the comparison.
    auto& words = screen->Game->CurrWordsList;
    ASSERT_FALSE(words.empty());
    const std::vector<Ref<eg::TWSWord>> first(words.begin(), words.end());
    for (auto& w : first) {
        if (w->isCrossed()) continue;  // its letters came up elsewhere and an earlier drag took it
        auto [a, b] = Find(*w);
        ASSERT_TRUE(a && b) << w->Text;
        Drag(b, a);
        // The pop-up must stay away while words are left to find.
        if (w != first.back()) { EXPECT_FALSE(Over(screen, eg::miniGamesState.MiniSummary)); }
    }
    for (auto& w : first) EXPECT_TRUE(w->isCrossed()) << w->Text;
    Frames(3);
    ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniSummary));
    EXPECT_EQ(eg::miniGamesState.MiniSummary->Source, eg::miniGamesState.MiniWordSearch);
    EXPECT_EQ(eg::miniGamesState.MiniSummary->AddCash, 300);
    Frames(60);
    // The 40 from the start plus one reward of 300. The 60 frames leave time for a second payment,
    // which would make it 640.
    EXPECT_EQ(profile->Gold, 340);

    // Replay builds a new board, all uncrossed, and the clock starts again.
    eg::TMiniWordSearch::GoReplay();
    // The replay goes through a screen change, so the test waits up to 200 frames for the screen
    // to be current again.
    for (int i = 0; i < 200 && eg::GetCurrAppScreen() != screen; ++i) Frames(1);
    Frames(2);
    EXPECT_FALSE(Over(screen, eg::miniGamesState.MiniSummary));
    EXPECT_NE(std::vector<Ref<eg::TWSWord>>(words.begin(), words.end()), first);
    for (auto& w : words) EXPECT_FALSE(w->isCrossed());
    EXPECT_EQ(screen->GetTimeString(), "00:00:00");
    // Starting over pays nothing and takes nothing back.
    EXPECT_EQ(profile->Gold, 340);
}

TEST_F(WordSearchScreenTest, AnEmptyWordFileGivesNoWinAndNoPay) {
    // Setup has already read the word file, so the list is emptied here, before Enter builds the
    // board from it.
    eg::miniGamesState.TWordSearchGame.AllWordsList.clear();
    profile->Gold = 0;
    Enter(screen);
    EXPECT_TRUE(screen->Game->CurrWordsList.empty());
    // Gives the screen time to mistake a board with nothing to find for a finished one.
    Frames(30);
    EXPECT_FALSE(Over(screen, eg::miniGamesState.MiniSummary));
    EXPECT_EQ(profile->Gold, 0);
}

TEST_F(WordSearchScreenTest, LooksFinishedInPlayAndWhenWon) {
    Enter(screen);
    auto& words = screen->Game->CurrWordsList;
    const std::vector<Ref<eg::TWSWord>> all(words.begin(), words.end());
    for (size_t k = 0; k < 6 && k < all.size(); ++k)
        if (!all[k]->isCrossed()) {
            auto [a, b] = Find(*all[k]);
            Drag(a, b);
        }
    Frames(120);  // the strike-outs end
    // A drag held over the next word.
    auto [a, b] = Find(*all[7]);
    auto cx = [&](const Ref<TWSChar>& t) { return int(screen->Game->x) + t->c * 42 + 21; };
    auto cy = [&](const Ref<TWSChar>& t) { return int(screen->Game->y) + t->r * 42 + 21; };
    int f = runtimetest::NextInputFrame();
    runtimetest::Script(f, eg::InputEvent::MouseMoveTo, cx(a), cy(a));
    runtimetest::Script(f + 1, eg::InputEvent::ButtonPress, eg::MOUSE_LEFT);
    runtimetest::Script(f + 3, eg::InputEvent::MouseMoveTo, cx(b), cy(b));
    // Five frames run past the move on f + 3 with no release scripted, so the picture shows the
    // selection still open.
    Frames(5);
    auto play = Shot(screen, "wordsearch-play");
    ASSERT_TRUE(play);
    // The letters stand out of the tray, and the first found word carries its red line.
    EXPECT_GT(Mean(*play, 130, 210, 960, 700).r, 30);
    EXPECT_GT(Spread(*play, 130, 210, 960, 700), 40);
    ASSERT_FALSE(screen->Game->Lines.empty());
    const auto& line = screen->Game->Lines[0];
    // The middle of the line: adding both columns and taking half a cell, 21, for each gives their
    // average. Columns 3 and 9 give 12 * 21 + 21 = 273, the middle of column 6.
    const int mx = int(screen->Game->x) + (line->StartChar->c + line->EndChar->c) * 21 + 21;
    const int my = int(screen->Game->y) + (line->StartChar->r + line->EndChar->r) * 21 + 21;
    const uint32_t px = play->ReadPixel(mx, my);
    // Red sits in bits 16 to 23 and green in bits 8 to 15 of the pixel.
    EXPECT_GT(int((px >> 16) & 255), 180) << "a red line over the found word";
    EXPECT_LT(int((px >> 8) & 255), 90);
    // Ends the held drag at the word's last letter, where the pointer still is.
    runtimetest::Script(runtimetest::NextInputFrame(), eg::InputEvent::ButtonRelease, eg::MOUSE_LEFT);
    Frames(3);
    // Drags out what is left. Words already struck out, such as the one just released, are passed
    // over.
    for (auto& w : all)
        if (!w->isCrossed()) {
            auto [s, e] = Find(*w);
            Drag(s, e);
        }
    Frames(60);
    ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniSummary));
    // Only for looking at: the picture is saved when the screenshot folder is set, and nothing is
    // checked on it.
    Shot(screen, "wordsearch-won");
}

}  // namespace
