/*
 * Reads the shapes from a block file and moves the falling piece made from one of them. A piece
 * copies its shape's matrix, so turning it leaves the shared shape untouched. Its row and column
 * give the matrix's top left corner on the board, and each move or turn asks the board whether the
 * filled cells would land on free tiles. The drop timer lives in the piece, but settling is handed
 * to the board. SetupBlocks must fill the shared list before pieces are made.
 */
#include "game/minigames/blocks_piece.h"

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/services/mouse.h"
#include "game/minigames/blocks_board.h"
#include "game/minigames/minigames_state.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

constexpr int kMaxSize = 10;  // a new piece fits inside the board's 10 columns
constexpr int kTS = TTetrisGame::TileSize;

bool HasFilledCell(const BlockMatrix& m) {
    for (const auto& row : m)
        for (int v : row)
            if (v != 0) return true;
    return false;
}

}  // namespace

const ClassInfo* TTBPrefab::GetClass() const { return FindClass("TTBPrefab"); }

std::vector<Ref<TTBPrefab>> ReadBlockShapes(const std::string& path) {
    std::vector<Ref<TTBPrefab>> shapes;
    Ref<TBlockFile> root = LoadBlockFile(path);
    if (!root) return shapes;
    int number = 0;  // counts the file's blocks, so that a report names the block it means
    for (const Ref<TBlockFile>& block : GetBlockFilesList(root, "block")) {
        ++number;
        const int n = GetBFInt(block, "Size", 0);
        if (n < 1 || n > kMaxSize) {
            Warning(path + ": shape " + std::to_string(number) + " has Size " + std::to_string(n) +
                    ", not 1 to 10; it is left out");
            continue;
        }
        auto shape = New<TTBPrefab>();
        shape->arr.assign(size_t(n), std::vector<int>(size_t(n), 0));
        // Row keys count from 1 and values in a row from 0: matrix cell [0][2] is the third value
        // of row1.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) shape->arr[size_t(i)][size_t(j)] = GetBFInt(block, "row" + std::to_string(i + 1), j);
        if (!HasFilledCell(shape->arr)) {
            // A piece of no cells could never settle: it would fall for ever.
            Warning(path + ": shape " + std::to_string(number) + " has no filled cell; it is left out");
            continue;
        }
        shape->size = n;
        // Stored negated, so that the preview can add it: a NextPos of 30 40 becomes -30 and -40.
        shape->NextAddX = -GetBFInt(block, "NextPos", 0);
        shape->NextAddY = -GetBFInt(block, "NextPos", 1);
        shape->Color = GetBFInt(block, "Color", 0);
        // Counts only the shapes kept. If the second of three blocks is left out, the third gets
        // index 1, though a report would call it shape 3.
        shape->index = int(shapes.size());
        shapes.push_back(shape);
    }
    return shapes;
}

const ClassInfo* TTetrisBlock::GetClass() const { return FindClass("TTetrisBlock"); }

TTetrisBlock::TTetrisBlock() {
    if (!miniGamesState.TTetrisBlock.BlockArrays.empty()) {
        // The upper bound is the count less one, the last valid index.
        const Ref<TTBPrefab>& shape = miniGamesState.TTetrisBlock.BlockArrays[size_t(Rand(0, int(miniGamesState.TTetrisBlock.BlockArrays.size()) - 1))];
        Arr = shape->arr;
        Size = shape->size;
        id = shape->Color;
        NextAddX = shape->NextAddX;
        NextAddY = shape->NextAddY;
        TheIndex = shape->index;
    }
    r = 0;
    // Whole-number halves: Size 3 starts in column 5 - 1 = 4, Size 4 in column 3 and Size 10 in
    // column 0.
    c = TTetrisGame::Cols / 2 - Size / 2;
    ResetTime();
}

// Size keeps its value, which is why Rotate compares it with the matrix before reading cells.
int TTetrisBlock::Free() {
    Arr.clear();
    return 0;
}

int TTetrisBlock::SetupBlocks() {
    const std::string path = baseState.BDir + "Mini_Blocks/Blocks.dat";
    // Replaces the whole list, so setting up again does not add the shapes twice.
    miniGamesState.TTetrisBlock.BlockArrays = ReadBlockShapes(path);
    if (miniGamesState.TTetrisBlock.BlockArrays.empty()) Error(path + " holds no block shape: the falling-blocks game cannot start");
    return int(miniGamesState.TTetrisBlock.BlockArrays.size());
}

// Takes the centre of the matrix's first cell, not its corner, as the tile image is drawn by its
// centre.
int TTetrisBlock::DrawAt(int x, int y) {
    for (int i = 0; i < int(Arr.size()); ++i)
        for (int j = 0; j < int(Arr[size_t(i)].size()); ++j)
            if (Arr[size_t(i)][size_t(j)] != 0) TTetrisTile::DrawAt(id, x + j * kTS, y + i * kTS);
    return 0;
}

int TTetrisBlock::Draw(TTetrisGame& game) {
    // For column 4 on a board at x 100 this passes 100 + 240 + 30 = 370.
    return DrawAt(int(game.x + float(c * kTS + kTS / 2)), int(game.y + float(r * kTS + kTS / 2)));
}

int TTetrisBlock::GetX(TTetrisGame& game) { return int(game.x + float(c * kTS)); }
int TTetrisBlock::GetY(TTetrisGame& game) { return int(game.y + float(r * kTS)); }

int TTetrisBlock::ResetTime() {
    // Counted from now, not from the last due time, so a late frame costs one row at most and is
    // not made up for.
    NextMoveTime = AppMilliSecs() + TTetrisGame::DropTime;
    return 0;
}

// Falls one row or settles. The timer is not held while rows fade, so after a fade longer than the
// interval the piece drops at its first update.
int TTetrisBlock::Update(TTetrisGame& game) {
    if (AppMilliSecs() <= NextMoveTime) return 0;
    ResetTime();
    if (CanDropDown(game)) ++r;
    else game.PutBlock();
    return 0;
}

int TTetrisBlock::CanDropDown(TTetrisGame& game) { return CheckMove(game, 1, 0); }

// Tests filled cells only, so empty edges of the matrix may hang over a wall: with an empty first
// column the piece can reach column -1. A piece without cells passes every test.
int TTetrisBlock::CheckMove(TTetrisGame& game, int dRow, int dCol) {
    for (int i = 0; i < int(Arr.size()); ++i)
        for (int j = 0; j < int(Arr[size_t(i)].size()); ++j)
            if (Arr[size_t(i)][size_t(j)] != 0 && !game.isTileFree(r + i + dRow, c + j + dCol)) return 0;
    return 1;
}

int TTetrisBlock::MoveLeft(TTetrisGame& game) {
    if (CheckMove(game, 0, -1)) --c;
    return 0;
}

int TTetrisBlock::MoveRight(TTetrisGame& game) {
    if (CheckMove(game, 0, 1)) ++c;
    return 0;
}

// Leaves the drop timer alone and never settles the piece; on the ground the call does nothing,
// and the timed step does the settling.
int TTetrisBlock::MoveDown(TTetrisGame& game) {
    if (CheckMove(game, 1, 0)) ++r;
    return 0;
}

// A quarter turn clockwise about the matrix's centre, never shifted: the top row becomes the right
// column. Refused when a filled cell would land on a wall, the floor or a tile.
int TTetrisBlock::Rotate(TTetrisGame& game) {
    const int n = Size;
    // Turns away a piece already emptied by Free, whose Size no longer fits its matrix.
    if (n <= 0 || int(Arr.size()) != n) return 0;
    BlockMatrix turned(size_t(n), std::vector<int>(size_t(n), 0));
    // In a matrix of 3 the cell at row 0, column 1 goes to row 1, column 2.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) turned[size_t(j)][size_t(n - 1 - i)] = Arr[size_t(i)][size_t(j)];
    // The turned copy is tested in full before it replaces Arr, so a refused turn changes nothing.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (turned[size_t(i)][size_t(j)] != 0 && !game.isTileFree(r + i, c + j)) return 0;
    Arr = std::move(turned);
    return 0;
}

// Only filled cells count; a click in an empty corner of the matrix does not turn the piece.
int TTetrisBlock::isHover(TTetrisGame& game) {
    const int gx = GetX(game), gy = GetY(game);
    for (int i = 0; i < int(Arr.size()); ++i)
        for (int j = 0; j < int(Arr[size_t(i)].size()); ++j)
            if (Arr[size_t(i)][size_t(j)] != 0 && Mouse::InRect(gx + j * kTS, gy + i * kTS, kTS, kTS)) return 1;
    return 0;
}

// The shape and piece matrices are not registered, only their plain numbers.
void RegisterBlocksPieceClasses() {
    ClassInfo& p = RegisterClassOf<TTBPrefab>("TTBPrefab", "");
    EG_FIELD(p, TTBPrefab, size);
    EG_FIELD(p, TTBPrefab, Color);
    EG_FIELD(p, TTBPrefab, NextAddX);
    EG_FIELD(p, TTBPrefab, NextAddY);
    EG_FIELD(p, TTBPrefab, index);
    ClassInfo& b = RegisterClassOf<TTetrisBlock>("TTetrisBlock", "");
    EG_FIELD(b, TTetrisBlock, Size);
    EG_FIELD(b, TTetrisBlock, r);
    EG_FIELD(b, TTetrisBlock, c);
    EG_FIELD(b, TTetrisBlock, id);
    EG_FIELD(b, TTetrisBlock, TheIndex);
    EG_FIELD(b, TTetrisBlock, NextMoveTime);
}

}  // namespace eg
