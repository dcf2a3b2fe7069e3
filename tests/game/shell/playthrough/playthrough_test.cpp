// The whole game played through by a scripted player, headless, as the built program (see
// road/road_main.cpp): from an empty user folder through every screen to the quit, then a second
// start that continues the game. Each run leaves a screenshot of every screen and pop-up it showed;
// EG_PLAYTHROUGH_SHOTS=<folder> keeps them there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/system.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// The screens and pop-ups a run showed, in order, from the names of its screenshots
// ("012-Title.png" -> "Title").
std::vector<std::string> ShownScreens(const std::string& folder) {
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (auto& f : files)
        if (f.size() > 8 && f[3] == '-' && f.ends_with(".png")) out.push_back(f.substr(4, f.size() - 8));
    return out;
}

// Whether `part` occurs in `whole` in its order (other entries may stand between).
bool InOrder(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
    size_t at = 0;
    for (auto& w : whole)
        if (at < part.size() && w == part[at]) ++at;
    return at == part.size();
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& e : v) s += e + " ";
    return s;
}

class PlayThrough : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(eg::FileType("eg_playthrough"), eg::FILETYPE_FILE) << "run from the build's bin folder";
        // The program runs from a folder of its own beside the bundled resources, so that its
        // marker files and its user folder are this test's.
        const std::string here = fs::current_path().string();
        fs::copy_file(here + "/eg_playthrough", dir.Str("eg_playthrough"));
        fs::create_directory_symlink(here + "/DataFolder", dir.Str("DataFolder"));
        setenv("HOME", dir.Str("home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.Str("home/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", dir.Str("home/.cache").c_str(), 1);
        unsetenv("EG_INPUT_SCRIPT");
        unsetenv("EG_STARTUP_REPORT");
    }
    // Runs one road; answers the stages it passed.
    std::vector<std::string> Run(const std::string& which) {
        const std::string shots = dir.Str("shots-" + which), report = dir.Str("report-" + which + ".txt");
        console = dir.Str("console-" + which + ".txt");
        setenv("EG_SHOTS", shots.c_str(), 1);
        setenv("EG_CONSOLE_LOG", console.c_str(), 1);
        const int rc = eg::RunProcess("/usr/bin/timeout", {"-s", "TERM", "-k", "30", "1500", dir.Str("eg_playthrough"),
                                                           which, report});
        auto text = eg::LoadText(report).value_or("");
        EXPECT_EQ(rc, 0) << "the " << which << " road (124: it did not end):\n" << text;
        EXPECT_EQ(text.find("road failed"), std::string::npos) << text;
        screens = ShownScreens(shots);
        if (const char* keep = std::getenv("EG_PLAYTHROUGH_SHOTS"); keep && *keep) {
            fs::create_directories(std::string(keep) + "/" + which);
            for (auto& e : fs::directory_iterator(shots))
                fs::copy_file(e.path(), std::string(keep) + "/" + which + "/" + e.path().filename().string(),
                              fs::copy_options::overwrite_existing);
        }
        for (auto& e : fs::directory_iterator(shots)) {
            auto pix = eg::LoadPixmap(e.path().string());
            if (!pix) {
                ADD_FAILURE() << e.path();
                continue;
            }
            std::set<uint32_t> colours;
            for (size_t i = 0; i < pix->pixels.size(); i += 97) colours.insert(pix->pixels[i]);
            EXPECT_GT(colours.size(), 20u) << e.path().filename() << " shows hardly anything";
        }
        std::vector<std::string> stages;
        for (auto& line : Lines(text)) {
            size_t space = line.find(' ');
            if (space != std::string::npos) stages.push_back(line.substr(space + 1));
        }
        return stages;
    }
    // Lines of the run's console, errors and warnings among them.
    std::vector<std::string> ConsoleLines() { return Lines(eg::LoadText(console).value_or("")); }

    egtest::TempDir dir{"playthrough"};
    std::string console;
    std::vector<std::string> screens;
    const std::string appFolder = dir.Str("home/.config/EmberGlassPuzzles");
};

TEST_F(PlayThrough, EveryScreenFromAnEmptyUserFolderToTheQuitAndThenContinued) {
    auto stages = Run("first");
    EXPECT_TRUE(InOrder(stages, {"the EnterName pop-up", "the Title screen", "the Info pop-up"})) << Joined(stages);
    EXPECT_TRUE(InOrder(screens, {"Logos", "LoadingScreen", "Title", "EnterName", "Info"})) << Joined(screens);
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{}) << "no error and no warning on the way";
    auto list = eg::LoadText(appFolder + "/Profiles.dat");
    ASSERT_TRUE(list) << "no player was made";
    EXPECT_NE(list->find("Name = \"ACE\""), std::string::npos) << *list;

    stages = Run("again");
    EXPECT_TRUE(InOrder(stages, {"the Title screen", "the Info pop-up"})) << Joined(stages);
    EXPECT_TRUE(InOrder(screens, {"Logos", "LoadingScreen", "Title", "Info"})) << Joined(screens);
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "EnterName"), 0) << "the player is known";
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{});
}

}  // namespace
