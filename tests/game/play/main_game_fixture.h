#pragma once
// The play screen on a driven clock, built in code with the widgets it reads, a logic with a small
// colour table and 30-pixel tiles, a current profile, and levels written as design files.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/folders.h"
#include "game/play/displayers.h"
#include "game/play/flying_hint.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/register.h"
#include "game/play/status_panels.h"
#include "game/play/tile_fantoms.h"
#include "game/play/tutorial_displayer.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "tests/game/frame/profile_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"

namespace playtest {

class MainGameTest : public profiletest::ProfileTest {
protected:
    eg::Ref<eg::TMainGame> game;
    eg::Ref<eg::TProfile> profile;
    // The play screen saves the player when it starts a level: into a folder of the test's own.
    std::unique_ptr<egtest::TempDir> userFolder;

    void SetUp() override {
        ProfileTest::SetUp();
        userFolder = std::make_unique<egtest::TempDir>("main-game");
        eg::baseState.AppFolder = userFolder->Str() + "/";
        eg::baseState.delta = 1.0f;
        eg::RegisterPuzzleClasses();
        eg::RegisterProfileClasses();
        eg::RegisterPlayClasses();
        eg::RegisterTutorialClasses();
        eg::SeedRnd(7);
        profile = eg::New<eg::TProfile>();
        profile->Name = "Tester";
        eg::profileState.Profile = profile;
        game = eg::CreateMainGame();
        auto logic = profiletest::TwoColourLogic();
        game->Logic = logic;
        game->HintsLabel = eg::New<eg::TUILabel>();
        game->CashLabel = eg::New<eg::TUILabel>();
        game->TimeLabel = eg::New<eg::TUILabel>();
        game->ButtonHint = eg::New<eg::TUILightButton>();
        game->ButtonMenu = eg::New<eg::TUILightButton>();
        game->TutorialDisplayer = eg::New<eg::TTutorialDisplayer>();
        game->TileFantoms = eg::New<eg::TTilesFantomsObject>();
        game->HintDisplayer = eg::New<eg::THintDisplayer>();
        game->StarsPanel = eg::New<eg::TStarsPanel>();
        for (auto& star : game->StarsPanel->Stars) star = eg::New<eg::TGameStar>();
        game->DisplayerTiles = eg::New<eg::TDisplayer_Tiles>();
        game->DisplayerNumbers = eg::New<eg::TDisplayer_Numbers>();
        for (auto& b : game->TutorialButtonObject) b = eg::New<eg::TGameObject>();
    }
    void TearDown() override {
        game.reset();
        eg::puzzleState.hooks = {};
        eg::profileState.Profile.reset();
        eg::profileState.Flow = {};
        eg::baseState.AppFolder.clear();
        userFolder.reset();
        ProfileTest::TearDown();
    }

    // A level of these rows (cells "0" empty, "1" first colour, "2" second) with 5 mistakes
    // allowed and the given hints, handed to the screen and shown.
    eg::Ref<eg::TMosaicsLevel> Show(const std::vector<std::string>& rows, int hints = 3) {
        size_t cols = 1;
        for (char ch : rows[0]) cols += ch == ' ';
        std::string t = "Data{\nColors = \"1 2 \"\nSize = 3\nNumberSize = 2\nDims = " + std::to_string(rows.size()) +
                        ", " + std::to_string(cols) + "\nMistakes = 0, 5\nHints = " + std::to_string(hints) +
                        "\nPosition = 300, 200\n}\nRows{\n";
        for (size_t r = 0; r < rows.size(); ++r) t += "Row" + std::to_string(r) + " = \"" + rows[r] + "\"\n";
        t += "}\n";
        const std::string path = Tmp("play-level.ml");
        std::ofstream(path) << t;
        auto level = eg::LoadMosaicsLevel(path);
        if (!level) return nullptr;
        level->Hints = hints;
        game->SetLevel(level);
        game->OnPrepare();
        return level;
    }
    // One frame of the screen with the clock moved on by ms first.
    void Frame(int ms = 17) {
        runtimetest::g_clock += ms;
        game->OnUpdate();
        // The engine updates the children after the screen; the ghosts move in their drawing.
        if (game->TileFantoms->isEnabled) game->TileFantoms->OnDraw();
        game->DisplayerTiles->OnUpdate();
        game->DisplayerNumbers->OnUpdate();
    }
    // Frames until the screen is in play.
    void ToPlay() {
        for (int i = 0; i < 600 && game->State == eg::TMainGame::STATE_BEGIN; ++i) Frame();
        ASSERT_EQ(game->State, eg::TMainGame::STATE_GAME);
    }
    eg::Ref<eg::TMosaicsTile> Tile(int layer, int r, int c) { return game->Level->TileAt(layer, r, c); }
    // The tiles the hints in flight are heading for, in the order sent.
    std::vector<eg::Ref<eg::TMosaicsTile>> HintTargets() {
        std::vector<eg::Ref<eg::TMosaicsTile>> out;
        for (auto& h : game->HintDisplayer->FlyingHints) out.push_back(h->Tile);
        return out;
    }
    std::string Label(const eg::Ref<eg::TUILabel>& label) { return label->CurrText; }
};

}  // namespace playtest
