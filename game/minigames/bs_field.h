#pragma once
// TBSField: one cell of a battleships grid. It knows its place on the screen, whether it has been
// shot (or marked as water around a sunk ship) and which ship lies on it.
#include "core/object.h"

namespace eg {

class TAppImage;
class TBSShip;

class TBSField : public Object {
public:
    int x = 0, y = 0;  // top-left corner on the screen
    int r = 0, c = 0;  // row and column
    int isHit = 0;
    // The ship lying here; the ship belongs to a fleet list.
    Ref<TBSShip> Ship;

    const ClassInfo* GetClass() const override;

    virtual int Free() { return 0; }
    // No ship, not shot.
    virtual int Clear();
    virtual int DrawShipPart();
    virtual int DrawHit();
    virtual int DrawPoint();
    virtual int Draw(int showShips);
    // Marks the cell shot and hits the ship on it; the callers keep a cell from being shot twice.
    virtual int Hit();
    virtual int SetPosition(int gridX, int gridY, int row, int col);
    virtual int GetMidX();
    virtual int GetMidY();
    virtual int isHover();
};

}  // namespace eg
