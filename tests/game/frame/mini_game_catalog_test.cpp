// The mini-game catalog against the built resource folder: every row's screen, help page, won
// picture, price key, chooser and map pictures are there, so a row is only whole with its data.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/frame/mini_game_catalog.h"
#include "platform/files/files.h"
#include "tests/support/report_capture.h"
#include "tests/support/shipped_asserts.h"

namespace {

using namespace eg;

// Checks the mini-game table against the files on disk and MiniGameAt against indexes outside the
// table. The screens and the price list are read as plain text and searched for exact spellings,
// without the engine's parser, so the checks also depend on how those files are laid out. The
// paths are relative, so the working folder decides whether anything is found.
const std::string kData = "DataFolder/";

// A file that cannot be opened gives an empty text, so it shows up as missing objects or keys in
// the checks that search it.
std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool HasObject(const std::string& screenText, const std::string& name) {
    // The closing quote and comma are part of the search, so "Game1" is not found in "Game10"; the
    // opening quote likewise keeps it from matching "MiniGame1".
    return screenText.find("Base = \"" + name + "\",") != std::string::npos;
}

bool HasKey(const std::string& iniText, const std::string& key) {
    std::istringstream lines(iniText);
    // Searching backwards from position 0 can match only at the start of a line. The " =" after
    // the key keeps a longer key with the same beginning from counting, and an indented key is not
    // found.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + " =", 0) == 0) return true;
    return false;
}

bool IsFile(const std::string& path) { return FileType(path) == FILETYPE_FILE; }

TEST(MiniGameCatalog, EveryRowHasItsShippedData) {
    ASSERT_TRUE(IsFile(kData + "App/Graphics.ini")) << "run from the build's bin folder";
    const std::string prices = Text(kData + "App/GlobalVariables.ini");
    const std::string help = Text(kData + "MiniTutorial/MiniTutorial.AppScreen");
    const std::string won = Text(kData + "MiniSummary/MiniSummary.AppScreen");
    const std::string chooser = Text(kData + "PickMiniGames/PickMiniGames.AppScreen");
    const std::string pay = Text(kData + "PayForMiniGame/PayForMiniGame.AppScreen");
    const std::string unlocked = Text(kData + "UnlockMini/UnlockMini.AppScreen");
    const std::string map = Text(kData + "Map/Map.AppScreen");
    for (int i = 0; i < kMiniGamesCount; ++i) {
        const MiniGameRow& game = kMiniGameCatalog[size_t(i)];
        SCOPED_TRACE(game.global);
        // The position of a row is part of the names in the data, so moving a row needs its data
        // renamed too. Row 0 goes with "MiniGame0", "BonusGame0" and Game0.png, but with the
        // object "Game1" on the pay and unlock screens, which count from 1.
        const std::string n = std::to_string(i);
        EXPECT_TRUE(IsFile(kData + game.folder + "/" + game.folder + ".AppScreen")) << game.folder;
        EXPECT_TRUE(HasObject(help, game.helpPage)) << game.helpPage;
        EXPECT_TRUE(HasObject(won, game.summaryPicture)) << game.summaryPicture;
        EXPECT_TRUE(HasKey(prices, game.priceKey)) << game.priceKey;
        EXPECT_TRUE(HasObject(chooser, "MiniGame" + n));
        EXPECT_TRUE(HasObject(pay, "Game" + std::to_string(i + 1)));
        EXPECT_TRUE(HasObject(unlocked, "Game" + std::to_string(i + 1)));
        EXPECT_TRUE(HasObject(map, "BonusGame" + n));
        EXPECT_TRUE(IsFile(kData + "PickMiniGames/Game" + n + ".png"));
        EXPECT_TRUE(IsFile(kData + "Map/BonusIcon-" + n + ".png"));
        EXPECT_GT(game.mapPrice, 0);
        // A row with a counter must pay per count; one without must have a fixed reward.
        EXPECT_TRUE(game.reward.counter ? game.reward.perCount > 0 : game.reward.fixed > 0);
    }
}

TEST(MiniGameCatalog, NamesAreEachOnesOwn) {
    std::set<std::string> globals, classes, folders, pictures, pages, keys;
    for (const MiniGameRow& game : kMiniGameCatalog) {
        SCOPED_TRACE(game.global);
        // The insertion reports false for a name already in the set, so the second row using it is
        // the one named in the failure.
        EXPECT_TRUE(globals.insert(game.global).second);
        EXPECT_TRUE(classes.insert(game.className).second);
        EXPECT_TRUE(folders.insert(game.folder).second);
        EXPECT_TRUE(pictures.insert(game.summaryPicture).second);
        EXPECT_TRUE(pages.insert(game.helpPage).second);
        EXPECT_TRUE(keys.insert(game.priceKey).second);
    }
}

TEST(MiniGameCatalogDeathTest, AWrongIndexStopsTheTestBuild) {
    // This style runs the test binary afresh for the dying statement instead of going on from a
    // bare fork, which is more reliable when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The nearest wrong index on either side of the table.
    for (int index : {-1, kMiniGamesCount}) {
        SCOPED_TRACE(index);
        EXPECT_DEATH(MiniGameAt(index), "Assertion failed: .* no mini-game of index " + std::to_string(index));
    }
}

TEST(MiniGameCatalog, AWrongIndexIsReportedAndFindsNoGame) {
    // While this object lives, a failed assertion is reported and execution goes on, so the
    // indexes that end the process in the test above can be looked up here.
    egtest::ShippedAsserts shipped;
    egtest::ReportCapture reports;
    for (int index : {-1, kMiniGamesCount, kMiniGamesCount + 1}) {
        SCOPED_TRACE(index);
        reports.Clear();
        const MiniGameRow& none = MiniGameAt(index);
        EXPECT_STREQ(none.global, "");
        EXPECT_STREQ(none.priceKey, "");
        EXPECT_EQ(none.reward.fixed, 0);
        EXPECT_TRUE(reports.Has("no mini-game of index " + std::to_string(index)));
    }
    // Drops the reports of the wrong indexes, so the final check speaks only for the valid lookup.
    reports.Clear();
    EXPECT_STREQ(MiniGameAt(kMiniMineSweeper).global, "MiniMineSweeper");
    EXPECT_TRUE(reports.Lines().empty());
}

}  // namespace
