#pragma once
// The tutorial's frame on the play screen and its gate on the tiles. While a tutorial level runs
// it decides which cells the hand and the hammer may act on; outside the tutorial (or while it is
// switched off) it lets everything through.
#include "engine/scene/gameobject.h"

namespace eg {

class TMosaicsTile;

class TTutorialDisplayer : public TGameObject {
public:
    const ClassInfo* GetClass() const override;
    Ref<TGameObject> Instantiate() override;

    // Drops the tips of the previous showing.
    virtual int ClearTutorial();
    // 1 when the hand (SHOW) or the hammer (BRAKE) may act on cell (r, c) of colour layer index.
    virtual int isTileAvailable_SHOW(int index, int r, int c);
    virtual int isTileAvailable_BRAKE(int index, int r, int c);
    // The highlight of a cell the current tip points at, drawn before the cell's covers.
    virtual int DrawTileLighter(TMosaicsTile& tile);

protected:
    // No tip can be current yet, so during the tutorial every cell is refused.
    int isGateOpen();
};

void RegisterTutorialDisplayerClass();

}  // namespace eg
