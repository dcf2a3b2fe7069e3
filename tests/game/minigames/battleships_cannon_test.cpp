// The cannon and its ball: the 200 ms wait while the barrel recoils, 20 frames of flight at 60
// frames a second, the cell shot on landing and not before, 10 frames of splash, then the end.
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "game/minigames/bs_cannon.h"
#include "game/minigames/bs_cannonball.h"
#include "tests/game/minigames/bs_board.h"
#include "tests/game/frame/profile_fixture.h"
#include "engine/base/base_state.h"

namespace {

// Holds a cannon with a fire point at (1180, 148) and a board whose top left corner is at (320,
// 330). Time and drawing are driven by hand through Frame.
class BattleShipsCannonTest : public profiletest::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        cannon = eg::New<eg::TBSCannon>();
        auto point = eg::New<eg::TGameObject>();
        point->Name = "FirePoint";
        cannon->AddChild(point);
        // The fire point is added before OnSetup, which is when the cannon can find it. Its
        // position is set afterwards and still counts when firing.
        cannon->OnSetup();
        point->x = 1180;
        point->y = 148;
        board = bstest::MakeBoard({"AA........"}, 0, 320, 330);
        savedDelta = eg::baseState.delta;
        // 1.0 stands for 60 frames a second. It is a global, so TearDown restores it.
        eg::baseState.delta = 1.0f;
    }
    void TearDown() override {
        eg::baseState.delta = savedDelta;
        ProfileTest::TearDown();
    }
    // One frame of the cannon's drawing, which is what moves its ball.
    void Frame(int ms = 16) {
        // The clock moves before the draw, so the draw already sees the time that has passed.
        Wait(ms);
        cannon->OnDraw();
    }

    eg::Ref<eg::TBSCannon> cannon;
    bstest::Board board;
    float savedDelta = 1.0f;
};

TEST_F(BattleShipsCannonTest, ABallWaitsFliesStrikesOnLandingAndFadesBeforeItEnds) {
    // Cells are 60 pixels wide, so the middle of column 1 in row 0 is at 320 + 90 = 410 and 330 +
    // 30 = 360. Ship A lies there, so the shot is a hit.
    auto cell = board.grid->At(0, 1);
    cannon->Fire(cell->GetMidX(), cell->GetMidY(), cell);
    auto ball = cannon->CannonBall;
    ASSERT_TRUE(ball);
    EXPECT_FLOAT_EQ(ball->x1, 1180);
    EXPECT_FLOAT_EQ(ball->y1, 148);
    // The first control point is at x = 795, halfway across at the starting height; the second is
    // at y = 254, halfway down above the target.
    EXPECT_FLOAT_EQ(ball->mx1, (410 - 1180) / 2.0f + 1180) << "it leaves level with the fire point";
    EXPECT_FLOAT_EQ(ball->my1, 148);
    EXPECT_FLOAT_EQ(ball->mx2, 410) << "and comes down onto the cell from straight above";
    EXPECT_FLOAT_EQ(ball->my2, (360 - 148) / 2.0f + 148);

    Frame(199);
    EXPECT_EQ(ball->State, 0) << "invisible while the barrel recoils";
    Frame(1);
    EXPECT_EQ(ball->State, 1) << "the flight begins 200 ms after the launch";
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_EQ(cell->isHit, 0) << "nothing is decided in flight, frame " << i;
    }
    EXPECT_FLOAT_EQ(ball->per, 1.0f) << "20 frames at 60 frames a second";
    EXPECT_FLOAT_EQ(ball->x, 410);
    EXPECT_FLOAT_EQ(ball->y, 360);
    // The end of the path is reached but the landing is handled in the next frame, so the cell is
    // still untouched.
    EXPECT_EQ(ball->State, 1);

    Frame();
    EXPECT_EQ(ball->State, 2);
    EXPECT_EQ(cell->isHit, 1) << "the cell is shot as the ball lands";
    EXPECT_EQ(board.ships['A']->Hits, 1);
    EXPECT_FLOAT_EQ(ball->Alpha, 1.0f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(ball->Alpha, 0.0f) << "a 10-frame splash";
    EXPECT_EQ(cannon->CannonBall, ball);
    Frame();
    EXPECT_FALSE(cannon->CannonBall) << "the ball ends the frame after its splash has faded";
    EXPECT_FALSE(ball->Target);
    EXPECT_EQ(board.ships['A']->Hits, 1) << "one landing, one hit";
}

TEST_F(BattleShipsCannonTest, TheBallFadesInOverTheFirstTenthOfItsPath) {
    auto cell = board.grid->At(0, 5);
    cannon->Fire(cell->GetMidX(), cell->GetMidY(), cell);
    auto ball = cannon->CannonBall;
    // This frame only ends the wait. The next two move the ball to 0.05 and 0.10 of its path,
    // which gives half and then full opacity.
    Frame(200);
    Frame();
    EXPECT_FLOAT_EQ(ball->Alpha, 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(ball->Alpha, 1.0f);
}

TEST_F(BattleShipsCannonTest, AtALowerFrameRateTheFlightTakesFewerFrames) {
    eg::baseState.delta = 2.0f;  // 30 frames a second
    auto cell = board.grid->At(0, 5);
    cannon->Fire(cell->GetMidX(), cell->GetMidY(), cell);
    auto ball = cannon->CannonBall;
    Frame(200);
    // The limit of 40 in both loops ends the test with a failure if the ball never lands or never
    // goes away.
    int flying = 0, after = 0;
    while (cell->isHit == 0 && flying < 40) Frame(33), ++flying;
    while (cannon->CannonBall && after < 40) Frame(33), ++after;
    EXPECT_EQ(flying, 11) << "10 frames of flight and the landing";
    EXPECT_LE(after, 7) << "the splash fades in about half the frames";
    EXPECT_FALSE(cannon->CannonBall);
}

TEST_F(BattleShipsCannonTest, ACannonWithoutAFirePointStillFiresABallThatEnds) {
    auto bare = eg::New<eg::TBSCannon>();
    bare->OnSetup();
    auto cell = board.grid->At(0, 0);
    bare->Fire(cell->GetMidX(), cell->GetMidY(), cell);
    ASSERT_TRUE(bare->CannonBall);
    Wait(200);
    // About 33 draws are needed: one to end the wait, 20 of flight, one landing, 10 of splash and
    // one to end. The limit of 40 leaves a little room.
    for (int i = 0; i < 40 && bare->CannonBall; ++i) {
        Wait(16);
        bare->OnDraw();
    }
    EXPECT_FALSE(bare->CannonBall);
    EXPECT_EQ(cell->isHit, 1);
}

}  // namespace
