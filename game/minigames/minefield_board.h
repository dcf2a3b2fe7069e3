#pragma once
// The mine field: 15 × 15 covered tiles hiding 36 mines. A left click uncovers (a mine loses at
// once, a tile with no mine around it opens its whole region; a flag does not protect its tile and
// is lifted when the tile opens), a right click toggles a flag; the game is won, in the frame of the
// deciding click, once every mine is flagged and every safe tile uncovered.
#include <array>
#include <functional>
#include <vector>

#include "engine/assets/image.h"
#include "engine/scene/gameobject.h"
#include "engine/values/rgb.h"

namespace eg {

class TMineSweeperGame;

class TMSTile : public Object {
public:
    WeakRef<TMineSweeperGame> Game;
    int r = 0, c = 0;
    int x = 0, y = 0;
    int CenterX = 0, CenterY = 0;
    int Counter = 0;
    int isMine = 0;
    int isUncovered = 0;
    int isError = 0;
    int isTemp = 0;
    int isFlaged = 0;
    float dOver = 0;
    float Over = 0;

    static const std::array<Ref<TRGB>, 8>& CounterRGB();

    const ClassInfo* GetClass() const override;
    virtual int DrawData();
    virtual int DrawTile();
    virtual int DrawCovered();
    virtual int Draw();
    virtual int isHover();
    virtual int Free();
};

class TMineSweeperGame : public TGameObject {
public:
    int Rows = 15;
    int Cols = 15;
    int Mines = 36;
    int TileSize = 48;
    int MarkedMines = 0;
    int Moves = 0;
    std::vector<std::vector<Ref<TMSTile>>> Tile;  // [row][column]
    int isGameActive = 1;
    Ref<TMSTile> Over;

    // What a won or lost game opens: the screen sets them.
    std::function<void()> OnWin, OnLose;

    const ClassInfo* GetClass() const override;
    int OnDraw() override;
    int OnUpdate() override;
    int OnPrepare() override;

    virtual int FreeGame();
    virtual int FreeTab();
    virtual int UpdateOver();
    virtual int UpdateGame();
    virtual int MakeMove(const Ref<TMSTile>& tile);
    virtual int AddAround(const Ref<TMSTile>& tile, std::vector<Ref<TMSTile>>& list, int dr, int dc);
    virtual int MakeError(const Ref<TMSTile>& tile);
    virtual int InitNewTileArray();
    virtual int InitMines();
    virtual int InitNumbers();
    virtual int NewMineSweeperGame();
    virtual int isMineAt(int row, int col);
    virtual int Win();
    virtual int Lose();

    Ref<TMSTile> At(int row, int col) const;
    // MarkedMines = the flags standing now; answers it.
    int CountFlags();
    // Every tile uncovered or a flagged mine.
    bool isFieldDone() const;
};

void RegisterMineFieldBoardClasses();

}  // namespace eg
