#pragma once
// The marbles board on its own: an empty 10 × 10 board at a known place, marbles put by hand, the
// frame factor 1 and the end of a game recorded instead of the won pop-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/services/mouse.h"
#include "game/minigames/marbles_board.h"
#include "game/minigames/minigames_state.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "tests/engine/runtime/runtime_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace marblestest {

class MarblesBoardTest : public runtimetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eg::RegisterMarblesBoardClasses();
        eg::SeedRnd(7);
        savedDelta = eg::baseState.delta;
        eg::baseState.delta = 1;
        eg::servicesState.Mouse.x = eg::servicesState.Mouse.y = -1000;
        eg::servicesState.Mouse.LeftPressed = 0;
        ends = 0;
        eg::miniGamesState.TSuperKulkiGame.OnLose = [this](eg::TSuperKulkiGame&) { ++ends; };
        board = eg::New<eg::TSuperKulkiGame>();
        board->x = 100;
        board->y = 80;
        board->OnPrepare();
        Clear();
    }
    void TearDown() override {
        eg::miniGamesState.TSuperKulkiGame.OnLose = nullptr;
        if (board) board->FreeGame();
        board.reset();
        eg::baseState.delta = savedDelta;
        eg::servicesState.Mouse.LeftPressed = 0;
        RuntimeTest::TearDown();
    }

    // Takes every marble off the board; the next marbles stay.
    void Clear() {
        for (auto& row : board->Tile)
            for (auto& cell : row) cell->Free();
    }
    // A grown marble of that colour in the cell.
    eg::Ref<eg::TKulka> Put(int r, int c, int colour) {
        auto k = board->NewKulka();
        k->id = colour;
        k->ShowPer = 1;
        k->ScaleX = k->ScaleY = 1;
        board->Tile[r][c]->PutKulka(k);
        return k;
    }
    // Marbles of one colour along a row ("OO_OO" puts marbles where 'O' stands, from column c0).
    void PutRow(int r, int c0, const std::string& pattern, int colour) {
        for (size_t i = 0; i < pattern.size(); ++i)
            if (pattern[i] == 'O') Put(r, c0 + int(i), colour);
    }
    int Marbles() const {
        int n = 0;
        for (auto& row : board->Tile)
            for (auto& cell : row) n += cell->Kulka ? 1 : 0;
        return n;
    }
    // Board updates until the marbles being removed have left it.
    void RunRemoval() {
        for (int i = 0; i < 100 && board->DestroyingBalls; ++i) board->OnUpdate();
    }
    static std::vector<std::pair<int, int>> Cells(const eg::TList<eg::Ref<eg::TKulkiField>>& way) {
        std::vector<std::pair<int, int>> out;
        for (auto& f : way) out.emplace_back(f->r, f->c);
        return out;
    }

    eg::Ref<eg::TSuperKulkiGame> board;
    int ends = 0;
    float savedDelta = 1;
};

}  // namespace marblestest
