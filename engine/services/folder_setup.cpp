/*
 * Fills the folder globals and makes the folders a program writes to. AppInit_Folders stores the
 * titles in baseState first, then runs the path steps, the shortcuts and the folder creation in a
 * fixed order, since each works on what baseState holds by then. A folder that cannot be made does
 * not stop the start-up: the functions here return 0 in every case.
 */
#include "engine/services/folder_setup.h"

#include "engine/base/errors.h"
#include "engine/base/paths.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "platform/files/files.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

// One level only; a missing parent or a refusal (a read-only resource folder) is not reported.
void CreatePath(const std::string& path) {
    // Anything already at the path, a plain file included, is left alone.
    if (path.empty() || FileType(path) != FILETYPE_NONE) return;
    CreateDir(path);
}

// Everything before the last "/" (the folder itself for a path ending in "/").
std::string FolderPart(const std::string& path) {
    // "a/b/" gives "a/b", and a path without a slash gives an empty string, which CreatePath
    // passes over.
    size_t p = path.rfind('/');
    return p == std::string::npos ? std::string() : path.substr(0, p);
}

}  // namespace

int AppInit_Folders(const std::string& authorTitle, const std::string& appTitle, const std::string& language,
                    const std::string& dataFolderName) {
    baseState.AuthorFolderTitle = authorTitle;
    baseState.AppFolderTitle = appTitle;
    baseState.LangDir = language;
    baseState.bDirName = dataFolderName;
    baseState.BDir = GetBDir();
    InitSystemFolders();
    InitAppFoldersPaths();
    // Reads AppData, so it has to follow the steps that set the paths.
    InitFolderShortCuts();
    InitAppFoldersCreation();
    InitAppEditorPaths();
    baseState.AppFontsFolder = baseState.AppData;
    return 0;
}

int InitFolderShortCuts() {
    std::string file = baseState.AppData + "FoldersList.txt";
    if (FileType(file) == FILETYPE_NONE) {
        Warning_FileNotFound(file, "");
        return 0;
    }
    Ref<TBlockFile> root = LoadBlockFile(file);
    TBlockFileList entries = GetBlockFileEntrysList(root, "Path");
    // Cleared only once the file is found: a repeated call does not double the entries, and a
    // missing file leaves the earlier list.
    baseState.AppPathsList.Clear();
    for (auto& e : entries) baseState.AppPathsList.AddLast(CreateAppPath(e->GetString(0), e->GetString(1)));
    return 0;
}

int InitAppFoldersCreation() {
    CreatePath(FolderPart(baseState.BDir));
    CreatePath(FolderPart(baseState.AppData));
    if (servicesState.AutoCreateScreensFolder != 0) CreatePath(FolderPart(baseState.AppScreensFolder));
    if (servicesState.AutoCreatePopUpsFolder != 0) CreatePath(FolderPart(baseState.AppPopUpsFolder));
    // Parents come before children, because CreatePath makes a single level: "txt", "gfx" and
    // "data" need AppLocalFolder to exist.
    CreatePath(baseState.BDir + baseState.AppLocalFolderTitle);
    CreatePath(FolderPart(baseState.AppLocalFolder));
    CreatePath(baseState.AppLocalFolder + "txt");
    CreatePath(baseState.AppLocalFolder + "gfx");
    CreatePath(baseState.AppLocalFolder + "data");
    return 0;
}

}  // namespace eg
