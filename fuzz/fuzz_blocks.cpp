// Falling-blocks shapes files of any content: every shape read keeps the file's rules (a square
// matrix of 1 to 10 with a filled cell), and pieces made from them turn back to their start after
// four quarter turns, without a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>

#include "engine/base/errors.h"
#include "fuzz_input.h"
#include "game/minigames/blocks_board.h"
#include "game/minigames/blocks_piece.h"
#include "game/minigames/minigames_state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    // The reader's reports of refused shapes would otherwise be kept for a sink that never comes.
    eg::SetReportSink([](eg::ReportKind, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = eg::fuzz::WriteInput("Blocks.dat", data, size);
    auto shapes = eg::ReadBlockShapes(path);
    for (size_t i = 0; i < shapes.size(); ++i) {
        const auto& s = shapes[i];
        if (s->size < 1 || s->size > 10 || int(s->arr.size()) != s->size || s->index != int(i)) __builtin_trap();
        bool filled = false;
        for (const auto& row : s->arr) {
            if (int(row.size()) != s->size) __builtin_trap();
            for (int v : row) filled = filled || v != 0;
        }
        if (!filled) __builtin_trap();
    }
    eg::miniGamesState.TTetrisBlock.BlockArrays = shapes;
    static auto board = [] {
        auto b = eg::New<eg::TTetrisGame>();
        b->NewTetrisGame();
        return b;
    }();
    for (size_t i = 0; i < shapes.size() && i < 8; ++i) {
        eg::TTetrisBlock piece;
        piece.r = 2;
        const eg::BlockMatrix start = piece.Arr;
        for (int t = 0; t < 4; ++t) piece.Rotate(*board);
        if (piece.Arr != start) __builtin_trap();
    }
    eg::miniGamesState.TTetrisBlock.BlockArrays.clear();
    return 0;
}
