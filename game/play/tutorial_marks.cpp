/*
 * Implements the marks that tie a tutorial tip to board cells, and the lookups and fade step they
 * share. A mark stores only its cell and asks the play screen's level for the tile whenever it
 * needs it. A lighter takes the tile's rectangle when its tip starts; after that Draw only moves
 * its fade and pulse, while DrawTile does the painting from those values. Both must therefore be
 * called for a lighter to appear.
 */
#include "game/play/tutorial_marks.h"

#include <cmath>

#include "engine/base/clock.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {
// A full fade from 0 to 1 takes 1 / 0.05 = 20 units of delta, and a pulse up and down again takes
// 40.
constexpr float kFadeStep = 0.05f;
constexpr float kDegToRad = 3.14159265f / 180.0f;
}  // namespace

float TutorialStepToward(float v, float target, float speed) {
    // The result is clamped to the target, so it lands on it exactly: from 0.98 toward 1 with a
    // step of 0.05 it gives 1, not 1.03. The lighters' pulse relies on this when it compares
    // floats for equality.
    const float step = speed * baseState.delta;
    if (v < target) return std::min(v + step, target);
    if (v > target) return std::max(v - step, target);
    return v;
}

Ref<TMosaicsTile> TutorialBoardTile(int layer, int r, int c) {
    auto* game = MainGame();
    if (!game || !game->Level) return nullptr;
    return game->Level->TileAt(layer, r, c);
}

int TutorialCurrentLayer() {
    auto* game = MainGame();
    return game && game->Level ? game->Level->CurrColor : 0;
}

// ---- TTutorialObject, TTutorialTile ----

const ClassInfo* TTutorialObject::GetClass() const { return FindClass("TTutorialObject"); }
const ClassInfo* TTutorialTile::GetClass() const { return FindClass("TTutorialTile"); }

// Without a position the row and column are -1, a cell outside the board.
int TTutorialTile::GetR() { return TilePos ? int(TilePos->x) : -1; }
int TTutorialTile::GetC() { return TilePos ? int(TilePos->y) : -1; }

int TTutorialTile::isDone() {
    // A cell the board does not have can never be acted on, so a lesson waiting for it would wait
    // for ever: it counts as done instead.
    auto tile = TutorialBoardTile(TutorialCurrentLayer(), GetR(), GetC());
    // The layer is looked up on every call, so the answer follows the current colour: the same
    // cell may be done in one layer and still open in another.
    return !tile || tile->isDone() ? 1 : 0;
}

// ---- Lighters ----

const ClassInfo* TTutorialTileLighter::GetClass() const { return FindClass("TTutorialTileLighter"); }
const ClassInfo* TTutorialTileLighter2::GetClass() const { return FindClass("TTutorialTileLighter2"); }
const ClassInfo* TTutorialTileLighter3::GetClass() const { return FindClass("TTutorialTileLighter3"); }

// Gives the row first, as in "2, 0", and an empty string without a position.
std::string TTutorialTileLighter::ToString() const {
    if (!TilePos) return "";
    return std::to_string(int(TilePos->x)) + ", " + std::to_string(int(TilePos->y));
}

int TTutorialTileLighter::GetR() { return TTutorialTile::GetR(); }
int TTutorialTileLighter::GetC() { return TTutorialTile::GetC(); }

int TTutorialTileLighter::OnTipStart() {
    // The rectangle comes from the first layer: every layer's tiles stand at the same places.
    if (auto tile = TutorialBoardTile(0, GetR(), GetC()))
        Dim = CreateDim(float(tile->GetX()), float(tile->GetY()), float(tile->GetW()), float(tile->GetH()));
    // The fade always begins from nothing, also when the mark is started again. If no tile was
    // found and no rectangle is held, DrawTile paints nothing.
    a = 0;
    dA = 1;
    return 0;
}

int TTutorialTileLighter::OnTipHide() {
    // Only the target changes; the light then fades out over the following Draw calls, so these
    // must go on after the tip is hidden.
    dA = 0;
    return 0;
}

int TTutorialTileLighter::Draw() {
    // The pulse turns round on reaching its target. Both values begin at 0, so the first call sets
    // the target to 1.
    if (Pulse == dPulse) dPulse = dPulse == 0 ? 1.0f : 0.0f;
    Pulse = TutorialStepToward(Pulse, dPulse, kFadeStep);
    // This comes before the fade step, so a cell that is already done when the tip starts keeps a
    // at 0 and never lights up.
    if (isDone()) dA = 0;
    a = TutorialStepToward(a, dA, kFadeStep);
    return 0;
}

int TTutorialTileLighter::FillRect(int r, int g, int b, float alpha) {
    // The rectangle is missing until OnTipStart has found a tile.
    if (!Dim) return 0;
    SetAlpha(alpha);
    SetBlend(ALPHABLEND);
    SetColor(r, g, b);
    SetScale(1, 1);
    SetRotation(0);
    eg::DrawRect(Dim->x, Dim->y, Dim->w, Dim->h);
    return 0;
}

int TTutorialTileLighter::DrawTile() {
    // The sine eases the pulse. With a and Alpha at 1 the opacity runs from 0.2 at Pulse 0 through
    // about 0.41 at 0.5 to 0.5 at 1.
    return FillRect(0, 255, 0, a * (0.2f * Alpha + 0.3f * std::sin(90.0f * Pulse * kDegToRad)));
}

// The black and red lighters ignore the pulse and hold a steady half opacity once faded in.
int TTutorialTileLighter2::DrawTile() { return FillRect(0, 0, 0, 0.5f * Alpha * a); }
int TTutorialTileLighter3::DrawTile() { return FillRect(255, 0, 0, 0.5f * Alpha * a); }

namespace {
// The exact type is made here because it alone decides the colour; the cell is stored the same way
// for each kind.
template <class T> Ref<T> MakeTileMark(int r, int c) {
    auto mark = New<T>();
    mark->TilePos = CreateDim(float(r), float(c));
    return mark;
}
}  // namespace

Ref<TTutorialTile> CreateTutorialTile(int r, int c) { return MakeTileMark<TTutorialTile>(r, c); }
Ref<TTutorialTileLighter> CreateTutorialTileLighter(int r, int c) { return MakeTileMark<TTutorialTileLighter>(r, c); }
Ref<TTutorialTileLighter2> CreateTutorialTileLighter2(int r, int c) {
    return MakeTileMark<TTutorialTileLighter2>(r, c);
}
Ref<TTutorialTileLighter3> CreateTutorialTileLighter3(int r, int c) {
    return MakeTileMark<TTutorialTileLighter3>(r, c);
}

// The names must match the strings the GetClass methods look up. The second and third lighter add
// no fields, so they register none.
void RegisterTutorialMarkClasses() {
    ClassInfo& tile = RegisterClassOf<TTutorialTile>("TTutorialTile", "TTutorialObject");
    EG_FIELD(tile, TTutorialTile, TilePos);
    ClassInfo& lighter = RegisterClassOf<TTutorialTileLighter>("TTutorialTileLighter", "TTutorialTile");
    EG_FIELD(lighter, TTutorialTileLighter, Dim);
    EG_FIELD(lighter, TTutorialTileLighter, a);
    EG_FIELD(lighter, TTutorialTileLighter, dA);
    EG_FIELD(lighter, TTutorialTileLighter, Pulse);
    EG_FIELD(lighter, TTutorialTileLighter, dPulse);
    RegisterClassOf<TTutorialTileLighter2>("TTutorialTileLighter2", "TTutorialTileLighter");
    RegisterClassOf<TTutorialTileLighter3>("TTutorialTileLighter3", "TTutorialTileLighter");
    ClassInfo& object = RegisterClassOf<TTutorialObject>("TTutorialObject", "");
    EG_FIELD(object, TTutorialObject, Alpha);
}

}  // namespace eg
