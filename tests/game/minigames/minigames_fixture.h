#pragma once
// The mini-game frame's tests: the frame's pop-ups loaded from the built resource folder over a
// plain screen that stands for the title screen, the tagged texts, a current profile in a profile
// list that can save, the prices the shipped "GlobalVariables.ini" sets, and a trivial game screen
// built on TMiniGameBase that plays the part of one of the six games.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/folders.h"
#include "engine/data/tagtexts.h"
#include "engine/runtime/mainloop.h"
#include "engine/scene/crosser.h"
#include "engine/scene/registry.h"
#include "engine/data/inifile.h"
#include "engine/values/dim.h"
#include "game/frame/frame_state.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/mini_tutorial.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/minigames_state.h"
#include "game/minigames/pick_mini_games.h"
#include "game/minigames/register.h"
#include "game/minigames/unlock_mini.h"
#include "game/play/summary.h"
#include "game/player/profile.h"
#include "game/player/profile_manager.h"
#include "platform/files/files.h"
#include "tests/game/player/popup_files_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "engine/data/data_state.h"
#include "engine/scene/scene_state.h"

namespace minitest {

// A game with nothing to play: the frame's buttons, its clock and a count of its new games.
class ToyGame : public eg::TMiniGameBase {
public:
    int prepares = 0;
    int restarts = 0;
    // The slot of the six it plays the part of.
    static inline int index = eg::kMiniWordSearch;

    int OnPrepare() override {
        ++prepares;
        PrepareTime();
        return 0;
    }
    int OnUpdate() override { return UpdateTime(); }
    int Interface() override {
        AnswerGameButtons(GetClickedUI(), &GoMenu, &GoReplay);
        return 0;
    }
    int Restart() override { return ++restarts; }
    static int GoMenu() { return eg::MiniGameGoMenu(); }
    static int GoReplay() { return eg::MiniGameGoReplay(eg::MiniGameGlobal(index)); }

    // Menu, Replay and Help along the top, as a game's file places them.
    static eg::Ref<ToyGame> Make(const std::string& name) {
        auto g = eg::New<ToyGame>();
        g->Name = name;
        int x = 100;
        for (const char* b : {"Menu", "Replay", "Help"}) {
            auto button = eg::New<eg::TUILightButton>();
            button->Name = b;
            button->Dim = eg::CreateDim(float(x), 20, 160, 60);
            g->AddChild(button);
            x += 200;
        }
        g->OnSetupGameBase();
        return g;
    }
};

// Frames until a change of screen has ended; the screen then current.
inline eg::Ref<eg::TAppScreen> SettleScreen() {
    for (int i = 0; i < 400 && eg::GetCurrAppScreen() == eg::sceneState.AppScreenCrosser; ++i) runtimetest::RunFrame(popuptest::kFrameMs);
    return eg::GetCurrAppScreen();
}

// A screen that counts the times it is entered.
class CountingScreen : public eg::TGameScreen {
public:
    int prepares = 0;
    int OnPrepare() override { return ++prepares; }
};

class MiniGamesTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        eg::RegisterMiniTutorialClasses();
        eg::RegisterMiniGameFrameClasses();
        eg::RegisterProfileManagerClasses();
        eg::dataState.TaggedTextFile.Clear();
        eg::AppInit_TextTags();
        eg::frameState.GameScreens["TitleScreen"] = board;
        map = eg::New<CountingScreen>();
        map->Name = "Map";
        eg::frameState.GameScreens["MapScreen"] = map;

        eg::miniGamesState.MiniTutorialPopUp = eg::CreateMiniTutorialPopUp();
        eg::miniGamesState.PickMiniGames = eg::CreatePickMiniGames();
        eg::miniGamesState.PayForMiniGame = eg::CreatePayForMiniGame();
        eg::miniGamesState.LockedBonusGame = eg::CreateLockedBonusGamePopUp();
        eg::miniGamesState.UnlockMiniGamePopUp = eg::CreateUnlockMiniGamePopUp();
        eg::miniGamesState.MiniSummary = eg::CreateMiniSummary();
        eg::miniGamesState.MiniLose = eg::CreateMiniLose();
        // The prices as the start-up reads them, once the chooser has named them.
        for (auto& section : eg::LoadIniFile("DataFolder/App/GlobalVariables.ini")) eg::LoadGlobalVarValue(section);
        for (eg::Ref<eg::TPopUp> p : {eg::Ref<eg::TPopUp>(eg::miniGamesState.MiniTutorialPopUp), eg::Ref<eg::TPopUp>(eg::miniGamesState.PickMiniGames),
                                      eg::Ref<eg::TPopUp>(eg::miniGamesState.PayForMiniGame), eg::Ref<eg::TPopUp>(eg::miniGamesState.LockedBonusGame),
                                      eg::Ref<eg::TPopUp>(eg::miniGamesState.UnlockMiniGamePopUp), eg::Ref<eg::TPopUp>(eg::miniGamesState.MiniSummary),
                                      eg::Ref<eg::TPopUp>(eg::miniGamesState.MiniLose)})
            p->Setup();

        game = ToyGame::Make("Toy");
        ToyGame::index = eg::kMiniWordSearch;
        PlayAs(eg::kMiniWordSearch);

        // Saved profiles go to a folder of this test's own: tests run side by side.
        savedAppFolder = eg::baseState.AppFolder;
        eg::baseState.AppFolder = userFolder.Str() + "/";
        eg::profileState.Profiles = eg::New<eg::TProfileManager>();
        eg::profileState.Profiles->ProfilesLoaded = 1;
        profile = AddProfile(UniqueName());
        eg::profileState.Profile = profile;
        savedDelta = eg::baseState.delta;
        eg::baseState.delta = 1;
    }
    void TearDown() override {
        eg::baseState.delta = savedDelta;
        eg::dataState.TaggedTextFile.Clear();
        game.reset();
        map.reset();
        profile.reset();
        eg::baseState.AppFolder = savedAppFolder;
        PopUpFilesTest::TearDown();
    }
    egtest::TempDir userFolder{"minigames-user"};
    std::string savedAppFolder;

    // The toy plays the game of that index: it is that game's global and screen.
    void PlayAs(int index) {
        eg::MiniGameGlobal(ToyGame::index) = nullptr;
        ToyGame::index = index;
        eg::MiniGameGlobal(index) = game;
        eg::frameState.GameScreens[eg::MiniGameGlobalName(index)] = game;
        eg::miniGamesState.PickMiniGames->MiniGamesArray[size_t(index)] = game;
    }

    // A profile name of its own for each test, so that saved files never meet.
    static std::string UniqueName() {
        static int n = 0;
        return "MINI" + std::to_string(++n);
    }
    // What the profile's saved file holds, read back into a fresh profile.
    eg::Ref<eg::TProfile> Reloaded() const {
        auto p = eg::New<eg::TProfile>();
        p->Name = profile->Name;
        p->Load();
        return p;
    }
    static eg::Ref<eg::TAppScreen> SettleScreen() { return minitest::SettleScreen(); }
    static bool On(const eg::Ref<eg::TAppScreen>& s, const eg::Ref<eg::TAppPopUp>& p) { return s->isPopUp(p) != 0; }
    // The message pop-up's text.
    static std::string InfoText() { return eg::frameState.InfoPopUp->Text ? eg::frameState.InfoPopUp->Text->CurrText : std::string(); }
    // Enters the toy game as the chooser or a bonus spot does.
    void EnterGame() {
        eg::ChangeScreen(game);
        ASSERT_EQ(SettleScreen(), game);
        Frames(2);
    }

    eg::Ref<ToyGame> game;
    eg::Ref<CountingScreen> map;
    eg::Ref<eg::TProfile> profile;
    float savedDelta = 1;
};

}  // namespace minitest
