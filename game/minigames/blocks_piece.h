#pragma once
// The falling-blocks shapes ("Mini_Blocks/Blocks.dat": one "block" per shape with its Size, rows
// row1 … rowN, NextPos and Color) and the falling piece: it enters at the top centre, falls a row
// every 750 ms, moves left, right and down and turns clockwise only into free cells.
#include <string>
#include <vector>

#include "core/object.h"

namespace eg {

class TTetrisGame;

using BlockMatrix = std::vector<std::vector<int>>;

class TTBPrefab : public Object {
public:
    BlockMatrix arr;
    int size = 0;
    int Color = 0;
    int NextAddX = 0;
    int NextAddY = 0;
    int index = 0;

    const ClassInfo* GetClass() const override;
};

// The shapes of a shapes file in file order. A shape that breaks the file's rules (its Size not
// 1 to 10, or no filled cell) is reported and left out; a missing or empty file gives none.
std::vector<Ref<TTBPrefab>> ReadBlockShapes(const std::string& path);

class TTetrisBlock : public Object {
public:
    int Size = 0;
    BlockMatrix Arr;
    int r = 0;
    int c = 0;
    int id = 0;
    int NextAddX = 0, NextAddY = 0;
    int TheIndex = 0;
    int NextMoveTime = 0;

    // A random shape of BlockArrays at the top centre, its drop interval started; with no shapes
    // a piece of no cells.
    TTetrisBlock();
    const ClassInfo* GetClass() const override;

    virtual int Free();
    // Reads BDir + "Mini_Blocks/Blocks.dat" into BlockArrays; answers the number of shapes, and
    // reports a file with none.
    static int SetupBlocks();
    virtual int DrawAt(int x, int y);
    virtual int Draw(TTetrisGame& game);
    virtual int GetX(TTetrisGame& game);
    virtual int GetY(TTetrisGame& game);
    virtual int ResetTime();
    virtual int Update(TTetrisGame& game);
    virtual int CanDropDown(TTetrisGame& game);
    virtual int CheckMove(TTetrisGame& game, int dRow, int dCol);
    virtual int MoveLeft(TTetrisGame& game);
    virtual int MoveRight(TTetrisGame& game);
    virtual int MoveDown(TTetrisGame& game);
    virtual int Rotate(TTetrisGame& game);
    virtual int isHover(TTetrisGame& game);
};

void RegisterBlocksPieceClasses();

}  // namespace eg
