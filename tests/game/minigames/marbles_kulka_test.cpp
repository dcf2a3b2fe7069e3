// A marble's animations, which advance as it is drawn: growing in (and its one line check at the
// end), the pulse while picked, the glow while hovered, and shrinking away.
#include <cmath>

#include "tests/game/minigames/marbles_fixture.h"

namespace marblestest {
namespace {

TEST_F(MarblesBoardTest, ANewMarbleGrowsInOverTwentyDrawsAndChecksForALineAtTheEnd) {
    PutRow(3, 0, "OOOO", 1);
    auto k = board->NewKulka();
    k->id = 1;
    board->Tile[3][4]->PutKulka(k);
    for (int i = 1; i < 20; ++i) {
        k->Draw(nullptr, nullptr, 0, 0);
        ASSERT_LT(k->ShowPer, 1.0f) << "draw " << i;
    }
    EXPECT_FALSE(board->DestroyingBalls);
    EXPECT_NEAR(k->ScaleX, std::sin(19 * 0.05 * M_PI / 2), 1e-3) << "fast at first, slowing toward the end";
    k->Draw(nullptr, nullptr, 0, 0);
    EXPECT_EQ(k->ShowPer, 1.0f);
    EXPECT_NEAR(k->ScaleX, 1.0f, 1e-4);
    ASSERT_TRUE(board->DestroyingBalls) << "the line it completed";
    EXPECT_EQ(board->Matched, 5);
    // The check runs once: more draws find nothing new.
    for (int i = 0; i < 5; ++i) k->Draw(nullptr, nullptr, 0, 0);
    EXPECT_EQ(board->Matched, 5);
}

TEST_F(MarblesBoardTest, APickedMarbleBreathesBetween105And95PerCent) {
    auto k = Put(0, 0, 2);
    k->PickedPer = 0;
    k->dPickedPer = 0;
    float largest = 0, smallest = 2;
    for (int i = 0; i < 40; ++i) {
        k->Update(nullptr, k.get());
        largest = std::max(largest, k->ScaleX);
        smallest = std::min(smallest, k->ScaleX);
    }
    EXPECT_NEAR(largest, 1.05f, 1e-3);
    EXPECT_NEAR(smallest, 0.95f, 1e-3);
    // Not picked any more, a grown marble rests at full size.
    k->Update(nullptr, nullptr);
    EXPECT_EQ(k->ScaleX, 1.0f);
}

TEST_F(MarblesBoardTest, TheGlowFollowsThePointerAndAShrinkingMarbleLeavesItsCell) {
    auto k = Put(0, 0, 2);
    for (int i = 0; i < 10; ++i) k->Update(k.get(), nullptr);
    EXPECT_NEAR(k->HoverPer, 0.5f, 1e-4);
    for (int i = 0; i < 10; ++i) k->Update(nullptr, nullptr);
    EXPECT_NEAR(k->HoverPer, 0.0f, 1e-5);
    int steps = 0;
    while (!k->UpdateDestroying() && steps < 100) ++steps;
    EXPECT_EQ(steps + 1, 20) << "a full marble is gone after 20 steps";
    EXPECT_FALSE(board->Tile[0][0]->Kulka);
    EXPECT_EQ(k->Tile, nullptr);
}

}  // namespace
}  // namespace marblestest
