// The picture-swap board: the cut, the shuffle, the swaps and the win sequence.
#include "tests/game/minigames/wmp_fixture.h"
#include "engine/services/services_state.h"

namespace {

using eg::Ref;
using eg::TPuzzleGameObject;
using eg::TPuzzleSet;
using eg::TSinglePuzzle;

class PictureSwapBoardTest : public wmptest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        board = eg::New<TPuzzleGameObject>();
        board->OnWin = [this] { board->State = 1; };
        board->OnShowSummary = [this] {
            ++summaries;
            summaryAt = eg::AppMilliSecs();
        };
    }
    static Ref<TPuzzleSet> Cut805x486() {
        auto set = eg::New<TPuzzleSet>();
        set->Cut(805, 486, 6, 10);
        return set;
    }
    // The piece standing in the cell.
    static Ref<TSinglePuzzle> In(const TPuzzleSet& set, int r, int c) {
        for (auto& p : set.Puzzles)
            if (p->CurrR == r && p->CurrC == c) return p;
        return nullptr;
    }
    // A board frame on the driven clock.
    void Frame() {
        runtimetest::g_clock += 16;
        board->OnUpdate();
    }
    void SwapAndLand(const Ref<TSinglePuzzle>& a, const Ref<TSinglePuzzle>& b) {
        board->MakePair(a, b);
        for (int i = 0; i < 100 && board->Pair; ++i) Frame();
        ASSERT_FALSE(board->Pair);
    }
    Ref<TPuzzleGameObject> board;
    int summaries = 0;
    int summaryAt = 0;
};

TEST_F(PictureSwapBoardTest, A805x486PictureCutSixByTenGivesSixty80x81PiecesNoneHome) {
    auto set = Cut805x486();
    ASSERT_EQ(set->Puzzles.size(), 60u);
    for (size_t k = 0; k < set->Puzzles.size(); ++k) {
        const auto& p = set->Puzzles[k];
        EXPECT_EQ(p->Width, 80);
        EXPECT_EQ(p->Height, 81);
        EXPECT_EQ(p->RealR, int(k) / 10 + 1);
        EXPECT_EQ(p->RealC, int(k) % 10 + 1);
        EXPECT_EQ(p->SourceX, (p->RealC - 1) * 80);
        EXPECT_EQ(p->SourceY, (p->RealR - 1) * 81);
        EXPECT_EQ(p->StartX, 960 - 402);
        EXPECT_EQ(p->StartY, 540 - 243);
        EXPECT_FALSE(p->CurrR == p->RealR && p->CurrC == p->RealC) << k;
        EXPECT_EQ(p->isPut, 0);
        // One swap from home: the piece in its home cell has its cell as home.
        auto other = In(*set, p->RealR, p->RealC);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->RealR, p->CurrR);
        EXPECT_EQ(other->RealC, p->CurrC);
    }
    // Every cell holds one piece; the strip at the right is left to the background.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 10; ++c) EXPECT_TRUE(In(*set, r, c));
}

TEST_F(PictureSwapBoardTest, ThirtySwapsSolveThePictureAndTheWonPopUpComes2000msAfterTheFade) {
    auto set = Cut805x486();
    board->SetPuzzleSet(set);
    // Draw positions as a drawn frame leaves them.
    for (auto& p : set->Puzzles) p->Draw();
    int swaps = 0;
    for (auto& p : set->Puzzles) {
        if (p->isPut) continue;
        auto partner = In(*set, p->RealR, p->RealC);
        SwapAndLand(p, partner);
        ++swaps;
        EXPECT_EQ(p->isPut, 1);
        EXPECT_EQ(partner->isPut, 1) << "both land home";
        if (swaps < 30) { EXPECT_EQ(board->State, 0); }
    }
    EXPECT_EQ(swaps, 30);
    // The frame after the last landing notices the win and fades the picture in.
    Frame();
    ASSERT_EQ(board->State, 1);
    int fadeEnd = 0;
    for (int i = 0; i < 400 && summaries == 0; ++i) {
        Frame();
        if (!fadeEnd && board->StatePer >= 1) fadeEnd = eg::AppMilliSecs();
    }
    ASSERT_EQ(summaries, 1);
    EXPECT_GE(summaryAt - fadeEnd, 2000);
    EXPECT_LE(summaryAt - fadeEnd, 2000 + 32);
    EXPECT_EQ(board->State, 2);
    // A done board stays done: no second win.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(summaries, 1);
    EXPECT_EQ(board->State, 2);
}

TEST_F(PictureSwapBoardTest, PickingUnpickingAndPiecesAtHome) {
    auto set = Cut805x486();
    board->SetPuzzleSet(set);
    for (auto& p : set->Puzzles) p->Draw();
    auto a = set->Puzzles[0];
    board->ClickPuzzle(a);
    EXPECT_EQ(board->PickedPuzzle, a);
    board->ClickPuzzle(a);
    EXPECT_FALSE(board->PickedPuzzle);
    // A home piece answers no hover, so it can be neither hovered nor picked.
    auto partner = In(*set, a->RealR, a->RealC);
    SwapAndLand(a, partner);
    ASSERT_EQ(a->isPut, 1);
    eg::servicesState.Mouse.x = a->StartX + (a->CurrC - 1) * a->Width + 5;
    eg::servicesState.Mouse.y = a->StartY + (a->CurrR - 1) * a->Height + 5;
    EXPECT_EQ(a->isOver(), 0);
    // A swap that homes neither piece leaves both out.
    Ref<TSinglePuzzle> b, c;
    for (auto& p : set->Puzzles)
        if (!p->isPut) {
            if (!b) b = p;
            else if (In(*set, b->RealR, b->RealC) != p && In(*set, p->RealR, p->RealC) != b) {
                c = p;
                break;
            }
        }
    ASSERT_TRUE(b && c);
    SwapAndLand(b, c);
    EXPECT_EQ(b->isPut + c->isPut, 0);
}

TEST_F(PictureSwapBoardTest, AMissingPictureGivesNoPiecesAndNoWin) {
    auto set = eg::New<TPuzzleSet>();
    EXPECT_EQ(set->Load("DataFolder/Mini_Puzzles/NoSuchPicture.jpg", 6, 10), 0);
    EXPECT_TRUE(set->Puzzles.empty());
    board->SetPuzzleSet(set);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(board->State, 0);
    EXPECT_EQ(summaries, 0);
}

}  // namespace
