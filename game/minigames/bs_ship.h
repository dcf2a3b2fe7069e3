#pragma once
// TBSShip: one battleships ship. It counts its hits, knows where it lies on its grid and draws its
// roster entry beside the grids, with the cross-out line that grows once it is sunk.
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppImage;
class TGameObject;
class TBSPlayField;

class TBSShip : public Object {
public:
    int Player = 0;  // 0 the computer (drawn red), 1 the player (drawn green)
    int Size = 0;
    int BaseX = 0, BaseY = 0;  // roster: centre of the first picture
    // The screen's cross-out line of this ship; the screen owns it.
    Ref<TGameObject> Line;
    int isPlaced = 0;
    int isDestroyed = 0;
    int isPionowo = 0;  // 1 vertical (down a column)
    int Hits = 0;
    int xx = 0, yy = 0, ww = 0, hh = 0;  // box on the grid
    int sr = 0, sc = 0;                  // first cell

    const ClassInfo* GetClass() const override;

    virtual int Free();
    virtual int InitSize(int size);
    // The roster entry, and the cross-out line once sunk.
    virtual int Draw();
    virtual int DrawHover();
    // Looks at neither bounds nor neighbours, and leaves the cells it covered before: the callers
    // see to both.
    virtual int PutToField(int row, int col, int vertical, const Ref<TBSPlayField>& grid);
    // 1 when this hit sank the ship.
    virtual int OnHit(int row, int col);
};

using TBSShipList = TList<Ref<TBSShip>>;

// The sizes of a fleet, in roster order.
inline constexpr int kFleetSizes[10] = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
// Roster row of ship k (0 to 9) of either side, and the roster column of a side.
inline constexpr int FleetBaseY(int k) { return 200 + (k + 1) * (60 + 4); }
inline constexpr int FleetBaseX(int side) { return side * 1600 + 64; }

Ref<TBSShip> CreateBattleShip(int player, int size, int baseX, int baseY);

}  // namespace eg
