#include "engine/base/folders.h"

#include "platform/files/files.h"
#include "platform/os/system.h"
#include "core/text.h"

namespace eg {

std::string& bDirName = baseState.bDirName;
std::string& LangDir = baseState.LangDir;
std::string& BDir = baseState.BDir;
std::string& AppData = baseState.AppData;
std::string& AppScreensFolder = baseState.AppScreensFolder;
std::string& AppPopUpsFolder = baseState.AppPopUpsFolder;
std::string& AppLocalFolder = baseState.AppLocalFolder;
std::string& AppFontsFolder = baseState.AppFontsFolder;
std::string& AuthorFolder = baseState.AuthorFolder;
std::string& UnzipFolder = baseState.UnzipFolder;
std::string& AppFolder = baseState.AppFolder;
std::string& KestrowindFolder = baseState.KestrowindFolder;
std::string& AppEditorFolder = baseState.AppEditorFolder;

namespace {

// One level only; a missing parent or a refusal is not reported.
void CreatePath(const std::string& path) {
    if (path.empty() || FileType(path) != FILETYPE_NONE) return;
    CreateDir(path);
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

std::string CacheFolder() { return UserCacheDir() + "/"; }

int InitSystemFolders() {
    AuthorFolder = PreferencesFolder() + "." + FolderNames::AuthorFolderTitle;
    CreatePath(AuthorFolder);
    // Unpacked archives are a cache: they go where the desktop keeps caches, in the game's own folder.
    std::string cacheAuthor = FolderNames::AuthorFolderTitle.empty() ? "" : "." + FolderNames::AuthorFolderTitle + "/";
    UnzipFolder = ReplaceAll(CacheFolder() + cacheAuthor + FolderNames::AppFolderTitle + "/_UNZIP", "//", "/");
    CreateDirs(UnzipFolder);
    AppFolder = ReplaceAll(AuthorFolder + "/" + FolderNames::AppFolderTitle, "//", "/");
    CreatePath(AppFolder);
    GiveDirectoryAccess(AppFolder);
    AppFolder = ReplaceAll(AppFolder + "/", "\\", "/");
    // Saves cut short by a crash or a kill leave their temporary files behind.
    RemoveSaveLeftovers(AppFolder);
    return 0;
}

int InitAppFoldersPaths() {
    AppData = BDir + FolderNames::AppDataFolderTitle + "/";
    AppScreensFolder = FolderNames::AppScreensFolderTitle.empty() ? BDir : BDir + FolderNames::AppScreensFolderTitle + "/";
    AppPopUpsFolder = FolderNames::AppPopUpsFolderTitle.empty() ? BDir : BDir + FolderNames::AppPopUpsFolderTitle + "/";
    AppLocalFolder = BDir + FolderNames::AppLocalFolderTitle + "/" + LangDir + "/";
    return 0;
}

int InitAppEditorPaths() {
    KestrowindFolder = AppFolder + "KestrowindWare";
    AppEditorFolder = ReplaceAll(KestrowindFolder + "/AppEditor/", "\\", "/");
    return 0;
}

bool EnsureAppEditorFolder() {
    if (AppEditorFolder.empty()) return false;
    if (FileType(AppEditorFolder) == FILETYPE_DIR) return true;
    return CreateDirs(AppEditorFolder);
}

int GiveDirectoryAccess(const std::string&) { return 0; }

std::string GetSpecialFolder() { return ""; }

}  // namespace eg
