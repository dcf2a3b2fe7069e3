#pragma once
// TBSPlayField: a 10 × 10 battleships grid drawn at a screen position; it owns its cells.
#include <vector>

#include "game/minigames/bs_field.h"

namespace eg {

class TBSPlayField : public Object {
public:
    static constexpr int Rows = 10;
    static constexpr int Cols = 10;
    static constexpr int TileSize = 60;

    int isEnabled = 1;
    int DrawX = 0, DrawY = 0;
    // [row][column]; empty after Free.
    std::vector<std::vector<Ref<TBSField>>> Fields;
    int isDrawingShips = 0;

    TBSPlayField();
    const ClassInfo* GetClass() const override;

    // The cell at (row, col), or none off the grid or on a freed grid.
    Ref<TBSField> At(int row, int col) const;

    virtual int Clear();
    // Takes the ship of every cell of other (the same ship objects, not copies; shots are not
    // copied) and frees other.
    virtual int CopyFrom(const Ref<TBSPlayField>& other);
    virtual int Enable();
    virtual int Disable();
    virtual int Free();
    virtual int Draw(int showShips);
    virtual int SetPosition(int x, int y);
    // The first unshot cell under the pointer, rows outer; none when there is none.
    virtual Ref<TBSField> GetHoverField();
    virtual int isFieldGoodForFire(int row, int col);
    virtual int isShipHitAt(int row, int col);
};

}  // namespace eg
