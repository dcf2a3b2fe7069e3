#pragma once
// Shared set-up of the tests of the panels and effects around the board: the puzzle tests' driven
// clock and logic (30-pixel tiles, no pictures), the game-object classes registered, and a play
// screen made in code holding the level being played. Each test seeds the one random generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/play/captions.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/status_panels.h"
#include "game/play/tile_fantoms.h"
#include "game/player/profile_state.h"
#include "platform/os/system.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace playtest {

class BoardEffectsTest : public puzzletest::PuzzleTest {
public:
    eg::Ref<eg::TMainGame> game;

    void SetUp() override {
        PuzzleTest::SetUp();
        eg::RegisterSceneClasses();
        eg::RegisterUIClasses();
        eg::RegisterStatusPanelClasses();
        eg::RegisterCaptionClasses();
        eg::RegisterTileFantomClasses();
        eg::SeedRnd(1234);
        game = eg::New<eg::TMainGame>();
        eg::playState.MainGame = game;
    }
    void TearDown() override {
        eg::profileState.Profile = nullptr;
        PuzzleTest::TearDown();
    }

    // A level of that many rows and columns in two colours, handed to the logic and the screen.
    eg::Ref<eg::TMosaicsLevel> PlayGrid(int rows, int cols) {
        std::vector<std::string> lines;
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int c = 0; c < cols; ++c) row += std::string(c ? " " : "") + ((r + c) % 3 == 0 ? "2" : "1");
            lines.push_back(row);
        }
        auto level = Play(lines);
        game->Level = level;
        return level;
    }
    static void Advance(int ms) {
        puzzletest::g_clock += ms;
        eg::AppMilliSecs();
    }
    static int Now() { return eg::AppMilliSecs(); }
};

}  // namespace playtest
