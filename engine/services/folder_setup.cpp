#include "engine/services/folder_setup.h"

#include "engine/base/errors.h"
#include "engine/base/paths.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "platform/files/files.h"

namespace eg {

int& AutoCreateScreensFolder = servicesState.AutoCreateScreensFolder;
int& AutoCreatePopUpsFolder = servicesState.AutoCreatePopUpsFolder;

namespace {

// One level only; a missing parent or a refusal (a read-only resource folder) is not reported.
void CreatePath(const std::string& path) {
    if (path.empty() || FileType(path) != FILETYPE_NONE) return;
    CreateDir(path);
}

// Everything before the last "/" (the folder itself for a path ending in "/").
std::string FolderPart(const std::string& path) {
    size_t p = path.rfind('/');
    return p == std::string::npos ? std::string() : path.substr(0, p);
}

}  // namespace

int AppInit_Folders(const std::string& authorTitle, const std::string& appTitle, const std::string& language,
                    const std::string& dataFolderName) {
    FolderNames::AuthorFolderTitle = authorTitle;
    FolderNames::AppFolderTitle = appTitle;
    LangDir = language;
    bDirName = dataFolderName;
    BDir = GetBDir();
    InitSystemFolders();
    InitAppFoldersPaths();
    InitFolderShortCuts();
    InitAppFoldersCreation();
    InitAppEditorPaths();
    AppFontsFolder = AppData;
    return 0;
}

int InitFolderShortCuts() {
    std::string file = AppData + "FoldersList.txt";
    if (FileType(file) == FILETYPE_NONE) {
        Warning_FileNotFound(file, "");
        return 0;
    }
    Ref<TBlockFile> root = LoadBlockFile(file);
    TBlockFileList entries = GetBlockFileEntrysList(root, "Path");
    FolderNames::AppPathsList.Clear();
    for (auto& e : entries) FolderNames::AppPathsList.AddLast(CreateAppPath(e->GetString(0), e->GetString(1)));
    return 0;
}

int InitAppFoldersCreation() {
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

}  // namespace eg
