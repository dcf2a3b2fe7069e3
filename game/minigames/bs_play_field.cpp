/*
 * Builds the cells of a grid, finds them by row and column and passes drawing, clearing and
 * placing on to them. The constructor gives each cell its row and column, and SetPosition turns
 * these into screen places, so it has to run before drawing or hover tests. Free leaves no cells
 * and nothing here makes new ones; after it the loops run over nothing and At answers none.
 */
#include "game/minigames/bs_play_field.h"
#include "game/minigames/minigames_state.h"

#include "engine/assets/image_functions.h"
#include "core/reflect.h"

namespace eg {

TBSPlayField::TBSPlayField() {
    Fields.assign(Rows, {});
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            auto cell = New<TBSField>();
            cell->r = r;
            cell->c = c;
            Fields[r].push_back(cell);
        }
}

const ClassInfo* TBSPlayField::GetClass() const { return FindClass("TBSPlayField"); }

Ref<TBSField> TBSPlayField::At(int row, int col) const {
    // The bounds come from the vectors, not from Rows and Cols, so a freed grid is caught before
    // Fields[row] is touched.
    if (row < 0 || col < 0 || row >= int(Fields.size())) return nullptr;
    if (col >= int(Fields[row].size())) return nullptr;
    return Fields[row][col];
}

int TBSPlayField::Clear() {
    for (auto& row : Fields)
        for (auto& cell : row) cell->Clear();
    return 0;
}

int TBSPlayField::CopyFrom(const Ref<TBSPlayField>& other) {
    // The old ships go first, so a null other leaves a grid without ships; isHit stays as it was.
    for (auto& row : Fields)
        for (auto& cell : row) cell->Ship.reset();
    if (!other) return 0;
    for (auto& row : Fields)
        for (auto& cell : row)
            if (auto from = other->At(cell->r, cell->c)) cell->Ship = from->Ship;
    other->Free();
    return 0;
}

int TBSPlayField::Enable() {
    isEnabled = 1;
    return 0;
}

int TBSPlayField::Disable() {
    isEnabled = 0;
    return 0;
}

int TBSPlayField::Free() {
    for (auto& row : Fields)
        for (auto& cell : row) cell->Free();
    Fields.clear();
    return 0;
}

int TBSPlayField::Draw(int showShips) {
    // Only the drawing stops: GetHoverField still answers on a disabled grid.
    if (!isEnabled) return 0;
    DrawAppImage(miniGamesState.TBSPlayField.FieldImage, float(DrawX), float(DrawY));
    for (auto& row : Fields)
        for (auto& cell : row) cell->Draw(showShips);
    return 0;
}

int TBSPlayField::SetPosition(int x, int y) {
    DrawX = x;
    DrawY = y;
    // PutToField copies a cell's place into the ship's box, so the grid must be placed before its
    // ships are.
    for (auto& row : Fields)
        for (auto& cell : row) cell->SetPosition(DrawX, DrawY, cell->r, cell->c);
    return 0;
}

Ref<TBSField> TBSPlayField::GetHoverField() {
    for (auto& row : Fields)
        for (auto& cell : row)
            if (!cell->isHit && cell->isHover()) return cell;
    return nullptr;
}

int TBSPlayField::isShipHitAt(int row, int col) {
    auto cell = At(row, col);
    return cell && cell->Ship && cell->isHit ? 1 : 0;
}

// Ships never touch, so a cell diagonal to a hit part is always water.
int TBSPlayField::isFieldGoodForFire(int row, int col) {
    // A hit part at row 4, column 4 rules out (3,3), (3,5), (5,3) and (5,5) but leaves (4,5),
    // where the ship may go on.
    auto cell = At(row, col);
    if (!cell || cell->isHit) return 0;
    return isShipHitAt(row + 1, col + 1) || isShipHitAt(row - 1, col + 1) || isShipHitAt(row + 1, col - 1) ||
                   isShipHitAt(row - 1, col - 1)
               ? 0
               : 1;
}

}  // namespace eg
