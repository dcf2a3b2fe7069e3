#pragma once
// The falling-blocks board: 14 rows by 10 columns of 60-pixel cells. A piece that cannot fall at
// its timed step settles into tiles; full rows fade out (10 points and a line each) and the rows
// above close the gap; a tile in the top row ends the game.
#include <functional>
#include <memory>

#include "engine/assets/image.h"
#include "engine/scene/gameobject.h"
#include "game/minigames/blocks_piece.h"

namespace eg {

class TTetrisTile : public Object {
public:
    int r = 0, c = 0;
    int x = 0, y = 0;
    int id = 0;
    float Alpha = 1.0f;
    int isDestroying = 0;

    const ClassInfo* GetClass() const override;

    static int GetMyColor(int id);
    virtual int Free() { return 0; }
    virtual int Update();
    virtual int Draw();
    static int DrawAt(int id, int x, int y);
    virtual int Destroy();
    virtual int Reset();
};

class TTetrisGame : public TGameObject {
public:
    static constexpr int Rows = 14;
    static constexpr int Cols = 10;
    static constexpr int TileSize = 60;
    static constexpr int DropTime = 750;

    Ref<TTetrisTile> Tile[Rows][Cols];
    Ref<TTetrisBlock> CurrBlock;
    Ref<TTetrisBlock> NextBlock;
    int LinesRemoved = 0;
    int Score = 0;
    int isStoped = 0;

    const ClassInfo* GetClass() const override;
    int OnPrepare() override;
    int OnUpdate() override;
    int OnDraw() override;

    virtual int FreeGame();
    virtual int DrawBack();
    virtual int DrawTiles();
    virtual int DrawCurrBlock();
    virtual int isDestroying();
    virtual int CountTilePosition(int row, int col);
    virtual int PutBlock();
    virtual int CheckLines();
    virtual int CheckIfLose();
    virtual int MoveTilesAboveDown(int row);
    virtual int isTileFree(int row, int col);
    virtual int NewTetrisGame();
    virtual int ControlCurrentBlock();
    virtual int MouseClickedLeft();
    virtual int MouseClickedRight();
    virtual int MouseClickedDown();
    virtual int MouseClickedRotate();
    virtual int StopGame();
};

// The preview of the waiting piece, drawn at the object's position.
class TTetrisNext : public TGameObject {
public:
    const ClassInfo* GetClass() const override;
    int OnDraw() override;
};

void RegisterBlocksBoardClasses();

}  // namespace eg
