/*
 * Sends a won picture's cells from the level's miniature into the large picture. StartEffect keeps
 * both ends and sets a start time; OnUpdate waits for it and calls OnStartEffect, which builds one
 * tile per grid cell with its own random delay. OnDraw then moves and draws the tiles, so the
 * flight advances with drawing, not updating. A tile that has arrived marks its cell in the
 * picture's TileSHow and leaves the list.
 */
#include "game/diary_map/diary_reveal.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/data/interp.h"
#include "game/diary_map/diary_mini_level.h"
#include "game/diary_map/diary_pics.h"
#include "game/frame/game_sounds.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {
constexpr int kStartDelayMs = 500;
constexpr int kMaxTileDelayMs = 2000;
}  // namespace

const ClassInfo* TDSETile::GetClass() const { return FindClass("TDSETile"); }

// Tests the end point, not the current position, so the answer stays the same during the whole
// flight.
int TDSETile::isOuter() { return (x2 < 780 || x2 > 1596 || y2 < 230 || y2 > 890) ? 1 : 0; }

int TDSETile::Draw(TDiaryShowEffect& effect) {
    if (AppMilliSecs() < WaitTime) return 0;
    // Per reaches 1 in one call and the landing is handled in the next, so the tile is drawn at
    // its exact end first. The landing call still goes on to draw it, which leaves no gap in that
    // frame.
    if (Per >= 1.0f) {
        // Landed on the frame before: the cell shows in colour from now on.
        effect.Tiles.Remove(Self<TDSETile>());
        // The bounds come from TileSHow itself, since the tile's row and column were taken from
        // the Rows and Cols counts instead.
        if (effect.Picture && r < int(effect.Picture->TileSHow.size()) &&
            c < int(effect.Picture->TileSHow[size_t(r)].size()))
            effect.Picture->TileSHow[size_t(r)][size_t(c)] = 1;
    }
    // A flight takes 100 units of delta, and the cap makes Per exactly 1 at the end.
    Per = std::min(1.0f, Per + 0.01f * baseState.delta);
    x = CountDoubleBezier(x1, x2, mx1, mx2, Per);
    y = CountDoubleBezier(y1, y2, my1, my2, Per);
    Scale = s1 + (s2 - s1) * Per;
    float a = 1.0f;
    // Fades over the last quarter of the flight: Per 0.9 gives 1 - 0.15 / 0.25 = 0.4, and Per 1
    // gives 0.
    if (isOuter() && Per > 0.75f) a = 1.0f - (Per - 0.75f) / 0.25f;
    SetAlpha(a);
    SetScale(Scale, Scale);
    // Values in the grid count from 1 and 0 means an empty cell. An empty cell's tile is not drawn
    // but still flies and marks its cell on landing.
    if (v != 0 && effect.Picture) effect.Picture->DrawTile(v - 1, 1, x, y);
    return 0;
}

const ClassInfo* TDiaryShowEffect::GetClass() const { return FindClass("TDiaryShowEffect"); }

int TDiaryShowEffect::StartEffect(const Ref<TDiaryMiniLevel>& level, const Ref<TDiaryMiniPic>& picture) {
    Level = level;
    Picture = picture;
    WaitTime = AppMilliSecs() + kStartDelayMs;
    EffectIsStarted = 0;
    // A new start drops tiles still in flight from an earlier one.
    Tiles.Clear();
    Enable();
    return 0;
}

int TDiaryShowEffect::OnUpdate() {
    if (EffectIsStarted == 0 && AppMilliSecs() >= WaitTime) {
        // Set before the call, so a start that returns early for lack of data is not tried again
        // on the next update.
        EffectIsStarted = 1;
        OnStartEffect();
    }
    return 0;
}

int TDiaryShowEffect::OnStartEffect() {
    // TileDrawedPosition must hold two grids, x at 0 and y at 1, each indexed by row and then
    // column. Returning here leaves Tiles empty, so the effect does not count as animating.
    if (!Level || !Picture || !Level->Picture || Level->TileDrawedPosition.size() != 2) return 0;
    const Ref<TDiaryMiniPic>& from = Level->Picture;
    // The miniature shows the same level's picture, so the two grids agree.
    const int rows = std::min(from->Rows, Picture->Rows), cols = std::min(from->Cols, Picture->Cols);
    const auto& start = Level->TileDrawedPosition;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto t = New<TDSETile>();
            t->x1 = t->x = t->mx1 = float(start[0][size_t(r)][size_t(c)]);
            t->y1 = t->y = t->my1 = float(start[1][size_t(r)][size_t(c)]);
            t->v = from->Tile[size_t(r)][size_t(c)];
            // The target is read once here, so a tile does not follow the picture if it moves
            // during the flight.
            t->x2 = t->mx2 = float(Picture->GetTileX(r, c));
            t->y2 = t->my2 = float(Picture->GetTileY(r, c));
            t->r = r;
            t->c = c;
            t->s1 = Level->PixScale;
            t->s2 = Picture->ScaleX;
            t->WaitTime = AppMilliSecs() + Rand(0, kMaxTileDelayMs);
            Tiles.AddLast(t);
        }
    GameSounds::PictureShow();
    return 0;
}

int TDiaryShowEffect::OnDraw() {
    if (EffectIsStarted != 1) return 0;
    // A landing tile removes itself; the walk goes on over a copy.
    std::vector<Ref<TDSETile>> walk(Tiles.begin(), Tiles.end());
    // The tiles set their own alpha and scale, so the effect's values are put back after the walk.
    const float a = GetAlpha();
    for (auto& t : walk) t->Draw(*this);
    SetAlpha(a);
    SetScale(ScaleX, ScaleY);
    SetColor(255, 255, 255);
    return 0;
}

int TDiaryShowEffect::OnPrepare() {
    EffectIsStarted = 0;
    Tiles.Clear();
    return 0;
}

// Also 0 during the start delay, as the tiles are not built until it has passed.
int TDiaryShowEffect::isAnimatingNow() { return Tiles.IsEmpty() ? 0 : 1; }

void RegisterDiaryRevealClasses() {
    ClassInfo& t = RegisterClassOf<TDSETile>("TDSETile", "Object");
    EG_FIELD(t, TDSETile, WaitTime);
    EG_FIELD(t, TDSETile, Per);
    EG_FIELD(t, TDSETile, Scale);
    ClassInfo& c = RegisterClassOf<TDiaryShowEffect>("TDiaryShowEffect", "TGameObject");
    EG_FIELD(c, TDiaryShowEffect, WaitTime);
    EG_FIELD(c, TDiaryShowEffect, EffectIsStarted);
    EG_FIELD(c, TDiaryShowEffect, Level);
    EG_FIELD(c, TDiaryShowEffect, Picture);
}

}  // namespace eg
