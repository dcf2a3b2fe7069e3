// Marbles: moves chosen to line up five of a colour (the longest line a move can make, a line it
// breaks counting against it), then the game's Next until the board has no room for three more.
#include <algorithm>
#include <memory>
#include <queue>

#include "engine/runtime/mainloop.h"
#include "game/minigames/marbles_board.h"
#include "game/minigames/marbles_screen.h"
#include "game/minigames/minigames_state.h"
#include "tests/game/shell/playthrough/road/road_mini.h"
#include "engine/scene/scene_state.h"

namespace road::mini {

namespace {

using Board = eg::TSuperKulkiGame;

// Moves played before the road only asks for the next marbles: enough to clear lines, while the
// board fills in a few hundred frames after.
constexpr int kMoves = 24;

struct Move {
    int fromR = -1, fromC = -1, toR = -1, toC = -1;
    int score = -1000;
};

int ColourAt(const Board& b, int r, int c) {
    if (r < 0 || r >= Board::Rows || c < 0 || c >= Board::Cols || !b.Tile[r][c] || !b.Tile[r][c]->Kulka) return -1;
    return b.Tile[r][c]->Kulka->id;
}

// The longest row or column of one colour through (r, c) were that colour there and (skipR, skipC)
// empty.
int LineThrough(const Board& b, int r, int c, int colour, int skipR, int skipC) {
    int best = 0;
    for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        int n = 1;
        for (int s : {-1, 1})
            for (int k = 1;; ++k) {
                const int rr = r + s * k * dr, cc = c + s * k * dc;
                if ((rr == skipR && cc == skipC) || ColourAt(b, rr, cc) != colour) break;
                ++n;
            }
        best = std::max(best, n);
    }
    return best;
}

Move BestMove(const Board& b) {
    Move best;
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Cols; ++c) {
            const int colour = ColourAt(b, r, c);
            if (colour < 0) continue;
            const int broken = LineThrough(b, r, c, colour, -1, -1);
            // The empty cells the marble can reach.
            bool seen[Board::Rows][Board::Cols] = {};
            std::queue<std::pair<int, int>> todo;
            todo.push({r, c});
            seen[r][c] = true;
            while (!todo.empty()) {
                auto [qr, qc] = todo.front();
                todo.pop();
                for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, -1}, std::pair{-1, 0}}) {
                    const int nr = qr + dr, nc = qc + dc;
                    if (nr < 0 || nr >= Board::Rows || nc < 0 || nc >= Board::Cols || seen[nr][nc]) continue;
                    if (!b.Tile[nr][nc] || b.Tile[nr][nc]->Kulka) continue;
                    seen[nr][nc] = true;
                    todo.push({nr, nc});
                    const int made = LineThrough(b, nr, nc, colour, r, c);
                    const int score = (made >= 5 ? 100 : 0) + 3 * made - 2 * broken;
                    if (score > best.score) best = {r, c, nr, nc, score};
                }
            }
        }
    return best;
}

bool AtRest(const Board& b) {
    if (b.isGameBusy || b.MovingKulka || b.DestroyingBalls) return false;
    for (auto& row : b.Tile)
        for (auto& cell : row)
            if (cell && cell->Kulka && (cell->Kulka->ShowPer < 1 || cell->Kulka->isDestroying)) return false;
    return true;
}

}  // namespace

void PlayMarbles(Road& r) {
    const std::string tag = "marbles";
    AnswerTheTutorialQuestion(r, tag, eg::kMiniSuperKulki, "Mini_Balls");
    auto moves = std::make_shared<int>(0);
    r.Then(tag + ": moves lining up colours, then Next until the board is full", [moves](Road& road) {
        if (auto top = eg::GetCurrAppPopUp()) return top->Name == "MiniSummary";
        auto screen = eg::Cast<eg::TMiniSuperKulki>(eg::miniGamesState.MiniSuperKulki);
        if (!screen || eg::sceneState.CurrScreen != screen || !screen->Game) {
            road.Fail("the marbles screen is not current");
            return true;
        }
        const Board& board = *screen->Game;
        if (!AtRest(board)) return false;
        if (*moves == kMoves) ShotOnce("marbles-after-the-moves");
        if (*moves < kMoves) {
            const Move m = BestMove(board);
            if (m.fromR >= 0) {
                ++*moves;
                auto& from = board.Tile[m.fromR][m.fromC];
                auto& to = board.Tile[m.toR][m.toC];
                road.Click(from->x, from->y);
                road.Click(to->x, to->y);
                return false;
            }
        }
        if (!screen->ButtonNext || !road.ClickObject(screen->ButtonNext)) road.Fail("no Next button to click");
        return false;
    }, 6000);
}

}  // namespace road::mini
