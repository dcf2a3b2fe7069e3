#pragma once
// The play screen loaded from its own file over the built DataFolder, on the driven clock, with the
// real puzzle data, text styles and tutorial: the tutorial's lessons run here as a player meets
// them. Stand-ins take the places of the level-complete pop-up and the map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/textclass.h"
#include "engine/runtime/mainloop.h"
#include "game/frame/frame_state.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/register.h"
#include "game/play/tutorial_displayer.h"
#include "game/play/tutorial_setup.h"
#include "game/player/award_banner.h"
#include "game/frame/background.h"
#include "game/frame/game_screen.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "tests/game/play/board_drags.h"
#include "tests/game/frame/profile_fixture.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/base_state.h"

namespace playtest {

class TutorialScreenTest : public profiletest::ProfileTest {
protected:
    static constexpr int kFrameMs = 17;
    eg::Ref<eg::TMainGame> game;
    eg::Ref<eg::TPopUp> summary;
    eg::Ref<eg::TGameScreen> map;
    eg::Ref<eg::TProfile> profile;

    void SetUp() override {
        ProfileTest::SetUp();
        ASSERT_EQ(eg::FileType("DataFolder/MainGame/MainGame.AppScreen"), eg::FILETYPE_FILE)
            << "run from the build's bin folder";
        engineData_ = eg::baseState.AppData;
        fonts_ = eg::baseState.AppFontsFolder;
        eg::baseState.BDir = eg::baseState.AppScreensFolder = eg::baseState.AppPopUpsFolder = "DataFolder/";
        eg::baseState.AppLocalFolder = "DataFolder/Local/en/";
        eg::baseState.AppData = eg::baseState.AppFontsFolder = "DataFolder/App/";
        eg::imagesTextState.Classes.Clear();
        eg::AppInit_Classes();
        // The design size is kept; the window is small unless shots are wanted, as drawing the
        // full size takes most of a long run's time.
        const int w = ShotsFolder().empty() ? 480 : 1920, h = w * 9 / 16;
        ASSERT_TRUE(eg::Graphics(w, h)) << "no headless GL window";
        eg::SetVirtualResolution(1920, 1080);
        eg::SetViewport(0, 0, w, h);
        eg::RegisterProfileClasses();
        eg::RegisterBackgroundClass();
        eg::RegisterGiveAwardObjectClass();
        eg::RegisterPuzzleClasses();
        eg::RegisterPlayClasses();
        eg::RegisterTutorialClasses();
        eg::baseState.delta = 1.0f;
        eg::SeedRnd(11);
        game = eg::CreateMainGame();
        game->Setup();
        summary = eg::New<eg::TPopUp>();
        summary->Name = "Summary";
        map = eg::New<eg::TGameScreen>();
        map->Init(2, "Map");
        eg::frameState.GameScreens["MainGame"] = game;
        eg::frameState.GameScreens["Summary"] = summary;
        eg::frameState.GameScreens["MapScreen"] = map;
        profile = eg::New<eg::TProfile>();
        profile->Name = "Player";
        eg::profileState.Profile = profile;
    }
    void TearDown() override {
        game.reset();
        summary.reset();
        map.reset();
        profile.reset();
        eg::playState.TutorialTips.clear();
        eg::puzzleState.hooks = {};
        eg::baseState.AppData = engineData_;
        eg::baseState.AppFontsFolder = fonts_;
        // The frame tests after these run in the small window again.
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
        ProfileTest::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) runtimetest::RunFrame(kFrameMs);
    }
    // Frames until the play screen is current and in play.
    void ToPlay() {
        for (int i = 0; i < 300 && eg::GetCurrAppScreen() != game; ++i) Frames(1);
        ASSERT_EQ(eg::GetCurrAppScreen(), game);
        for (int i = 0; i < 600 && game->State != eg::TMainGame::STATE_GAME; ++i) Frames(1);
        ASSERT_EQ(game->State, eg::TMainGame::STATE_GAME);
    }
    // After a change to the play screen was asked for while it was in play: frames until the
    // screen has started the level again, and on until it is in play.
    void RestartedToPlay() {
        for (int i = 0; i < 300 && game->State == eg::TMainGame::STATE_GAME; ++i) Frames(1);
        ASSERT_NE(game->State, eg::TMainGame::STATE_GAME);
        ToPlay();
    }
    eg::TTutorialDisplayer& Displayer() { return *game->TutorialDisplayer; }
    // The line of the tip on show, 0 while none is.
    int TipLine() {
        auto& d = Displayer();
        return d.CurrTip && d.dShowA != 0 ? d.CurrTip->Line : 0;
    }
    // Frames until the tip of this line is on show and fully faded in.
    void WaitForTip(int line) {
        for (int i = 0; i < 200 && !(TipLine() == line && Displayer().ShowA == 1.0f); ++i) Frames(1);
        ASSERT_EQ(TipLine(), line);
        ASSERT_EQ(Displayer().ShowA, 1.0f);
    }
    // A click at a design-size point of the screen, and the frames it takes to be taken.
    static void ClickAt(int x, int y) {
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::MouseMoveTo, x, y);
        runtimetest::Script(f + 1, eg::InputEvent::ButtonPress, eg::MOUSE_LEFT);
        runtimetest::Script(f + 3, eg::InputEvent::ButtonRelease, eg::MOUSE_LEFT);
        Frames(6);
    }
    // The centre of a widget of the play screen's file.
    std::pair<int, int> CentreOf(const std::string& name) {
        auto o = game->FindObject(name);
        EXPECT_TRUE(o) << name;
        if (!o) return {0, 0};
        float x = 0, y = 0;
        for (eg::Ref<eg::TAppObj> p = o; p; p = p->GetParent()) {
            if (!p->Dim) continue;
            x += p->Dim->x;
            y += p->Dim->y;
        }
        return {int(x + o->Dim->w / 2), int(y + o->Dim->h / 2)};
    }
    void Drag(int r0, int c0, int r1, int c1) { DragCells(*game, Frames, r0, c0, r1, c1); }
    // A saved screen shot of the screen as it is, when EG_CONTENT_SHOTS names a folder.
    static std::string ShotsFolder() {
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        return folder ? folder : "";
    }
    void Shot(const std::string& name) {
        const std::string folder = ShotsFolder();
        if (folder.empty()) return;
        eg::SetClsColor(0, 0, 0);
        eg::Cls();
        game->DrawScreen();
        eg::SavePixmapPNG(*eg::GrabPixmap(0, 0, 1920, 1080), folder + "/" + name + ".png");
    }

private:
    std::string engineData_, fonts_;
};

}  // namespace playtest
