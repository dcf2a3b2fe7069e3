#pragma once
// The falling-blocks board on its own, on the driven clock: shapes given by hand as rows of '#'
// and '.', the frame factor 1, and the end of a game recorded instead of the won pop-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/services/mouse.h"
#include "game/minigames/blocks_board.h"
#include "game/minigames/minigames_state.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "tests/engine/runtime/runtime_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace blockstest {

// A shape of rows of '#' (filled) and '.', square.
inline eg::Ref<eg::TTBPrefab> Shape(const std::vector<std::string>& rows, int colour = 3) {
    auto s = eg::New<eg::TTBPrefab>();
    s->size = int(rows.size());
    s->Color = colour;
    for (const std::string& row : rows) {
        std::vector<int> cells;
        for (char ch : row) cells.push_back(ch == '#' ? 1 : 0);
        s->arr.push_back(cells);
    }
    return s;
}

inline std::vector<std::string> Rows(const eg::BlockMatrix& m) {
    std::vector<std::string> out;
    for (const auto& row : m) {
        std::string s;
        for (int v : row) s += v ? '#' : '.';
        out.push_back(s);
    }
    return out;
}

class BlocksBoardTest : public runtimetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eg::RegisterBlocksPieceClasses();
        eg::RegisterBlocksBoardClasses();
        eg::SeedRnd(11);
        savedDelta = eg::baseState.delta;
        eg::baseState.delta = 1;
        eg::servicesState.Mouse.x = eg::servicesState.Mouse.y = -1000;
        eg::servicesState.Mouse.LeftPressed = 0;
        savedShapes = eg::miniGamesState.TTetrisBlock.BlockArrays;
        UseShapes({Shape({"##", "##"})});
        ends = 0;
        eg::miniGamesState.TTetrisGame.OnLose = [this](eg::TTetrisGame& g) {
            ++ends;
            g.StopGame();
        };
        board = eg::New<eg::TTetrisGame>();
        board->x = 300;
        board->y = 100;
        board->OnPrepare();
    }
    void TearDown() override {
        eg::miniGamesState.TTetrisGame.OnLose = nullptr;
        board.reset();
        eg::miniGamesState.TTetrisBlock.BlockArrays = savedShapes;
        eg::baseState.delta = savedDelta;
        eg::servicesState.Mouse.LeftPressed = 0;
        RuntimeTest::TearDown();
    }

    static void UseShapes(std::vector<eg::Ref<eg::TTBPrefab>> shapes) {
        for (size_t i = 0; i < shapes.size(); ++i) shapes[i]->index = int(i);
        eg::miniGamesState.TTetrisBlock.BlockArrays = std::move(shapes);
    }
    // The current piece replaced by a new one of this single shape.
    eg::Ref<eg::TTetrisBlock> Current(const std::vector<std::string>& rows, int colour = 3) {
        UseShapes({Shape(rows, colour)});
        board->CurrBlock = eg::New<eg::TTetrisBlock>();
        return board->CurrBlock;
    }
    // Settled tiles along a row ("###.######" from column 0).
    void Fill(int r, const std::string& pattern, int colour = 4) {
        for (size_t c = 0; c < pattern.size(); ++c)
            if (pattern[c] == '#') board->Tile[r][c]->id = colour;
    }
    std::string Row(int r) const {
        std::string s;
        for (auto& t : board->Tile[r]) s += t->id ? '#' : '.';
        return s;
    }
    // One board update with the clock moved on by ms.
    void Frame(int ms = 17) {
        runtimetest::g_clock += ms;
        board->OnUpdate();
    }

    eg::Ref<eg::TTetrisGame> board;
    std::vector<eg::Ref<eg::TTBPrefab>> savedShapes;
    int ends = 0;
    float savedDelta = 1;
};

}  // namespace blockstest
