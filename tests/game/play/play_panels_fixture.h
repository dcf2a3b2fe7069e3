#pragma once
// Shared set-up of the play screen's panel and displayer tests: the puzzle tests' logic and driven
// clock, a bare play screen holding that logic as the current MainGame, and helpers that build the
// screen file's objects in code and run their frames as the engine does (own update, then children).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/services/mouse.h"
#include "engine/ui/uiimage.h"
#include "game/play/colors_panel.h"
#include "game/play/displayers.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/tools_panel.h"
#include "tests/game/puzzle/puzzle_fixture.h"
#include "engine/services/services_state.h"

namespace playtest {

class PlayPanelsTest : public puzzletest::PuzzleTest {
public:
    eg::Ref<eg::TMainGame> game;

    void SetUp() override {
        PuzzleTest::SetUp();
        eg::RegisterMainGameClass();
        eg::RegisterDisplayerClasses();
        eg::RegisterColorsPanelClasses();
        eg::RegisterToolsPanelClasses();
        game = eg::New<eg::TMainGame>();
        game->Logic = logic;
        game->State = eg::TMainGame::STATE_GAME;
        eg::playState.MainGame = game;
        eg::servicesState.Mouse.LeftPressed = 0;
    }
    void TearDown() override {
        eg::servicesState.Mouse.LeftPressed = 0;
        PuzzleTest::TearDown();
    }

    // Loads the rows, hands the level to the logic and the play screen, and runs one logic frame so
    // the clue lines know what is done already.
    eg::Ref<eg::TMosaicsLevel> Start(const std::vector<std::string>& rows, const std::string& colors) {
        auto level = Play(rows, colors);
        game->Level = level;
        Frame(0, 0, false);
        return level;
    }

    // A child of the given class placed at (x, y) relative to its parent, w × h pixels.
    template <class T>
    static eg::Ref<T> Add(const eg::Ref<eg::TAppObj>& parent, const std::string& name, float x = 0, float y = 0,
                          float w = 0, float h = 0) {
        auto o = eg::New<T>();
        o->Name = name;
        o->Dim->x = x;
        o->Dim->y = y;
        o->Dim->w = w;
        o->Dim->h = h;
        if (parent) parent->AddChild(o);
        return o;
    }

    // One frame of the object: the pointer state for it, then its update and placement.
    static void Tick(const eg::Ref<eg::TGameObject>& o, bool pressed = false) {
        puzzletest::g_clock += 17;
        eg::servicesState.Mouse.LeftPressed = pressed ? 1 : 0;
        o->Update();
        o->CalculateChildren();
        eg::servicesState.Mouse.LeftPressed = 0;
    }
    static void PointAt(const eg::Ref<eg::TAppObj>& o) {
        eg::servicesState.Mouse.x = int(o->x) + int(o->Dim->w) / 2;
        eg::servicesState.Mouse.y = int(o->y) + int(o->Dim->h) / 2;
    }
};

}  // namespace playtest
