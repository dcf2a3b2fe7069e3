// The word file's reading, the building of a board and the selections dragged over it.
#include <set>

#include "tests/game/minigames/wmp_fixture.h"
#include "engine/services/services_state.h"
#include "game/minigames/minigames_state.h"

namespace {

using eg::Ref;
using eg::TWordSearchGame;
using eg::TWSChar;
using eg::TWSWord;

// Checks the word search board without a screen: how the word text is cleaned, how words are laid
// in the grid and which drags strike them out. RecordingBoard notes a Placement for each word
// laid, and Ends turns it into the two cells a drag runs between. Build fills the shared
// AllWordsList before OnPrepare, because the board draws its words from there. Drag writes
// straight into the mouse state and calls OnUpdate itself, so no frame loop is involved. In dir, 0
// runs across, 1 down and 2 down-right.
struct Placement {
    std::string word;
    int row, col, dir;
};

// A board that notes every placement that went into the grid.
class RecordingBoard : public TWordSearchGame {
public:
    std::vector<Placement> placed;
    int PutWord(const Ref<TWSWord>& word, int row, int col, int dir) override {
        const int ok = TWordSearchGame::PutWord(word, row, col, dir);
        // The base class answers 0 when the word does not go in at that place, so failed tries
        // leave no entry and placed stays in step with CurrWordsList.
        if (ok) placed.push_back({word->Text, row, col, dir});
        return ok;
    }
};

class WordSearchBoardTest : public wmptest::BoardTest {
protected:
    // Skips OnSetup, so the board holds only the words passed in and none from the game's word
    // file.
    Ref<RecordingBoard> Build(const std::vector<std::string>& words) {
        eg::miniGamesState.TWordSearchGame.AllWordsList.clear();
        for (auto& w : words) {
            auto word = eg::New<TWSWord>();
            word->Text = w;
            word->Init();
            eg::miniGamesState.TWordSearchGame.AllWordsList.push_back(word);
        }
        auto b = eg::New<RecordingBoard>();
        b->OnPrepare();
        return b;
    }
    // The cells of the placement's first and last letters.
    static std::pair<Ref<TWSChar>, Ref<TWSChar>> Ends(const TWordSearchGame& b, const Placement& p) {
        // The steps from first to last letter, one fewer than the letters. LANTERN has 7, so from
        // row 2, column 3 in dir 2 it ends at row 8, column 9.
        const int n = eg::TextLength(p.word) - 1;
        const int dr = p.dir == 0 ? 0 : 1, dc = p.dir == 1 ? 0 : 1;
        return {b.Tile[p.row][p.col], b.Tile[p.row + n * dr][p.col + n * dc]};
    }
    // Drags with the left button from one cell to another as the board sees it frame by frame.
    static void Drag(TWordSearchGame& b, const Ref<TWSChar>& from, const Ref<TWSChar>& to) {
        // Aims near the middle of a 42-pixel cell: column 2 gives the board's x plus 104.
        auto at = [&](const Ref<TWSChar>& c) {
            eg::servicesState.Mouse.x = int(b.x) + c->c * 42 + 20;
            eg::servicesState.Mouse.y = int(b.y) + c->r * 42 + 20;
        };
        at(from);
        eg::servicesState.Mouse.LeftHolded = 1;
        b.OnUpdate();
        at(to);
        b.OnUpdate();
        // The selection is judged on the update that sees the button up, so the third OnUpdate is
        // needed for a word to be found.
        eg::servicesState.Mouse.LeftHolded = 0;
        b.OnUpdate();
    }
};

TEST_F(WordSearchBoardTest, TheWordFileIsReadLineByLine) {
    // Lines are trimmed and put in capitals, and blank ones dropped. A space inside a line stays,
    // so "glass bead" is one entry. The length limit is the grid's 18 rows, as a word must fit in
    // each direction.
    struct Case {
        std::string text;
        std::vector<std::string> words;
    } cases[] = {
        {"  cat\r\n", {"CAT"}},
        {"\n\n   \t\r\nsea\n", {"SEA"}},
        {"glass bead\nember", {"GLASS BEAD", "EMBER"}},
        // 18 letters stand in the down direction, 19 nowhere but across.
        {"abcdefghijklmnopqr\nabcdefghijklmnopqrs\n", {"ABCDEFGHIJKLMNOPQR"}},
        {"", {}},
    };
    for (auto& c : cases) EXPECT_EQ(eg::ReadWordSearchWords(c.text), c.words) << c.text;
}

TEST_F(WordSearchBoardTest, TheGameFileHoldsEnoughUsableWords) {
    const auto text = eg::LoadText(eg::WordSearchWordsPath());
    ASSERT_TRUE(text) << eg::WordSearchWordsPath();
    const auto words = eg::ReadWordSearchWords(*text);
    EXPECT_GE(words.size(), 200u);
    // A set drops repeats, so equal sizes mean that no word stands twice.
    std::set<std::string> distinct(words.begin(), words.end());
    EXPECT_EQ(distinct.size(), words.size()) << "a word twice in the file";
    for (auto& w : words) {
        EXPECT_GE(w.size(), 3u) << w;
        EXPECT_LE(w.size(), 12u) << w;
        for (char ch : w) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << w;
    }
}

TEST_F(WordSearchBoardTest, WordsRunAcrossDownOrDownRightAndFillersAreCapitals) {
    const auto text = eg::LoadText(eg::WordSearchWordsPath());
    ASSERT_TRUE(text);
    for (int round = 0; round < 5; ++round) {
        // The list is emptied first so that OnSetup fills it from the word file in each round.
        eg::miniGamesState.TWordSearchGame.AllWordsList.clear();
        auto b = eg::New<RecordingBoard>();
        b->OnSetup();
        b->OnPrepare();
        ASSERT_EQ(b->placed.size(), b->CurrWordsList.size());
        EXPECT_GT(b->CurrWordsList.size(), 30u);
        EXPECT_LE(b->CurrWordsList.size(), 38u);
        for (size_t k = 0; k < b->placed.size(); ++k) {
            const Placement& p = b->placed[k];
            EXPECT_EQ(p.word, b->CurrWordsList[k]->Text) << "the list is in the order of placing";
            ASSERT_GE(p.dir, 0);
            ASSERT_LE(p.dir, 2);
            const int dr = p.dir == 0 ? 0 : 1, dc = p.dir == 1 ? 0 : 1;
            // Read after the whole board is built, so this also shows that words crossing each
            // other share only equal letters and that fillers overwrite none.
            for (int i = 0; i < int(p.word.size()); ++i)
                EXPECT_EQ(b->Tile[p.row + i * dr][p.col + i * dc]->Char, p.word[i]) << p.word;
        }
        std::set<std::string> distinct;
        for (auto& w : b->CurrWordsList) distinct.insert(w->Text);
        EXPECT_EQ(distinct.size(), b->CurrWordsList.size()) << "a word placed twice";
        for (auto& row : b->Tile)
            for (auto& cell : row) {
                ASSERT_TRUE(cell);
                EXPECT_GE(cell->Char, 'A');
                EXPECT_LE(cell->Char, 'Z');
            }
    }
}

TEST_F(WordSearchBoardTest, AWordIsFoundByADragFromEitherEnd) {
    auto b = Build({"LANTERN"});
    ASSERT_EQ(b->placed.size(), 1u);
    auto [first, last] = Ends(*b, b->placed[0]);
    // Dragged backwards, yet the line below must still start at the word's first letter: the board
    // stores it in reading order.
    Drag(*b, last, first);
    EXPECT_TRUE(b->CurrWordsList[0]->isCrossed());
    ASSERT_EQ(b->Lines.size(), 1u);
    EXPECT_EQ(b->Lines[0]->StartChar, first);
    EXPECT_EQ(b->Lines[0]->EndChar, last);
    EXPECT_EQ(b->isAllFound(), 1);
    // Found once only: the same drag again adds no line.
    Drag(*b, first, last);
    EXPECT_EQ(b->Lines.size(), 1u);

    // The word on the first board is already struck out, so the forward drag needs a new board to
    // prove anything.
    auto again = Build({"LANTERN"});
    auto [f2, l2] = Ends(*again, again->placed[0]);
    Drag(*again, f2, l2);
    EXPECT_TRUE(again->CurrWordsList[0]->isCrossed());
}

TEST_F(WordSearchBoardTest, SelectionsThatAreNotTheWordFindNothing) {
    auto b = Build({"LANTERN"});
    auto [first, last] = Ends(*b, b->placed[0]);
    const int dir = b->placed[0].dir;
    // One cell short, and a bent line from the first letter to a cell beside the last.
    auto shortEnd = b->Tile[last->r - (dir == 0 ? 0 : 1)][last->c - (dir == 1 ? 0 : 1)];
    Drag(*b, first, shortEnd);
    // Takes the cell under the last letter, or the one above it when that letter is on the bottom
    // row, 17. Column 0 moves to 1.
    auto beside = b->Tile[last->r == 17 ? last->r - 1 : last->r + 1][last->c == 0 ? 1 : last->c];
    // For an across word from 2, 3 to 2, 9 the cell is 3, 9 and the line is bent. For a down word
    // the cell below can still be in line, and then the drag is left out.
    if (!b->isLineLegitimate(first, beside)) Drag(*b, first, beside);
    EXPECT_FALSE(b->CurrWordsList[0]->isCrossed());
    EXPECT_TRUE(b->Lines.empty());
    // A release off the grid selects nothing.
    eg::servicesState.Mouse.x = int(b->x) + first->c * 42 + 20;
    eg::servicesState.Mouse.y = int(b->y) + first->r * 42 + 20;
    eg::servicesState.Mouse.LeftHolded = 1;
    b->OnUpdate();
    // Leaves the grid with the button still held, so the release finds no cell under the pointer.
    // Holded must still go back to 0, or the next press would meet a drag that had not ended.
    eg::servicesState.Mouse.x = -100;
    b->OnUpdate();
    eg::servicesState.Mouse.LeftHolded = 0;
    b->OnUpdate();
    EXPECT_FALSE(b->CurrWordsList[0]->isCrossed());
    EXPECT_EQ(b->Holded, 0);
}

TEST_F(WordSearchBoardTest, AShortOrFaultyFileGivesABoardOfWhatThereIs) {
    // Fewer words than a board holds, and none at all: no draw over an empty list.
    auto few = Build({"SEA", "MOON", "KILN"});
    EXPECT_EQ(few->CurrWordsList.size(), 3u);
    // Three words on the board and none struck out, so it is not won.
    EXPECT_EQ(few->isAllFound(), 0);
    auto none = Build({});
    EXPECT_TRUE(none->CurrWordsList.empty());
    // With no words to lay, each cell must still get a filler letter.
    for (auto& row : none->Tile)
        for (auto& cell : row) EXPECT_NE(cell->Char, 0);
    // Nothing to find is no win.
    EXPECT_EQ(none->isAllFound(), 0);
}

TEST_F(WordSearchBoardTest, ANewBoardStartsUncrossed) {
    auto b = Build({"LANTERN", "EMBER"});
    for (auto& w : b->CurrWordsList) w->Cross();
    b->Lines.push_back(eg::TWSLine::CreateNew(b->Tile[0][0], b->Tile[0][1]));
    // Prepares the same board a second time. The list holds only these two words, so they are
    // drawn again, and a strike-out left from before would show.
    b->OnPrepare();
    EXPECT_TRUE(b->Lines.empty());
    for (auto& w : b->CurrWordsList) EXPECT_FALSE(w->isCrossed());
}

TEST_F(WordSearchBoardTest, TheStrikeOutGrowsOverAHundredFramesAndResetClearsIt) {
    auto w = eg::New<TWSWord>();
    w->Text = "EMBER";
    w->Init();
    w->Cross();
    // Counts as crossed at once; FoundPer only drives the drawn line, which grows with each Draw.
    EXPECT_TRUE(w->isCrossed());
    for (int i = 0; i < 99; ++i) w->Draw(0, 0);
    EXPECT_LT(w->FoundPer, 1.0f);
    // Two more draws, because a hundred small float steps may add up to slightly less than 1. The
    // value must then stand at 1 and not pass it.
    w->Draw(0, 0);
    w->Draw(0, 0);
    EXPECT_FLOAT_EQ(w->FoundPer, 1.0f);
    w->Reset();
    EXPECT_EQ(w->FoundPer, 0.0f);
    EXPECT_FALSE(w->isCrossed());
}

}  // namespace
