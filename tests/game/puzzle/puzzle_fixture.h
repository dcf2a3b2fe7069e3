#pragma once
// Shared set-up of the puzzle tests: a driven clock, a fresh puzzle state with a stand-in host, a
// logic with a small colour table and 30-pixel tiles (no pictures needed), and levels written as
// design files into a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/state_records.h"
#include "engine/base/clock.h"
#include "engine/services/mouse.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_board.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "platform/os/system.h"
#include "tests/support/mouse_frames.h"
#include "tests/support/recording_puzzle_host.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace puzzletest {

inline int g_clock = 50000;

class PuzzleTest : public ::testing::Test {
public:
    egtest::ReportCapture quiet;  // keeps each test's reports to itself
    egtest::TempDir dir{"puzzle"};
    eg::Ref<eg::TMosaicsLogic> logic;
    std::unique_ptr<egtest::RecordingPuzzleHost> host;

    void SetUp() override {
        eg::ResetStateRecords();
        eg::RegisterPuzzleClasses();
        eg::SetMillisecsSource([] { return g_clock; });
        eg::AppMilliSecs();
        eg::baseState.delta = 1.0f;
        host = std::make_unique<egtest::RecordingPuzzleHost>();
        logic = eg::CreateMosaicsLogic();
        // Colours 1..5 of the table: 1 and 2 light, 3 dark, 4 and 5 light.
        const int rgb[5][3] = {{255, 138, 61}, {63, 167, 214}, {40, 36, 52}, {89, 205, 144}, {156, 106, 222}};
        for (int i = 0; i < 5; ++i) logic->RGBS.push_back(eg::CreateRGB(rgb[i][0], rgb[i][1], rgb[i][2], 1, 1, i));
        logic->TileSetsCounter = 1;  // widths below stand for a set 0 of 30-pixel faces
        logic->isLoaded = 1;
        logic->TileSize.assign(eg::MaxMosaicsTileSizes, 30);
        ResetMouse();
    }
    void TearDown() override {
        host.reset();
        eg::SetMillisecsSource({});
        ResetMouse();
        eg::ResetStateRecords();
    }
    static void ResetMouse() {
        eg::servicesState.Mouse.x = eg::servicesState.Mouse.y = 0;
        eg::servicesState.Mouse.LeftHolded = eg::servicesState.Mouse.RightHolded = 0;
        eg::servicesState.Mouse.Transitions.clear();
    }
    egtest::RecordingPuzzleHost& Host() { return *host; }
    // A stand-in with its start values, in place of the one in use.
    void FreshHost() {
        host.reset();
        host = std::make_unique<egtest::RecordingPuzzleHost>();
    }

    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir.Str() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // A design file of the given rows (cells separated by blanks), colours and position.
    static std::string Design(const std::vector<std::string>& rows, const std::string& colors = "1 2 ",
                              int x = 100, int y = 50, const std::string& extra = "") {
        size_t cols = 1;
        for (char ch : rows.empty() ? std::string() : rows[0]) cols += ch == ' ';
        std::string t = "Data{\nColors = \"" + colors + "\"\nSize = 3\nNumberSize = 2\nDims = " +
                        std::to_string(rows.size()) + ", " + std::to_string(cols) +
                        "\nMistakes = 0, 5\nPosition = " + std::to_string(x) + ", " + std::to_string(y) + "\n" +
                        extra + "}\nRows{\n";
        for (size_t r = 0; r < rows.size(); ++r) t += "Row" + std::to_string(r) + " = \"" + rows[r] + "\"\n";
        return t + "}\n";
    }
    eg::Ref<eg::TMosaicsLevel> Load(const std::vector<std::string>& rows, const std::string& colors = "1 2 ") {
        return eg::LoadMosaicsLevel(Write("level.ml", Design(rows, colors)));
    }
    // Loads and hands the level to the logic, as the play screen does.
    eg::Ref<eg::TMosaicsLevel> Play(const std::vector<std::string>& rows, const std::string& colors = "1 2 ") {
        auto level = Load(rows, colors);
        if (level) logic->SetLevel(level);
        return level;
    }
    static std::vector<int> Values(const eg::Ref<eg::TMosaicsNumberLine>& line) {
        std::vector<int> out;
        for (auto& n : line->Numbers) out.push_back(n->NumIndex);
        return out;
    }
    // One frame of input with the pointer at (x, y) and the buttons as given; answers the pointer
    // as the logic left it.
    eg::BoardPointer Frame(int x, int y, bool left, bool right = false, int ms = 17) {
        g_clock += ms;
        eg::BoardPointer p;
        p.x = x;
        p.y = y;
        p.LeftHolded = left;
        p.RightHolded = right;
        logic->Update(p);
        return p;
    }
    // Centre of cell (r, c) on screen.
    int CX(int c) { return int(logic->Level->TileAt(0, 0, c)->x) + 15; }
    int CY(int r) { return int(logic->Level->TileAt(0, r, 0)->y) + 15; }
    // Press on one cell, drag to another, release there.
    void Drag(int r0, int c0, int r1, int c1, bool right = false) {
        Frame(CX(c0), CY(r0), !right, right);
        Frame(CX(c1), CY(r1), !right, right);
        Frame(CX(c1), CY(r1), false, false);
    }
    // Frames until every timed effect has ended.
    void Settle() {
        for (int i = 0; i < 200 && (logic->CountSpecialCovers || logic->isCoverAnimating); ++i) Frame(0, 0, false);
        Frame(0, 0, false);
    }
};

// A board played through the platform's scripted input: the mouse starts and ends each test as
// if the program had just started.
class ScriptedMousePuzzleTest : public PuzzleTest {
public:
    void SetUp() override {
        PuzzleTest::SetUp();
        egtest::ForgetMouse();
    }
    void TearDown() override {
        egtest::ForgetMouse();
        PuzzleTest::TearDown();
    }
};

}  // namespace puzzletest
