// Falling blocks: the first pieces placed as a careful player would (each turned and moved to where
// it leaves the lowest, flattest stack with the fewest holes, so lines clear), then the rest let
// drop down the middle until the stack reaches the top and the game ends.
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/runtime/mainloop.h"
#include "game/minigames/blocks_board.h"
#include "game/minigames/blocks_screen.h"
#include "game/minigames/minigames_state.h"
#include "platform/input/input.h"
#include "tests/game/shell/playthrough/road/road_mini.h"
#include "engine/scene/scene_state.h"

namespace road::mini {

namespace {

using Board = eg::TTetrisGame;
using Cells = std::array<std::array<bool, Board::Cols>, Board::Rows>;

// Pieces placed with care before the road stops caring: enough for a few lines, and a game that
// then ends in a few hundred frames.
constexpr int kCarefulPieces = 14;

struct Placement {
    int turns = 0, shift = 0;
};

eg::BlockMatrix Turned(const eg::BlockMatrix& m) {
    const int n = int(m.size());
    eg::BlockMatrix t(size_t(n), std::vector<int>(size_t(n), 0));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) t[size_t(j)][size_t(n - 1 - i)] = m[size_t(i)][size_t(j)];
    return t;
}

bool Fits(const Cells& cells, const eg::BlockMatrix& m, int r, int c) {
    for (int i = 0; i < int(m.size()); ++i)
        for (int j = 0; j < int(m[size_t(i)].size()); ++j) {
            if (!m[size_t(i)][size_t(j)]) continue;
            const int rr = r + i, cc = c + j;
            if (rr < 0 || rr >= Board::Rows || cc < 0 || cc >= Board::Cols || cells[rr][cc]) return false;
        }
    return true;
}

// The usual weighing of a stack: lines cleared good; height, holes and bumpiness bad.
double Weigh(Cells cells) {
    int lines = 0;
    for (int r = 0; r < Board::Rows; ++r) {
        bool full = true;
        for (bool b : cells[r]) full = full && b;
        if (!full) continue;
        ++lines;
        for (int k = r; k >= 1; --k) cells[k] = cells[k - 1];
        cells[0].fill(false);
    }
    int heights[Board::Cols] = {}, holes = 0, total = 0, bumps = 0;
    for (int c = 0; c < Board::Cols; ++c) {
        int r = 0;
        while (r < Board::Rows && !cells[r][c]) ++r;
        heights[c] = Board::Rows - r;
        for (; r < Board::Rows; ++r) holes += !cells[r][c];
        total += heights[c];
        if (c) bumps += std::abs(heights[c] - heights[c - 1]);
    }
    for (bool b : cells[0])
        if (b) return -1e9;  // the game would end
    return 0.76 * lines - 0.51 * total - 0.36 * holes - 0.18 * bumps;
}

Placement BestPlacement(const Board& board, const eg::TTetrisBlock& piece) {
    Cells cells{};
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Cols; ++c) cells[r][c] = board.Tile[r][c] && board.Tile[r][c]->id != 0;
    Placement best;
    double bestWeight = -1e18;
    eg::BlockMatrix m = piece.Arr;
    for (int turns = 0; turns < 4; ++turns, m = Turned(m)) {
        if (!Fits(cells, m, piece.r, piece.c)) continue;
        for (int shift = -Board::Cols; shift <= Board::Cols; ++shift) {
            const int c = piece.c + shift;
            if (!Fits(cells, m, piece.r, c)) continue;
            int r = piece.r;
            while (Fits(cells, m, r + 1, c)) ++r;
            Cells after = cells;
            for (int i = 0; i < int(m.size()); ++i)
                for (int j = 0; j < int(m[size_t(i)].size()); ++j)
                    if (m[size_t(i)][size_t(j)]) after[r + i][c + j] = true;
            const double w = Weigh(after);
            if (w > bestWeight) bestWeight = w, best = {turns, shift};
        }
    }
    return best;
}

}  // namespace

void PlayBlocks(Road& r) {
    const std::string tag = "falling blocks";
    AnswerTheTutorialQuestion(r, tag, eg::kMiniTetris, "Mini_Blocks");
    auto last = std::make_shared<const eg::TTetrisBlock*>(nullptr);
    auto pieces = std::make_shared<int>(0);
    r.Then(tag + ": pieces placed to clear lines, then stacked to the top", [last, pieces](Road& road) {
        if (auto top = eg::GetCurrAppPopUp()) return top->Name == "MiniSummary";
        auto screen = eg::Cast<eg::TMiniTetris>(eg::miniGamesState.MiniTetris);
        if (!screen || eg::sceneState.CurrScreen != screen || !screen->Game) {
            road.Fail("the falling-blocks screen is not current");
            return true;
        }
        Board& board = *screen->Game;
        // Full rows fading hold the piece; a stopped board waits for its pop-up.
        if (board.isStoped || board.isDestroying() || !board.CurrBlock) return false;
        if (board.CurrBlock.get() != *last) {
            *last = board.CurrBlock.get();
            if (++*pieces == kCarefulPieces + 1) ShotOnce("blocks-after-the-careful-pieces");
            if (*pieces <= kCarefulPieces) {
                const Placement p = BestPlacement(board, *board.CurrBlock);
                for (int k = 0; k < p.turns; ++k) road.PressKey(eg::KEY_SPACE);
                for (int k = 0; k < std::abs(p.shift); ++k) road.PressKey(p.shift < 0 ? eg::KEY_LEFT : eg::KEY_RIGHT);
                return false;
            }
        }
        // Down, a row a press, until it rests; it settles at its next timed step.
        if (board.CurrBlock->CanDropDown(board)) road.PressKey(eg::KEY_DOWN);
        return false;
    }, 6000);
}

}  // namespace road::mini
