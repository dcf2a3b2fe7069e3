// Quick taps on the word search, mine field and picture swap boards: a press and its release
// between two frames, through the platform's scripted input, count as one click each.
#include "tests/game/minigames/wmp_fixture.h"
#include "tests/support/mouse_frames.h"

namespace {

using eg::InputEvent;
using eg::Ref;

using egtest::MouseFrame;
using egtest::Scripted;

// Drives the three boards without a screen: a whole tap or stroke goes into one MouseFrame, and a
// single OnUpdate has to work out the press, the moves and the release from it. In the mine field
// and picture tests an empty frame follows, to show that a handled click is not acted on again.
// The mouse is forgotten before and after each test, so no button state passes between them. The
// word search takes its words from the list in miniGamesState, which must be filled before
// OnPrepare.
class BoardTaps : public wmptest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        egtest::ForgetMouse();
    }
    void TearDown() override {
        egtest::ForgetMouse();
        BoardTest::TearDown();
    }
};

TEST_F(BoardTaps, TheMineFieldUncoversAndFlagsOncePerTap) {
    auto board = eg::New<eg::TMineSweeperGame>();
    board->OnWin = [] {};
    board->OnLose = [] {};
    board->OnPrepare();
    Ref<eg::TMSTile> safe, other;
    for (auto& row : board->Tile)
        for (auto& t : row) {
            t->DrawData();
            // Picks two different tiles without mines: the first with a count above 0 is to be
            // uncovered, another is to be flagged. The else keeps one tile from filling both
            // roles.
            if (!t->isMine && t->Counter > 0 && !safe) safe = t;
            else if (!t->isMine && !other) other = t;
        }
    ASSERT_TRUE(safe && other);
    MouseFrame(egtest::TapEvents(safe->x, safe->y));
    board->OnUpdate();
    EXPECT_EQ(safe->isUncovered, 1);
    EXPECT_EQ(board->Moves, 1);
    MouseFrame(egtest::TapEvents(other->x, other->y, eg::MOUSE_RIGHT));
    board->OnUpdate();
    EXPECT_EQ(other->isFlaged, 1);
    // A right click read twice would take the flag off again. Moves stays at 1, as flagging is not
    // counted as a move.
    MouseFrame({});
    board->OnUpdate();
    EXPECT_EQ(other->isFlaged, 1);
    EXPECT_EQ(board->Moves, 1);
}

TEST_F(BoardTaps, APictureSwapPieceIsPickedByOneTapAndPutBackByTheNext) {
    auto board = eg::New<eg::TPuzzleGameObject>();
    auto set = eg::New<eg::TPuzzleSet>();
    set->Cut(805, 486, 6, 10);
    board->SetPuzzleSet(set);
    for (auto& p : set->Puzzles) p->Draw();
    Ref<eg::TSinglePuzzle> a;
    for (auto& p : set->Puzzles)
        if (!p->isPut && !a) a = p;
    ASSERT_TRUE(a);
    // CurrC and CurrR count from 1, so column 1 starts at StartX itself. The 5 puts the tap just
    // inside the piece's corner.
    const int x = a->StartX + (a->CurrC - 1) * a->Width + 5, y = a->StartY + (a->CurrR - 1) * a->Height + 5;
    MouseFrame(egtest::TapEvents(x, y));
    board->OnUpdate();
    EXPECT_EQ(board->PickedPuzzle, a);
    MouseFrame({});
    board->OnUpdate();
    EXPECT_EQ(board->PickedPuzzle, a);
    MouseFrame(egtest::TapEvents(x, y));
    board->OnUpdate();
    EXPECT_FALSE(board->PickedPuzzle);
}

TEST_F(BoardTaps, AWordDraggedOutBetweenTwoFramesIsFound) {
    // With LANTERN alone in the shared list, CurrWordsList[0] below can be no other word.
    eg::miniGamesState.TWordSearchGame.AllWordsList.clear();
    auto word = eg::New<eg::TWSWord>();
    word->Text = "LANTERN";
    word->Init();
    eg::miniGamesState.TWordSearchGame.AllWordsList.push_back(word);
    auto board = eg::New<eg::TWordSearchGame>();
    board->OnPrepare();
    ASSERT_EQ(board->CurrWordsList.size(), 1u);
    // Where the word lies: across, down or down-right.
    const auto& arr = board->CurrWordsList[0]->Arr;
    const int n = int(arr.size());
    Ref<eg::TWSChar> first, last;
    for (int r = 0; r < board->Rows && !first; ++r)
        for (int c = 0; c < board->Cols && !first; ++c)
            for (auto [dr, dc] : {std::pair{0, 1}, {1, 0}, {1, 1}}) {
                // Skips directions that would run off the grid: for seven letters the last cell
                // lies six steps on, so r + 6 and c + 6 must still be inside where that axis
                // moves.
                if (r + (n - 1) * dr >= board->Rows || c + (n - 1) * dc >= board->Cols) continue;
                bool all = true;
                for (int i = 0; i < n && all; ++i) all = board->Tile[r + i * dr][c + i * dc]->Char == arr[i];
                if (all) {
                    first = board->Tile[r][c];
                    last = board->Tile[r + (n - 1) * dr][c + (n - 1) * dc];
                    break;
                }
            }
    ASSERT_TRUE(first && last);
    // Cells are 42 apart and 20 lands near the middle: column 3 gives the board's x plus 146.
    auto cx = [&](const Ref<eg::TWSChar>& t) { return int(board->x) + t->c * 42 + 20; };
    auto cy = [&](const Ref<eg::TWSChar>& t) { return int(board->y) + t->r * 42 + 20; };
    // A tap on one letter finds nothing; the stroke from the last letter to the first, all in
    // one frame, finds the word.
    MouseFrame(egtest::TapEvents(cx(first), cy(first)));
    board->OnUpdate();
    EXPECT_FALSE(board->CurrWordsList[0]->isCrossed());
    // The pointer has already gone on to 0, 0 when OnUpdate runs, so the selection must end where
    // the button came up and not where the pointer is now.
    MouseFrame({Scripted(InputEvent::MouseMoveTo, cx(last), cy(last)), Scripted(InputEvent::ButtonPress, eg::MOUSE_LEFT),
                Scripted(InputEvent::MouseMoveTo, cx(first), cy(first)),
                Scripted(InputEvent::ButtonRelease, eg::MOUSE_LEFT), Scripted(InputEvent::MouseMoveTo, 0, 0)});
    board->OnUpdate();
    EXPECT_TRUE(board->CurrWordsList[0]->isCrossed());
    EXPECT_EQ(board->Lines.size(), 1u);
    eg::miniGamesState.TWordSearchGame.AllWordsList.clear();
}

}  // namespace
