// The built program end to end: it starts headless with the bundled resource folder, opens its
// display, runs frames and ends on a scripted Command+Q, leaving on the console only the reports
// its resource folder calls for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "platform/files.h"
#include "platform/system.h"

namespace {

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

TEST(Program, StartsRunsFramesAndQuitsOnCommandQ) {
    namespace fs = std::filesystem;
    ASSERT_EQ(eg::FileType("ember-glass"), eg::FILETYPE_FILE) << "run from the build's bin folder";
    ASSERT_EQ(eg::FileType("DataFolder/App/Graphics.ini"), eg::FILETYPE_FILE);
    egtest::TempDir tmpDir("program");
    std::string tmp = tmpDir.Str();
    std::string script = tmp + "/script.txt", console = tmp + "/console.txt", report = tmp + "/report.txt";
    // Q alone first (nothing happens), then Command and Q.
    eg::SaveText("20 keydown 81\n21 keyup 81\n40 keydown 91\n41 keydown 81\n", script);
    setenv("HOME", (tmp + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (tmp + "/home/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (tmp + "/home/.cache").c_str(), 1);
    setenv("EG_INPUT_SCRIPT", script.c_str(), 1);
    setenv("EG_CONSOLE_LOG", console.c_str(), 1);
    setenv("EG_STARTUP_REPORT", report.c_str(), 1);

    int rc = eg::RunProcess("/usr/bin/timeout", {"120", "./ember-glass"});
    EXPECT_EQ(rc, 0) << "124 means it did not quit";

    auto shown = eg::LoadText(report);
    ASSERT_TRUE(shown) << "no frame was flipped";
    EXPECT_EQ(shown->rfind("first-frame-ms=", 0), 0u);

    // The start-up reports the resource folder calls for, in start-up order.
    std::vector<std::string> expected;
    auto warnIfMissing = [&](const std::string& path) {
        if (eg::FileType(path) == eg::FILETYPE_NONE) expected.push_back("WARNING: File '" + path + "' not found! ");
    };
    auto errorIfMissing = [&](const std::string& path) {
        if (eg::FileType(path) == eg::FILETYPE_NONE)
            expected.push_back("ERROR: Can't read '" + path + "' - File not found! ");
    };
    warnIfMissing("DataFolder/App/FoldersList.txt");
    warnIfMissing("DataFolder/App/App.ini");
    warnIfMissing("DataFolder/App/SettingsMac.ini");
    errorIfMissing("DataFolder/App/Classes.txt");
    errorIfMissing("DataFolder/App/ParticlesList.txt");
    warnIfMissing("DataFolder/App/GlobalSounds.BlockFile");
    warnIfMissing("DataFolder/App/GlobalMusics.BlockFile");
    warnIfMissing("DataFolder/App/GlobalAmbients.BlockFile");
    warnIfMissing("DataFolder/Local/en/txt/TaggedTexts.txt");

    auto log = eg::LoadText(console);
    ASSERT_TRUE(log) << "the program did not end through its orderly end";
    EXPECT_EQ(Lines(*log), expected);
}

}  // namespace
