#pragma once
// The engine base's changeable state in one record, so that a test puts it back to its start with
// one call: the folders and their titles, the frame factor and the application clock, the frame
// timers and the open logs, the reports not yet taken, and the hooks the libraries above install.
#include <string>
#include <utility>
#include <vector>

#include "core/list.h"
#include "core/object.h"
#include "engine/base/errors.h"
#include "engine/base/paths.h"

namespace eg {

class TAppPath;
class TDeltaTime;
class TAppLog;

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
    // LangDir is the language folder's name ("en"), not a path.
    std::string bDirName, LangDir, BDir, AppData, AppScreensFolder, AppPopUpsFolder, AppLocalFolder,
        AppFontsFolder, AuthorFolder, UnzipFolder, AppFolder, KestrowindFolder, AppEditorFolder;
    // The frame factor and the application clock (the frame timer object itself is kept).
    float delta = 0.0f;  // 0.0 until the first UpdateDelta
    int AppMillisecsStamp = 0;
    int AppLoopAdd = 0;
    int AppMillisecsTotal = 0;
    int AppMillisecsCurrent = 0;
    // Every timer made by TDeltaTime::Construct or Create, until Destroy; the engine's own (deltaTime) stays in it across a
    // Reset.
    struct TDeltaTimeState {
        TList<Ref<eg::TDeltaTime>> DeltaTList;
    };
    TDeltaTimeState TDeltaTime;
    // The logs that are open, the default one, and whether logging is on.
    struct TAppLogState {
        TList<Ref<eg::TAppLog>> AppLogsOpened;
    };
    TAppLogState TAppLog;
    Ref<eg::TAppLog> DefaultAppLog;
    int isAppLoggingEnabled = 0;
    // Reports made while no sink is installed, in order.
    std::vector<std::pair<ReportKind, std::string>> PendingReports;
    // Wiring set once at start by the libraries above (the console's sink, the scene's screen
    // folders), so Reset keeps it; empty: reports wait, screens have no folder.
    ReportSink Sink;
    ScreenFolderFn ScreenFolder;

    // Everything back to its value at program start, but the engine's frame timer and the wiring.
    void Reset();
};

extern BaseState baseState;

}  // namespace eg
