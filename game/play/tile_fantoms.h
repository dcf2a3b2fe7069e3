#pragma once
// Tile ghosts: stand-ins that draw a board tile while it moves on its own. The fly-in at each level
// start slides every cell into place in a diagonal wave from the top-left corner; the blow-away of
// a lost level flings every tile of the current colour layer outward from the board's centre along
// a falling curve. While a ghost stands for a tile, the board does not draw that tile; the ghost's
// end switches the cell on again and puts the tile where it belongs.
//
// Bound by name: "TileFantoms" (TTilesFantomsObject) in the play screen's file; TBackCover is a
// class name the file may give a plain object.
#include <vector>

#include "engine/scene/gameobject.h"
#include "game/play/play_state.h"

namespace eg {

class TMosaicsTile;

class TTileFantom : public Object {
public:
    Ref<TMosaicsTile> Tile;
    // Application time (ms) at which the ghost starts to move.
    int WaitTime = 0;
    // Progress from 0 to 1, and its growth per frame at 60 frames per second.
    float Per = 0;
    float PerSpeed = 0.075f;
    float Alpha = 0;
    float x = 0, y = 0;
    int TileR = 0, TileC = 0;
    // Where the tile is put when the ghost ends.
    int RemX = 0, RemY = 0;
    // The axis a fly-in ghost slides along (one of them is 1).
    int SigX = 0, SigY = 0;

    const ClassInfo* GetClass() const override;

    virtual int OnDraw();
    virtual int Draw();
    virtual int OnUpdate();
    virtual int Update();
    // Switches the cell's tiles on, puts the tile at (RemX, RemY) and takes one entry of the ghost
    // out of the list.
    virtual int Destroy();
};

class TTileFantom_LoseBlow : public TTileFantom {
public:
    float x1 = 0, y1 = 0;
    float x2 = 0, y2 = 0;
    float mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;

    TTileFantom_LoseBlow();
    const ClassInfo* GetClass() const override;

    int Draw() override;
    int OnUpdate() override;
    int Update() override;
};

class TTilesFantomsObject : public TGameObject {
public:
    const ClassInfo* GetClass() const override;

    // 1 when no ghost is left.
    virtual int isFinished();
    int OnDraw() override;
    int OnUpdate() override;
};

class TBackCover : public TGameObject {
public:
    const ClassInfo* GetClass() const override;
};

// A fly-in ghost for the cell (r, c) of the play screen's level that starts after delay ms; the
// cell's tiles are switched off until it arrives.
Ref<TTileFantom> CreateTileFantom(int r, int c, int delay);
// A blow-away ghost for the tile that leaves after delay ms plus half a millisecond per pixel of
// its distance from the board's centre; the tile is switched off.
Ref<TTileFantom_LoseBlow> CreateTileFantom_Blow(const Ref<TMosaicsTile>& tile, int delay);
// Drops every ghost at once without ending it.
void ClearTileFantoms();

void RegisterTileFantomClasses();

}  // namespace eg
