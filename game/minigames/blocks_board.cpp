/*
 * Runs the falling-blocks board: a grid of tiles that stay in place while their ids change, one
 * piece under control and one waiting. Each update first looks for a lost game, then closes gaps,
 * advances fading tiles and, only when nothing fades, lets input and the drop timer move the
 * piece. A piece that cannot drop calls back into PutBlock, which writes its cells into the grid,
 * brings in the waiting piece and marks full rows. The shapes and the tile image must be loaded
 * before the board is prepared; both are shared through miniGamesState.
 */
#include "game/minigames/blocks_board.h"
#include "game/minigames/minigames_state.h"

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/services/mouse.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {
constexpr int kTS = TTetrisGame::TileSize;
}  // namespace

// ---- TTetrisTile ----

const ClassInfo* TTetrisTile::GetClass() const { return FindClass("TTetrisTile"); }

// Sets the current drawing colour rather than returning one; an id outside 1 to 7 leaves the
// colour as it was.
int TTetrisTile::GetMyColor(int id) {
    // The workshop's glass colours, one to each shape, as the game's help picture shows them.
    switch (id) {
        case 1: SetColor(0xE4, 0x57, 0x2E); break;
        case 2: SetColor(0xF7, 0x9D, 0x84); break;
        case 3: SetColor(0xFA, 0xC0, 0x5E); break;
        case 4: SetColor(0x3F, 0xA7, 0xD6); break;
        case 5: SetColor(0xFF, 0x8A, 0x3D); break;
        case 6: SetColor(0x59, 0xCD, 0x90); break;
        case 7: SetColor(0x9C, 0x6A, 0xDE); break;
        default: break;
    }
    return 0;
}

int TTetrisTile::Update() {
    if (!isDestroying) return 0;
    // The fade is scaled by the frame's delta: from 1.0 it takes a little over 20 units of delta
    // to pass below zero.
    Alpha -= 0.05f * baseState.delta;
    if (Alpha < 0) {
        Alpha = 0;
        // The cell keeps its id until the fade ends, so until then it still blocks pieces and
        // holds up the rows above.
        id = 0;
        Reset();
    }
    return 0;
}

int TTetrisTile::Draw() {
    if (id == 0) return 0;
    const float alpha = GetAlpha();
    // The tile's fade multiplies the alpha already in force, which is put back after drawing.
    SetAlpha(alpha * Alpha);
    SetColor(255, 255, 255);
    // x and y are the cell's top left corner, but the image is drawn by its centre, hence the half
    // cell of 30 pixels.
    DrawAt(id, x + kTS / 2, y + kTS / 2);
    SetAlpha(alpha);
    return 0;
}

int TTetrisTile::DrawAt(int id, int x, int y) {
    if (id == 0) return 0;
    GetMyColor(id);
    DrawAppImage(miniGamesState.TTetrisTile.Image, float(x), float(y), 0);
    return 0;
}

int TTetrisTile::Destroy() {
    isDestroying = 1;
    return 0;
}

// Also called when a piece settles into the cell, so a new tile starts opaque and not fading.
int TTetrisTile::Reset() {
    Alpha = 1.0f;
    isDestroying = 0;
    return 0;
}

// ---- TTetrisGame ----

const ClassInfo* TTetrisGame::GetClass() const { return FindClass("TTetrisGame"); }

int TTetrisGame::OnPrepare() {
    // TTetrisNext finds the board through this link, so it must be set before the preview can
    // draw.
    miniGamesState.TTetrisGame.Current = Self<TTetrisGame>();
    FreeGame();
    NewTetrisGame();
    return 0;
}

int TTetrisGame::FreeGame() {
    for (auto& row : Tile)
        for (auto& t : row) {
            if (t) t->Free();
            t.reset();
        }
    if (CurrBlock) CurrBlock->Free();
    if (NextBlock) NextBlock->Free();
    CurrBlock.reset();
    NextBlock.reset();
    return 0;
}

// Fills every cell with an empty tile, so that later code changes ids and does not create tiles.
// Counters are cleared even when there are no shapes to play with.
int TTetrisGame::NewTetrisGame() {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            if (Tile[r][c]) Tile[r][c]->Free();
            auto t = New<TTetrisTile>();
            t->r = r;
            t->c = c;
            Tile[r][c] = t;
            CountTilePosition(r, c);
        }
    isStoped = 0;
    LinesRemoved = 0;
    Score = 0;
    // Without shapes there is no piece to play (the reader has said why): the board stays still.
    if (miniGamesState.TTetrisBlock.BlockArrays.empty()) {
        isStoped = 1;
        return 0;
    }
    CurrBlock = New<TTetrisBlock>();
    NextBlock = New<TTetrisBlock>();
    return 0;
}

// Run for every cell on each update, so the tiles follow the board if it is moved. Column 3 of a
// board at x 100 gives 100 + 180 = 280.
int TTetrisGame::CountTilePosition(int row, int col) {
    if (const auto& t = Tile[row][col]) {
        t->x = int(x + float(col * kTS));
        t->y = int(y + float(row * kTS));
    }
    return 0;
}

// The walls, the floor and the space above the top row all count as taken; this is what keeps
// pieces inside the grid. The bounds test must come before the array is read.
int TTetrisGame::isTileFree(int row, int col) {
    if (row > Rows - 1 || col > Cols - 1 || col < 0 || row < 0) return 0;
    return !Tile[row][col] || Tile[row][col]->id == 0;
}

int TTetrisGame::isDestroying() {
    for (auto& row : Tile)
        for (auto& t : row)
            if (t && t->isDestroying) return 1;
    return 0;
}

// Looks at settled tiles only. The falling piece is not in the grid, so it may stand in the top
// row without ending the game.
int TTetrisGame::CheckIfLose() {
    for (auto& t : Tile[0])
        if (t && t->id != 0) return 1;
    return 0;
}

int TTetrisGame::MoveTilesAboveDown(int row) {
    // Goes from the given row upwards, so each row is read before it is overwritten. Only ids
    // move; alpha and the fading mark stay with the cell.
    for (int k = row; k >= 1; --k)
        for (int c = 0; c < Cols; ++c)
            if (Tile[k][c] && Tile[k - 1][c]) Tile[k][c]->id = Tile[k - 1][c]->id;
    // Nothing lies above row 0 to copy from, so it is emptied.
    for (auto& t : Tile[0])
        if (t) t->id = 0;
    return 0;
}

int TTetrisGame::PutBlock() {
    if (!CurrBlock) return 0;
    // This reference keeps the piece alive after CurrBlock moves on, as its own Update is still
    // running when it calls here.
    const Ref<TTetrisBlock> piece = CurrBlock;
    for (int i = 0; i < int(piece->Arr.size()); ++i)
        for (int j = 0; j < int(piece->Arr[size_t(i)].size()); ++j) {
            if (piece->Arr[size_t(i)][size_t(j)] == 0) continue;
            const int row = piece->r + i, col = piece->c + j;
            // Cells that fall outside the grid are dropped rather than written out of bounds.
            if (row < 0 || row >= Rows || col < 0 || col >= Cols || !Tile[row][col]) continue;
            Tile[row][col]->id = piece->id;
            Tile[row][col]->Reset();
        }
    piece->Free();
    CurrBlock = NextBlock;
    // The next piece gets a full interval from the moment it comes in.
    if (CurrBlock) CurrBlock->ResetTime();
    CheckLines();
    NextBlock = New<TTetrisBlock>();
    return 0;
}

// Only marks the full rows; their ids are cleared by the tiles' own updates. No row is counted
// twice, because PutBlock is reached from a piece's update, which does not run while tiles fade.
int TTetrisGame::CheckLines() {
    for (int r = Rows - 1; r >= 0; --r) {
        bool full = true;
        for (auto& t : Tile[r])
            if (!t || t->id == 0) full = false;
        if (!full) continue;
        for (auto& t : Tile[r]) t->Destroy();
        ++LinesRemoved;
        // One point a cell: two rows filled by one piece add 20.
        Score += Cols;
    }
    return 0;
}

int TTetrisGame::OnUpdate() {
    if (isStoped) return 0;
    // Tested before anything moves, so a tile in the top row ends the game even if a row has just
    // been filled. The OnLose handler has to stop the board, or it would be called again on the
    // next update.
    if (CheckIfLose()) {
        if (miniGamesState.TTetrisGame.OnLose) miniGamesState.TTetrisGame.OnLose(*this);
        else StopGame();
        return 0;
    }
    // Rows that hold tiles sink past the empty rows below them, keeping their order.
    for (int pass = 0; pass < Rows; ++pass)
        for (int r = Rows - 1; r >= 0; --r) {
            bool empty = true;
            for (auto& t : Tile[r])
                if (t && t->id != 0) empty = false;
            // One call lowers the rows above by one, so a gap of two rows needs two passes. As
            // many passes as rows closes any gap within this update.
            if (empty) MoveTilesAboveDown(r);
        }
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            CountTilePosition(r, c);
            if (Tile[r][c]) Tile[r][c]->Update();
        }
    // While rows fade the piece is frozen and hidden.
    if (isDestroying()) return 0;
    ControlCurrentBlock();
    // The local reference matters here: the update may settle the piece and replace CurrBlock.
    if (const Ref<TTetrisBlock> piece = CurrBlock) piece->Update(*this);
    return 0;
}

int TTetrisGame::MouseClickedLeft() { return CurrBlock && servicesState.Mouse.LeftPressed && servicesState.Mouse.x < CurrBlock->GetX(*this); }

// Measured from the piece's whole square, empty cells included: Size 3 in column 4 of a board at x
// 0 ends at 240 + 180 = 420.
int TTetrisGame::MouseClickedRight() {
    return CurrBlock && servicesState.Mouse.LeftPressed && servicesState.Mouse.x > CurrBlock->GetX(*this) + CurrBlock->Size * kTS;
}

int TTetrisGame::MouseClickedDown() {
    return CurrBlock && servicesState.Mouse.LeftPressed && servicesState.Mouse.y > CurrBlock->GetY(*this) + CurrBlock->Size * kTS;
}

int TTetrisGame::MouseClickedRotate() { return CurrBlock && servicesState.Mouse.LeftPressed && CurrBlock->isHover(*this); }

// Keys act once on being hit, however often; mouse presses only in their own frame.
int TTetrisGame::ControlCurrentBlock() {
    if (!CurrBlock) return 0;
    const Ref<TTetrisBlock> piece = CurrBlock;
    // The tests are independent, so a click both left of and below the piece moves it left and
    // down in one frame.
    if (KeyHit(KEY_LEFT) || MouseClickedLeft()) piece->MoveLeft(*this);
    if (KeyHit(KEY_RIGHT) || MouseClickedRight()) piece->MoveRight(*this);
    if (KeyHit(KEY_DOWN) || MouseClickedDown()) piece->MoveDown(*this);
    if (KeyHit(KEY_SPACE) || MouseClickedRotate()) piece->Rotate(*this);
    return 0;
}

int TTetrisGame::StopGame() {
    // Only updates stop; the board is still drawn.
    isStoped = 1;
    return 0;
}

int TTetrisGame::DrawBack() {
    if (!miniGamesState.TTetrisGame.BackImg) return 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) DrawAppImage(miniGamesState.TTetrisGame.BackImg, x + float(c * kTS), y + float(r * kTS), 0);
    return 0;
}

int TTetrisGame::DrawTiles() {
    // Tiles change the drawing colour, so the caller's is saved here and restored below.
    int red = 255, green = 255, blue = 255;
    GetColor(red, green, blue);
    for (auto& row : Tile)
        for (auto& t : row)
            if (t) t->Draw();
    SetColor(red, green, blue);
    return 0;
}

int TTetrisGame::DrawCurrBlock() {
    if (!CurrBlock || isDestroying()) return 0;
    int red = 255, green = 255, blue = 255;
    GetColor(red, green, blue);
    CurrBlock->Draw(*this);
    SetColor(red, green, blue);
    return 0;
}

int TTetrisGame::OnDraw() {
    DrawBack();
    DrawTiles();
    DrawCurrBlock();
    return 0;
}

// ---- TTetrisNext ----

const ClassInfo* TTetrisNext::GetClass() const { return FindClass("TTetrisNext"); }

int TTetrisNext::OnDraw() {
    // The link does not own the board; with no board or no waiting piece the preview stays blank.
    auto game = miniGamesState.TTetrisGame.Current.lock();
    if (!game || !game->NextBlock) return 0;
    int red = 255, green = 255, blue = 255;
    GetColor(red, green, blue);
    // The shape's offsets were negated on reading, so adding them shifts the piece left and up by
    // NextPos.
    game->NextBlock->DrawAt(int(float(game->NextBlock->NextAddX) + x), int(float(game->NextBlock->NextAddY) + y));
    SetColor(0, 0, 0);
    DrawRect(x, y, 2, 2);
    SetColor(red, green, blue);
    return 0;
}

void RegisterBlocksBoardClasses() {
    ClassInfo& t = RegisterClassOf<TTetrisTile>("TTetrisTile", "");
    EG_FIELD(t, TTetrisTile, id);
    EG_FIELD(t, TTetrisTile, Alpha);
    EG_FIELD(t, TTetrisTile, isDestroying);
    ClassInfo& g = RegisterClassOf<TTetrisGame>("TTetrisGame", "TGameObject");
    EG_FIELD(g, TTetrisGame, CurrBlock);
    EG_FIELD(g, TTetrisGame, NextBlock);
    EG_FIELD(g, TTetrisGame, LinesRemoved);
    EG_FIELD(g, TTetrisGame, Score);
    EG_FIELD(g, TTetrisGame, isStoped);
    RegisterClassOf<TTetrisNext>("TTetrisNext", "TGameObject");
}

}  // namespace eg
