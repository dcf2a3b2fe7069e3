// The buttons the shipped screen files name for Escape and Return: Escape a screen's way back (its
// Close, Cancel, No, Back or Menu), Return a question's OK. Each named button is one button of that
// file, and a file not in the table names none. The keys road walks most of these; the table also
// holds the screens no road reaches by key.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "platform/files/files.h"
#include "core/text.h"

namespace {

namespace fs = std::filesystem;
using eg::Ref;
using eg::TBlockFile;

// An empty string stands for a key the file names no button for. It must not be null, since the
// test compares it as text and reads its first character.
struct Keys {
    const char* escape;
    const char* ret;
};

// Each key is the file's path below DataFolder, matched exactly, case included. A screen that
// starts naming a button for a key needs a row here, or the test expects both of its entries to be
// empty.
const std::map<std::string, Keys> kKeys = {
    {"Awards/Awards.AppScreen", {"Button_Ok", ""}},
    {"Branding/Newsletter/Newsletter.AppScreen", {"ButtonMaybe", ""}},
    {"ContinueGame/ContinueGame.AppScreen", {"ButtonMainMenu", "ButtonContinue"}},
    {"Credits/Credits.AppScreen", {"Button_Close", ""}},
    {"Diary/Diary.AppScreen", {"Button_Exit", ""}},
    {"InGameMenu/InGameMenu.AppScreen", {"ButtonContinue", ""}},
    {"Info/Info.AppScreen", {"Button_Cancel", "Button_Ok"}},
    {"LockedBonusGame/LockedBonusGame.AppScreen", {"Button_Ok", "Button_Ok"}},
    {"Lose/Lose.AppScreen", {"MainMenu", "Restart"}},
    {"MainGame/MainGame.AppScreen", {"MenuButton", ""}},
    {"Map/Map.AppScreen", {"Menu", ""}},
    {"MiniLose/MiniLose.AppScreen", {"Menu", "Replay"}},
    {"MiniSummary/MiniSummary.AppScreen", {"Menu", "Replay"}},
    {"MiniTutorial/MiniTutorial.AppScreen", {"Close", ""}},
    {"Mini_Balls/Mini_Balls.AppScreen", {"Menu", ""}},
    {"Mini_BattleShips/Mini_BattleShips.AppScreen", {"Menu", ""}},
    {"Mini_BattleshipsPutShips/Mini_BattleshipsPutShips.AppScreen", {"ButtonLeave", "ButtonOk"}},
    {"Mini_Blocks/Mini_Blocks.AppScreen", {"Menu", ""}},
    {"Mini_Mines/Mini_Mines.AppScreen", {"Menu", ""}},
    {"Mini_Puzzles/Mini_Puzzles.AppScreen", {"Menu", ""}},
    {"Mini_PuzzlesPick/Mini_PuzzlesPick.AppScreen", {"Button_Close", "Button_Back"}},
    {"Mini_WordSearch/Mini_WordSearch.AppScreen", {"Menu", ""}},
    {"Options/Options.AppScreen", {"Button_Back", ""}},
    {"PayForMiniGame/PayForMiniGame.AppScreen", {"Button_Cancel", "Button_Ok"}},
    {"PickMiniGames/PickMiniGames.AppScreen", {"ExitButton", ""}},
    {"Profiles/Profiles.AppScreen", {"Button_Ok", ""}},
    {"Summary/Summary.AppScreen", {"", "ButtonPlay"}},
    {"Title/Title.AppScreen", {"Quit", ""}},
    {"UnlockMini/UnlockMini.AppScreen", {"Button_Cancel", "Button_Ok"}},
};

// The class names of the objects of the file named `name`, anywhere in its tree.
std::vector<std::string> ClassesNamed(const Ref<TBlockFile>& node, const std::string& name) {
    std::vector<std::string> out;
    // A std::function rather than a plain lambda, because the walk has to call itself by name for
    // the nested objects.
    std::function<void(const Ref<TBlockFile>&)> walk = [&](const Ref<TBlockFile>& n) {
        for (const auto& child : n->SubFiles) {
            // Skipping a block skips its whole subtree too, so an object is found only when each
            // block between it and the root is itself an object. The block's name matches in any
            // case, the object's own name only exactly.
            if (eg::ToUpper(child->name) != "OBJECT") continue;
            // The walk goes on after a match, so two objects of one name give two entries and the
            // caller can tell a duplicate from a single button.
            if (eg::GetBFString(child, "Base", 0) == name) out.push_back(eg::GetBFString(child, "Type", 1));
            walk(child);
        }
    };
    walk(node);
    return out;
}

TEST(ScreenKeys, EachShippedScreenNamesOneOfItsButtonsForEachKeyItTakes) {
    // Checked first because the paths are relative to the working folder, and the directory
    // iterator below throws when DataFolder is not there.
    ASSERT_EQ(eg::FileType("DataFolder/Title/Title.AppScreen"), eg::FILETYPE_FILE) << "run from the build's bin folder";
    int seen = 0;
    for (const auto& e : fs::recursive_directory_iterator("DataFolder")) {
        if (e.path().extension() != ".AppScreen") continue;
        const std::string file = fs::relative(e.path(), "DataFolder").string();
        SCOPED_TRACE(file);
        auto root = eg::LoadBlockFile(e.path().string());
        ASSERT_TRUE(root);
        auto data = eg::GetBlockFile(root, "Data");
        const auto it = kKeys.find(file);
        // A file without a row is still checked, against two empty names.
        const Keys want = it == kKeys.end() ? Keys{"", ""} : it->second;
        seen += it != kKeys.end();
        for (const auto& [entry, button] : {std::pair{"EscapeButton", want.escape}, std::pair{"ReturnButton", want.ret}}) {
            SCOPED_TRACE(entry);
            EXPECT_EQ(eg::GetBFString(data, entry, 0), button);
            // For Summary, Escape stops here with "", while Return goes on to look up
            // "ButtonPlay".
            if (!*button) continue;
            const auto classes = ClassesNamed(root, button);
            // An ASSERT, as classes[0] below needs an element; a failure ends the whole test,
            // leaving later files unchecked.
            ASSERT_EQ(classes.size(), 1u) << "one object of that name";
            EXPECT_TRUE(classes[0] == "TUILightButton" || classes[0] == "TUIButton" || classes[0] == "TUITextButton")
                << classes[0];
        }
    }
    // Paths are unique, so a row counts once at most, and a smaller sum means a row whose file was
    // moved, renamed or dropped.
    EXPECT_EQ(seen, int(kKeys.size())) << "every file of the table is shipped";
}

}  // namespace
