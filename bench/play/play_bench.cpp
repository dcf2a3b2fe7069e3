// One frame of the play screen during play: the engine's update (the screen, its panels, the
// displayers, the flying hint and the particle emitter), its input step and its drawing, with a
// 25 x 25 level of four colours half uncovered, the pointer over a cell and a hint always in the
// air. Figures are medians; each frame is timed through its flip until it is drawn (one pixel read
// back after it): where the flip draws only what changed, that is what a frame costs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_stats.h"
#include "engine/assets/textclass.h"
#include "engine/base/folders.h"
#include "engine/runtime/mainloop.h"
#include "engine/runtime/moduleinit.h"
#include "engine/scene/screen_list.h"
#include "game/play/flying_hint.h"
#include "game/play/main_game.h"
#include "game/play/register.h"
#include "game/player/award_banner.h"
#include "game/frame/background.h"
#include "game/frame/game_screen.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/register.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "tests/support/ring_level.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/base_state.h"

using Clock = benchstats::Clock;

namespace {

using benchstats::Median;
using benchstats::Ms;

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    if (eg::FileType("DataFolder/MainGame/MainGame.AppScreen") != eg::FILETYPE_FILE) {
        std::fprintf(stderr, "run from the build's bin folder (no DataFolder/MainGame/MainGame.AppScreen)\n");
        return 1;
    }
    // The user's folders of this run are its own.
    const auto home = std::filesystem::temp_directory_path() /
                      ("bench_play_" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    eg::appengine();
    if (!eg::Graphics(1920, 1080)) {
        std::fprintf(stderr, "no display (try SDL_VIDEODRIVER=offscreen)\n");
        return 1;
    }
    eg::SetVirtualResolution(1920, 1080);
    eg::SetViewport(0, 0, 1920, 1080);
    eg::baseState.BDir = eg::baseState.AppScreensFolder = eg::baseState.AppPopUpsFolder = "DataFolder/";
    eg::baseState.AppLocalFolder = "DataFolder/Local/en/";
    eg::baseState.AppData = eg::baseState.AppFontsFolder = "DataFolder/App/";
    eg::imagesTextState.Classes.Clear();
    eg::AppInit_Classes();

    eg::RegisterProfileClasses();
    eg::RegisterGameScreenClasses();
    eg::RegisterBackgroundClass();
    eg::RegisterGiveAwardObjectClass();
    eg::RegisterPuzzleClasses();
    eg::RegisterPlayClasses();
    eg::RegisterTutorialClasses();
    auto profile = eg::New<eg::TProfile>();
    profile->Name = "Bench";
    eg::profileState.Profile = profile;
    auto game = eg::CreateMainGame();
    game->Setup();

    const auto file = home / "ring.ml";
    std::ofstream(file) << egtest::RingLevel25();
    auto level = eg::LoadMosaicsLevel(file.string());
    if (!level) return 1;
    level->Hints = 1000000;
    game->SetLevel(level);
    eg::ChangeScreenInstantly(game);
    for (int i = 0; i < 2000 && game->State != eg::TMainGame::STATE_GAME; ++i) eg::MainLoop::Frame();
    if (game->State != eg::TMainGame::STATE_GAME) {
        std::fprintf(stderr, "the play screen did not reach play\n");
        return 1;
    }
    // Half of every colour uncovered, so clues are done, crossed and fading; the pointer over a cell
    // lights its row and column.
    for (int L = 0; L < level->Layers(); ++L)
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 25; c += 2) level->TileAt(L, r, c)->ClearProperly();
    const auto over = level->TileAt(0, 12, 13);
    eg::MoveMouse(int(over->x) + 10, int(over->y) + 10);

    std::vector<double> updates, draws, totals;
    for (int f = 0; f < frames + 20; ++f) {
        // A hint in flight in every frame: a new one as soon as the last has landed.
        if (game->State == eg::TMainGame::STATE_GAME) {
            if (game->Logic->GetAllUncoveredTiles().size() < 4)
                for (int L = 0; L < level->Layers(); ++L)
                    for (int r = 0; r < 25; ++r)
                        for (int c = 1; c < 25; c += 2) level->TileAt(L, r, c)->isUncovered = 0;
            game->UseHint();
        }
        eg::PollSystem();
        auto t0 = Clock::now();
        eg::MainLoop::Update();
        eg::MainLoop::Interface();
        auto t1 = Clock::now();
        eg::SetClsColor(27, 26, 46);
        eg::Cls();
        eg::MainLoop::Draw();
        if (f == frames + 19 && argc > 2) eg::SavePixmapPNG(*eg::GrabPixmap(0, 0, 1920, 1080), argv[2]);
        // Through the flip, which draws the frame (or only where it changed), and until it is drawn.
        eg::Flip(false);
        eg::GrabPixmap(0, 0, 1, 1);
        auto t2 = Clock::now();
        if (f < 20) continue;  // textures uploaded, caches warm
        updates.push_back(Ms(t0, t1));
        draws.push_back(Ms(t1, t2));
        totals.push_back(Ms(t0, t2));
    }
    std::filesystem::remove_all(home);
    const double total = Median(totals);
    std::printf("play screen frame at 1920x1080, 25x25 level of 4 colours, hover and a flying hint:\n");
    std::printf("  update %.3f ms, draw %.3f ms, whole frame %.3f ms (medians of %d)\n", Median(updates),
                Median(draws), total, frames);
    std::printf("  of the 16.7 ms budget of a 60 Hz frame: %.1f %% (goal 25 %%)\n", total / 16.7 * 100.0);
    return 0;
}
