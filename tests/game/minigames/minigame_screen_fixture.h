#pragma once
// A mini-game screen loaded from the built resource folder and played through the headless frame
// loop on the driven clock, over the game's message pop-up and the frame's won pop-up, with a
// current profile whose tutorial questions are already asked. With EG_CONTENT_SHOTS set, Shots
// saves what the player sees.
#include <cstdlib>
#include <string>

#include "engine/scene/registry.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/minigames_state.h"
#include "game/minigames/register.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "tests/game/player/popup_files_fixture.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

namespace minitest {

class MiniGameScreenTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        eg::RegisterMiniGameFrameClasses();
        eg::SeedRnd(5);
        eg::baseState.AppScreensFolder = "DataFolder/";
        profile = AddProfile("ANNA");
        for (int& asked : profile->MiniGamesTutorialQuestion) asked = 1;
        eg::profileState.Profile = profile;
        eg::miniGamesState.MiniSummary = eg::CreateMiniSummary();
        eg::miniGamesState.MiniSummary->Setup();
        savedDelta = eg::baseState.delta;
    }
    void TearDown() override {
        eg::baseState.delta = savedDelta;
        // A won pop-up left open over its game holds the game, which holds it: let both go.
        if (eg::miniGamesState.MiniSummary) eg::miniGamesState.MiniSummary->Source.reset();
        if (auto current = eg::GetCurrAppScreen()) current->PopUps.Clear();
        eg::profileState.Profile.reset();
        profile.reset();
        PopUpFilesTest::TearDown();
    }
    static void AddPrototypes(std::initializer_list<const char*> classes) {
        for (const char* cls : classes) eg::AddGameObjectType(eg::Cast<eg::TGameObject>(eg::NewObjectOfClass(cls)));
    }
    // A press of the left button at a point of the design screen.
    static void ClickAt(int x, int y) {
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::MouseMoveTo, x, y);
        runtimetest::Script(f + 1, eg::InputEvent::ButtonPress, eg::MOUSE_LEFT);
        runtimetest::Script(f + 2, eg::InputEvent::ButtonRelease, eg::MOUSE_LEFT);
        Frames(4);
    }
    static void Key(int code) {
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::KeyPress, code);
        runtimetest::Script(f + 1, eg::InputEvent::KeyRelease, code);
        Frames(2);
    }
    static eg::Ref<eg::TAppScreen> SettleScreen() {
        for (int i = 0; i < 400 && eg::GetCurrAppScreen() == eg::sceneState.AppScreenCrosser; ++i) Frames(1);
        return eg::GetCurrAppScreen();
    }
    static bool Over(const eg::Ref<eg::TAppScreen>& screen, const eg::Ref<eg::TAppPopUp>& p) {
        return screen->isPopUp(p) != 0;
    }
    // The screen and the pop-ups over it drawn at 1920 x 1080 and at 960 x 540, saved as
    // <name>-<width>.png; the play goes on in the small window, which is quicker to draw.
    static void Shots(const eg::Ref<eg::TAppScreen>& screen, const std::string& name) {
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (!folder || !*folder) return;
        for (int w : {1920, 960}) {
            const int h = w * 9 / 16;
            ASSERT_TRUE(eg::Graphics(w, h)) << "no headless GL window";
            eg::SetVirtualResolution(1920, 1080);
            eg::SetViewport(0, 0, 1920, 1080);
            eg::Cls();
            screen->DrawScreen();
            if (screen->isPopUp(eg::miniGamesState.MiniSummary)) eg::miniGamesState.MiniSummary->DrawScreen();
            if (screen->isPopUp(eg::frameState.InfoPopUp)) eg::frameState.InfoPopUp->DrawScreen();
            auto pm = eg::GrabPixmap(0, 0, w, h);
            eg::SavePixmapPNG(*pm, std::string(folder) + "/" + name + "-" + std::to_string(w) + ".png");
        }
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
    }

    eg::Ref<eg::TProfile> profile;
    float savedDelta = 1;
};

}  // namespace minitest
