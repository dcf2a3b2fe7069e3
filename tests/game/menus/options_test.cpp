// The options pop-up loaded from its file and played through the frame loop: what it reads from the
// settings file at set-up, what Back writes, the switches, the volume steps and bars as the mixer
// hears them, music switched on over the screens that have music of their own, the credits opened
// over it, and how it looks.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/runtime/mainloop.h"
#include "platform/gfx/gfx.h"
#include "game/frame/frame_state.h"
#include "game/menus/credits.h"
#include "game/menus/menus_state.h"
#include "game/menus/options.h"
#include "game/player/profile_manager.h"
#include "game/puzzle/puzzle_state.h"
#include "platform/files/files.h"
#include "tests/game/player/popup_files_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

using namespace eg;

namespace {

// A screen with music of its own, as the title and the play screen are, that counts its restarts.
class MusicScreen : public TGameScreen {
public:
    // The count of restart requests, set back to 0 by the music test at the start of a round.
    int checks = 0;
    int CheckMusic() override {
        ++checks;
        return 0;
    }
};

// Points the global AppFolder at a temporary folder, so that Settings.txt and Profiles.dat are
// written there. The options pop-up is created but not set up: a test can first put a settings
// file in place, or change the globals, and then see what Setup makes of them.
class OptionsTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        savedAppFolder = baseState.AppFolder;
        // The closing slash is needed because paths are built by plain concatenation, as in
        // SettingsFile.
        baseState.AppFolder = user.Str() + "/";
        ASSERT_EQ(FileType(baseState.AppData + "SettingsMac.ini"), FILETYPE_NONE) << "the first run has no shipped settings";
        // Both are globals which the tests change and which would otherwise carry over into later
        // tests, so TearDown puts them back.
        savedFullScreen = servicesState.FullScreen;
        savedCursor = servicesState.CustomCursor;
        RegisterOptionsClass();
        RegisterCreditsClasses();
        RegisterProfileManagerClasses();
        menusState.Credits = CreateCredits();
        menusState.Credits->Setup();
        menusState.Options = CreateOptions();
    }
    void TearDown() override {
        servicesState.FullScreen = savedFullScreen;
        servicesState.CustomCursor = savedCursor;
        baseState.AppFolder = savedAppFolder;
        PopUpFilesTest::TearDown();
    }

    std::string SettingsFile() const { return baseState.AppFolder + "Settings.txt"; }
    // A settings file as an earlier run left it, with only these keys.
    void WriteSettings(const std::vector<std::pair<std::string, int>>& keys) const {
        // Both volumes are always written as 0.5, so a case leaves out nothing but the switches it
        // means to leave out.
        auto root = CreateBlockFile(SettingsFile());
        AddFloatToBlock(root, "SoundVolume", 0.5f);
        AddFloatToBlock(root, "MusicVolume", 0.5f);
        for (auto& [k, v] : keys) AddIntToBlock(root, k, v);
        ASSERT_EQ(SaveBlockFile(root, 0), 0);
    }
    // Set up as the loader does, and opened.
    void Open() {
        // Setup comes first because it reads the settings. Settle then lets the opening finish,
        // and isShowing at 0 confirms that the pop-up stands still before a test clicks on it.
        menusState.Options->Setup();
        ShowPop(menusState.Options);
        Settle();
        ASSERT_EQ(menusState.Options->isShowing, 0);
    }
    // A press of the left button at a point, as a player makes it.
    static void PressAt(int x, int y) {
        // Move, press and release go on three successive frames, so the pointer is already in
        // place when the button goes down. The frames run at the end must cover all three events,
        // or the release would be left over for the next press.
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, InputEvent::MouseMoveTo, x, y);
        runtimetest::Script(f + 1, InputEvent::ButtonPress, MOUSE_LEFT);
        runtimetest::Script(f + 2, InputEvent::ButtonRelease, MOUSE_LEFT);
        Frames(4);
    }
    // The names of the entries as the file spells them, in its order.
    static std::vector<std::string> KeysOf(const std::string& path) {
        // Lines without an equals sign, such as block headings, are skipped. In "  SoundVolume =
        // 0.5" the name starts at 2 and the sign is at 14; searching back from 13 finds the last
        // letter at 12, so 11 characters are kept.
        std::vector<std::string> keys;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            const auto first = line.find_first_not_of(" \t"), last = line.find_last_not_of(" \t", eq - 1);
            keys.push_back(line.substr(first, last - first + 1));
        }
        return keys;
    }

    // A member of the fixture, so it is destroyed after TearDown has pointed AppFolder back to its
    // old place.
    egtest::TempDir user{"options-user"};
    std::string savedAppFolder;
    int savedFullScreen = 0, savedCursor = 0;
};

TEST_F(OptionsTest, TheFileHoldsEveryControlTheCodeBinds) {
    menusState.Options->Setup();
    auto& o = *menusState.Options;
    EXPECT_EQ(o.Id, 106);
    EXPECT_EQ(o.Name, "Options");
    // A switch is a pair of buttons indexed by its state: [0] is the look when off, [1] the look
    // when on. They must be two different objects, since one is enabled while the other is
    // disabled.
    for (auto* pair : {&o.Button_FullScreen, &o.Button_Tutorial, &o.Button_RightMouse, &o.Button_MusicOn,
                       &o.Button_SoundOn}) {
        ASSERT_EQ(pair->size(), 2u);
        EXPECT_TRUE((*pair)[0] && (*pair)[1]);
        EXPECT_NE((*pair)[0], (*pair)[1]);
    }
    EXPECT_TRUE(o.FullScreen_Tick && o.Tutorial_Tick && o.RightMouse_Tick);
    EXPECT_TRUE(o.Button_Music_Plus && o.Button_Music_Minus && o.Button_Sound_Plus && o.Button_Sound_Minus);
    EXPECT_TRUE(o.Button_Credits && o.Button_Back && o.SliderBar_Music && o.SliderBar_Sound);
    ASSERT_TRUE(o.MusicBar && o.SoundBar);
    // The steps of the bars are measured against this picture.
    o.MusicBar->Reload2();
    o.SoundBar->Reload2();
    EXPECT_EQ(UIImageWidth(o.MusicBar), TOptions::kBarWidth);
    EXPECT_EQ(UIImageHeight(o.MusicBar), TOptions::kBarHeight);
    EXPECT_EQ(UIImageWidth(o.SoundBar), TOptions::kBarWidth);
    EXPECT_EQ(UIImageHeight(o.SoundBar), TOptions::kBarHeight);
    EXPECT_EQ(o.GetTxt(4), "Right button uses the other tool");
}

TEST_F(OptionsTest, TheFirstRunHasMusicSoundAndTheRightButtonOnAndBackWritesAllNineKeys) {
    // The switches start at 0, so the values of 1 expected below can come only from Setup.
    servicesState.MusicOn = servicesState.SoundOn = 0;
    menusState.Options->isRightMouseAvailable = 0;
    // A profile manager marked as loaded and holding one player gives Back something to save,
    // which the check for Profiles.dat relies on.
    profileState.Profiles = CreateProfileManager();
    profileState.Profiles->ProfilesLoaded = 1;
    AddProfile("ACE");
    Open();
    EXPECT_EQ(servicesState.MusicOn, 1);
    EXPECT_EQ(servicesState.SoundOn, 1);
    EXPECT_EQ(menusState.Options->isRightMouseAvailable, 1);
    EXPECT_TRUE(reports->Has("SettingsMac.ini")) << "the missing shipped settings are reported";
    ASSERT_EQ(FileType(SettingsFile()), FILETYPE_NONE) << "nothing is written before Back";

    Click(menusState.Options->Button_Back);
    // The pop-up is still on its way out here, yet the file is checked at once: the settings are
    // written on the click and not when the hiding ends.
    EXPECT_EQ(menusState.Options->isHiding, 1);
    ASSERT_EQ(FileType(SettingsFile()), FILETYPE_FILE);
    // The names are compared as a list, so their order in the file counts as well as their
    // spelling. A key added to SaveOptions must be added here in the same place.
    EXPECT_EQ(KeysOf(SettingsFile()),
              (std::vector<std::string>{"SoundVolume", "MusicVolume", "AmbientVolume", "FullScreen", "MusicOn",
                                        "SoundOn", "Stretched", "CustomCursor", "RightMouseAvailable"}));
    EXPECT_EQ(FileType(baseState.AppFolder + "Profiles.dat"), FILETYPE_FILE) << "Back saves the players too";
    Settle();
    EXPECT_FALSE(Shown(menusState.Options));
}

TEST_F(OptionsTest, WhatIsSavedIsReadBackAtTheNextStart) {
    // Setup has to run before SaveOptions, which writes nothing until the settings have been read.
    // The values to be saved are set after it, because it would overwrite them.
    menusState.Options->Setup();
    servicesState.SoundVolume = 0.3f;
    servicesState.MusicVolume = 0.8f;
    servicesState.MusicOn = 0;
    servicesState.SoundOn = 1;
    servicesState.CustomCursor = 1;
    menusState.Options->isRightMouseAvailable = 0;
    menusState.Options->SaveOptions();

    // Each global now gets a value other than the saved one, so a Setup that read nothing back
    // would fail the checks.
    servicesState.SoundVolume = servicesState.MusicVolume = 1.0f;
    servicesState.MusicOn = 1;
    servicesState.SoundOn = 0;
    servicesState.CustomCursor = 0;
    // A second object stands for the next start of the game; its own right-button option is filled
    // from the file alone.
    auto next = CreateOptions();
    next->Setup();
    // The volumes are compared exactly, so the text in the file must carry enough digits to give
    // back the same float.
    EXPECT_EQ(servicesState.SoundVolume, 0.3f);
    EXPECT_EQ(servicesState.MusicVolume, 0.8f);
    EXPECT_EQ(servicesState.MusicOn, 0);
    EXPECT_EQ(servicesState.SoundOn, 1);
    EXPECT_EQ(servicesState.CustomCursor, 1);
    EXPECT_EQ(next->isRightMouseAvailable, 0);
    // Saving again overwrites the switches rather than repeating them.
    next->SaveOptions();
    EXPECT_EQ(KeysOf(SettingsFile()).size(), 9u);
}

TEST_F(OptionsTest, AQuitBeforeTheSettingsAreReadLeavesTheFileAsItWas) {
    // The file has the right button off while a new pop-up starts with it on. A save made too
    // early would therefore change the file visibly.
    WriteSettings({{"MusicOn", 1}, {"SoundOn", 1}, {"RightMouseAvailable", 0}});
    const auto before = LoadText(SettingsFile());
    ASSERT_TRUE(before);
    ASSERT_EQ(menusState.Options->isRightMouseAvailable, 1) << "the start value, not the player's";
    menusState.Options->SaveOptions();
    // The whole text is compared, so even a reordered key would show. A file that had vanished
    // reads as empty and fails too.
    EXPECT_EQ(LoadText(SettingsFile()).value_or(""), *before);
    // Once the settings are read the same call does write, and it writes the player's 0 instead of
    // the start value of 1.
    menusState.Options->Setup();
    menusState.Options->SaveOptions();
    EXPECT_NE(LoadText(SettingsFile()).value_or("").find("RightMouseAvailable = 0"), std::string::npos);
}

TEST_F(OptionsTest, AMissingKeyReadsAsOffExceptTheRightButtonWhichStaysOn) {
    // The order of the cases matters for music and sound: the round before the one that lacks a
    // key leaves that switch at 1, so the 0 expected there shows that a missing key turns it off.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, int>> keys;
        int music, sound, right;
    } cases[] = {
        {"no RightMouseAvailable", {{"MusicOn", 1}, {"SoundOn", 1}}, 1, 1, 1},
        {"no MusicOn", {{"SoundOn", 1}, {"RightMouseAvailable", 0}}, 0, 1, 0},
        {"no SoundOn", {{"MusicOn", 1}, {"RightMouseAvailable", 1}}, 1, 0, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(c.keys);
        auto o = CreateOptions();
        // Starts at the opposite of the expected value. In the first case the option is 0
        // beforehand, so the 1 has to be set by Setup although the file has no such key.
        o->isRightMouseAvailable = 1 - c.right;
        o->Setup();
        EXPECT_EQ(servicesState.MusicOn, c.music);
        EXPECT_EQ(servicesState.SoundOn, c.sound);
        EXPECT_EQ(o->isRightMouseAvailable, c.right);
    }
}

// The puzzle stands below the menus: it learns the right-button option through the hook the options'
// registration sets, and sees it off while there is no options pop-up.
TEST_F(OptionsTest, ThePuzzleSeesTheRightButtonOptionThroughTheHookTheOptionsRegister) {
    auto& hook = puzzleState.hooks.isRightMouseAvailable;
    // The hook is a global shared with other tests, so it is kept and put back at the end. It is
    // cleared first to prove that RegisterOptionsClass is what sets it.
    const auto saved = hook;
    hook = nullptr;
    RegisterOptionsClass();
    // Holds the pop-up while the last case takes it out of menusState, so that it can be put back
    // afterwards.
    const Ref<TOptions> made = menusState.Options;
    const struct {
        const char* what;
        bool hasOptions;
        int option, seen;
    } cases[] = {
        {"the option on", true, 1, 1},
        {"the option off", true, 0, 0},
        {"no options pop-up", false, 1, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // In the last case the option itself is 1, so the 0 seen there comes from the absent
        // pop-up and not from the option's value.
        made->isRightMouseAvailable = c.option;
        menusState.Options = c.hasOptions ? made : nullptr;
        EXPECT_EQ(puzzlehost::isRightMouseAvailable(), c.seen);
    }
    menusState.Options = made;
    hook = saved;
}

TEST_F(OptionsTest, AClickOnEitherLookOfASwitchTogglesItAndTheOtherLookShows) {
    Open();
    struct Case {
        const char* row;
        std::vector<Ref<TUILightButton>>* pair;
        int* option;
    };
    // Full screen is left out of the clicked switches and checked on its own after the loop.
    const Case cases[] = {
        {"Tutorial (the custom cursor)", &menusState.Options->Button_Tutorial, &servicesState.CustomCursor},
        {"Music", &menusState.Options->Button_MusicOn, &servicesState.MusicOn},
        {"Sound", &menusState.Options->Button_SoundOn, &servicesState.SoundOn},
        {"RightMouseButton", &menusState.Options->Button_RightMouse, &menusState.Options->isRightMouseAvailable},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto& pair = *c.pair;
        // Two rounds click the switch both ways and leave it as it was found. If music is on, the
        // first round clicks [1] and expects 0, and the second clicks [0] and expects 1.
        for (int round = 0; round < 2; ++round) {
            // Reduced to 0 or 1 because it serves as an index into the pair.
            const int before = *c.option != 0 ? 1 : 0;
            ASSERT_EQ(pair[before]->isEnabled, 1);
            ASSERT_EQ(pair[1 - before]->isEnabled, 0);
            Click(pair[before]);
            EXPECT_EQ(*c.option, 1 - before);
            // The enabled look follows the option's value as the frames run, so a frame is needed
            // between the change and the check.
            Frames(1);
            EXPECT_EQ(pair[1 - before]->isEnabled, 1) << "the look of the new state";
            EXPECT_EQ(pair[before]->isEnabled, 0);
        }
    }
    // Full screen shows its state the same way (switching it reopens the display, not done here).
    for (int on : {1, 0}) {
        servicesState.FullScreen = on;
        Frames(1);
        EXPECT_EQ(menusState.Options->Button_FullScreen[on]->isEnabled, 1);
        EXPECT_EQ(menusState.Options->Button_FullScreen[1 - on]->isEnabled, 0);
    }
}

TEST_F(OptionsTest, VolumeStepsEndExactlyAtOneAndZero) {
    Open();
    struct Case {
        const char* what;
        float* volume;
        Ref<TUILightButton> button;
        float from;
        int presses;
        float to;
    };
    // A step is 0.1 and is held at the ends: 0.95 would go to 1.05 but stops at 1, and 0.05 would
    // go to -0.05 but stops at 0. Ten additions of 0.1 in float come to slightly more than 1, so
    // the exact comparison in the loop also catches a rounding remainder.
    const Case cases[] = {
        {"sound plus from 0.95", &servicesState.SoundVolume, menusState.Options->Button_Sound_Plus, 0.95f, 1, 1.0f},
        {"sound minus from 0.05", &servicesState.SoundVolume, menusState.Options->Button_Sound_Minus, 0.05f, 1, 0.0f},
        {"music plus five times from 0.5", &servicesState.MusicVolume, menusState.Options->Button_Music_Plus, 0.5f, 5, 1.0f},
        {"music minus ten times from 1.0", &servicesState.MusicVolume, menusState.Options->Button_Music_Minus, 1.0f, 10, 0.0f},
        {"sound plus ten times from 0", &servicesState.SoundVolume, menusState.Options->Button_Sound_Plus, 0.0f, 10, 1.0f},
        {"music plus at the top", &servicesState.MusicVolume, menusState.Options->Button_Music_Plus, 1.0f, 1, 1.0f},
        {"sound minus at the bottom", &servicesState.SoundVolume, menusState.Options->Button_Sound_Minus, 0.0f, 1, 0.0f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        *c.volume = c.from;
        for (int i = 0; i < c.presses; ++i) Click(c.button);
        EXPECT_EQ(*c.volume, c.to);
    }
}

TEST_F(OptionsTest, APressOnABarSetsItsVolumeFromWhereItLands) {
    Open();
    struct Case {
        int dx;
        float volume;  // -1: the press misses the bar
    };
    // Offsets 0 to 169 lie on the bar and are divided by 169, so the last pixel gives exactly 1
    // and the first exactly 0. 84 gives about 0.497. One pixel outside either end is a miss.
    const Case cases[] = {{0, 0.0f}, {84, 84.0f / 169.0f}, {169, 1.0f}, {170, -1}, {-1, -1}};
    for (bool music : {true, false}) {
        auto bar = music ? menusState.Options->MusicBar : menusState.Options->SoundBar;
        float& volume = music ? servicesState.MusicVolume : servicesState.SoundVolume;
        float& other = music ? servicesState.SoundVolume : servicesState.MusicVolume;
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(music ? "music" : "sound") + " bar, " + std::to_string(c.dx) + " px");
            // 0.25 is none of the volumes the cases expect, so it shows both that a miss changed
            // nothing and that the other bar's volume was left alone.
            volume = other = 0.25f;
            PressAt(int(bar->x) + c.dx, int(bar->y) + TOptions::kBarHeight / 2);
            EXPECT_EQ(volume, c.volume < 0 ? 0.25f : c.volume);
            EXPECT_EQ(other, 0.25f);
            // The bar shows as much of its picture as the volume.
            EXPECT_FLOAT_EQ(bar->DrawRectW, TOptions::kBarWidth * volume);
            // The source width shrinks together with the drawn width, so the picture is cut off at
            // the volume and not squeezed into it.
            EXPECT_FLOAT_EQ(bar->DrawRectSourceW, TOptions::kBarWidth * volume);
            EXPECT_FLOAT_EQ(bar->DrawRectH, float(TOptions::kBarHeight));
        }
    }
}

TEST_F(OptionsTest, AVolumeChangeIsHeardInTheNextFrame) {
    auto music = AddMusic(7);
    Open();
    PlayAppMusic(music, 1, 0);
    Frames(2);
    auto channel = mixer.Last();
    ASSERT_TRUE(channel);
    // The figures below build on this full volume: one step down must give 0.9.
    ASSERT_NEAR(channel->Heard(), 1.0f, 1e-4);
    Click(menusState.Options->Button_Music_Minus);
    Frames(1);
    EXPECT_NEAR(channel->Heard(), 0.9f, 1e-4);
    // The press sets the volume outright, whatever it was before: 42 of 169 pixels is about 0.249.
    PressAt(int(menusState.Options->MusicBar->x) + 42, int(menusState.Options->MusicBar->y) + 10);
    Frames(1);
    EXPECT_NEAR(channel->Heard(), 42.0f / 169.0f, 1e-4);
    Click(menusState.Options->Button_MusicOn[1]);  // off: the music runs on unheard
    Frames(1);
    EXPECT_TRUE(channel->Playing());
    EXPECT_NEAR(channel->Heard(), 0.0f, 1e-4);
}

TEST_F(OptionsTest, MusicSwitchedOnRestartsOnlyTheCurrentScreensOwnMusic) {
    auto title = New<MusicScreen>(), game = New<MusicScreen>(), map = New<MusicScreen>();
    title->Name = "Title";
    game->Name = "MainGame";
    map->Name = "Map";
    // The keys in GameScreens are not the same strings as the Name fields: "TitleScreen" holds the
    // screen named "Title", and "MapScreen" the one named "Map".
    frameState.GameScreens["TitleScreen"] = title;
    frameState.GameScreens["MainGame"] = game;
    frameState.GameScreens["MapScreen"] = map;
    menusState.Options->Setup();
    const struct {
        const char* what;
        Ref<MusicScreen> current;
        int title, game;
    } cases[] = {{"over the title", title, 1, 0}, {"over the play screen", game, 0, 1}, {"over the map", map, 0, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the screen changes and the pop-up opens, so a restart caused by either of
        // those would be counted too and break the expected totals.
        title->checks = game->checks = map->checks = 0;
        ChangeScreenInstantly(c.current);
        // Music must be off before the pop-up shows, so that the off look [0] is the enabled one
        // when it is clicked.
        servicesState.MusicOn = 0;
        ShowPop(menusState.Options);
        Settle();
        Click(menusState.Options->Button_MusicOn[0]);
        ASSERT_EQ(servicesState.MusicOn, 1);
        EXPECT_EQ(title->checks, c.title);
        EXPECT_EQ(game->checks, c.game);
        EXPECT_EQ(map->checks, 0);
        Click(menusState.Options->Button_MusicOn[1]);  // switching off starts nothing
        ASSERT_EQ(servicesState.MusicOn, 0);
        // The sum must stay what it was after switching on, for example 1 + 0 over the title.
        EXPECT_EQ(title->checks + game->checks, c.title + c.game);
        // Closed so that the next round opens it afresh over another screen.
        HidePopUp(menusState.Options);
    }
}

TEST_F(OptionsTest, TheCreditsOpenOverTheOptionsWhichAreStillThereAfterwards) {
    Open();
    Click(menusState.Options->Button_Credits);
    Settle();
    ASSERT_TRUE(Shown(menusState.Credits));
    EXPECT_TRUE(Shown(menusState.Options));
    // The options are still shown at this point, so being shown does not make a pop-up the current
    // one; the one opened last is.
    EXPECT_EQ(GetCurrAppPopUp(), Ref<TAppPopUp>(menusState.Credits)) << "the credits lie on top";
    Click(Cast<TUIObject>(menusState.Credits->FindObject("Button_Close")));
    Settle();
    EXPECT_FALSE(Shown(menusState.Credits));
    ASSERT_TRUE(Shown(menusState.Options));
    // The options take clicks again.
    servicesState.SoundVolume = 0.5f;
    Click(menusState.Options->Button_Sound_Plus);
    EXPECT_FLOAT_EQ(servicesState.SoundVolume, 0.6f);
}

TEST_F(OptionsTest, SetDefaultTakesTheShippedVolumesElseSevenTenthsAndTheCustomCursor) {
    // Set to 0 so that the 1 expected below must come from SetDefault.
    servicesState.CustomCursor = 0;
    menusState.Options->SetDefault();
    EXPECT_EQ(servicesState.SoundVolume, 0.7f);
    EXPECT_EQ(servicesState.MusicVolume, 0.7f);
    EXPECT_EQ(servicesState.CustomCursor, 1);

    egtest::TempDir base("options-base");
    const std::string savedBDir = baseState.BDir;
    // SetDefault looks for the shipped settings under BDir, in app/Settings.ini. The folder is
    // moved to a temporary one and put back before the checks.
    baseState.BDir = base.Str() + "/";
    CreateDir(baseState.BDir + "app");
    auto root = CreateBlockFile(baseState.BDir + "app/Settings.ini");
    AddFloatToBlock(root, "MusicVolume", 0.4f);
    SaveBlockFile(root, 0);
    menusState.Options->SetDefault();
    baseState.BDir = savedBDir;
    EXPECT_EQ(servicesState.MusicVolume, 0.4f);
    // The first SetDefault left 0.7 here, so the fallback of seven tenths applies when the file is
    // missing, not when a single entry is.
    EXPECT_EQ(servicesState.SoundVolume, 0.0f) << "a missing entry reads as 0";
}

}  // namespace

namespace {

// Draws the pop-up for real and measures patches of the picture. Setup runs in SetUp, before the
// reports are cleared, so that the test can demand that drawing reports nothing.
class OptionsLook : public popuptest::PopUpLookTest {
protected:
    void SetUp() override {
        PopUpLookTest::SetUp();
        savedAppFolder = baseState.AppFolder;
        baseState.AppFolder = user.Str() + "/";
        savedCursor = servicesState.CustomCursor;
        RegisterOptionsClass();
        RegisterCreditsClasses();
        menusState.Options = CreateOptions();
        menusState.Options->Setup();
        reports->Clear();  // the first run's missing settings
    }
    void TearDown() override {
        servicesState.CustomCursor = savedCursor;
        baseState.AppFolder = savedAppFolder;
        PopUpLookTest::TearDown();
    }
    egtest::TempDir user{"options-look"};
    std::string savedAppFolder;
    int savedCursor = 0;
};

TEST_F(OptionsLook, TheRowsShowTheirStateAndTheBarsTheirVolume) {
    // Set after Setup, which would otherwise replace these values with what it reads.
    servicesState.MusicVolume = 0.7f;
    servicesState.SoundVolume = 0.4f;
    servicesState.MusicOn = 1;
    servicesState.SoundOn = 0;
    servicesState.CustomCursor = 1;
    menusState.Options->isRightMouseAvailable = 1;
    ShowPop(menusState.Options);
    auto pm = DrawOpen(menusState.Options, "options");
    auto& o = *menusState.Options;
    // An option switched on glows ember; one switched off does not.
    const Rgb on = MeanOf(*pm, o.Button_MusicOn[1]), off = MeanOf(*pm, o.Button_SoundOn[0]);
    EXPECT_GT(on.r, on.b + 80);
    EXPECT_LT(off.r, on.r - 60);
    // Each row carries its caption to the right of its box.
    for (auto* pair : {&o.Button_FullScreen, &o.Button_Tutorial, &o.Button_RightMouse, &o.Button_MusicOn,
                       &o.Button_SoundOn}) {
        // Just the position of the box is used, so it does not matter whether this look is the
        // enabled one.
        auto box = (*pair)[0];
        ASSERT_TRUE(box);
        EXPECT_GT(Spread(*pm, int(box->x) + 90, int(box->y) + 10, 200, 44), 20.0);
    }
    // The music bar burns to 70 % of its length, the sound bar to 40 %.
    const int mx = int(o.MusicBar->x), my = int(o.MusicBar->y) + 8;
    // The bar is about 170 pixels long, so 70 % ends near 119: the patch from 20 to 80 lies in the
    // lit part and the one from 130 to 160 beyond it.
    const Rgb lit = Mean(*pm, mx + 20, my, 60, 12), unlit = Mean(*pm, mx + 130, my, 30, 12);
    EXPECT_GT(lit.r, 180);
    EXPECT_GT(lit.r, lit.b + 100);
    EXPECT_LT(unlit.r, 90) << "past the volume the trough shows";
    // 40 % ends near 68, so a patch starting at 80 is already in the trough.
    const Rgb sound = Mean(*pm, int(o.SoundBar->x) + 80, int(o.SoundBar->y) + 8, 30, 12);
    EXPECT_LT(sound.r, 90);
    EXPECT_GT(Spread(*pm, int(o.Button_Back->x), int(o.Button_Back->y), 300, 80), 20.0);
    EXPECT_GT(Spread(*pm, int(o.Button_Credits->x), int(o.Button_Credits->y), 300, 80), 20.0);
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
    const auto box0 = o.Button_FullScreen[0];

    // The same at half the size, where the captions must still read: the display opened again, the
    // pop-up shown again so that its pictures load into it.
    HidePopUp(menusState.Options);
    ASSERT_TRUE(Graphics(960, 540));
    // The virtual size stays at 1920 by 1080, so the pop-up keeps its coordinates while the
    // grabbed picture has half as many pixels each way. That is why positions and patch sizes are
    // halved below, 90 to 45 and 200 to 100.
    SetVirtualResolution(1920, 1080);
    SetViewport(0, 0, 1920, 1080);
    ShowPop(menusState.Options);
    Settle();
    DrawOver(menusState.Options);
    auto half = GrabPixmap(0, 0, 960, 540);
    // The picture is saved only when this variable names a folder; the checks do not depend on it.
    const char* folder = std::getenv("EG_CONTENT_SHOTS");
    if (folder && *folder) SavePixmapPNG(*half, std::string(folder) + "/options-960.png");
    EXPECT_GT(Spread(*half, int(box0->x / 2) + 45, int(box0->y / 2) + 5, 100, 22), 20.0) << "a caption at half size";
    const Rgb halfOn = Mean(*half, int(o.Button_MusicOn[1]->x / 2) + 4, int(o.Button_MusicOn[1]->y / 2) + 4, 24, 20);
    EXPECT_GT(halfOn.r, halfOn.b + 80);
}

}  // namespace
