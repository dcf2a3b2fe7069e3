// The user settings: first run from the shipped file, the user's file, clamping, missing keys and
// the tree that is saved.
#include <cmath>

#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "tests/engine/services/services_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

using namespace eg;
using servicestest::ServicesTest;
using servicestest::WriteFile;

namespace {

// Loads and saves the user settings and compares the values in servicesState with the files. SetUp
// points the user folder and the shipped data at separate temporary places and gives the settings
// known values, which Volumes and Flags read back in a fixed order. CreateLoad takes the user's
// file if there is one, otherwise the shipped one, and with neither it changes nothing. CreateSave
// goes the other way and builds a tree that SaveBlockFile writes.
class UserSettings : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        baseState.AppFolder = Tmp("user/");
        baseState.AppData = Tmp("App/");
        // Half volume differs from both limits, so a value left alone can be told from one set to
        // zero or clamped.
        servicesState.SoundVolume = servicesState.MusicVolume = servicesState.AmbientVolume = 0.5f;
        servicesState.FullScreen = servicesState.Stretched = servicesState.CustomCursor = 0;
        servicesState.MusicOn = servicesState.SoundOn = 1;
    }
    static std::vector<float> Volumes() { return {servicesState.SoundVolume, servicesState.MusicVolume, servicesState.AmbientVolume}; }
    static std::vector<int> Flags() {
        return {servicesState.FullScreen, servicesState.Stretched, servicesState.CustomCursor, servicesState.MusicOn, servicesState.SoundOn};
    }
};

TEST_F(UserSettings, NoFileKeepsTheDefaults) {
    EXPECT_EQ(Settings::CreateLoad(), nullptr);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 1, 1}));
}

TEST_F(UserSettings, EmptyUserFileZeroesEverythingAndHidesTheShippedOne) {
    // Its values are not zero, so zeros after the load show that the empty user file was used.
    // Missing keys read as 0; they do not keep the earlier value.
    WriteFile(Tmp("App/SettingsMac.ini"), "SoundVolume = 0.7\nMusicOn = 1\n");
    WriteFile(Tmp("user/Settings.txt"), "");
    EXPECT_NE(Settings::CreateLoad(), nullptr);
    EXPECT_EQ(Volumes(), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(UserSettings, ShippedFileOnTheFirstRun) {
    // The file shipped with the program.
    std::string shipped = std::string(EG_SOURCE_DIR "/data/App/SettingsMac.ini");
    WriteFile(Tmp("App/SettingsMac.ini"), *LoadBytes(shipped));
    // Set opposite to what the shipped file gives, so the flags checked below must come from the
    // file.
    servicesState.MusicOn = 0;
    servicesState.FullScreen = 1;
    Ref<TBlockFile> tree = Settings::CreateLoad();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(tree->SubFiles.Count(), 8);
}

TEST_F(UserSettings, ValuesAreClampedAndTruncated) {
    // Volumes are limited to 0 to 1. Flags lose their fraction but are not limited: 1.9 gives 1,
    // -0.5 gives 0 and 2 stays 2. The word TRUE reads as 0, and the case of a key does not matter.
    struct Case {
        const char* text;
        float sound;
        int fullScreen;
    } cases[] = {
        {"SoundVolume = 1.5\nFullscreen = 1.9\n", 1.0f, 1},
        {"SoundVolume = -0.2\nFullScreen = -0.5\n", 0.0f, 0},
        {"SoundVolume = 0.25\nFULLSCREEN = 2\n", 0.25f, 2},
        {"SoundVolume = TRUE\nFullScreen = TRUE\n", 0.0f, 0},
    };
    for (const Case& c : cases) {
        WriteFile(Tmp("user/Settings.txt"), c.text);
        Settings::CreateLoad();
        EXPECT_FLOAT_EQ(servicesState.SoundVolume, c.sound) << c.text;
        EXPECT_EQ(servicesState.FullScreen, c.fullScreen) << c.text;
    }
}

TEST_F(UserSettings, CreateSaveClampsAndKeepsTheKeyOrder) {
    servicesState.MusicVolume = 2.0f;
    servicesState.SoundVolume = 0.25f;
    servicesState.Stretched = 1;
    servicesState.CustomCursor = 1;
    Ref<TBlockFile> tree = Settings::CreateSave();
    // Clamping changes the live setting as well as the saved value.
    EXPECT_FLOAT_EQ(servicesState.MusicVolume, 1.0f);
    // The tree carries the path of the user's file as its name, which is where SaveBlockFile
    // writes it.
    EXPECT_EQ(tree->name, baseState.AppFolder + "Settings.txt");
    std::vector<std::string> names, values;
    for (auto& e : tree->SubFiles) {
        names.push_back(e->name);
        values.push_back(e->GetString(0));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SoundVolume", "MusicVolume", "AmbientVolume", "FullScreen", "MusicOn",
                                               "SoundOn", "Stretched", "CustomCursor"}));
    // Index 3 is FullScreen and 6 is Stretched; flags are written as whole numbers.
    EXPECT_EQ(values[3], "0");
    EXPECT_EQ(values[6], "1");
    EXPECT_FLOAT_EQ(tree->GetBlock("MusicVolume")->GetFloat(0), 1.0f);

    // What is saved reads back the same.
    std::filesystem::create_directories(Tmp("user"));
    ASSERT_EQ(SaveBlockFile(tree), 0);
    // Changed after saving, so the load has to bring the saved values back.
    servicesState.MusicVolume = servicesState.SoundVolume = 0.0f;
    servicesState.Stretched = servicesState.CustomCursor = 0;
    Settings::CreateLoad();
    EXPECT_FLOAT_EQ(servicesState.MusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(servicesState.SoundVolume, 0.25f);
    EXPECT_EQ(servicesState.Stretched, 1);
    EXPECT_EQ(servicesState.CustomCursor, 1);
}

TEST_F(UserSettings, SwitchesAndSafetyCheck) {
    // A value of 5 counts as on, so the first switch gives 0 and the second gives 1, not 5 again.
    servicesState.MusicOn = 5;
    AppSwitchMusic();
    EXPECT_EQ(servicesState.MusicOn, 0);
    AppSwitchMusic();
    EXPECT_EQ(servicesState.MusicOn, 1);
    servicesState.SoundOn = 0;
    AppSwitchSound();
    EXPECT_EQ(servicesState.SoundOn, 1);

    // NaN fails every ordered comparison, so an ordinary range check can let it through; it has to
    // end up as 0. The valid 0.75 stays untouched.
    servicesState.SoundVolume = std::nanf("");
    servicesState.MusicVolume = -3.0f;
    servicesState.AmbientVolume = 0.75f;
    Settings::SoundSafetyCheck();
    EXPECT_EQ(Volumes(), (std::vector<float>{0.0f, 0.0f, 0.75f}));
}

}  // namespace
