// "App.ini", the application title and the engine initialisation.
#include "tests/engine/runtime/runtime_fixture.h"

#include <cmath>

#include "engine/particles/particles.h"
#include "engine/assets/sound_state.h"
#include "engine/base/base_state.h"
#include "engine/runtime/runtime_state.h"
#include "engine/scene/scene_state.h"
#include "engine/services/services_state.h"

using namespace eg;
using namespace runtimetest;

namespace {

// Checks what start-up reads from files and what it leaves in the engine's globals: the settings
// of App.ini, the application title, the sound pool, the console commands, the sine and cosine
// tables, the named colours and the class registry. A test writes the file it needs, calls the
// initialising function and compares the globals. These outlive a test, so the fixture copies the
// four settings beforehand and puts them back afterwards. It also deletes both files, because
// other tests rely on their absence.
class StartupTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The order matters: TearDown puts the values back by index.
        saved_ = {servicesState.AutoCreateScreensFolder, servicesState.AutoCreatePopUpsFolder, sceneState.AutoSaveScreensTextFiles, soundState.MaxSoundsCount};
    }
    void TearDown() override {
        servicesState.AutoCreateScreensFolder = saved_[0];
        servicesState.AutoCreatePopUpsFolder = saved_[1];
        sceneState.AutoSaveScreensTextFiles = saved_[2];
        soundState.MaxSoundsCount = saved_[3];
        DeleteFile(baseState.AppData + "App.ini");
        DeleteFile(baseState.AppLocalFolder + "txt/AppName.txt");
        RuntimeTest::TearDown();
    }
    std::vector<int> saved_;
};

TEST_F(StartupTest, AppIniSetsItsFourGlobals) {
    struct Case {
        std::string ini;
        int screens, popups, autosave, sounds;
    };
    // The cases show that section names play no part, that keys match in any case and that the
    // last of repeated keys wins: 8, then 16, gives 16. The switches take "true" in any case, but
    // "1" leaves them at 0.
    const std::vector<Case> cases = {
        {"[A]\nMAXSOUNDSCOUNT = 8\n", 0, 0, 0, 8},
        {"[A]\nMAXSOUNDSCOUNT = 8\n[B]\nmaxsoundscount = 16\n", 0, 0, 0, 16},
        {"[A]\nAUTOSAVESCREENSTEXTFILES = 1\n", 0, 0, 0, 100},
        {"[A]\nAutoSaveScreensTextFiles = true\nAUTOCREATESCREENSFOLDER = TRUE\n", 1, 0, 1, 100},
        {"[X]\nAUTOCREATEPOPUPSFOLDER = True\nOTHER = 3\n", 0, 1, 0, 100},
    };
    for (auto& c : cases) {
        // Starting values are set anew for each case, so that nothing carries over from the one
        // before; 100 stands for a sound count the file did not set.
        servicesState.AutoCreateScreensFolder = servicesState.AutoCreatePopUpsFolder = sceneState.AutoSaveScreensTextFiles = 0;
        soundState.MaxSoundsCount = 100;
        SaveText(c.ini, baseState.AppData + "App.ini");
        runtimeState.Console.LogList.Clear();
        AppInit_AppData();
        EXPECT_EQ(servicesState.AutoCreateScreensFolder, c.screens) << c.ini;
        EXPECT_EQ(servicesState.AutoCreatePopUpsFolder, c.popups) << c.ini;
        EXPECT_EQ(sceneState.AutoSaveScreensTextFiles, c.autosave) << c.ini;
        EXPECT_EQ(soundState.MaxSoundsCount, c.sounds) << c.ini;
        // The log was emptied just before the call, so this also shows that the unknown key OTHER
        // passes without a message.
        EXPECT_TRUE(runtimeState.Console.LogList.IsEmpty());
    }
}

TEST_F(StartupTest, AMissingAppIniWarnsAndKeepsTheGlobals) {
    servicesState.AutoCreateScreensFolder = 0;
    soundState.MaxSoundsCount = 100;
    AppInit_AppData();
    EXPECT_EQ(servicesState.AutoCreateScreensFolder, 0);
    EXPECT_EQ(soundState.MaxSoundsCount, 100);
    // The whole log is compared, so any further message would fail the test too.
    EXPECT_EQ(Console::GetLogFile(), "WARNING: File '" + baseState.AppData + "App.ini' not found! \n");
}

TEST_F(StartupTest, TheSoundPoolHasMaxSoundsCountObjects) {
    for (int n : {8, 0, -3}) {
        // Emptying the pool first makes the count that of this call alone.
        soundState.FreeSoundObjects.Clear();
        soundState.MaxSoundsCount = n;
        InitSoundObjects();
        EXPECT_EQ(soundState.FreeSoundObjects.Count(), std::max(n, 0));
    }
    soundState.FreeSoundObjects.Clear();
}

TEST_F(StartupTest, TheTitleComesFromAppNameTxt) {
    AppInit_AppName("");
    EXPECT_EQ(AppTitle, "App Engine Application");
    SaveText("Ember Glass Puzzles\r\n", baseState.AppLocalFolder + "txt/AppName.txt");
    AppInit_AppName("");
    EXPECT_EQ(AppTitle, "Ember Glass Puzzles");
    SaveText("  Two\nLines \n", Tmp("AppName.txt"));
    AppInit_AppName(g_tmp + "/");
    // White space around the text is trimmed, but the line break inside it stays.
    EXPECT_EQ(AppTitle, "Two\nLines");
    AppInit_AppName(g_tmp + "/missing/");
    // A missing file brings back the default title; the previous one is not kept.
    EXPECT_EQ(AppTitle, "App Engine Application");
}

TEST_F(StartupTest, TheEngineInitialisationRunsOnce) {
    int commands = runtimeState.Console.Commands.Count();
    EXPECT_EQ(commands, 5);
    EXPECT_EQ(appengine(), 0);
    // The commands were already there before the call, so a second initialisation would show up as
    // a count above 5.
    EXPECT_EQ(runtimeState.Console.Commands.Count(), 5);
    std::vector<std::string> names;
    for (auto& c : runtimeState.Console.Commands) names.push_back(c->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"CLS", "FPS", "SHOWGLOBALVARS", "EXTRACTLOG", "SETGLOBALVAR"}));
    // One entry per degree from 0 to 360, both ends included, so an angle of 360 can be looked up
    // directly. A wrong size stops the test before the indexing below.
    ASSERT_EQ(Cosinus.size(), 361u);
    ASSERT_EQ(Sinus.size(), 361u);
    EXPECT_FLOAT_EQ(Cosinus[0], 1.0f);
    EXPECT_FLOAT_EQ(Sinus[90], 1.0f);
    EXPECT_NEAR(Cosinus[360], Cosinus[0], 1e-6);
    // The sine of a full turn computed in floating point is not exactly 0, hence the tolerance.
    EXPECT_NEAR(Sinus[360], Sinus[0], 1e-6);
    struct Colour {
        Ref<TRGB> rgb;
        int r, g, b;
    };
    for (auto& c : {Colour{WhiteRGB, 255, 255, 255}, Colour{RedRGB, 255, 0, 0}, Colour{GreenRGB, 0, 255, 0},
                    Colour{BlueRGB, 0, 0, 255}, Colour{YellowRGB, 255, 255, 0}, Colour{PurpleRGB, 255, 0, 255},
                    Colour{CyanRGB, 0, 255, 255}, Colour{OrangeRGB, 255, 155, 55}, Colour{BlackRGB, 0, 0, 0},
                    Colour{DefaultOutlineRGB, 0, 0, 0}}) {
        ASSERT_TRUE(c.rgb);
        EXPECT_EQ(std::tuple(c.rgb->r, c.rgb->g, c.rgb->b, c.rgb->a, c.rgb->position, c.rgb->Index),
                  std::tuple(c.r, c.g, c.b, 1.0f, 1.0f, 0));
    }
    // Both are black but must be separate objects, so that changing one leaves the other alone.
    EXPECT_NE(BlackRGB, DefaultOutlineRGB);
    ASSERT_TRUE(deltaTime);
    for (const char* cls : {"TAppScreen", "TAppPopUp", "TAppScreenCrosser", "TGameObject", "MainLoop", "Console",
                            "TConsoleLine", "TConsole_SetGlobalVar", "TAppLog", "TLoaderFunction", "TAppSpecialInfo"})
        EXPECT_NE(FindClass(cls), nullptr) << cls;
    // Classes are also found by name in any case, and the cast proves that the object has the real
    // type.
    EXPECT_NE(Cast<TAppPopUp>(NewObjectOfClass("tappPopUp")), nullptr);
}

}  // namespace
