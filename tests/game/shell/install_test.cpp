// The game installed under a prefix as a desktop game: the usual layout, entries the desktop's own
// checkers accept, and the installed program starting from there with its resources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The desktop entry, the metadata and the icons are all looked up under this one stem, so an id
// changed in the install rules has to change here too.
const std::string kAppId = "org.emberglass.EmberGlassPuzzles";

// Asks the shell, whose `command -v` exits with 0 only when the name resolves. The name goes into
// the command unquoted, so it must be a plain word.
bool HaveTool(const std::string& name) {
    return eg::RunProcess("/bin/sh", {"-c", "command -v " + name + " >/dev/null 2>&1"}) == 0;
}

// One install serves all the tests of the suite, so a test may read the tree but must not change
// it.
class Installed : public testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = new egtest::TempDir("install");
        installRc = eg::RunProcess(EG_CMAKE_COMMAND, {"--install", EG_BINARY_DIR, "--prefix", prefix->Str("usr")});
    }
    static void TearDownTestSuite() {
        delete prefix;
        prefix = nullptr;
    }
    // A failed assertion here keeps the test's body from running, so a broken install is reported
    // as such and not as a row of absent files.
    void SetUp() override { ASSERT_EQ(installRc, 0) << "cmake --install failed"; }
    static std::string At(const std::string& rel) { return prefix->Str("usr/" + rel); }

    static inline egtest::TempDir* prefix = nullptr;
    // Not 0 until the install has run, so a value never set can't pass for success.
    static inline int installRc = -1;
};

TEST_F(Installed, FollowsTheDesktopLayout) {
    for (const std::string& rel : std::vector<std::string>{
             "bin/ember-glass", "share/ember-glass-puzzles/App/Classes.txt", "share/ember-glass-puzzles/App/DejaVuSans.ttf",
          "share/ember-glass-puzzles/Local/en/txt/AppName.txt", "share/applications/" + kAppId + ".desktop",
          "share/metainfo/" + kAppId + ".metainfo.xml", "share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
          "share/icons/hicolor/48x48/apps/" + kAppId + ".png", "share/icons/hicolor/256x256/apps/" + kAppId + ".png",
          "share/doc/ember-glass-puzzles/copyright", "share/doc/ember-glass-puzzles/copyright.dejavu-fonts"})
        EXPECT_EQ(eg::FileType(At(rel)), eg::FILETYPE_FILE) << rel;
    // The folder's name promises a size to the desktop; the picture itself has to be 64x64 as
    // well.
    auto icon = eg::LoadPixmap(At("share/icons/hicolor/64x64/apps/" + kAppId + ".png"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 64);
    EXPECT_EQ(icon->height, 64);
    // Only what the game reads is installed: the pictures' sources stay in the build.
    for (auto& e : fs::recursive_directory_iterator(At("share/ember-glass-puzzles")))
        EXPECT_NE(e.path().extension(), ".svg") << e.path();
}

TEST_F(Installed, DesktopEntryAndMetadataPassTheirCheckers) {
    // Both are looked up before either runs, so one absent checker doesn't stop the other.
    const bool desktop = HaveTool("desktop-file-validate"), appstream = HaveTool("appstreamcli");
    if (desktop) {
        EXPECT_EQ(eg::RunProcess("/bin/sh", {"-c", "desktop-file-validate '" +
                                                       At("share/applications/" + kAppId + ".desktop") + "'"}),
                  0);
    }
    if (appstream) {
        EXPECT_EQ(eg::RunProcess("/bin/sh", {"-c", "appstreamcli validate --no-net '" +
                                                       At("share/metainfo/" + kAppId + ".metainfo.xml") + "'"}),
                  0);
    }
    // Skipping comes last: a failure already recorded by the checker that did run still fails the
    // test.
    if (!desktop || !appstream) GTEST_SKIP() << "a checker is not installed";
}

TEST_F(Installed, TheInstalledProgramStartsWithItsResourcesFromTheShareFolder) {
    egtest::TempDir home("install-home");
    // The started program inherits this environment, so its settings and cache go to a fresh
    // folder and not to the user's own.
    setenv("HOME", home.Str("").c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.Str(".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", home.Str(".cache").c_str(), 1);
    unsetenv("EG_SHOTS");
    unsetenv("EG_CONSOLE_LOG");
    unsetenv("EG_TEST");
    const std::string report = home.Str("report.txt"), out = home.Str("out.txt"), script = home.Str("script.txt");
    setenv("EG_STARTUP_REPORT", report.c_str(), 1);
    // The more-games launcher comes first: Play in the middle of its 1024x768 design.
    eg::SaveText("1 move 512 548\n2 press 1\n3 release 1\n", script);
    setenv("EG_INPUT_SCRIPT", script.c_str(), 1);
    // Started from elsewhere, as a desktop starts it; ended with SIGTERM once the title is up.
    std::string run = "cd / && '" + At("bin/ember-glass") + "' >'" + out + "' 2>&1 & p=$!; i=0; "
                      "while ! grep -q title-ms '" + report + "' 2>/dev/null && [ $i -lt 1800 ]; do "
                      "sleep 0.1; i=$((i+1)); done; kill -TERM $p; wait $p";
    // The shell ends with the status of `wait`, so 0 asks for an orderly exit on SIGTERM; death by
    // the signal would give 143. The loop gives up after 1800 naps of 0.1 s, about three minutes,
    // and the program is ended even then.
    EXPECT_EQ(eg::RunProcess("/bin/sh", {"-c", run}), 0);
    unsetenv("EG_STARTUP_REPORT");
    unsetenv("EG_INPUT_SCRIPT");
    auto reached = eg::LoadText(report);
    EXPECT_TRUE(reached && reached->find("title-ms=") != std::string::npos) << "the title was not reached";
    auto printed = eg::LoadText(out).value_or("");
    // Links in the temporary folder's path are resolved first, as the text is compared literally
    // with the path the program prints.
    const std::string share = fs::weakly_canonical(At("share/ember-glass-puzzles")).string();
    EXPECT_NE(printed.find("resources from " + share), std::string::npos) << printed;
}

}  // namespace
