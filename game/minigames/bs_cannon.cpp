/*
 * Fires a ball along a curve from the cannon to a target cell and keeps it while it flies. Drawing
 * the cannon draws the ball, which also moves it on.
 */
#include "game/minigames/bs_cannon.h"

#include "engine/base/clock.h"
#include "engine/scene/animator.h"
#include "game/minigames/bs_cannonball.h"
#include "core/reflect.h"

namespace eg {

const ClassInfo* TBSCannon::GetClass() const { return FindClass("TBSCannon"); }

int TBSCannon::OnSetup() {
    Barrel = FindGameObject("Barrel");
    FirePoint = FindGameObject("FirePoint");
    return 0;
}

int TBSCannon::OnDraw() {
    if (CannonBall) CannonBall->Draw();
    return 0;
}

// A new shot replaces the reference to an earlier ball.
int TBSCannon::Fire(int tx, int ty, const Ref<TBSField>& target) {
    if (Barrel && Barrel->Animator) Barrel->Animator->PlayAnimInd(0, 500, 0);
    auto ball = New<TBSCannonball>();
    CannonBall = ball;
    // Without a fire point the ball leaves from the cannon itself, so every shot still lands and ends.
    const TAppObj& from = FirePoint ? static_cast<const TAppObj&>(*FirePoint) : static_cast<const TAppObj&>(*this);
    ball->x1 = from.x;
    ball->y1 = from.y;
    ball->x2 = float(tx);
    ball->y2 = float(ty);
    // From (100, 500) to (300, 100) the control points are (200, 500) and (300, 300): the ball
    // leaves level and comes down straight.
    ball->mx1 = (ball->x2 - ball->x1) / 2 + ball->x1;
    ball->my1 = ball->y1;
    ball->mx2 = ball->x2;
    ball->my2 = (ball->y2 - ball->y1) / 2 + ball->y1;
    // Holds the ball back for 200 ms after the barrel's animation starts.
    ball->WaitTime = AppMilliSecs() + 200;
    ball->Parent = Self<TBSCannon>();
    ball->Target = target;
    return 0;
}

}  // namespace eg
