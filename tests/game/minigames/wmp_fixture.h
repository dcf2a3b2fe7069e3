#pragma once
// The word search, mine field and picture swap tests: the game's text styles and resource folder
// (PopUpFilesTest), the three boards' classes registered, delta 1 and the pointer left alone.
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/services/mouse.h"
#include "game/minigames/minefield_board.h"
#include "game/minigames/picture_swap_board.h"
#include "game/minigames/wordsearch_board.h"
#include "game/minigames/minigames_state.h"
#include "tests/game/player/popup_files_fixture.h"

namespace wmptest {

class BoardTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        eg::baseState.LangDir = "en";
        eg::RegisterWordSearchBoardClasses();
        eg::RegisterMineFieldBoardClasses();
        eg::RegisterPictureSwapBoardClasses();
        savedDelta = eg::baseState.delta;
        eg::baseState.delta = 1;
        eg::SeedRnd(1234);
    }
    void TearDown() override {
        eg::baseState.delta = savedDelta;
        eg::servicesState.Mouse.LeftHolded = eg::servicesState.Mouse.LeftPressed = eg::servicesState.Mouse.RightPressed = 0;
        eg::miniGamesState.TWordSearchGame.AllWordsList.clear();
        eg::miniGamesState.TWordSearchGame.TempWordsList.clear();
        PopUpFilesTest::TearDown();
    }
    float savedDelta = 1;
};

}  // namespace wmptest

#include "engine/runtime/mainloop.h"
#include "engine/scene/registry.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/minigame_base.h"
#include "game/player/profile_state.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace wmptest {

// A game screen loaded from the built resource folder and played through the frame loop, with the
// won and lost pop-ups and a current profile that has been asked the tutorial questions.
class GameScreenTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        eg::baseState.AppScreensFolder = "DataFolder/";
        eg::RegisterMiniGameBaseClasses();
        eg::RegisterMiniSummaryClasses();
        for (const char* cls : {"TWordSearchGame", "TWordSearchList", "TMineSweeperGame", "TPuzzleGameObject"})
            eg::AddGameObjectType(eg::Cast<eg::TGameObject>(eg::NewObjectOfClass(cls)));
        profile = AddProfile("ANNA");
        std::fill(profile->MiniGamesTutorialQuestion.begin(), profile->MiniGamesTutorialQuestion.end(), 1);
        eg::profileState.Profile = profile;
        eg::CreateMiniSummary()->Setup();
        eg::CreateMiniLose()->Setup();
    }
    void TearDown() override {
        profile.reset();
        BoardTest::TearDown();
    }
    // Enters the screen as a game is entered, through the cross-fade.
    static void Enter(const eg::Ref<eg::TAppScreen>& screen) {
        eg::ChangeScreen(screen);
        for (int i = 0; i < 200 && eg::GetCurrAppScreen() != screen; ++i) Frames(1);
        Frames(2);
    }
    static void MoveTo(int x, int y) {
        runtimetest::Script(runtimetest::NextInputFrame(), eg::InputEvent::MouseMoveTo, x, y);
        Frames(1);
    }
    // A click of that button where the pointer is: press and release, then a frame to act on it.
    static void ClickAt(int x, int y, int button = eg::MOUSE_LEFT) {
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::MouseMoveTo, x, y);
        runtimetest::Script(f + 1, eg::InputEvent::ButtonPress, button);
        runtimetest::Script(f + 2, eg::InputEvent::ButtonRelease, button);
        Frames(4);
    }
    // The screen with its pop-ups as the player sees it, at 1920x1080 and at 960x540, saved as
    // $EG_CONTENT_SHOTS/<name>-<size>.png when that is set. Answers the 1920x1080 frame.
    static eg::Ref<eg::Pixmap> Shot(const eg::Ref<eg::TAppScreen>& screen, const std::string& name) {
        eg::Ref<eg::Pixmap> full;
        for (auto [w, h] : {std::pair{1920, 1080}, {960, 540}}) {
            EXPECT_TRUE(eg::Graphics(w, h)) << "no headless GL window";
            eg::SetVirtualResolution(1920, 1080);
            eg::SetViewport(0, 0, 1920, 1080);
            eg::SetClsColor(0, 0, 0);
            eg::Cls();
            screen->DrawScreen();
            screen->DrawPopUps();
            auto pm = eg::GrabPixmap(0, 0, w, h);
            const char* folder = std::getenv("EG_CONTENT_SHOTS");
            if (folder && *folder && pm)
                eg::SavePixmapPNG(*pm, std::string(folder) + "/" + name + "-" + std::to_string(w) + "x" +
                                           std::to_string(h) + ".png");
            if (w == 1920) full = pm;
        }
        // The frame tests after this one run in the small window again.
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
        return full;
    }
    static bool Over(const eg::Ref<eg::TAppScreen>& screen, const eg::Ref<eg::TAppPopUp>& p) {
        return p && screen->isPopUp(p) != 0;
    }
    eg::Ref<eg::TProfile> profile;
};

}  // namespace wmptest
