#pragma once
// Where everything lives: the resource base folder with the engine, screens, pop-ups and language
// folders below it, and the per-user folders under the preferences folder. Computed once at start.
#include <string>

#include "platform/list.h"
#include "platform/object.h"

namespace eg {

class TAppPath;

// Folder titles; they take effect only when set before the folder start-up.
class FolderNames : public Object {
public:
    static inline std::string AuthorFolderTitle;
    static inline std::string AppFolderTitle;
    static inline std::string AppDataFolderTitle = "App";
    static inline std::string AppScreensFolderTitle = "Screens";
    static inline std::string AppPopUpsFolderTitle = "PopUps";
    static inline std::string AppLocalFolderTitle = "Local";
    // The shortcuts of "FoldersList.txt", in file order.
    static inline TList<Ref<TAppPath>> AppPathsList;

    // Each stores its argument exactly as passed.
    static int SetAppDataFolderTitle(const std::string& title);
    static int SetScreensFolderTitle(const std::string& title);
    static int SetPopUpsFolderTitle(const std::string& title);
    static int SetLocalFolderTitle(const std::string& title);
};

// Every folder path ends in "/" except AuthorFolder, UnzipFolder and KestrowindFolder.
extern std::string bDirName;
extern std::string LangDir;  // the language folder's name ("en"), not a path
extern std::string BDir;
extern std::string AppData;
extern std::string AppScreensFolder;
extern std::string AppPopUpsFolder;
extern std::string AppLocalFolder;
extern std::string AppFontsFolder;
extern std::string AuthorFolder;
extern std::string UnzipFolder;
extern std::string AppFolder;
extern std::string KestrowindFolder;
extern std::string AppEditorFolder;

int SetAppFolders(const std::string& dataTitle, const std::string& screensTitle, const std::string& popUpsTitle,
                  const std::string& localTitle);
int AppInit_bDirOnly(const std::string& dataFolderName);
int AppInit_Folders(const std::string& authorTitle, const std::string& appTitle, const std::string& language,
                    const std::string& dataFolderName);
// The resource base folder: the data folder beside the executable (the working folder).
std::string GetBDir();
// The per-user preferences folder with a trailing slash (the platform creates it when missing).
std::string PreferencesFolder();
// The folder that holds the program, without a trailing slash; it is also the working folder.
std::string ProgramFolder();
int InitSystemFolders();
int InitAppFoldersPaths();
int InitFolderShortCuts();
int InitAppFoldersCreation();
int InitAppEditorPaths();
int GiveDirectoryAccess(const std::string& folder);
std::string GetSpecialFolder();

}  // namespace eg
