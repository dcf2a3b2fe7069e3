#pragma once
// The map's tests: a driven clock and the game's message pop-up (PopUpFilesTest), the map's classes
// registered and a current profile. MapFileTest also loads the real map screen from the built
// resource folder, over a stand-in play screen, and shows it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/registry.h"
#include "game/diary_map/map_screen.h"
#include "game/diary_map/map_state.h"
#include "game/player/profile.h"
#include "core/reflect.h"
#include "tests/game/player/popup_files_fixture.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"
#include "engine/services/services_state.h"

namespace maptest {

class MapTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        eg::RegisterMapClasses();
        for (const char* cls : {"TMapLevelDrawer", "TMapTraveler", "TBonusGameLevel"})
            eg::AddGameObjectType(eg::Cast<eg::TGameObject>(eg::NewObjectOfClass(cls)));
        profile = AddProfile("ANNA");
        eg::profileState.Profile = profile;
        savedDelta = eg::baseState.delta;
        eg::baseState.delta = 1;
    }
    void TearDown() override {
        eg::baseState.delta = savedDelta;
        eg::servicesState.Mouse.LeftHolded = 0;
        eg::servicesState.Mouse.vy = eg::servicesState.Mouse.vz = 0;
        profile.reset();
        PopUpFilesTest::TearDown();
    }

    // A map screen without a file: only the scrolled object, for the input and scrolling rules.
    static eg::Ref<eg::TMapScreen> BareMap() {
        auto m = eg::New<eg::TMapScreen>();
        m->Map = eg::New<eg::TGameObject>();
        return m;
    }

    eg::Ref<eg::TProfile> profile;
    float savedDelta = 1;
};

// A screen that counts its preparations: the play screen while its library is a skeleton.
class StandInScreen : public eg::TGameScreen {
public:
    int prepares = 0;
    int OnPrepare() override {
        ++prepares;
        return 0;
    }
};

class MapFileTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        ASSERT_EQ(eg::FileType("DataFolder/Map/Map.AppScreen"), eg::FILETYPE_FILE);
        eg::baseState.AppScreensFolder = "DataFolder/";
        mainGame = eg::New<StandInScreen>();
        mainGame->Init(1, "MainGame");
        eg::profileState.Flow.SetLevel = [this](const eg::Ref<eg::TMosaicsLevel>& level) { handed.push_back(level); };
        map = eg::CreateMapScreen();
        eg::mapState.MapScreen = map;
        map->Setup();
    }
    void TearDown() override {
        map.reset();
        mainGame.reset();
        handed.clear();
        MapTest::TearDown();
    }
    // Shows the map at once, as the flow does after its fade.
    void Show() {
        eg::ChangeScreenInstantly(map);
        Frames(2);
    }
    // Frames until the map's eased scroll to the current spot has ended.
    void SettleScroll() {
        for (int i = 0; i < 300 && map->ScrollingToPoint; ++i) Frames(1);
    }
    // A click as a player makes it at a point of the screen: move there, press, release.
    static void ClickAt(int x, int y) {
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::MouseMoveTo, x, y);
        runtimetest::Script(f + 1, eg::InputEvent::ButtonPress, eg::MOUSE_LEFT);
        runtimetest::Script(f + 2, eg::InputEvent::ButtonRelease, eg::MOUSE_LEFT);
        Frames(4);
    }
    static eg::Ref<eg::TAppScreen> SettleScreen() {
        for (int i = 0; i < 400 && eg::GetCurrAppScreen() == eg::sceneState.AppScreenCrosser; ++i) Frames(1);
        return eg::GetCurrAppScreen();
    }

    eg::Ref<eg::TMapScreen> map;
    eg::Ref<StandInScreen> mainGame;
    std::vector<eg::Ref<eg::TMosaicsLevel>> handed;
};

}  // namespace maptest
