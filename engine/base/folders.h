#pragma once
// Where everything lives: the resource base folder with the engine, screens, pop-ups and language
// folders below it, and the per-user folders under the preferences folder. Computed once at start.
#include <string>

#include "engine/base/base_state.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppPath;

// Folder titles; they take effect only when set before the folder start-up.
class FolderNames : public Object {
public:
    // Each stores its argument exactly as passed.
    static int SetAppDataFolderTitle(const std::string& title);
    static int SetScreensFolderTitle(const std::string& title);
    static int SetPopUpsFolderTitle(const std::string& title);
    static int SetLocalFolderTitle(const std::string& title);
};

// Every folder path ends in "/" except AuthorFolder, UnzipFolder and KestrowindFolder.
// The game's own folder AppFolder (settings, profiles) is the only thing of ours in the preferences
// folder; the editor's folder lies inside it, the unpacking folder in the cache folder.

int SetAppFolders(const std::string& dataTitle, const std::string& screensTitle, const std::string& popUpsTitle,
                  const std::string& localTitle);
int AppInit_bDirOnly(const std::string& dataFolderName);
// The resource base folder: the data folder beside the executable (the working folder).
std::string GetBDir();
// The per-user preferences folder with a trailing slash (the platform creates it when missing).
std::string PreferencesFolder();
// The folder that holds the program, without a trailing slash; it is also the working folder.
std::string ProgramFolder();
// The per-user cache folder with a trailing slash (not created).
std::string CacheFolder();
int InitSystemFolders();
int InitAppFoldersPaths();
// Sets the editor folder's paths; the folder itself is made by EnsureAppEditorFolder.
int InitAppEditorPaths();
// Makes the editor folder (with its parents) before something is first written there.
bool EnsureAppEditorFolder();
int GiveDirectoryAccess(const std::string& folder);
std::string GetSpecialFolder();

}  // namespace eg
