/*
 * Flies hints over the board as moving points that leave sparks, and runs them from creation to
 * landing. CreateFlyingHint plots a curve with MakeTrack, adds the hint to the displayer's list
 * and suspends normal play; the displayer's OnDraw then advances the listed hints, since Draw is
 * just Update. A hint whose progress has reached 1 bursts, leaves the list and uncovers its tile.
 * The pass that finds the list empty gives the screen back to play.
 */
#include "game/play/flying_hint.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/data/interp.h"
#include "engine/particles/particle_system_emitter.h"
#include "engine/particles/sys_particle.h"
#include "engine/ui/uilabel.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

constexpr int kLightBlend = 4;
constexpr int kSparkLife = 1000;

// Null without a play screen or emitter; Generate and Destroy then lay no sparks, but flight and
// landing go on.
TParticleSystemEmitter* HintEmitter() {
    TMainGame* game = MainGame();
    return game ? game->Particles.get() : nullptr;
}

}  // namespace

int TFlyingHint::MakeTrack(int turn) {
    TMainGame* game = MainGame();
    if (game && game->HintsLabel) {
        x = game->HintsLabel->x;
        y = game->HintsLabel->y;
    }
    x1 = x;
    y1 = y;
    // The half width as a whole number, on both axes: tiles are square.
    const int w = Tile ? Tile->Width() / 2 : 0;
    x2 = (Tile ? Tile->x : 0.0f) + static_cast<float>(w);
    y2 = (Tile ? Tile->y : 0.0f) + static_cast<float>(w);

    // The first control point starts 1/3.3 of the way along the straight line and is pushed 250 to
    // 350 units off it at the angle turn. From (100, 100) to (430, 100) with turn 90 and r1 300,
    // ax is 200 and the point lands at (200, 400); the second starts from bx 300 and with r2 300
    // lands at (300, -200).
    const float ax = x1 + (x2 - x1) / 3.3f, ay = y1 + (y2 - y1) / 3.3f;
    const double d1 = ATan2(ay - y1, ax - x1);
    const int r1 = Rand(250, 350);
    mx1 = ax + static_cast<float>(r1 * Cos(d1 + turn));
    my1 = ay + static_cast<float>(r1 * Sin(d1 + turn));

    const float bx = x1 + 2.0f * (x2 - x1) / 3.3f, by = y1 + 2.0f * (y2 - y1) / 3.3f;
    const double d2 = ATan2(by - y1, bx - x1);
    const int r2 = Rand(250, 350);
    // Nothing has been flown yet, so the first trail must begin at the start point and not at an
    // old position.
    LastX = static_cast<int>(x);
    LastY = static_cast<int>(y);
    // The second bend goes the other way: an S-shaped flight.
    mx2 = bx + static_cast<float>(r2 * Cos(d2 - turn));
    my2 = by + static_cast<float>(r2 * Sin(d2 - turn));
    per = 0;
    return 0;
}

int TFlyingHint::Generate() {
    TParticleSystemEmitter* emitter = HintEmitter();
    if (!emitter) return 0;
    // One spark between two points; the draws are made one by one so a seeded run repeats.
    auto spark = [emitter](int sx, int sy, int ex, int ey) {
        const int r1 = Rand(0, 255), g1 = Rand(0, 255), b1 = Rand(0, 255);
        const int r2 = Rand(0, 255), g2 = Rand(0, 255), b2 = Rand(0, 255);
        const int rot = Rand(-360, 360);
        const int delay = Rand(0, 60);
        CreateSysParticleStandard(*emitter, 0, sx, sy, ex, ey, sx, sy, ex, ey, r1, g1, b1, r2, g2, b2, 0.0f, 1.0f,
                                  1.0f, 1.0f, 1.0f, 1.0f, 0.0f, static_cast<float>(rot), kLightBlend, delay,
                                  kSparkLife, 0, 1, 0, 0, 0, 0, 0, 0, 1);
    };
    for (int i = 0; i < THintDisplayer::kTrailPairs; ++i) {
        // Both ends are shifted by up to 8 units so the pairs spread into a band; a pair sends one
        // spark each way between the same two points.
        const int px = static_cast<int>(x + static_cast<float>(Rand(-8, 8)));
        const int py = static_cast<int>(y + static_cast<float>(Rand(-8, 8)));
        const int qx = LastX + Rand(-8, 8);
        const int qy = LastY + Rand(-8, 8);
        spark(px, py, qx, qy);
        spark(qx, qy, px, py);
    }
    return 0;
}

int TFlyingHint::Update() {
    // Tested before moving: the call that brings per to 1 still places the hint on its end point,
    // and the next call lands it. The exact comparison works because std::min below yields 1.0f
    // itself; at delta 1 the flight takes about 100 calls.
    if (per == 1.0f) return Destroy();
    const int now = AppMilliSecs();
    if (now > PartTime) {
        // Sparks join the old Last point to the present one, so Last moves up after Generate.
        // PartTime counts from now, so a long frame gives one longer stretch, not several
        // emissions.
        PartTime = now + THintDisplayer::kSparkEveryMs;
        Generate();
        LastX = static_cast<int>(x);
        LastY = static_cast<int>(y);
    }
    per = std::min(1.0f, per + 0.01f * baseState.delta);
    x = CountDoubleBezier(x1, x2, mx1, mx2, per);
    y = CountDoubleBezier(y1, y2, my1, my2, per);
    return 0;
}

int TFlyingHint::Draw() { return Update(); }

int TFlyingHint::Destroy() {
    if (TParticleSystemEmitter* emitter = HintEmitter()) {
        const int cx = static_cast<int>(x2), cy = static_cast<int>(y2);
        for (int i = 0; i < THintDisplayer::kBurstSparks; ++i) {
            const int r = Rand(16, 64);
            const int a = Rand(0, 360);
            const int ex = static_cast<int>(cx + r * Cos(a));
            const int ey = static_cast<int>(cy + r * Sin(a));
            const int delay = Rand(0, 1000);
            CreateSysParticleStandard(*emitter, 0, cx, cy, ex, ey, cx, cy, ex, cy, 255, 230, 95, 255, 255, 255, 1.0f,
                                      0.0f, 1.0f, 2.0f, 1.0f, 2.0f, 0.0f, 0.0f, kLightBlend, delay, kSparkLife, 1, 0,
                                      0, 0, 0, 0, 0, 0, 1);
        }
    }
    // Held while it leaves the list, which may hold the last reference.
    Ref<TFlyingHint> self = Self<TFlyingHint>();
    if (TMainGame* game = MainGame(); game && game->HintDisplayer) game->HintDisplayer->RemoveHint(this);
    // Reads a member after the hint has left the list, which is why self must last beyond this
    // line.
    if (Tile) Tile->ClearProperlyNice();
    return 0;
}

int THintDisplayer::OnDraw() {
    // A landing hint leaves the list during the pass; the rest still fly in this frame.
    const std::vector<Ref<TFlyingHint>> pass = FlyingHints;
    for (const Ref<TFlyingHint>& hint : pass)
        if (std::find(FlyingHints.begin(), FlyingHints.end(), hint) != FlyingHints.end()) hint->Draw();
    if (FlyingHints.empty()) {
        Disable();
        if (TMainGame* game = MainGame()) game->SetGameState(TMainGame::STATE_GAME);
    }
    return 0;
}

int THintDisplayer::OnPrepare() {
    Disable();
    return 0;
}

Ref<TGameObject> THintDisplayer::Instantiate() { return New<THintDisplayer>(); }

int THintDisplayer::ClearHints() {
    FlyingHints.clear();
    if (TParticleSystemEmitter* emitter = HintEmitter()) emitter->ClearParticles();
    return 0;
}

int THintDisplayer::RemoveHint(const TFlyingHint* hint) {
    // Matched by address; a hint no longer listed is ignored. The erase drops the list's
    // reference, so a caller that goes on using the hint needs its own.
    auto it = std::find_if(FlyingHints.begin(), FlyingHints.end(),
                           [hint](const Ref<TFlyingHint>& h) { return h.get() == hint; });
    if (it != FlyingHints.end()) FlyingHints.erase(it);
    return 0;
}

Ref<TFlyingHint> CreateFlyingHint(const Ref<TMosaicsTile>& tile, int turn) {
    TMainGame* game = MainGame();
    if (!game || !game->HintDisplayer) return nullptr;
    auto hint = New<TFlyingHint>();
    // Tile has to be set first, as MakeTrack reads its position and width.
    hint->Tile = tile;
    hint->MakeTrack(turn);
    game->HintDisplayer->FlyingHints.push_back(hint);
    game->HintDisplayer->Enable();
    // TMainGame::OnUpdate has no case for this state, so the puzzle logic, the clock and the win
    // and loss checks rest until OnDraw restores STATE_GAME.
    game->SetGameState(TMainGame::STATE_HINT);
    return hint;
}

void RegisterFlyingHintClasses() {
    ClassInfo& hint = RegisterClassOf<TFlyingHint>("TFlyingHint", "");
    EG_FIELD(hint, TFlyingHint, x1);
    EG_FIELD(hint, TFlyingHint, y1);
    EG_FIELD(hint, TFlyingHint, x2);
    EG_FIELD(hint, TFlyingHint, y2);
    EG_FIELD(hint, TFlyingHint, mx1);
    EG_FIELD(hint, TFlyingHint, my1);
    EG_FIELD(hint, TFlyingHint, mx2);
    EG_FIELD(hint, TFlyingHint, my2);
    EG_FIELD(hint, TFlyingHint, x);
    EG_FIELD(hint, TFlyingHint, y);
    EG_FIELD(hint, TFlyingHint, per);
    EG_FIELD(hint, TFlyingHint, Tile);
    EG_FIELD(hint, TFlyingHint, LastX);
    EG_FIELD(hint, TFlyingHint, LastY);
    EG_FIELD(hint, TFlyingHint, PartTime);
    EG_METHOD(hint, TFlyingHint, Generate);
    EG_METHOD(hint, TFlyingHint, Update);
    EG_METHOD(hint, TFlyingHint, Draw);
    EG_METHOD(hint, TFlyingHint, Destroy);
    RegisterClassOf<THintDisplayer>("THintDisplayer", "TGameObject");
}

}  // namespace eg
