/*
 * Takes a shot through three states: waiting, flying along a curve, and fading as a hole. Draw
 * advances the state, so the shot moves only while its cannon is drawn. Landing hits the target;
 * the end of the fade frees the ball and clears destroyed ships.
 */
#include "game/minigames/bs_cannonball.h"

#include <algorithm>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/data/interp.h"
#include "game/minigames/battleships.h"
#include "game/minigames/battleships_game.h"
#include "game/minigames/bs_cannon.h"
#include "game/minigames/bs_field.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

const ClassInfo* TBSCannonball::GetClass() const { return FindClass("TBSCannonball"); }

int TBSCannonball::Draw() {
    // Destroy lets go of the cannon's reference; this one keeps the ball until the call returns.
    auto keep = Self<TBSCannonball>();
    Update();
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetRotation(0);
    SetBlend(ALPHABLEND);
    SetAlpha(Alpha);
    if (State == 1) DrawAppImage(miniGamesState.TBSCannonball.Image, x, y);
    else if (State == 2) DrawAppImage(miniGamesState.TBSCannonball.Hole, x, y);
    SetAlpha(1);
    return 0;
}

int TBSCannonball::Update_Wait() {
    if (AppMilliSecs() >= WaitTime) State = 1;
    return 0;
}

int TBSCannonball::Update_Fly() {
    // The clamp below makes 1.0 exact. Hitting one update later lets the ball be drawn at its end
    // point first.
    if (per == 1.0f) {
        State = 2;
        if (Target) Target->Hit();
        return 0;
    }
    per = std::min(1.0f, per + SpeedFly * baseState.delta);
    x = CountDoubleBezier(x1, x2, mx1, mx2, per);
    y = CountDoubleBezier(y1, y2, my1, my2, per);
    // Fades in over the first tenth of the flight: 0.05 gives half alpha.
    Alpha = per >= 0.1f ? 1.0f : per / 0.1f;
    return 0;
}

int TBSCannonball::Update_Hole() {
    if (Alpha == 0.0f) return Destroy();
    // Clamped to exactly 0, which the next update takes as the end.
    Alpha = std::max(0.0f, Alpha - SpeedHole * baseState.delta);
    return 0;
}

int TBSCannonball::Update() {
    switch (State) {
    case 0: return Update_Wait();
    case 1: return Update_Fly();
    case 2: return Update_Hole();
    default: return 0;
    }
}

int TBSCannonball::Destroy() {
    if (auto cannon = Parent.lock())
        if (cannon->CannonBall.get() == this) cannon->CannonBall.reset();
    Parent.reset();
    Target.reset();
    auto screen = BattleShipsScreen();
    if (screen && screen->Game) screen->Game->CleanDestroyedShips();
    return 0;
}

}  // namespace eg
