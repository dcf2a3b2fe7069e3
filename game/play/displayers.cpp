/*
 * Draws the current level's board in two objects, one for the clues and one for the tiles, and
 * fades parts of them in and out. Each is handed its level through SetLevel and draws no board
 * without one. Fades work by target: a Hide method only sets the target to 0, OnUpdate moves the
 * alpha toward it, and isHidden reports when it has arrived. The tile object also shares its
 * empty-tile alpha through puzzleState, and its icons through playState.
 */
#include "game/play/displayers.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/services/mouse.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/puzzle/mosaics_board.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {
// The usual fade: 0.05 a frame at 60 frames a second toward the target, stopping on it.
float FadeToward(float value, float target) {
    float step = 0.05f * baseState.delta;
    // min and max make the value land exactly on the target, which both isHidden methods need for
    // their comparison with 0. With a step of 0.05, a value of 0.03 fading out becomes 0, not
    // -0.02.
    if (value < target) return std::min(value + step, target);
    if (value > target) return std::max(value - step, target);
    return value;
}

// Null without a play screen or its logic; the pointer is borrowed and is fetched again for each
// draw.
TMosaicsLogic* PlayLogic() {
    auto* game = MainGame();
    return game ? game->Logic.get() : nullptr;
}

// How far up and left of the grid's corner the "no" sign stands.
constexpr float kNoSignOffset = 68;
}  // namespace

// ---- TDisplayer_Numbers ----

const ClassInfo* TDisplayer_Numbers::GetClass() const { return FindClass("TDisplayer_Numbers"); }
Ref<TGameObject> TDisplayer_Numbers::Instantiate() { return New<TDisplayer_Numbers>(); }

int TDisplayer_Numbers::OnPrepare() {
    // Nothing of the clues may show before the fly-in has ended.
    dAlpha = 0;
    // The alpha goes to 0 along with its target, so there is no fade-out to see, and OnUpdate
    // keeps it at 0 until dAlpha is raised.
    RGB->a = 0;
    Alpha = 0;
    return 0;
}

int TDisplayer_Numbers::OnUpdate() {
    RGB->a = FadeToward(RGB->a, dAlpha);
    return 0;
}

int TDisplayer_Numbers::OnDraw() {
    auto* logic = PlayLogic();
    if (!Level || !logic) return 0;
    // The engine has set this object's alpha; the clue lines multiply theirs into it.
    DrawBoardClues(*Level, *logic);
    return 0;
}

int TDisplayer_Numbers::SetLevel(const Ref<TMosaicsLevel>& level) {
    Level = level;
    return 0;
}

int TDisplayer_Numbers::HideNumbers() {
    // Only starts the fade: from full alpha it takes about 20 frames at 60 frames a second before
    // isHidden gives 1.
    dAlpha = 0;
    return 0;
}

// Also 1 right after OnPrepare, before the clues have been shown at all, so it does not by itself
// mean that a fade-out has ended.
int TDisplayer_Numbers::isHidden() { return RGB->a == 0 ? 1 : 0; }

// ---- TDisplayer_Tiles ----

const ClassInfo* TDisplayer_Tiles::GetClass() const { return FindClass("TDisplayer_Tiles"); }
Ref<TGameObject> TDisplayer_Tiles::Instantiate() { return New<TDisplayer_Tiles>(); }

int TDisplayer_Tiles::OnSetup() {
    NoImage = LoadAppImage(baseState.BDir + "MainGame/Panel/no.png");
    for (int k = 0; k < MaxMosaicsTileSizes; ++k) {
        // The first index is the tool, 0 for the dot and 1 for the hammer, and the second is the
        // tile size; DrawMouseIcon picks by the same order.
        playState.TDisplayer_Tiles.Icon[0][size_t(k)] = LoadAppImage(baseState.BDir + "MainGame/GameElements/ColorDot-" + std::to_string(k) + ".png");
        playState.TDisplayer_Tiles.Icon[1][size_t(k)] = LoadAppImage(baseState.BDir + "MainGame/GameElements/Hammer-" + std::to_string(k) + ".png");
    }
    return 0;
}

int TDisplayer_Tiles::OnPrepare() {
    // All three values are set together, so a new level starts with its empty tiles fully shown
    // and no fade left over from the last one.
    puzzleState.EmptyTileAlpha = 1;
    dEmptyAlpha = 1;
    EmptyAlpha = 1;
    return 0;
}

int TDisplayer_Tiles::OnUpdate() {
    EmptyAlpha = FadeToward(EmptyAlpha, dEmptyAlpha);
    // The copy has to follow every step of the fade, or code reading puzzleState would see an
    // older alpha than the dividers are drawn with.
    puzzleState.EmptyTileAlpha = EmptyAlpha;
    return 0;
}

int TDisplayer_Tiles::OnDraw() {
    if (!Level) return 0;
    DrawTiles();
    DrawCovers();
    auto* logic = PlayLogic();
    // Both coordinates must be before the first tile, so a drag that leaves only to the left or
    // only over the top shows no sign. DrawMouseIcon draws nothing during a drag, so the sign and
    // a tool icon never appear together.
    if (logic && logic->isHolded && servicesState.Mouse.x < Level->GetFirstTileX() && servicesState.Mouse.y < Level->GetFirstTileY()) {
        SetColor(255, 255, 255);
        SetRotation(0);
        SetScale(1, 1);
        SetBlend(ALPHABLEND);
        SetAlpha(1);
        DrawAppImage(NoImage, Level->CurrX - kNoSignOffset, Level->CurrY - kNoSignOffset);
    }
    DrawMouseIcon();
    return 0;
}

int TDisplayer_Tiles::SetLevel(const Ref<TMosaicsLevel>& level) {
    Level = level;
    return 0;
}

int TDisplayer_Tiles::DrawTile(int r, int c) {
    if (!Level) return 0;
    return DrawBoardTile(*Level, r, c);
}

int TDisplayer_Tiles::DrawTiles() {
    if (!Level) return 0;
    DrawBoardBacking(*Level);
    DrawBoardTiles(*Level);
    // The dividers take EmptyAlpha directly and so fade out together with the empty tiles.
    DrawBoardDividers(*Level, EmptyAlpha);
    return 0;
}

int TDisplayer_Tiles::DrawCovers() {
    if (!Level) return 0;
    return DrawBoardCovers(*Level);
}

int TDisplayer_Tiles::DrawDebug() {
    if (!Level) return 0;
    int L = Level->CurrColor;
    // Goes through the row clues, then the column clues, of the current colour only; a row or
    // column without a line is skipped.
    for (int r = 0; r < Level->Rows; ++r)
        if (auto line = Level->LeftLine(L, r)) line->DrawDebug();
    for (int c = 0; c < Level->Cols; ++c)
        if (auto line = Level->TopLine(L, c)) line->DrawDebug();
    return 0;
}

int TDisplayer_Tiles::DrawMouseIcon() {
    // The drawing state is set before the early return, so it is left plain white and opaque even
    // when no icon is drawn.
    SetColor(255, 255, 255);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    auto* logic = PlayLogic();
    if (!Level || !logic || logic->isHolded || !logic->Over) return 0;
    // Keeps the index inside the icon table: with seven sizes, a CurrTileSize of 9 uses icon 6 and
    // a negative one uses icon 0.
    int size = std::clamp(Level->CurrTileSize, 0, MaxMosaicsTileSizes - 1);
    auto& over = *logic->Over;
    if (logic->CurrHand == 1) {
        Level->SetColorToCurrent();
        DrawAppImage(playState.TDisplayer_Tiles.Icon[0][size_t(size)], over.x, over.y);
        // The tint is undone so that it doesn't colour whatever is drawn next; the hammer is drawn
        // untinted and needs no reset.
        SetColor(255, 255, 255);
    } else if (logic->CurrHand == 2) {
        DrawAppImage(playState.TDisplayer_Tiles.Icon[1][size_t(size)], over.x, over.y);
    }
    return 0;
}

int TDisplayer_Tiles::HideEmpty() {
    dEmptyAlpha = 0;
    return 0;
}

int TDisplayer_Tiles::isHidden() { return EmptyAlpha == 0 ? 1 : 0; }

void RegisterDisplayerClasses() {
    // The fade targets and the Hide methods are registered, so a fade can be started by name;
    // Level is not, and comes in through SetLevel.
    ClassInfo& n = RegisterClassOf<TDisplayer_Numbers>("TDisplayer_Numbers", "TGameObject");
    EG_FIELD(n, TDisplayer_Numbers, dAlpha);
    EG_METHOD(n, TDisplayer_Numbers, HideNumbers);
    ClassInfo& t = RegisterClassOf<TDisplayer_Tiles>("TDisplayer_Tiles", "TGameObject");
    EG_FIELD(t, TDisplayer_Tiles, dEmptyAlpha);
    EG_FIELD(t, TDisplayer_Tiles, EmptyAlpha);
    EG_METHOD(t, TDisplayer_Tiles, HideEmpty);
}

}  // namespace eg
