// The built program end to end, headless with the bundled resource folder: from the logos through
// loading to the title, with a screenshot of each screen as it comes and nothing on the console;
// and a quit during the logos that leaves the player's files as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "tests/support/png_header.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The more-games launcher comes first, in its own 1024x768 design: a player presses its Play
// button (at the design's 512, 548), and it has faded out a few frames later.
const std::string kPassLauncher = "1 move 512 548\n2 press 1\n3 release 1\n";

class Program : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(eg::FileType("ember-glass"), eg::FILETYPE_FILE) << "run from the build's bin folder";
        setenv("HOME", dir.Str("home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.Str("home/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", dir.Str("home/.cache").c_str(), 1);
        setenv("EG_CONSOLE_LOG", console.c_str(), 1);
        setenv("EG_INPUT_SCRIPT", script.c_str(), 1);
        unsetenv("EG_SHOTS");
        unsetenv("EG_STARTUP_REPORT");
        // Paced frames, as a player gets them: the logos' times run on the clock, and unpaced
        // frames would spin through them without drawing.
        unsetenv("EG_TEST");
    }
    egtest::TempDir dir{"program"};
    std::string console = dir.Str("console.txt"), script = dir.Str("script.txt");
    std::string appFolder = dir.Str("home/.config/EmberGlassPuzzles");
};

TEST_F(Program, WalksFromTheLogosThroughLoadingToTheTitle) {
    std::string shots = dir.Str("shots"), report = dir.Str("report.txt");
    setenv("EG_SHOTS", shots.c_str(), 1);
    setenv("EG_STARTUP_REPORT", report.c_str(), 1);
    eg::SaveText(kPassLauncher + "3 shot early\n", script);
    // Ended with SIGTERM (its orderly quit) once the name entry has opened over the title.
    std::string run = "./ember-glass & p=$!; i=0; "
                      "while [ ! -e '" + shots + "/004-EnterName.png' ] && [ $i -lt 1200 ]; do "
                      "sleep 0.1; i=$((i+1)); done; kill -TERM $p; wait $p";
    int rc = eg::RunProcess("/bin/sh", {"-c", run});
    EXPECT_EQ(rc, 0);
    auto reached = eg::LoadText(report);
    ASSERT_TRUE(reached && reached->find("title-ms=") != std::string::npos) << "the title was not reached";

    auto log = eg::LoadText(console);
    ASSERT_TRUE(log) << "the program did not end through its orderly end";
    EXPECT_EQ(Lines(*log), std::vector<std::string>{}) << "no error and no warning on the way";

    std::set<std::string> files;
    for (auto& e : fs::directory_iterator(shots)) files.insert(e.path().filename().string());
    // Without a player, the title asks for one at once.
    EXPECT_EQ(files, (std::set<std::string>{"early.png", "001-Logos.png", "002-LoadingScreen.png", "003-Title.png",
                                            "004-EnterName.png"}));
    int width = 0, height = 0;
    struct Shot {
        const char* name;
        size_t colours;
    };
    for (Shot shot : {Shot{"001-Logos.png", 20}, Shot{"002-LoadingScreen.png", 20}, Shot{"003-Title.png", 20},
                      Shot{"004-EnterName.png", 20}}) {
        const char* name = shot.name;
        auto pix = eg::LoadPixmap(shots + "/" + name);
        ASSERT_TRUE(pix) << name;
        if (!width) width = pix->width, height = pix->height;
        EXPECT_EQ(pix->width, width) << name;
        EXPECT_EQ(pix->height, height) << name;
        std::set<uint32_t> colours;
        for (size_t i = 0; i < pix->pixels.size(); i += 97) colours.insert(pix->pixels[i]);
        EXPECT_GT(colours.size(), shot.colours) << name << " shows hardly anything";
    }
    EXPECT_GT(width, 0);
}

// A package in the user's folder that would cost too much to show (24 icons of one 8192x8192
// picture) is set aside before anything of it is loaded; the shipped package shows instead.
TEST_F(Program, AHostileInstalledLauncherPackageIsSetAsideAndTheGameGoesOn) {
    const std::string package = appFolder + "/launcher/package";
    fs::create_directories(package);
    std::string dat = "<HEADER>\nHEADERVARS|3\nVERSION|9\nICONVARS|3\n";
    for (int i = 0; i < 24; ++i) dat += "<ICON>\nAPPID|g" + std::to_string(i) + "\nURL|https://games.example/\nGFX|huge.png\n";
    eg::SaveText(dat, package + "/launcher.dat");
    eg::SaveBytes(egtest::PngHeaderOnly(8192, 8192), package + "/huge.png");
    std::string shots = dir.Str("shots"), report = dir.Str("report.txt");
    setenv("EG_SHOTS", shots.c_str(), 1);
    setenv("EG_STARTUP_REPORT", report.c_str(), 1);
    eg::SaveText("40 shot launcher\n42 move 512 548\n44 press 1\n46 release 1\n", script);
    std::string run = "./ember-glass & p=$!; i=0; "
                      "while [ ! -e '" + shots + "/004-EnterName.png' ] && [ $i -lt 1200 ]; do "
                      "sleep 0.1; i=$((i+1)); done; sleep 0.5; kill -TERM $p; wait $p";
    EXPECT_EQ(eg::RunProcess("/bin/sh", {"-c", run}), 0);
    auto reached = eg::LoadText(report);
    ASSERT_TRUE(reached && reached->find("title-ms=") != std::string::npos) << "the title was not reached";
    // One error naming the package (the console wraps it), and nothing else.
    const std::string log = eg::LoadText(console).value_or("");
    EXPECT_EQ(log.find("ERROR"), 0u) << log;
    EXPECT_EQ(log.find("ERROR", 1), std::string::npos) << log;
    EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
    EXPECT_NE(log.find("EmberGlassPuzzles/launcher/package\" is refused"), std::string::npos) << log;
    EXPECT_NE(log.find("set aside"), std::string::npos) << log;
    EXPECT_EQ(eg::FileType(package + ".refused/huge.png"), eg::FILETYPE_FILE);
    EXPECT_EQ(eg::LoadBytes(package + "/launcher.dat"), eg::LoadBytes("DataFolder/Branding/Launcher/package/launcher.dat"));
    auto shown = eg::LoadPixmap(shots + "/launcher.png");
    ASSERT_TRUE(shown);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < shown->pixels.size(); i += 97) colours.insert(shown->pixels[i]);
    EXPECT_GT(colours.size(), 100u) << "the shipped package's launcher";
}

// With "NoLogos.txt" and "NoLauncher.txt" beside the program, the first screen shown is the
// loading screen: nothing fades black into black before loading begins.
TEST_F(Program, WithoutLogosLoadingIsTheFirstScreen) {
    const std::string bin = dir.Str("bin");
    fs::create_directories(bin);
    fs::copy_file("ember-glass", bin + "/ember-glass");
    fs::create_directory_symlink(fs::absolute("DataFolder"), bin + "/DataFolder");
    eg::SaveText("", bin + "/NoLogos.txt");
    eg::SaveText("", bin + "/NoLauncher.txt");
    std::string shots = dir.Str("shots");
    setenv("EG_SHOTS", shots.c_str(), 1);
    eg::SaveText("", script);
    std::string run = "'" + bin + "/ember-glass' & p=$!; i=0; "
                      "while [ ! -e '" + shots + "/003-EnterName.png' ] && [ $i -lt 1200 ]; do "
                      "sleep 0.1; i=$((i+1)); done; kill -TERM $p; wait $p";
    EXPECT_EQ(eg::RunProcess("/bin/sh", {"-c", run}), 0);
    std::set<std::string> files;
    for (auto& e : fs::directory_iterator(shots)) files.insert(e.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"001-LoadingScreen.png", "002-Title.png", "003-EnterName.png"}));
    EXPECT_EQ(eg::LoadText(console).value_or("?"), "") << "no error and no warning on the way";
}

TEST_F(Program, QuittingDuringTheLogosLeavesThePlayersFilesAsTheyWere) {
    fs::create_directories(appFolder);
    const std::string settings = "SoundVolume = 0.25\nMusicVolume = 0.75\nFullScreen = 0\nMusicOn = 0\n"
                                 "SoundOn = 1\nRightMouseAvailable = 1\n";
    eg::SaveText(settings, appFolder + "/Settings.txt");
    eg::SaveText(kPassLauncher + "60 keydown 91\n61 keydown 81\n", script);
    int rc = eg::RunProcess("/usr/bin/timeout", {"120", "./ember-glass"});
    EXPECT_EQ(rc, 0) << "124 means it did not quit";
    EXPECT_TRUE(eg::LoadText(console)) << "the close function ended it without its last steps";
    EXPECT_EQ(eg::LoadText(appFolder + "/Settings.txt").value_or(""), settings);
    std::set<std::string> files;
    for (auto& e : fs::directory_iterator(appFolder)) files.insert(e.path().filename().string());
    // The launcher's copy of its package is made before the launcher shows, and the newsletter's
    // missing state is written when it is first read.
    EXPECT_EQ(files, (std::set<std::string>{"Newsletter.dat", "Settings.txt", "launcher"}))
        << "no profile is written before profiles are read";
}

// A new player types a name into the name entry and quits; at the next start the player is there.
TEST_F(Program, APlayerMadeInTheNameEntryIsThereAtTheNextStart) {
    // The title (and with it the name entry) is up well before frame 900, however the machine runs.
    eg::SaveText(kPassLauncher + "900 char 97\n901 char 99\n902 char 101\n903 char 13\n960 keydown 91\n961 keydown 81\n",
                 script);
    int rc = eg::RunProcess("/usr/bin/timeout", {"180", "./ember-glass"});
    ASSERT_EQ(rc, 0) << "124 means it did not quit";
    auto list = eg::LoadText(appFolder + "/Profiles.dat");
    ASSERT_TRUE(list) << "no player was made";
    EXPECT_NE(list->find("CurrProfile = \"65-67-69\""), std::string::npos) << *list;
    EXPECT_NE(list->find("Name = \"ACE\""), std::string::npos) << *list;
    EXPECT_EQ(eg::FileType(appFolder + "/65-67-69.Profile"), eg::FILETYPE_FILE);

    // The second start finds the player: no name entry is opened.
    std::string shots = dir.Str("shots"), report = dir.Str("report.txt");
    setenv("EG_SHOTS", shots.c_str(), 1);
    setenv("EG_STARTUP_REPORT", report.c_str(), 1);
    eg::SaveText(kPassLauncher, script);
    std::string run = "./ember-glass & p=$!; i=0; "
                      "while ! { grep -q title-ms '" + report + "' && [ -e '" + shots + "/003-Title.png' ]; } 2>/dev/null && [ $i -lt 1200 ]; do "
                      "sleep 0.1; i=$((i+1)); done; kill -TERM $p; wait $p";
    EXPECT_EQ(eg::RunProcess("/bin/sh", {"-c", run}), 0);
    std::set<std::string> files;
    for (auto& e : fs::directory_iterator(shots)) files.insert(e.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"001-Logos.png", "002-LoadingScreen.png", "003-Title.png"}));
    auto log = eg::LoadText(console);
    ASSERT_TRUE(log);
    EXPECT_EQ(Lines(*log), std::vector<std::string>{});
}

// The number written after the marker ("MusicVolume = ", "music-volume="); NaN when it is missing.
double NumberAfter(const std::string& text, const std::string& marker) {
    size_t at = text.find(marker);
    return at == std::string::npos ? std::nan("") : std::atof(text.c_str() + at + marker.size());
}

// From an empty user folder: a player is made on the title, the options lower the music volume
// twice and close, the game is quit through its question. At the next start the volume is kept and
// the title's music plays at it. The script's pointer positions are the design's (1920x1080),
// whatever the window's size.
TEST_F(Program, TheMusicVolumeLoweredInTheOptionsIsKeptAndHeardAtTheNextStart) {
    // Name, Options, music minus twice, Back, Quit, OK.
    eg::SaveText(kPassLauncher +
                 "900 char 97\n901 char 99\n902 char 101\n903 char 13\n"
                 "960 move 660 1000\n961 press 1\n962 release 1\n"
                 "1020 move 1184 600\n1021 press 1\n1022 release 1\n1030 press 1\n1031 release 1\n"
                 "1060 move 1130 864\n1061 press 1\n1062 release 1\n"
                 "1120 move 1560 1000\n1121 press 1\n1122 release 1\n"
                 "1180 move 780 664\n1181 press 1\n1182 release 1\n",
                 script);
    int rc = eg::RunProcess("/usr/bin/timeout", {"240", "./ember-glass"});
    ASSERT_EQ(rc, 0) << "124 means it did not quit";
    auto settings = eg::LoadText(appFolder + "/Settings.txt");
    ASSERT_TRUE(settings) << "the options were not saved";
    EXPECT_NEAR(NumberAfter(*settings, "MusicVolume = "), 0.3, 1e-4) << *settings;
    size_t last = 0;
    for (const char* key : {"SoundVolume", "MusicVolume", "AmbientVolume", "FullScreen", "MusicOn", "SoundOn",
                            "Stretched", "CustomCursor", "RightMouseAvailable"}) {
        size_t at = settings->find(std::string(key) + " = ");
        ASSERT_NE(at, std::string::npos) << key << " missing:\n" << *settings;
        EXPECT_GE(at, last) << key << " out of order:\n" << *settings;
        last = at;
    }
    EXPECT_EQ(eg::FileType(appFolder + "/65-67-69.Profile"), eg::FILETYPE_FILE) << "the player was not kept";

    // The second start plays the title's music at the kept volume once it has faded in (the report
    // tells once a second from the title on): the run ends when the report shows the faded-in
    // channel, or after three minutes, when the line read below shows what it played instead.
    const std::string report = dir.Str("report.txt");
    setenv("EG_STARTUP_REPORT", report.c_str(), 1);
    eg::SaveText(kPassLauncher, script);
    std::string second = "./ember-glass & p=$!; i=0; "
                         "while ! grep -q 'channel-volume=0[.]1[45]' '" + report + "' 2>/dev/null && [ $i -lt 1800 ]; do "
                         "sleep 0.1; i=$((i+1)); done; kill -TERM $p; wait $p";
    EXPECT_EQ(eg::RunProcess("/bin/sh", {"-c", second}), 0);
    auto line = eg::LoadText(report).value_or("");
    ASSERT_NE(line.find("music=Title "), std::string::npos) << line;
    const double setting = NumberAfter(line, "music-volume="), heard = NumberAfter(line, "channel-volume=");
    EXPECT_NEAR(setting, 0.3, 1e-4) << line;
    // The title's music is made at half volume; the mixer plays it at the setting times that.
    EXPECT_NEAR(heard, 0.3 * 0.5, 0.01) << line;
    auto log = eg::LoadText(console);
    ASSERT_TRUE(log);
    EXPECT_EQ(Lines(*log), std::vector<std::string>{});
}

}  // namespace
