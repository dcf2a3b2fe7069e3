/*
 * Keeps one ship's state from the roster to the grid: CreateBattleShip sets side, size and roster
 * place, PutToField writes the ship into the cells and works out its box, and OnHit counts shots
 * until it sinks. The cells lead a shot back to the ship. Draw works from the roster place alone
 * and also drives the cross-out line, so that line grows only while the ship is being drawn.
 */
#include "game/minigames/bs_ship.h"

#include <algorithm>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/scene/gameobject.h"
#include "game/minigames/bs_play_field.h"
#include "game/minigames/minigames_state.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

const ClassInfo* TBSShip::GetClass() const { return FindClass("TBSShip"); }

int TBSShip::Free() {
    Line.reset();
    return 0;
}

int TBSShip::InitSize(int size) {
    Size = size;
    return 0;
}

int TBSShip::Draw() {
    SetRotation(0);
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    if (Player == 0) SetColor(255, 0, 0);
    else SetColor(0, 255, 0);
    for (int i = 0; i < Size; ++i)
        DrawAppImage(miniGamesState.TBSShip.PartImage, float(BaseX + i * TBSPlayField::TileSize), float(BaseY));
    if (isDestroyed && Line) {
        Line->Enable();
        // At delta 1 a line that starts at 0 is full after about 100 drawings; min holds it at 1.
        if (Line->TFR) Line->TFR->sx = std::min(1.0f, Line->TFR->sx + 0.01f * baseState.delta);
    }
    SetColor(255, 255, 255);
    return 0;
}

int TBSShip::DrawHover() {
    constexpr int half = TBSPlayField::TileSize / 2;
    // The box starts at a corner but the picture is drawn by its centre, hence the half tile
    // below. The colour is still green on return, so the caller sets it back.
    SetColor(0, 255, 0);
    for (int i = 0; i < Size; ++i) {
        if (isPionowo) DrawAppImage(miniGamesState.TBSShip.PartImage, float(xx + half), float(yy + half + i * TBSPlayField::TileSize));
        else DrawAppImage(miniGamesState.TBSShip.PartImage, float(xx + half + i * TBSPlayField::TileSize), float(yy + half));
    }
    return 0;
}

int TBSShip::PutToField(int row, int col, int vertical, const Ref<TBSPlayField>& grid) {
    if (!grid) return 0;
    if (auto first = grid->At(row, col)) {
        xx = first->x;
        yy = first->y;
    }
    sr = row;
    sc = col;
    auto self = Self<TBSShip>();
    for (int i = 0; i < Size; ++i)
        if (auto cell = vertical ? grid->At(row + i, col) : grid->At(row, col + i)) cell->Ship = self;
    isPionowo = vertical;
    isPlaced = 1;
    // A flat ship of size 3 gets a box of 180 by 60 pixels, an upright one 60 by 180.
    ww = vertical ? TBSPlayField::TileSize : TBSPlayField::TileSize * Size;
    hh = vertical ? TBSPlayField::TileSize * Size : TBSPlayField::TileSize;
    return 0;
}

int TBSShip::OnHit(int, int) {
    ++Hits;
    // Only the count matters, not the place, so a cell must not be hit twice. For size 2 the
    // second hit sinks the ship, and the answer is 1 for that hit alone.
    if (Hits == Size) {
        isDestroyed = 1;
        return 1;
    }
    return 0;
}

Ref<TBSShip> CreateBattleShip(int player, int size, int baseX, int baseY) {
    auto ship = New<TBSShip>();
    ship->Player = player;
    ship->InitSize(size);
    ship->BaseX = baseX;
    ship->BaseY = baseY;
    return ship;
}

}  // namespace eg
