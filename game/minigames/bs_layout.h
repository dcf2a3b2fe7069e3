#pragma once
// The placement rule and the random layout that the game (for the computer's fleet) and the
// placement editor (for the player's) share: no two ships touch, not even at a corner.
#include "core/object.h"

namespace eg {

class TBSPlayField;
class TBSShip;

// 1 when the cell lies on the grid and holds a ship.
int BSGetFieldValid(const TBSPlayField& grid, int row, int col);
// 1 when none of the nine cells around (row, col), itself included, holds a ship.
int BSIsFieldFree(const TBSPlayField& grid, int row, int col);
// 1 when every cell the ship would cover is free in that sense.
int BSIsShipPositionOk(const TBSPlayField& grid, int row, int col, int vertical, int size);
// Puts the ship at a random allowed start cell: a ship of size s starts at row (vertical) or
// column (horizontal) 0 to s, across its length anywhere. Answers 1, leaving the ship off the
// grid, when no such cell is left (a dead end) or when more than limitMs of the system clock pass.
int BSRandomizeShipPosition(TBSShip& ship, const Ref<TBSPlayField>& grid, int limitMs);

}  // namespace eg
