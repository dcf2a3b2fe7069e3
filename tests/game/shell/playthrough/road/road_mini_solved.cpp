// The three games the road wins by reading where things are: every word of the word search
// dragged, every safe cell of the mine field uncovered and every mine flagged, every piece of the
// picture swap swapped home.
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/runtime/mainloop.h"
#include "game/minigames/minefield_screen.h"
#include "game/minigames/minigames_state.h"
#include "game/minigames/picture_swap_screen.h"
#include "game/minigames/wordsearch_screen.h"
#include "platform/input/input.h"
#include "tests/game/shell/playthrough/road/road_mini.h"
#include "engine/scene/scene_state.h"

namespace road::mini {

namespace {

// The won pop-up is up, another pop-up is (the board waits under it), or the board is in play.
enum class Over { Won, Waiting, InPlay };

Over WhatIsOver(const eg::Ref<eg::TAppScreen>& screen, Road& road, const std::string& game) {
    if (auto top = eg::GetCurrAppPopUp()) return top->Name == "MiniSummary" ? Over::Won : Over::Waiting;
    if (!screen || eg::sceneState.CurrScreen != screen) {
        road.Fail("the " + game + " screen is not current");
        return Over::Won;
    }
    return Over::InPlay;
}

}  // namespace

void PlayWordSearch(Road& r) {
    const std::string tag = "word search";
    AnswerTheTutorialQuestion(r, tag, eg::kMiniWordSearch, "Mini_WordSearch");
    auto dragged = std::make_shared<int>(0);
    r.Then(tag + ": every word of the list dragged over", [dragged, tag](Road& road) {
        auto screen = eg::Cast<eg::TMiniWordSearch>(eg::miniGamesState.MiniWordSearch);
        switch (WhatIsOver(screen, road, tag)) {
        case Over::Won: return true;
        case Over::Waiting: return false;
        case Over::InPlay: break;
        }
        if (!screen->Game) {
            road.Fail("the word search has no board");
            return true;
        }
        auto& board = *screen->Game;
        if (board.Holded) return false;
        using Board = eg::TWordSearchGame;
        auto at = [&](int row, int col) {
            return row >= 0 && row < Board::Rows && col >= 0 && col < Board::Cols && board.Tile[row][col]
                       ? board.Tile[row][col]->Char
                       : -1;
        };
        if (*dragged == int(board.CurrWordsList.size()) / 2) ShotOnce("wordsearch-half-the-words-found");
        static constexpr std::array<std::array<int, 2>, 3> kWays{{{0, 1}, {1, 0}, {1, 1}}};
        for (auto& word : board.CurrWordsList) {
            if (word->isCrossed()) continue;
            const int n = int(word->Arr.size());
            for (int row = 0; row < Board::Rows; ++row)
                for (int col = 0; col < Board::Cols; ++col)
                    for (auto [dr, dc] : kWays) {
                        int k = 0;
                        while (k < n && at(row + k * dr, col + k * dc) == word->Arr[size_t(k)]) ++k;
                        if (k < n) continue;
                        const int bx = int(board.x) + Board::TileSize / 2, by = int(board.y) + Board::TileSize / 2;
                        int x0 = bx + col * Board::TileSize, y0 = by + row * Board::TileSize;
                        int x1 = bx + (col + (n - 1) * dc) * Board::TileSize;
                        int y1 = by + (row + (n - 1) * dr) * Board::TileSize;
                        // Every other word from its last letter back: either way finds it.
                        if (++*dragged % 2 == 0) std::swap(x0, x1), std::swap(y0, y1);
                        road.Drag(x0, y0, x1, y1);
                        return false;
                    }
            road.Fail("the word '" + word->Text + "' is nowhere on the board");
            return true;
        }
        return false;  // all found: the win comes
    }, 1800);
}

void PlayMineField(Road& r) {
    const std::string tag = "mine field";
    AnswerTheTutorialQuestion(r, tag, eg::kMiniMineSweeper, "Mini_Mines");
    r.Then(tag + ": every safe cell uncovered, every mine flagged", [tag](Road& road) {
        auto screen = eg::Cast<eg::TMiniMineSweeper>(eg::miniGamesState.MiniMineSweeper);
        switch (WhatIsOver(screen, road, tag)) {
        case Over::Won: return true;
        case Over::Waiting: return false;
        case Over::InPlay: break;
        }
        if (!screen->Game) {
            road.Fail("the mine field has no board");
            return true;
        }
        auto& board = *screen->Game;
        auto click = [&](const eg::Ref<eg::TMSTile>& t, int button) {
            road.Click(int(board.x) + t->c * board.TileSize + board.TileSize / 2,
                       int(board.y) + t->r * board.TileSize + board.TileSize / 2, button);
        };
        // Empty cells first, each opening its whole region; then the numbered ones left; then flags.
        for (int pass = 0; pass < 2; ++pass)
            for (auto& row : board.Tile)
                for (auto& t : row)
                    if (!t->isMine && !t->isUncovered && (pass == 1 || t->Counter == 0)) {
                        click(t, eg::MOUSE_LEFT);
                        return false;
                    }
        for (auto& row : board.Tile)
            for (auto& t : row)
                if (t->isMine && !t->isFlaged) {
                    ShotOnce("minefield-every-safe-cell-uncovered");
                    click(t, eg::MOUSE_RIGHT);
                    return false;
                }
        return false;  // all done: the win comes
    }, 3000);
}

void PlayPictureSwap(Road& r) {
    const std::string tag = "picture swap";
    // With no picture on the board the chooser of pictures comes first, over the question.
    PopUp(r, tag, "Mini_PuzzlesPick");
    Press(r, tag, "Set2");
    r.Wait(tag + ": the third picture chosen", [] {
        return eg::miniGamesState.MiniPuzzlesPick && eg::miniGamesState.MiniPuzzlesPick->PickedSet == 2;
    }, 30);
    Press(r, tag, "Button_Back");
    AnswerTheTutorialQuestion(r, tag, eg::kMiniPuzzles, "Mini_Puzzles");
    r.Then(tag + ": every piece swapped into its place", [tag](Road& road) {
        auto screen = eg::Cast<eg::TMiniPuzzles>(eg::miniGamesState.MiniPuzzles);
        switch (WhatIsOver(screen, road, tag)) {
        case Over::Won: return true;
        case Over::Waiting: return false;
        case Over::InPlay: break;
        }
        if (!screen->PuzzleGame) {
            road.Fail("the picture swap has no board");
            return true;
        }
        auto& game = *screen->PuzzleGame;
        if (!game.PuzzleSet || game.PuzzleSet->Puzzles.empty()) {
            road.Fail("the picture has no pieces");
            return true;
        }
        // Two pieces in flight, or the whole picture fading in before the won pop-up.
        if (game.State != 0 || game.Pair) return false;
        auto centre = [](const eg::TSinglePuzzle& p) {
            return std::pair{p.StartX + (p.CurrC - 1) * p.Width + p.Width / 2,
                             p.StartY + (p.CurrR - 1) * p.Height + p.Height / 2};
        };
        auto& pieces = game.PuzzleSet->Puzzles;
        int home = 0;
        for (auto& piece : pieces) home += piece->isPut;
        if (home * 2 >= int(pieces.size())) ShotOnce("pictureswap-half-the-pieces-home");
        for (auto& piece : pieces) {
            if (piece->isPut) continue;
            for (auto& other : pieces)
                if (other != piece && other->CurrC == piece->RealC && other->CurrR == piece->RealR) {
                    // A piece picked but not swapped would take the first click as its release.
                    if (game.PickedPuzzle && game.PickedPuzzle != piece) {
                        auto [x, y] = centre(*game.PickedPuzzle);
                        road.Click(x, y);
                        return false;
                    }
                    if (!game.PickedPuzzle) {
                        auto [x0, y0] = centre(*piece);
                        road.Click(x0, y0);
                    }
                    auto [x1, y1] = centre(*other);
                    road.Click(x1, y1);
                    return false;
                }
            road.Fail("no piece stands in the home of a piece away from home");
            return true;
        }
        return false;  // all home: the picture fades in
    }, 3000);
}

}  // namespace road::mini
