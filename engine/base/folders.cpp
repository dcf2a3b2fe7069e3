#include "engine/base/folders.h"

#include "platform/files/files.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// One level only; a missing parent or a refusal is not reported.
void CreatePath(const std::string& path) {
    if (path.empty() || FileType(path) != FILETYPE_NONE) return;
    CreateDir(path);
}

}  // namespace

int FolderNames::SetAppDataFolderTitle(const std::string& title) { baseState.AppDataFolderTitle = title; return 0; }
int FolderNames::SetScreensFolderTitle(const std::string& title) { baseState.AppScreensFolderTitle = title; return 0; }
int FolderNames::SetPopUpsFolderTitle(const std::string& title) { baseState.AppPopUpsFolderTitle = title; return 0; }
int FolderNames::SetLocalFolderTitle(const std::string& title) { baseState.AppLocalFolderTitle = title; return 0; }

int SetAppFolders(const std::string& dataTitle, const std::string& screensTitle, const std::string& popUpsTitle,
                  const std::string& localTitle) {
    FolderNames::SetAppDataFolderTitle(dataTitle);
    FolderNames::SetScreensFolderTitle(screensTitle);
    FolderNames::SetPopUpsFolderTitle(popUpsTitle);
    FolderNames::SetLocalFolderTitle(localTitle);
    return 0;
}

int AppInit_bDirOnly(const std::string& dataFolderName) {
    baseState.bDirName = dataFolderName;
    baseState.BDir = GetBDir();
    return 0;
}

// The resources sit in the data folder beside the executable, which is the working folder; the
// marker file "IgnoreMacInsideFolder.txt" names the same place here, so both ways lead there.
std::string GetBDir() { return baseState.bDirName + "/"; }

std::string PreferencesFolder() { return UserConfigDir() + "/"; }

std::string ProgramFolder() { return AppDir(); }

std::string CacheFolder() { return UserCacheDir() + "/"; }

int InitSystemFolders() {
    baseState.AuthorFolder = PreferencesFolder() + "." + baseState.AuthorFolderTitle;
    CreatePath(baseState.AuthorFolder);
    // Unpacked archives are a cache: they go where the desktop keeps caches, in the game's own folder.
    std::string cacheAuthor = baseState.AuthorFolderTitle.empty() ? "" : "." + baseState.AuthorFolderTitle + "/";
    baseState.UnzipFolder = ReplaceAll(CacheFolder() + cacheAuthor + baseState.AppFolderTitle + "/_UNZIP", "//", "/");
    CreateDirs(baseState.UnzipFolder);
    baseState.AppFolder = ReplaceAll(baseState.AuthorFolder + "/" + baseState.AppFolderTitle, "//", "/");
    CreatePath(baseState.AppFolder);
    GiveDirectoryAccess(baseState.AppFolder);
    baseState.AppFolder = ReplaceAll(baseState.AppFolder + "/", "\\", "/");
    // Saves cut short by a crash or a kill leave their temporary files behind.
    RemoveSaveLeftovers(baseState.AppFolder);
    return 0;
}

int InitAppFoldersPaths() {
    baseState.AppData = baseState.BDir + baseState.AppDataFolderTitle + "/";
    baseState.AppScreensFolder = baseState.AppScreensFolderTitle.empty() ? baseState.BDir : baseState.BDir + baseState.AppScreensFolderTitle + "/";
    baseState.AppPopUpsFolder = baseState.AppPopUpsFolderTitle.empty() ? baseState.BDir : baseState.BDir + baseState.AppPopUpsFolderTitle + "/";
    baseState.AppLocalFolder = baseState.BDir + baseState.AppLocalFolderTitle + "/" + baseState.LangDir + "/";
    return 0;
}

int InitAppEditorPaths() {
    baseState.KestrowindFolder = baseState.AppFolder + "KestrowindWare";
    baseState.AppEditorFolder = ReplaceAll(baseState.KestrowindFolder + "/AppEditor/", "\\", "/");
    return 0;
}

bool EnsureAppEditorFolder() {
    if (baseState.AppEditorFolder.empty()) return false;
    if (FileType(baseState.AppEditorFolder) == FILETYPE_DIR) return true;
    return CreateDirs(baseState.AppEditorFolder);
}

int GiveDirectoryAccess(const std::string&) { return 0; }

std::string GetSpecialFolder() { return ""; }

}  // namespace eg
