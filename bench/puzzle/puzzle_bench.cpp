// Loading a 25 x 25 puzzle of four colours and one frame of its board: the board's update (every
// clue line of every colour, hover, drag, the current layer's tiles and covers) and its drawing
// (backing, tiles, dividers, covers, the current colour's clues), headless at 1920 x 1080. Figures are
// medians; a frame's drawing is waited for (one pixel read back) so that the GPU's work counts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_stats.h"
#include "engine/base/clock.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_board.h"
#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/register.h"
#include "platform/gfx/gfx.h"
#include "tests/support/ring_level.h"

using Clock = benchstats::Clock;

namespace {

using benchstats::Median;
using benchstats::Ms;

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    if (!eg::Graphics(1920, 1080)) {
        std::fprintf(stderr, "no display (try SDL_VIDEODRIVER=offscreen)\n");
        return 1;
    }
    eg::SetVirtualResolution(1920, 1080);
    eg::SetViewport(0, 0, 1920, 1080);
    eg::RegisterPuzzleClasses();
    auto logic = eg::CreateMosaicsLogic();
    logic->Setup(std::string(EG_DATAFOLDER) + "/MainGame/", 0);
    logic->SetupData();
    eg::TMosaicsNumberCover_Done::Setup(std::string(EG_DATAFOLDER) + "/MainGame/MosaicsData/Cross", 0);
    if (logic->TileSetsCounter == 0) {
        std::fprintf(stderr, "no tile pictures in %s/MainGame/MosaicsData\n", EG_DATAFOLDER);
        return 1;
    }
    auto stamp = std::to_string(Clock::now().time_since_epoch().count());
    auto file = std::filesystem::temp_directory_path() / ("bench_puzzle_" + stamp + ".ml");
    std::ofstream(file) << egtest::RingLevel25();

    std::vector<double> loads, binds;
    eg::Ref<eg::TMosaicsLevel> level;
    for (int i = 0; i < 30; ++i) {
        if (level) level->Free();
        auto t0 = Clock::now();
        level = eg::LoadMosaicsLevel(file.string());
        auto t1 = Clock::now();
        if (!level) return 1;
        logic->SetLevel(level);
        auto t2 = Clock::now();
        loads.push_back(Ms(t0, t1));
        binds.push_back(Ms(t1, t2));
    }
    std::filesystem::remove(file);

    // Half of every colour uncovered, so clues are done, crossed and fading; the pointer over a cell
    // lights its row and column.
    for (int L = 0; L < level->Layers(); ++L)
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 25; c += 2) level->TileAt(L, r, c)->ClearProperly();
    eg::BoardPointer pointer;
    pointer.x = int(level->TileAt(0, 12, 12)->x) + 10;
    pointer.y = int(level->TileAt(0, 12, 12)->y) + 10;
    std::vector<double> updates, draws;
    for (int f = 0; f < frames + 20; ++f) {
        logic->SetCurrColorByIndex(f / 60 % level->Layers());
        auto t0 = Clock::now();
        eg::UpdateBoard(*logic, pointer);
        auto t1 = Clock::now();
        eg::SetClsColor(27, 26, 46);
        eg::Cls();
        eg::DrawBoard(*level, *logic);
        eg::GrabPixmap(0, 0, 1, 1);
        auto t2 = Clock::now();
        if (f == frames + 19 && argc > 2) eg::SavePixmapPNG(*eg::GrabPixmap(0, 0, 1920, 1080), argv[2]);
        eg::Flip(false);
        if (f < 20) continue;  // textures uploaded, caches warm
        updates.push_back(Ms(t0, t1));
        draws.push_back(Ms(t1, t2));
    }
    // What a frame costs without the board: clearing the screen and waiting for it.
    std::vector<double> empties;
    for (int f = 0; f < 100; ++f) {
        auto t0 = Clock::now();
        eg::SetClsColor(27, 26, 46);
        eg::Cls();
        eg::GrabPixmap(0, 0, 1, 1);
        empties.push_back(Ms(t0, Clock::now()));
        eg::Flip(false);
    }
    std::printf("load 25x25, 4 colours: %.3f ms (read and build), %.3f ms (bind to the logic)\n", Median(loads),
                Median(binds));
    std::printf("frame at 1920x1080: update %.3f ms, draw %.3f ms, total %.3f ms (medians of %d)\n",
                Median(updates), Median(draws), Median(updates) + Median(draws), frames);
    std::printf("of the draw, clearing the screen and waiting for it: %.3f ms\n", Median(empties));
    return 0;
}
