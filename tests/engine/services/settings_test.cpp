// The user settings: first run from the shipped file, the user's file, clamping, missing keys and
// the tree that is saved.
#include <cmath>

#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "tests/engine/services/services_fixture.h"

using namespace eg;
using servicestest::ServicesTest;
using servicestest::WriteFile;

namespace {

class UserSettings : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        AppFolder = Tmp("user/");
        AppData = Tmp("App/");
        Settings::SoundVolume = Settings::MusicVolume = Settings::AmbientVolume = 0.5f;
        Settings::FullScreen = Settings::Stretched = Settings::CustomCursor = 0;
        Settings::MusicOn = Settings::SoundOn = 1;
    }
    static std::vector<float> Volumes() { return {Settings::SoundVolume, Settings::MusicVolume, Settings::AmbientVolume}; }
    static std::vector<int> Flags() {
        return {Settings::FullScreen, Settings::Stretched, Settings::CustomCursor, Settings::MusicOn, Settings::SoundOn};
    }
};

TEST_F(UserSettings, NoFileKeepsTheDefaults) {
    EXPECT_EQ(Settings::CreateLoad(), nullptr);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 1, 1}));
}

TEST_F(UserSettings, EmptyUserFileZeroesEverythingAndHidesTheShippedOne) {
    WriteFile(Tmp("App/SettingsMac.ini"), "SoundVolume = 0.7\nMusicOn = 1\n");
    WriteFile(Tmp("user/Settings.txt"), "");
    EXPECT_NE(Settings::CreateLoad(), nullptr);
    EXPECT_EQ(Volumes(), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(UserSettings, ShippedFileOnTheFirstRun) {
    // The file shipped with the program.
    std::string shipped = std::string(EG_SOURCE_DIR) + "/data/App/SettingsMac.ini";
    WriteFile(Tmp("App/SettingsMac.ini"), *LoadBytes(shipped));
    Settings::MusicOn = 0;
    Settings::FullScreen = 1;
    Ref<TBlockFile> tree = Settings::CreateLoad();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(tree->SubFiles.Count(), 8);
}

TEST_F(UserSettings, ValuesAreClampedAndTruncated) {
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
        EXPECT_FLOAT_EQ(Settings::SoundVolume, c.sound) << c.text;
        EXPECT_EQ(Settings::FullScreen, c.fullScreen) << c.text;
    }
}

TEST_F(UserSettings, CreateSaveClampsAndKeepsTheKeyOrder) {
    Settings::MusicVolume = 2.0f;
    Settings::SoundVolume = 0.25f;
    Settings::Stretched = 1;
    Settings::CustomCursor = 1;
    Ref<TBlockFile> tree = Settings::CreateSave();
    EXPECT_FLOAT_EQ(Settings::MusicVolume, 1.0f);
    EXPECT_EQ(tree->name, AppFolder + "Settings.txt");
    std::vector<std::string> names, values;
    for (auto& e : tree->SubFiles) {
        names.push_back(e->name);
        values.push_back(e->GetString(0));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SoundVolume", "MusicVolume", "AmbientVolume", "FullScreen", "MusicOn",
                                               "SoundOn", "Stretched", "CustomCursor"}));
    EXPECT_EQ(values[3], "0");
    EXPECT_EQ(values[6], "1");
    EXPECT_FLOAT_EQ(tree->GetBlock("MusicVolume")->GetFloat(0), 1.0f);

    // What is saved reads back the same.
    std::filesystem::create_directories(Tmp("user"));
    ASSERT_EQ(SaveBlockFile(tree), 0);
    Settings::MusicVolume = Settings::SoundVolume = 0.0f;
    Settings::Stretched = Settings::CustomCursor = 0;
    Settings::CreateLoad();
    EXPECT_FLOAT_EQ(Settings::MusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(Settings::SoundVolume, 0.25f);
    EXPECT_EQ(Settings::Stretched, 1);
    EXPECT_EQ(Settings::CustomCursor, 1);
}

TEST_F(UserSettings, SwitchesAndSafetyCheck) {
    Settings::MusicOn = 5;
    AppSwitchMusic();
    EXPECT_EQ(Settings::MusicOn, 0);
    AppSwitchMusic();
    EXPECT_EQ(Settings::MusicOn, 1);
    Settings::SoundOn = 0;
    AppSwitchSound();
    EXPECT_EQ(Settings::SoundOn, 1);

    Settings::SoundVolume = std::nanf("");
    Settings::MusicVolume = -3.0f;
    Settings::AmbientVolume = 0.75f;
    Settings::SoundSafetyCheck();
    EXPECT_EQ(Volumes(), (std::vector<float>{0.0f, 0.0f, 0.75f}));
}

}  // namespace
