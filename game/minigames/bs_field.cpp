/*
 * Picks the picture of one grid cell from its shot mark and its ship, and passes a shot on to that
 * ship. Drawing and the pointer test work on screen coordinates that SetPosition stores, so the
 * cell has to be placed before either of them. The cell keeps no hit count: the ship does that,
 * and the cell only remembers that it was shot.
 */
#include "game/minigames/bs_field.h"

#include "engine/assets/image_functions.h"
#include "engine/services/mouse.h"
#include "game/minigames/bs_play_field.h"
#include "game/minigames/bs_ship.h"
#include "game/minigames/minigames_state.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"

namespace eg {

const ClassInfo* TBSField::GetClass() const { return FindClass("TBSField"); }

int TBSField::Clear() {
    Ship.reset();
    isHit = 0;
    return 0;
}

int TBSField::DrawShipPart() {
    if (Ship && Ship->Player == 0) SetColor(255, 0, 0);
    else SetColor(0, 255, 0);
    DrawAppImage(miniGamesState.TBSShip.PartImage, float(GetMidX()), float(GetMidY()));
    SetColor(255, 255, 255);
    return 0;
}

int TBSField::DrawHit() { return DrawAppImage(miniGamesState.TBSShip.HitImage, float(GetMidX()), float(GetMidY())); }

int TBSField::DrawPoint() { return DrawAppImage(miniGamesState.TBSField.PointImage, float(GetMidX()), float(GetMidY())); }

int TBSField::Draw(int showShips) {
    // A shot cell shows its ship part even with showShips at 0, so a hidden fleet appears hit by
    // hit.
    if (isHit) {
        if (Ship) {
            DrawShipPart();
            DrawHit();
        } else {
            DrawPoint();
        }
    } else if (Ship && showShips) {
        DrawShipPart();
    }
    return 0;
}

int TBSField::Hit() {
    isHit = 1;
    // The answer of OnHit is dropped here; isDestroyed on the ship keeps it.
    if (Ship) Ship->OnHit(r, c);
    return 0;
}

int TBSField::SetPosition(int gridX, int gridY, int row, int col) {
    // With gridX 100, column 3 starts at 100 + 3 * 60 = 280 and its middle is at 310.
    x = gridX + col * TBSPlayField::TileSize;
    y = gridY + row * TBSPlayField::TileSize;
    r = row;
    c = col;
    return 0;
}

int TBSField::GetMidX() { return int(x + TBSPlayField::TileSize * 0.5f); }
int TBSField::GetMidY() { return int(y + TBSPlayField::TileSize * 0.5f); }

int TBSField::isHover() { return Mouse::InRect(x, y, TBSPlayField::TileSize, TBSPlayField::TileSize); }

}  // namespace eg
