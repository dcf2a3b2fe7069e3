/*
 * Works out the engine's folder paths, keeps them in globals and creates missing folders.
 * AppInit_Folders drives it: it stores the names, then runs steps that read what earlier ones
 * wrote, so their order matters. The per-user folders hang below the preferences folder, the
 * resource folders below BDir. Titles changed later have no effect on paths already built.
 */
#include "engine/core/folders.h"

#include "engine/core/errors.h"
#include "engine/core/paths.h"
#include "engine/core/startup.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/textsplit.h"
#include "platform/files.h"
#include "platform/system.h"

namespace eg {

std::string bDirName;
std::string LangDir;
std::string BDir;
std::string AppData;
std::string AppScreensFolder;
std::string AppPopUpsFolder;
std::string AppLocalFolder;
std::string AppFontsFolder;
std::string AuthorFolder;
std::string UnzipFolder;
std::string AppFolder;
std::string KestrowindFolder;
std::string AppEditorFolder;

namespace {

// One level only; a missing parent or a refusal is not reported.
void CreatePath(const std::string& path) {
    // Anything already there, even a plain file of that name, is left alone.
    if (path.empty() || FileType(path) != FILETYPE_NONE) return;
    CreateDir(path);
}

// Everything before the last "/" (the folder itself for a path ending in "/").
std::string FolderPart(const std::string& path) {
    size_t p = path.rfind('/');
    // "Data/App/" gives "Data/App". A path without a slash gives an empty string, which CreatePath
    // ignores.
    return p == std::string::npos ? std::string() : path.substr(0, p);
}

}  // namespace

int FolderNames::SetAppDataFolderTitle(const std::string& title) { AppDataFolderTitle = title; return 0; }
int FolderNames::SetScreensFolderTitle(const std::string& title) { AppScreensFolderTitle = title; return 0; }
int FolderNames::SetPopUpsFolderTitle(const std::string& title) { AppPopUpsFolderTitle = title; return 0; }
int FolderNames::SetLocalFolderTitle(const std::string& title) { AppLocalFolderTitle = title; return 0; }

int SetAppFolders(const std::string& dataTitle, const std::string& screensTitle, const std::string& popUpsTitle,
                  const std::string& localTitle) {
    FolderNames::SetAppDataFolderTitle(dataTitle);
    FolderNames::SetScreensFolderTitle(screensTitle);
    FolderNames::SetPopUpsFolderTitle(popUpsTitle);
    FolderNames::SetLocalFolderTitle(localTitle);
    return 0;
}

// Sets the base folder alone; AppData and the other paths below it keep their values until
// InitAppFoldersPaths runs.
int AppInit_bDirOnly(const std::string& dataFolderName) {
    bDirName = dataFolderName;
    BDir = GetBDir();
    return 0;
}

// The resources sit in the data folder beside the executable, which is the working folder; the
// marker file "IgnoreMacInsideFolder.txt" names the same place here, so both ways lead there.
std::string GetBDir() { return bDirName + "/"; }

std::string PreferencesFolder() { return UserConfigDir() + "/"; }

std::string ProgramFolder() { return AppDir(); }

int AppInit_Folders(const std::string& authorTitle, const std::string& appTitle, const std::string& language,
                    const std::string& dataFolderName) {
    FolderNames::AuthorFolderTitle = authorTitle;
    FolderNames::AppFolderTitle = appTitle;
    LangDir = language;
    bDirName = dataFolderName;
    // BDir and LangDir must be set before InitAppFoldersPaths, which builds the resource paths
    // from them.
    BDir = GetBDir();
    InitSystemFolders();
    InitAppFoldersPaths();
    InitFolderShortCuts();
    InitAppFoldersCreation();
    InitAppEditorPaths();
    // This is a copy, so a later change of AppData does not reach the fonts folder.
    AppFontsFolder = AppData;
    return 0;
}

int InitSystemFolders() {
    AuthorFolder = PreferencesFolder() + "." + FolderNames::AuthorFolderTitle;
    // The author folder comes first because CreatePath makes one level only, and both the
    // unpacking folder and the game's folder lie inside it.
    CreatePath(AuthorFolder);
    CreatePath(AuthorFolder + "/_UNZIP");
    UnzipFolder = AuthorFolder + "/_UNZIP";
    AppFolder = ReplaceAll(AuthorFolder + "/" + FolderNames::AppFolderTitle, "//", "/");
    CreatePath(AppFolder);
    GiveDirectoryAccess(AppFolder);
    // The slash is added only after the folder has been made. Preferences in "/home/u/.config/",
    // author "Au" and title "Game" give "/home/u/.config/.Au/Game/".
    AppFolder = ReplaceAll(AppFolder + "/", "\\", "/");
    return 0;
}

int InitAppFoldersPaths() {
    AppData = BDir + FolderNames::AppDataFolderTitle + "/";
    // An empty title means the base folder itself, which avoids a doubled slash. With BDir
    // "Data/", the title "Screens" gives "Data/Screens/".
    AppScreensFolder = FolderNames::AppScreensFolderTitle.empty() ? BDir : BDir + FolderNames::AppScreensFolderTitle + "/";
    AppPopUpsFolder = FolderNames::AppPopUpsFolderTitle.empty() ? BDir : BDir + FolderNames::AppPopUpsFolderTitle + "/";
    AppLocalFolder = BDir + FolderNames::AppLocalFolderTitle + "/" + LangDir + "/";
    return 0;
}

int InitFolderShortCuts() {
    std::string file = AppData + "FoldersList.txt";
    // A missing list is only a warning, and the shortcuts already held stay in place.
    if (FileType(file) == FILETYPE_NONE) {
        Warning_FileNotFound(file, "");
        return 0;
    }
    Ref<TBlockFile> root = LoadBlockFile(file);
    TBlockFileList entries = GetBlockFileEntrysList(root, "Path");
    // Clearing first keeps a second run from adding every shortcut twice.
    FolderNames::AppPathsList.Clear();
    // Value 0 of an entry is the shortcut and value 1 the text that replaces it.
    for (auto& e : entries) FolderNames::AppPathsList.AddLast(CreateAppPath(e->GetString(0), e->GetString(1)));
    return 0;
}

int InitAppFoldersCreation() {
    // Parents come before children throughout, since each call makes a single level: the base
    // folder, then the local folder, the language folder and its three subfolders.
    CreatePath(FolderPart(BDir));
    CreatePath(FolderPart(AppData));
    if (AutoCreateScreensFolder != 0) CreatePath(FolderPart(AppScreensFolder));
    if (AutoCreatePopUpsFolder != 0) CreatePath(FolderPart(AppPopUpsFolder));
    CreatePath(BDir + FolderNames::AppLocalFolderTitle);
    CreatePath(FolderPart(AppLocalFolder));
    CreatePath(AppLocalFolder + "txt");
    CreatePath(AppLocalFolder + "gfx");
    CreatePath(AppLocalFolder + "data");
    return 0;
}

int InitAppEditorPaths() {
    // The "." adds a "/./" step, so the folder sits directly in the preferences folder, beside the
    // author folder and not inside it.
    KestrowindFolder = PreferencesFolder() + "." + "/" + "KestrowindWare";
    if (FileType(KestrowindFolder) == FILETYPE_NONE) {
        CreatePath(KestrowindFolder);
        GiveDirectoryAccess(KestrowindFolder);
    }
    AppEditorFolder = KestrowindFolder + "/" + "AppEditor";
    CreatePath(AppEditorFolder);
    // From here on the path ends in "/", so callers can append a file name directly.
    AppEditorFolder = AppEditorFolder + "/";
    GiveDirectoryAccess(AppEditorFolder);
    AppEditorFolder = ReplaceAll(AppEditorFolder, "\\", "/");
    return 0;
}

// Does nothing and answers 0, so the calls above change no permissions.
int GiveDirectoryAccess(const std::string&) { return 0; }

std::string GetSpecialFolder() { return ""; }

}  // namespace eg
