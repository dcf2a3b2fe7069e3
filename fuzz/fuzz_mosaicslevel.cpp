// Level files of any content, in either form: read, and when accepted saved and read back; no
// crash, no sanitizer report, and a level that was accepted must be accepted again unchanged.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eg::puzzleState.Reset();
    auto logic = eg::CreateMosaicsLogic();
    for (int i = 0; i < 6; ++i) logic->RGBS.push_back(eg::CreateRGB(40 * i, 200 - 30 * i, 90, 1, 1, i));
    logic->TileSetsCounter = 1;
    logic->isLoaded = 1;
    logic->TileSize.assign(eg::MaxMosaicsTileSizes, 30);
    const std::string& path = eg::fuzz::WriteInput("input.ml", data, size);
    auto level = eg::LoadMosaicsLevel(path);
    if (level) {
        logic->SetLevel(level);
        logic->Update();
        std::string out = path + ".Level";
        eg::SaveMosaicsLevel(level, out);
        auto again = eg::LoadMosaicsLevel(out);
        if (!again || again->Rows != level->Rows || again->Cols != level->Cols) __builtin_trap();
        for (size_t i = 0; i < level->Tile.size(); ++i)
            if (again->Tile[i]->Save() != level->Tile[i]->Save()) __builtin_trap();
        again->Free();
        level->Free();
    }
    eg::puzzleState.Reset();
    return 0;
}
