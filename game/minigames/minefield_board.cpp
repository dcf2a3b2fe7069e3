/*
 * Runs and draws a mine-sweeping board. OnPrepare builds fresh tiles, lays the mines and counts
 * the neighbours; each OnUpdate then finds the tile under the mouse, applies a click to it and
 * tests for the end of the game. Drawing also feeds the input: DrawData sets the tile positions
 * that isHover tests on the next update. isGameActive gates all play, and a finished game clears
 * it before calling OnWin or OnLose.
 */
#include "game/minigames/minefield_board.h"

#include <algorithm>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/services/mouse.h"
#include "game/frame/frame_state.h"
#include "game/minigames/minigames_state.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

constexpr int kKeyD = 68;

// Moves value towards target without passing it: from 0.98 with target 1 and step 0.05, the min
// gives 1, not 1.03.
void Approach(float& value, float target, float step) {
    if (value < target) value = std::min(target, value + step);
    else if (value > target) value = std::max(target, value - step);
}

}  // namespace

// ---- TMSTile ----

const ClassInfo* TMSTile::GetClass() const { return FindClass("TMSTile"); }

// Indexed by Counter - 1; eight tints suffice because a tile has at most eight neighbours.
const std::array<Ref<TRGB>, 8>& TMSTile::CounterRGB() {
    static const std::array<Ref<TRGB>, 8> tints = {
        CreateRGB(0, 0, 255),   CreateRGB(0, 255, 0),   CreateRGB(255, 0, 0),   CreateRGB(150, 0, 250),
        CreateRGB(200, 200, 0), CreateRGB(0, 200, 200), CreateRGB(200, 0, 200), CreateRGB(255, 255, 255),
    };
    return tints;
}

// Must run before the other drawing steps, which use these positions. With the board at x = 100
// and 48-pixel tiles, column 3 gets x = 244 and CenterX = 268. A tile whose board is gone falls
// back to size 48 and origin 0.
int TMSTile::DrawData() {
    auto game = Game.lock();
    const int size = game ? game->TileSize : 48;
    x = int((game ? game->x : 0) + float(c * size));
    y = int((game ? game->y : 0) + float(r * size));
    CenterX = x + size / 2;
    CenterY = y + size / 2;
    // The fade advances per draw, scaled by delta: at delta 1 a full fade takes about 20 draws.
    Approach(Over, dOver, 0.05f * baseState.delta);
    return 0;
}

int TMSTile::DrawTile() {
    if (isError) SetColor(255, 0, 0);
    else SetColor(255, 255, 255);
    const Ref<TAppImage>& img = miniGamesState.TMSTile.Img[isUncovered ? 1 : 0];
    DrawAppImage(img, float(x), float(y));
    // The hover glow is the same image drawn again with light blending, at an alpha of at most
    // 0.33.
    if (Over != 0) {
        SetColor(255, 255, 255);
        const int blend = GetBlend();
        SetBlend(LIGHTBLEND);
        SetAlpha(Over * 0.33f);
        DrawAppImage(img, float(x), float(y));
        SetAlpha(1);
        SetBlend(blend == LIGHTBLEND ? ALPHABLEND : blend);
    }
    return 0;
}

// Draws what the tile hides. A mine keeps Counter 0, so a number and a mine do not overlap, and
// the test for 0 also keeps the index Counter - 1 from going negative.
int TMSTile::DrawCovered() {
    if (Counter != 0) {
        SetColorRGB(CounterRGB()[Counter - 1]);
        DrawAppImage(miniGamesState.TMSTile.NumberImg[Counter - 1], float(CenterX), float(CenterY));
        SetColor(255, 255, 255);
    }
    if (isMine) DrawAppImage(miniGamesState.TMSTile.Mine, float(CenterX), float(CenterY));
    return 0;
}

int TMSTile::Draw() {
    DrawData();
    DrawTile();
    SetColor(255, 255, 255);
    // With cheats on, holding the key shows the contents of covered tiles without changing their
    // state.
    if (frameState.Cheats && KeyDown(kKeyD)) DrawCovered();
    if (isUncovered) DrawCovered();
    else if (isFlaged) DrawAppImage(miniGamesState.TMSTile.Flag, float(CenterX), float(CenterY));
    return 0;
}

// The hit area is the size of the covered image, not TileSize, placed where the last DrawData put
// the tile.
int TMSTile::isHover() { return Mouse::InRect(x, y, AppImageWidth(miniGamesState.TMSTile.Img[0]), AppImageHeight(miniGamesState.TMSTile.Img[0])); }

int TMSTile::Free() {
    Game.reset();
    return 0;
}

// ---- TMineSweeperGame ----

const ClassInfo* TMineSweeperGame::GetClass() const { return FindClass("TMineSweeperGame"); }

// Answers null outside the board, so callers can ask for neighbours of edge tiles without checking
// the range.
Ref<TMSTile> TMineSweeperGame::At(int row, int col) const {
    if (row < 0 || row >= int(Tile.size()) || col < 0 || col >= int(Tile[row].size())) return nullptr;
    return Tile[row][col];
}

int TMineSweeperGame::OnPrepare() {
    FreeGame();
    isGameActive = 1;
    NewMineSweeperGame();
    return 0;
}

// Empties the cells but keeps the array's shape, so Tile is then full of nulls. UpdateGame and
// UpdateOver use the cells unchecked, so a new board must be built before play goes on.
int TMineSweeperGame::FreeGame() {
    for (auto& row : Tile)
        for (auto& t : row)
            if (t) {
                t->Free();
                t.reset();
            }
    Over.reset();
    return 0;
}

int TMineSweeperGame::FreeTab() {
    for (auto& row : Tile)
        for (auto& t : row)
            if (t) t->Free();
    return 0;
}

// The order matters: mines need tiles to lie in, and the numbers count mines already laid.
int TMineSweeperGame::NewMineSweeperGame() {
    InitNewTileArray();
    InitMines();
    InitNumbers();
    return 0;
}

// New tiles start with their default members, which is what clears the flags, numbers and opened
// state of the last game.
int TMineSweeperGame::InitNewTileArray() {
    if (!Tile.empty()) FreeTab();
    auto self = Self<TMineSweeperGame>();
    std::vector<std::vector<Ref<TMSTile>>> tiles(Rows, std::vector<Ref<TMSTile>>(Cols));
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            auto t = New<TMSTile>();
            t->r = r;
            t->c = c;
            t->Game = self;
            tiles[r][c] = t;
        }
    Tile = std::move(tiles);
    return 0;
}

// The mines are laid before the first click, so the first click is not protected.
int TMineSweeperGame::InitMines() {
    MarkedMines = 0;
    Moves = 0;
    // Without this cap, more mines than cells would leave the loop below searching forever for a
    // free one.
    const int count = std::min(Mines, Rows * Cols);
    for (int i = 0; i < count; ++i) {
        int r = Rand(0, Rows - 1), c = Rand(0, Cols - 1);
        while (Tile[r][c]->isMine) {
            r = Rand(0, Rows - 1);
            c = Rand(0, Cols - 1);
        }
        Tile[r][c]->isMine = 1;
    }
    return 0;
}

int TMineSweeperGame::isMineAt(int row, int col) {
    auto t = At(row, col);
    return t ? t->isMine : 0;
}

// A corner tile with mines to its right and diagonally below gets 2; its five neighbours off the
// board add 0.
int TMineSweeperGame::InitNumbers() {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            auto& t = Tile[r][c];
            if (t->isMine) continue;
            t->Counter = isMineAt(r - 1, c - 1) + isMineAt(r - 1, c) + isMineAt(r - 1, c + 1) + isMineAt(r, c - 1) +
                         isMineAt(r, c + 1) + isMineAt(r + 1, c - 1) + isMineAt(r + 1, c) + isMineAt(r + 1, c + 1);
        }
    return 0;
}

int TMineSweeperGame::CountFlags() {
    MarkedMines = 0;
    for (auto& row : Tile)
        for (auto& t : row)
            if (t && t->isFlaged) ++MarkedMines;
    return MarkedMines;
}

// An empty board is not done, so it cannot count as won. A flag on a safe tile does not help: that
// tile must still be opened.
bool TMineSweeperGame::isFieldDone() const {
    if (Tile.empty()) return false;
    for (auto& row : Tile)
        for (auto& t : row)
            if (!((t->isFlaged && t->isMine) || t->isUncovered)) return false;
    return true;
}

int TMineSweeperGame::OnUpdate() {
    Over.reset();
    CountFlags();
    if (isGameActive) {
        UpdateGame();
        UpdateOver();
    }
    return 0;
}

int TMineSweeperGame::UpdateGame() {
    for (auto& row : Tile)
        for (auto& t : row) {
            // Clears the marks of the last move, so that MakeMove, called later from UpdateOver,
            // starts with none set.
            t->isTemp = 0;
            if (t->isHover()) Over = t;
        }
    if (isFieldDone()) Win();
    return 0;
}

int TMineSweeperGame::UpdateOver() {
    if (!isGameActive) return 0;  // the win of this frame
    // An opened tile takes no more clicks or flags and loses its glow.
    if (Over && Over->isUncovered) Over.reset();
    for (auto& row : Tile)
        for (auto& t : row) t->dOver = t == Over ? 1.0f : 0.0f;
    if (!Over) return 0;
    if (servicesState.Mouse.LeftPressed) MakeMove(Over);
    else if (servicesState.Mouse.RightPressed) Over->isFlaged = Over->isFlaged ? 0 : 1;
    else return 0;
    // The click that completes the field ends the game in its own frame.
    CountFlags();
    // A hit mine has already cleared isGameActive. Without that test, a loss with all safe tiles
    // open would also count as a win, since MakeError uncovers the mines.
    if (isGameActive && isFieldDone()) Win();
    return 0;
}

// Opens a region with a list that grows while it is walked. Only tiles with Counter 0 add their
// neighbours, and such a tile touches no mine, so no mine enters the list; a tile with a number
// opens and stops the spread.
int TMineSweeperGame::MakeMove(const Ref<TMSTile>& tile) {
    if (!tile) return 0;
    ++Moves;
    if (tile->isMine) return MakeError(tile);
    std::vector<Ref<TMSTile>> list{tile};
    for (size_t i = 0; i < list.size(); ++i) {
        // Held by its own reference, since adding neighbours can reallocate the list.
        Ref<TMSTile> t = list[i];
        t->isUncovered = 1;
        // An opened tile lifts its flag, so the flags counted are the flags the board shows.
        t->isFlaged = 0;
        // The same tile can be listed several times; isTemp lets it spread only once per move,
        // which ends the loop.
        if (t->Counter == 0 && t->isTemp == 0) {
            static constexpr int kAround[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}};
            for (auto& d : kAround) AddAround(t, list, d[0], d[1]);
        }
        t->isTemp = 1;
    }
    return 0;
}

int TMineSweeperGame::AddAround(const Ref<TMSTile>& tile, std::vector<Ref<TMSTile>>& list, int dr, int dc) {
    if (auto t = At(tile->r + dr, tile->c + dc)) list.push_back(t);
    return 0;
}

// Only the struck mine gets isError and its red tint; the others are just uncovered so that Draw
// shows them.
int TMineSweeperGame::MakeError(const Ref<TMSTile>& tile) {
    tile->isError = 1;
    isGameActive = 0;
    for (auto& row : Tile)
        for (auto& t : row)
            if (t->isMine) t->isUncovered = 1;
    return Lose();
}

// Play stops before the callback runs, so a new game started from it would not be switched off
// afterwards.
int TMineSweeperGame::Win() {
    isGameActive = 0;
    if (OnWin) OnWin();
    return 0;
}

int TMineSweeperGame::Lose() {
    if (OnLose) OnLose();
    return 0;
}

int TMineSweeperGame::OnDraw() {
    for (auto& row : Tile)
        for (auto& t : row)
            if (t) t->Draw();
    // Puts colour and alpha back to neutral for whatever is drawn next.
    SetColor(255, 255, 255);
    SetAlpha(1);
    return 0;
}

// The tiles' x, y and centre are not registered; DrawData works them out at each draw.
void RegisterMineFieldBoardClasses() {
    {
        ClassInfo& c = RegisterClassOf<TMSTile>("TMSTile", "");
        EG_FIELD(c, TMSTile, r);
        EG_FIELD(c, TMSTile, c);
        EG_FIELD(c, TMSTile, Counter);
        EG_FIELD(c, TMSTile, isMine);
        EG_FIELD(c, TMSTile, isUncovered);
        EG_FIELD(c, TMSTile, isFlaged);
    }
    {
        ClassInfo& c = RegisterClassOf<TMineSweeperGame>("TMineSweeperGame", "TGameObject");
        EG_FIELD(c, TMineSweeperGame, Rows);
        EG_FIELD(c, TMineSweeperGame, Cols);
        EG_FIELD(c, TMineSweeperGame, Mines);
        EG_FIELD(c, TMineSweeperGame, TileSize);
        EG_FIELD(c, TMineSweeperGame, MarkedMines);
        EG_FIELD(c, TMineSweeperGame, Moves);
        EG_FIELD(c, TMineSweeperGame, isGameActive);
    }
}

}  // namespace eg
