/*
 * Decides each frame which effects show over a cell or a clue, and draws them. Hover, line, drag
 * and clue covers work out their visibility anew in OnUpdate, and Draw reaches OnDraw only while
 * they are visible. Action covers are made visible by MakeAction, wait for their start time, fade,
 * and then take themselves off the cell. The hover covers share one pulse kept in puzzleState, so
 * they brighten and dim together.
 */
#include "game/puzzle/mosaics_covers.h"

#include <cmath>

#include "engine/base/clock.h"
#include "game/puzzle/hover_look.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_settings.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

// Clears the cell pointer before OnFree, so an override of OnFree already finds no cell.
int TMosaicsTileCover::Free() {
    Tile = nullptr;
    return OnFree();
}

int TMosaicsTileCover::OnDraw() {
    if (!Tile) return 0;
    SetColor(TileHover.r, TileHover.g, TileHover.b);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    SetScale(1, 1);
    constexpr float kDegToRad = 3.14159265f / 180.0f;
    // The sine eases the pulse: 0 gives alphaLow, 0.5 gives about 71% of the way, and 1 gives
    // alphaHigh.
    const float pulse = std::sin(90.0f * puzzleState.TileCoverA * kDegToRad);
    SetAlpha(TileHover.alphaLow + (TileHover.alphaHigh - TileHover.alphaLow) * pulse);
    float w = float(Tile->Width());
    DrawRect(Tile->x, Tile->y, w, w);
    SetColor(255, 255, 255);
    return 0;
}

// Moves the pulse toward its target and turns the target round once it is reached. With a delta of
// 1 a sweep from 0 to 1 takes about 50 calls, so calling it per cover instead of per frame would
// speed up the pulse.
int TMosaicsTileCover::UpdateTileCoverA() {
    float& a = puzzleState.TileCoverA;
    float& target = puzzleState.dTileCoverA;
    // The exact float comparison works because the min and max below land on the target itself and
    // never step past it.
    if (a == target) target = target == 0.0f ? 1.0f : 0.0f;
    float step = 0.02f * baseState.delta;
    if (a < target)
        a = std::min(a + step, target);
    else if (a > target)
        a = std::max(a - step, target);
    return 0;
}

int TMosaicsTileCover_Over::OnUpdate() {
    isVisible = Tile && !isMosaicsTilesHolded() && GetOverMosaicsTile().get() == Tile ? 1 : 0;
    return 0;
}

// Shows on the cells that share the hovered cell's row or column, but not on the hovered cell
// itself. With row 3, column 7 hovered, (3,1) and (9,7) pass while (4,8) does not. Coloured cells
// already done stay plain.
int TMosaicsTileCover_OverLine::OnUpdate() {
    isVisible = 0;
    auto over = GetOverMosaicsTile();
    if (!Tile || !over || over.get() == Tile) return 0;
    if (over->r != Tile->r && over->c != Tile->c) return 0;
    if (Tile->isColor() && Tile->isDone()) return 0;
    isVisible = 1;
    return 0;
}

int TMosaicsTileCover_Hold::OnUpdate() {
    isVisible = Tile && isMosaicsTileHolded(Tile) ? 1 : 0;
    return 0;
}

int TMosaicsTileCover_Hold::OnDraw() {
    if (!Tile) return 0;
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(1);
    // Holding type 2 tints the number red; white is set again after the drawing so the tint does
    // not reach later images.
    if (GetMosaicsTileHoldingType() == 2) SetColor(255, 0, 0);
    int w = Tile->Width();
    // Places past the last number image show nothing.
    DrawAppImage(GetMosaicsNumberImage(0, Tile->HoldNumber, -1), Tile->x + float(w / 2), Tile->y + float(w / 2));
    SetColor(255, 255, 255);
    return 0;
}

// Runs in three stages: nothing until WaitTime, then Per climbs to 1, then one further update
// removes the cover. At the default speed and a delta of 1 the climb takes about ten updates.
// Setting Per to 1 from outside skips the climb but not the wait.
int TMosaicsTileCover_Action::OnUpdate() {
    if (AppMilliSecs() < WaitTime) return 0;
    if (Per != 1.0f) {
        Per = std::min(1.0f, Per + pSpeed * baseState.delta);
        return 1;
    }
    // Runs while Tile is still set, so an override can use the cell.
    OnFinish();
    // Keep this cover alive until its update returns: the cell's list held the last reference.
    auto self = Self<TMosaicsTileCover_Action>();
    // Must come before Free, which clears Tile.
    if (Tile) Tile->RemoveCover(this);
    Free();
    return 0;
}

// Lays the empty cell's image over the face and thins it out: Per 0.3 draws it at alpha 0.7.
// During the wait Per is still 0, so the image is drawn at full alpha until the fade starts.
int TMosaicsTileCover_Action::OnDraw() {
    if (!Tile) return 0;
    SetColor(255, 255, 255);
    SetAlpha(1.0f - Per);
    DrawAppImage(Tile->ImageEmpty, Tile->x, Tile->y);
    return 0;
}

// Each kind makes its own type, with no cell or clue attached and isVisible 0. A new concrete kind
// needs its own override, or it would inherit one that makes its parent's type.
Ref<TMosaicsCover> TMosaicsTileCover_Over::Instantiate() const { return New<TMosaicsTileCover_Over>(); }
Ref<TMosaicsCover> TMosaicsTileCover_OverLine::Instantiate() const { return New<TMosaicsTileCover_OverLine>(); }
Ref<TMosaicsCover> TMosaicsTileCover_Hold::Instantiate() const { return New<TMosaicsTileCover_Hold>(); }
Ref<TMosaicsCover> TMosaicsTileCover_Show_OK::Instantiate() const { return New<TMosaicsTileCover_Show_OK>(); }
Ref<TMosaicsCover> TMosaicsTileCover_Show_X::Instantiate() const { return New<TMosaicsTileCover_Show_X>(); }
Ref<TMosaicsCover> TMosaicsTileCover_Brake_OK::Instantiate() const { return New<TMosaicsTileCover_Brake_OK>(); }
Ref<TMosaicsCover> TMosaicsTileCover_Brake_X::Instantiate() const { return New<TMosaicsTileCover_Brake_X>(); }
Ref<TMosaicsCover> TMosaicsNumberCover_Done::Instantiate() const { return New<TMosaicsNumberCover_Done>(); }

int TMosaicsNumberCover::Free() {
    Number = nullptr;
    return OnFree();
}

// Besides showing the cross, a finished clue is given the done alpha on each update; the other
// branch only hides the cross.
int TMosaicsNumberCover_Done::OnUpdate() {
    if (Number && Number->isDone()) {
        isVisible = 1;
        Number->dAlpha = GetMosaicsNumberAlpha_Done();
    } else {
        isVisible = 0;
    }
    return 0;
}

int TMosaicsNumberCover_Done::OnDraw() {
    if (!Number) return 0;
    int size = Number->CurrSize;
    if (size < 0 || size >= MaxMosaicsNumberSizes) return 0;
    // The palette's ember red, not a pure red that glares against the dusk colours.
    SetColor(228, 87, 46);
    // A NumIndex of 9 still takes the first image, 10 the second.
    DrawAppImage(puzzleState.CrossImg[size_t(size)][Number->NumIndex > 9 ? 1 : 0], float(Number->x),
                    float(Number->y));
    return 0;
}

// Fills the table OnDraw reads, by size and then variant: for url "cross", size 2 and pass 1 it
// loads "cross-2-1.png".
int TMosaicsNumberCover_Done::Setup(const std::string& url, int) {
    for (int pass = 0; pass < 2; ++pass)
        for (int z = 0; z < MaxMosaicsNumberSizes; ++z) {
            auto& slot = puzzleState.CrossImg[size_t(z)][size_t(pass)];
            slot = LoadPuzzleImage(url + "-" + std::to_string(z) + "-" + std::to_string(pass) + ".png", 2);
            MidHandleAppImage(slot);
        }
    return 0;
}

namespace {
// Shared by the four creators below. Visibility is set here because the action update never sets
// it. The delay becomes a clock time: at 5000 ms a delay of 300 gives WaitTime 5300.
template <class C> Ref<TMosaicsTileCover_Action> MakeAction(TMosaicsTile& tile, int delay) {
    auto cover = New<C>();
    cover->isVisible = 1;
    cover->WaitTime = AppMilliSecs() + delay;
    cover->SetTile(&tile);
    tile.AddCover(cover);
    return cover;
}
}  // namespace

Ref<TMosaicsTileCover_Action> CreateMosaicsTileCover_Show_Ok(TMosaicsTile& tile, int delay) {
    return MakeAction<TMosaicsTileCover_Show_OK>(tile, delay);
}
Ref<TMosaicsTileCover_Action> CreateMosaicsTileCover_Show_X(TMosaicsTile& tile, int delay) {
    return MakeAction<TMosaicsTileCover_Show_X>(tile, delay);
}
// Brake covers update and fade through OnDraw as the Show covers do; the difference is OnDraw1,
// which draws nothing for them.
Ref<TMosaicsTileCover_Action> CreateMosaicsTileCover_Brake_OK(TMosaicsTile& tile, int delay) {
    return MakeAction<TMosaicsTileCover_Brake_OK>(tile, delay);
}
Ref<TMosaicsTileCover_Action> CreateMosaicsTileCover_Brake_X(TMosaicsTile& tile, int delay) {
    return MakeAction<TMosaicsTileCover_Brake_X>(tile, delay);
}

// Parents are registered ahead of the classes that name them. The Tile and Number pointers are not
// registered as fields.
void RegisterMosaicsCoverClasses() {
    ClassInfo& c = RegisterClassOf<TMosaicsCover>("TMosaicsCover", "");
    EG_FIELD(c, TMosaicsCover, isVisible);
    RegisterClassOf<TMosaicsTileCover>("TMosaicsTileCover", "TMosaicsCover");
    RegisterClassOf<TMosaicsNumberCover>("TMosaicsNumberCover", "TMosaicsCover");
    RegisterClassOf<TMosaicsTileCover_Over>("TMosaicsTileCover_Over", "TMosaicsTileCover");
    RegisterClassOf<TMosaicsTileCover_OverLine>("TMosaicsTileCover_OverLine", "TMosaicsTileCover");
    RegisterClassOf<TMosaicsTileCover_Hold>("TMosaicsTileCover_Hold", "TMosaicsTileCover");
    RegisterClassOf<TMosaicsNumberCover_Done>("TMosaicsNumberCover_Done", "TMosaicsNumberCover");
    ClassInfo& a = RegisterClassOf<TMosaicsTileCover_Action>("TMosaicsTileCover_Action", "TMosaicsTileCover");
    EG_FIELD(a, TMosaicsTileCover_Action, WaitTime);
    EG_FIELD(a, TMosaicsTileCover_Action, Per);
    EG_FIELD(a, TMosaicsTileCover_Action, pSpeed);
    RegisterClassOf<TMosaicsTileCover_Show_OK>("TMosaicsTileCover_Show_OK", "TMosaicsTileCover_Action");
    RegisterClassOf<TMosaicsTileCover_Show_X>("TMosaicsTileCover_Show_X", "TMosaicsTileCover_Action");
    RegisterClassOf<TMosaicsTileCover_Brake_OK>("TMosaicsTileCover_Brake_OK", "TMosaicsTileCover_Action");
    RegisterClassOf<TMosaicsTileCover_Brake_X>("TMosaicsTileCover_Brake_X", "TMosaicsTileCover_Action");
}

}  // namespace eg
