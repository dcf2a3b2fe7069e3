// The game's entry: every screen and pop-up of the screen table made once, of its class, with its
// shipped files and its prototypes before it; every class the registry or a shipped file names can
// be made as itself; the start values and the cheat switch.
#include <algorithm>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>

#include "engine/scene/registry.h"
#include "game/frame/background.h"
#include "game/frame/frame_state.h"
#include "core/reflect.h"
#include "tests/game/shell/shell_fixture.h"
#include "engine/base/base_state.h"
#include "engine/runtime/runtime_state.h"
#include "engine/scene/scene_state.h"

using namespace eg;
using namespace shelltest;

namespace {

// Every file of the resource folder that saves objects: screens, pop-ups, game objects, prefabs.
std::vector<std::string> ObjectFiles(const std::string& folder) {
    std::vector<std::string> out;
    for (const std::string& entry : ReadDir(folder)) {
        if (entry == "." || entry == "..") continue;
        const std::string path = folder + entry;
        if (FileType(path) == FILETYPE_DIR) {
            for (std::string& inner : ObjectFiles(path + "/")) out.push_back(std::move(inner));
            continue;
        }
        for (const char* ext : {".AppScreen", ".GameObject", ".BlockFile"})
            if (path.size() > std::strlen(ext) && path.compare(path.size() - std::strlen(ext), std::string::npos, ext) == 0)
                out.push_back(path);
    }
    return out;
}

// The class names a saved object is made by: `Type = <number>, "<class>"`.
std::set<std::string> ClassesNamedIn(const std::string& text) {
    static const std::regex type(R"re(^\s*Type\s*=\s*-?\d+\s*,\s*"([^"]+)")re");
    std::set<std::string> out;
    std::istringstream lines(text);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line))
        if (std::regex_search(line, m, type)) out.insert(m[1]);
    return out;
}

class EntryTest : public ShellTest {};

TEST_F(EntryTest, EveryRowMakesOneScreenOfItsClassWithItsFilesAndPrototypesBeforeIt) {
    std::vector<std::string> steps;
    CreateGameScreens([&](const std::string& step) { steps.push_back(step); });
    EXPECT_TRUE(reports->Lines().empty()) << (reports->Lines().empty() ? "" : reports->Lines().front());

    // The screen folders as the program sets them: directly in the resource folder.
    ASSERT_EQ(FileType("DataFolder/App/Graphics.ini"), FILETYPE_FILE) << "run from the build's bin folder";
    baseState.BDir = "DataFolder/";
    baseState.AppScreensFolder = baseState.AppPopUpsFolder = baseState.BDir;

    std::set<std::string> names, globals;
    std::vector<std::string> screens, popUps;
    for (const ScreenRow& row : ScreenTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "two rows make a screen of this name";
        EXPECT_TRUE(globals.insert(row.global).second) << "two rows set the global " << row.global;
        (row.isPopUp ? popUps : screens).push_back(row.name);

        const Ref<TAppScreen> screen = frameState.GameScreens[row.global];
        ASSERT_TRUE(screen);
        EXPECT_EQ(FindAppScreen(row.name), screen);
        EXPECT_EQ(screen->Name, row.name);
        EXPECT_EQ(screen->Id, row.number);
        EXPECT_EQ(ClassOf(screen.get()), FindClass(row.className));
        EXPECT_EQ(IsInstanceOf(screen.get(), "TAppPopUp"), row.isPopUp);

        // Its folder and its file are shipped (the logos read their list instead of a screen file).
        const std::string folder = screen->GetUrl();
        EXPECT_EQ(FileType(folder), FILETYPE_DIR) << folder;
        const std::string file = folder + (row.name == "Logos" ? "Splash.BlockFile" : row.name + ".AppScreen");
        EXPECT_EQ(FileType(file), FILETYPE_FILE) << file;

        // Each prototype is added once, before the screen that binds it.
        const auto at = std::find(steps.begin(), steps.end(), (row.isPopUp ? "popup " : "screen ") + row.name);
        ASSERT_NE(at, steps.end());
        for (const std::string& cls : row.prototypes) {
            const auto p = std::find(steps.begin(), steps.end(), "prototype " + cls);
            EXPECT_LT(p, at) << cls;
            EXPECT_EQ(std::count(steps.begin(), steps.end(), "prototype " + cls), 1) << cls;
        }
    }

    // The engine's lists and the loader's queue hold them in the table's order.
    std::vector<std::string> listed, listedPopUps, queued;
    for (auto& s : sceneState.ScreensList) listed.push_back(s->Name);
    for (auto& p : sceneState.PopUpsList) listedPopUps.push_back(p->Name);
    for (auto& o : runtimeState.Loader.ScreensToSetup) queued.push_back(Cast<TAppScreen>(o)->Name);
    EXPECT_EQ(listed, screens);
    EXPECT_EQ(listedPopUps, popUps);
    EXPECT_EQ(queued, screens);

    ASSERT_TRUE(shellState.LoadingScreen && shellState.SplashScreen && shellState.TitleScreen);
    EXPECT_EQ(shellState.LoadingScreen->isNotSuspentionAware, 1);
    EXPECT_EQ(shellState.SplashScreen->isNotSuspentionAware, 0);
}

TEST_F(EntryTest, EveryRegisteredClassIsMadeByItsNameAsItself) {
    std::set<std::string> seen;
    for (const ClassInfo* cls : AllClasses()) {
        SCOPED_TRACE(cls->name);
        EXPECT_TRUE(seen.insert(cls->name).second) << "registered twice";
        if (!cls->baseName.empty() && cls->baseName != "Object") {
            EXPECT_TRUE(cls->base) << "its base " << cls->baseName << " is not registered";
        }
        if (!cls->factory) continue;  // abstract
        const Ref<Object> made = NewObjectOfClass(cls->name);
        ASSERT_TRUE(made);
        EXPECT_EQ(ClassOf(made.get()), cls);
        if (cls->Extends("TGameObject")) {
            EXPECT_EQ(ClassOf(GetAppObjectType(0, cls->name).get()), cls);
        }
    }
}

TEST_F(EntryTest, EveryClassAShippedFileNamesCanBeMade) {
    ASSERT_EQ(FileType("DataFolder/App/Graphics.ini"), FILETYPE_FILE) << "run from the build's bin folder";
    const std::vector<std::string> files = ObjectFiles("DataFolder/");
    ASSERT_FALSE(files.empty());
    std::set<std::string> used;
    for (const std::string& file : files) {
        const auto text = LoadText(file);
        ASSERT_TRUE(text) << file;
        for (const std::string& cls : ClassesNamedIn(*text)) {
            used.insert(cls);
            const ClassInfo* info = FindClass(cls);
            EXPECT_TRUE(info && info->factory) << file << " makes objects of " << cls << ", which cannot be made";
        }
    }
    // The scan reads what the files say: the screens' own widgets are among it.
    EXPECT_TRUE(used.count("TUIImage"));
    EXPECT_TRUE(used.count("TGameObject"));
}

TEST_F(EntryTest, StartValues) {
    ASSERT_EQ(profileState.ProfileVariables.size(), 8u);
    EXPECT_EQ(profileState.ProfileVariables[0], "LevelsWith4or5Mistakes");
    EXPECT_EQ(profileState.ProfileVariables[5], "MistakesDone");
    EXPECT_EQ(profileState.ProfileVariables[7], "Stars");
}

TEST_F(EntryTest, CheatSwitchIsTheFileTypeOfCheatsTxt) {
    struct Case {
        const char* what;
        int make;  // 0 nothing, 1 a file, 2 a folder
    };
    for (Case c : {Case{"absent", 0}, Case{"a file", 1}, Case{"a folder", 2}}) {
        egtest::TempDir dir("cheats");
        if (c.make == 1) SaveText("", dir.Str("Cheats.txt"));
        if (c.make == 2) CreateDir(dir.Str("Cheats.txt"));
        InFolder in(dir.Str());
        SetGameSwitches();
        EXPECT_EQ(frameState.Cheats, c.make) << c.what;
        EXPECT_EQ(frameState.CheatsMode, frameState.Cheats) << c.what;
        EXPECT_EQ(sceneState.AutoSaveScreensTextFiles, 0);
    }
}

}  // namespace
