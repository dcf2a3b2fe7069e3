#pragma once
// The marks a tutorial tip puts on the board: the base of every mark, the mark bound to one tile,
// and the three tile lighters (green for a tile to uncover, black for a tile to look at, red for a
// tile to break). A tip starts, hides, updates and draws its marks with its text; the lighters are
// drawn with the board, under their tile's covers.
#include "engine/values/dim.h"
#include "core/object.h"

namespace eg {

class TTutorialObject : public Object {
public:
    float Alpha = 0;  // the tip panel's opacity, handed over every frame

    const ClassInfo* GetClass() const override;
    virtual int OnTipStart() { return 0; }
    virtual int OnTipHide() { return 0; }
    virtual int Draw() { return 0; }
    virtual int Update() { return 0; }
};

class TTutorialTile : public TTutorialObject {
public:
    Ref<TDim> TilePos;  // x = row, y = column

    const ClassInfo* GetClass() const override;
    virtual int GetR();
    virtual int GetC();
    // Whether the tile at this cell of the current colour layer has been acted on.
    virtual int isDone();
    virtual int DrawTile() { return 0; }
};

class TTutorialTileLighter : public TTutorialTile {
public:
    Ref<TDim> Dim;  // the tile's rectangle as the board draws it, taken when the tip starts
    float a = 0, dA = 0;
    float Pulse = 0, dPulse = 0;

    const ClassInfo* GetClass() const override;
    std::string ToString() const override;
    int OnTipStart() override;
    int OnTipHide() override;
    int Draw() override;
    int DrawTile() override;
    int GetR() override;
    int GetC() override;
    virtual int SetMyColor() { return 0; }

protected:
    // Fills the rectangle in this colour at this alpha.
    int FillRect(int r, int g, int b, float alpha);
};

class TTutorialTileLighter2 : public TTutorialTileLighter {
public:
    const ClassInfo* GetClass() const override;
    int DrawTile() override;
};

class TTutorialTileLighter3 : public TTutorialTileLighter {
public:
    const ClassInfo* GetClass() const override;
    int DrawTile() override;
};

Ref<TTutorialTile> CreateTutorialTile(int r, int c);
Ref<TTutorialTileLighter> CreateTutorialTileLighter(int r, int c);
Ref<TTutorialTileLighter2> CreateTutorialTileLighter2(int r, int c);
Ref<TTutorialTileLighter3> CreateTutorialTileLighter3(int r, int c);

// One step of a fade or a pulse: v moves toward target by speed x delta and stops there.
float TutorialStepToward(float v, float target, float speed);
// The tile of the play screen's level at this cell of a colour layer; none outside the board.
class TMosaicsTile;
Ref<TMosaicsTile> TutorialBoardTile(int layer, int r, int c);
// The play screen level's current colour layer (0 without a level).
int TutorialCurrentLayer();

void RegisterTutorialMarkClasses();

}  // namespace eg
