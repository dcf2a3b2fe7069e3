#pragma once
// The engine base's changeable state in one record, so that a test puts it back to its start with
// one call. The familiar names (BDir, FolderNames::AppDataFolderTitle, delta, ...) are references
// into it.
#include <string>

#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppPath;

struct BaseState {
    // Folder titles and the shortcuts of "FoldersList.txt".
    std::string AuthorFolderTitle;
    std::string AppFolderTitle;
    std::string AppDataFolderTitle = "App";
    std::string AppScreensFolderTitle = "Screens";
    std::string AppPopUpsFolderTitle = "PopUps";
    std::string AppLocalFolderTitle = "Local";
    TList<Ref<TAppPath>> AppPathsList;
    // The folders.
    std::string bDirName, LangDir, BDir, AppData, AppScreensFolder, AppPopUpsFolder, AppLocalFolder,
        AppFontsFolder, AuthorFolder, UnzipFolder, AppFolder, KestrowindFolder, AppEditorFolder;
    // The frame factor and the application clock (the frame timer object itself is kept).
    float delta = 0.0f;
    int AppMillisecsStamp = 0;
    int AppLoopAdd = 0;
    int AppMillisecsTotal = 0;
    int AppMillisecsCurrent = 0;

    // Everything back to its value at program start.
    void Reset();
};

extern BaseState baseState;

}  // namespace eg
