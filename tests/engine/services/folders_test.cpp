// The folder start-up: folder globals from the titles, the per-user folders made under the
// preferences folder, the resource folders made when missing, and the shortcuts file.
#include "tests/engine/services/services_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace fs = std::filesystem;
using namespace eg;
using servicestest::ServicesTest;
using servicestest::WriteFile;

namespace {

// Runs the folder start-up against temporary folders and checks both its results: the path strings
// in baseState and the directories on disk. The two are separate, since a path is filled in even
// when its folder is not made. Titles and the AutoCreate switches have to be set before
// AppInit_Folders, which reads them once per call. InitFolderShortCuts can then be called alone,
// because it finds its list through the AppData path that start-up left behind.
bool IsDir(const std::string& p) { return fs::is_directory(p); }

class Folders : public ServicesTest {};

TEST_F(Folders, GameValuesGiveTheFolderGlobalsAndCreateTheFolders) {
    std::string data = Tmp("DataFolder");
    FolderNames::SetScreensFolderTitle("");
    FolderNames::SetPopUpsFolderTitle("");
    servicesState.AutoCreateScreensFolder = 0;
    // Sets BDir ahead of the full start-up and adds the final slash, which later paths rely on
    // when names are appended.
    AppInit_bDirOnly(data);
    EXPECT_EQ(baseState.BDir, data + "/");
    AppInit_Folders("", "EmberGlassPuzzles", "en", data);

    const std::string prefs = Config() + "/";
    EXPECT_EQ(baseState.BDir, data + "/");
    EXPECT_EQ(baseState.AppData, data + "/App/");
    // An empty title adds nothing to the path, so the folder is the base folder itself.
    EXPECT_EQ(baseState.AppScreensFolder, baseState.BDir);
    EXPECT_EQ(baseState.AppPopUpsFolder, baseState.BDir);
    EXPECT_EQ(baseState.AppLocalFolder, data + "/Local/en/");
    EXPECT_EQ(baseState.AppFontsFolder, baseState.AppData);
    EXPECT_EQ(baseState.LangDir, "en");
    // The author folder is a dot followed by the author's title. With no title the path goes
    // through ".", so the game's folder lies directly in the preferences folder.
    EXPECT_EQ(baseState.AuthorFolder, prefs + ".");
    EXPECT_EQ(baseState.UnzipFolder, Cache() + "/EmberGlassPuzzles/_UNZIP");
    EXPECT_EQ(baseState.AppFolder, prefs + "./EmberGlassPuzzles/");
    EXPECT_EQ(baseState.KestrowindFolder, prefs + "./EmberGlassPuzzles/KestrowindWare");
    EXPECT_EQ(baseState.AppEditorFolder, prefs + "./EmberGlassPuzzles/KestrowindWare/AppEditor/");

    // The game's own folder is all that start-up puts into the preferences folder; the editor's
    // folder waits for its first file.
    std::vector<std::string> inConfig;
    for (auto& e : fs::directory_iterator(Config())) inConfig.push_back(e.path().filename().string());
    EXPECT_EQ(inConfig, std::vector<std::string>{"EmberGlassPuzzles"});
    EXPECT_FALSE(fs::exists(prefs + "EmberGlassPuzzles/KestrowindWare"));
    EXPECT_TRUE(IsDir(baseState.UnzipFolder));
    // Makes two levels on demand, since the parent of the editor's folder was not there either.
    EXPECT_TRUE(EnsureAppEditorFolder());
    EXPECT_TRUE(IsDir(baseState.AppEditorFolder));
    for (const char* d : {"", "/App", "/Local", "/Local/en", "/Local/en/txt", "/Local/en/gfx", "/Local/en/data"})
        EXPECT_TRUE(IsDir(data + d)) << d;
}

TEST_F(Folders, AuthorAndApplicationTitles) {
    struct Case {
        std::string author, app, authorFolder, appFolder;
    } cases[] = {
        {"Maker", "Game", "/.Maker", "/.Maker/Game/"},
        {"", "Game", "/.", "/./Game/"},
        // Doubled slashes go before the final slash is added.
        {"Maker", "", "/.Maker", "/.Maker//"},
    };
    for (const Case& c : cases) {
        AppInit_Folders(c.author, c.app, "en", Tmp("Res"));
        EXPECT_EQ(baseState.AuthorFolder, Config() + c.authorFolder) << c.author;
        EXPECT_EQ(baseState.AppFolder, Config() + c.appFolder) << c.author << "/" << c.app;
        EXPECT_TRUE(IsDir(baseState.UnzipFolder));
        // Searching backwards from position 0 can match only at the start, so 0 means that the
        // path begins with the cache folder.
        EXPECT_EQ(baseState.UnzipFolder.rfind(Cache(), 0), 0u) << baseState.UnzipFolder;
    }
    EXPECT_TRUE(IsDir(Config() + "/.Maker/Game"));
}

TEST_F(Folders, TitlesDecideTheResourceFolders) {
    FolderNames::SetAppDataFolderTitle("Engine");
    FolderNames::SetScreensFolderTitle("Scr");
    FolderNames::SetPopUpsFolderTitle("Pop");
    FolderNames::SetLocalFolderTitle("Lang");
    servicesState.AutoCreateScreensFolder = 1;
    servicesState.AutoCreatePopUpsFolder = 0;
    AppInit_Folders("", "App", "de", Tmp("R"));
    EXPECT_EQ(baseState.AppData, Tmp("R/Engine/"));
    EXPECT_EQ(baseState.AppScreensFolder, Tmp("R/Scr/"));
    EXPECT_EQ(baseState.AppPopUpsFolder, Tmp("R/Pop/"));
    EXPECT_EQ(baseState.AppLocalFolder, Tmp("R/Lang/de/"));
    EXPECT_TRUE(IsDir(Tmp("R/Scr")));
    EXPECT_FALSE(IsDir(Tmp("R/Pop")));  // switch off: not created
    EXPECT_TRUE(IsDir(Tmp("R/Lang/de/txt")));
}

// A folder is made only when its parent exists. Start-up goes on regardless and still fills in the
// paths, so a filled path is no proof of a folder.
TEST_F(Folders, CreationIsOneLevelOnly) {
    // The resource folder's parent is missing, so nothing below it can be made.
    AppInit_Folders("", "App", "en", Tmp("missing/parent/Res"));
    EXPECT_FALSE(fs::exists(Tmp("missing")));
    EXPECT_EQ(baseState.AppData, Tmp("missing/parent/Res/App/"));
}

TEST_F(Folders, ShortcutsFromFoldersList) {
    // The key matches in any case, quotes are taken off, and a missing second value gives an empty
    // path. Other keys are skipped, and so is a "Path" inside a nested block. "[BDIR]" is kept as
    // written and not replaced while the list is read.
    WriteFile(Tmp("R/App/FoldersList.txt"),
              "Path = [GFX], [BDIR]gfx/\n"
              "path = [ONE]\n"
              "Other = x, y\n"
              "Block {\n  Path = [IN], z\n}\n"
              "PATH = \"[SND]\", \"sounds/\"\n");
    AppInit_Folders("", "App", "en", Tmp("R"));
    std::vector<std::pair<std::string, std::string>> got;
    for (auto& p : baseState.AppPathsList) got.emplace_back(p->Variable, p->Path);
    std::vector<std::pair<std::string, std::string>> want = {
        {"[GFX]", "[BDIR]gfx/"}, {"[ONE]", ""}, {"[SND]", "sounds/"}};
    EXPECT_EQ(got, want);

    // A file without "Path" entries empties the list; a missing file keeps it.
    WriteFile(Tmp("R/App/FoldersList.txt"), "Nothing = 1\n");
    InitFolderShortCuts();
    EXPECT_TRUE(baseState.AppPathsList.IsEmpty());
    // Put in by hand, because with an empty list "kept" and "emptied" would look the same.
    baseState.AppPathsList.AddLast(CreateAppPath("a", "b"));
    fs::remove(Tmp("R/App/FoldersList.txt"));
    // The file was removed through std::filesystem, behind the engine's back, so remembered paths
    // have to be dropped.
    FlushPathCache();
    InitFolderShortCuts();
    EXPECT_EQ(baseState.AppPathsList.Count(), 1);
}

// Neither the leading space nor the slash is trimmed. The arguments are the data, screens, pop-ups
// and local titles, in that order.
TEST_F(Folders, SetAppFoldersStoresTitlesAsGiven) {
    SetAppFolders(" D/", "S", "", "L");
    EXPECT_EQ(baseState.AppDataFolderTitle, " D/");
    EXPECT_EQ(baseState.AppScreensFolderTitle, "S");
    EXPECT_EQ(baseState.AppPopUpsFolderTitle, "");
    EXPECT_EQ(baseState.AppLocalFolderTitle, "L");
    EXPECT_EQ(GetSpecialFolder(), "");
    EXPECT_EQ(GiveDirectoryAccess("/nowhere"), 0);
}

}  // namespace
