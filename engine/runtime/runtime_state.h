#pragma once
// The runtime's changeable state in one record, so that a test puts it back to its start with one
// call: the frame loop's lists and switches, the loader's queues, the console's lines and entry,
// the screenshots' folder and count. The console's commands and the system font are made once
// and kept.
#include <string>
#include <vector>

#include "engine/runtime/callbacks.h"
#include "engine/runtime/consoleline.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppScreen;
class TAppSpecialInfo;
class TConsoleFunction;
class ImageFont;

struct RuntimeState {
    // The frame loop.
    struct MainLoopState {
        TList<Ref<TAtEndFunction>> AtEndFunctions;
        TList<Ref<TAtEndFunction>> InLoopUserFunctions;
        TList<Ref<TInSystemFunction>> InDrawFunctions;
        TList<Ref<TAppSpecialInfo>> SpecialInfoList;
        int isSwapCounterOn = 0;
        int isShowingFPS = 0;
        Ref<ImageFont> SysFont;  // made once at start-up and kept
        AppFunc OnAppSuspend;
        AppFunc OnAppClose;
        int isPauseOn = 1;
    };
    MainLoopState MainLoop;
    TList<Ref<TInSystemFunction>> InSystemFunctions;
    // Marker value of "AppSuspendInsensitive.txt": non-zero keeps the program running while suspended.
    int isAppSuspendInsensitive = 0;
    // The loader's queues, and how many times LoadNext has been called (a frame that called it is
    // a loading frame); whether anything was loaded since the pictures were last trimmed.
    struct LoaderState {
        TList<Ref<Object>> AssetsToLoad;
        TList<Ref<Object>> ScreensToSetup;
        TList<Ref<Object>> PopUpsToSetup;
        TList<Ref<Object>> FunctionsToRunAtEnd;
        int Steps = 0;
        bool workSinceTrim = false;
    };
    LoaderState Loader;
    int SaveAllScreensAndPopUpsAtFinish = 0;
    std::string AppTitle;
    // The console.
    struct ConsoleState {
        int isAvailable = 0;
        int isVisible = 0;
        int isSwitch = 0;
        int SwitchTime = 0;
        std::string Enter;
        TList<Ref<TConsoleFunction>> Commands;  // made once at start-up and kept
        TConsoleLineList LogList;               // newest line first
        int CursorX = 0;
        // Texts reported before the display was open, added to the log when the console starts.
        std::vector<std::string> EarlyTexts;
        bool isStarted = false;
        // The run of alike reports last added: what they share, how many it holds, and the newest
        // line of the run (or, before the console starts, the count of early texts up to it).
        std::string foldKey;
        int foldCount = 0;
        Ref<TConsoleLine> foldTail;
        size_t foldEarly = 0;
    };
    ConsoleState Console;
    // The screenshots: EG_SHOTS read, its folder ("" for none), the last order number, the file
    // names queued for this frame, failures reported; and the screen drawn in the last frame,
    // which tells the frame loop that a screen change has ended.
    bool shotsStarted = false;
    std::string shotsFolder;
    int shotsTaken = 0;
    std::vector<std::string> shotsQueued;
    bool shotsOffReported = false;
    bool shotsSaveFailed = false;
    WeakRef<TAppScreen> lastDrawnScreen;
    // The input frame of a second look at what a screen change left behind: the old screen was
    // still drawn in the change's own frame, so its pictures could not go then. 0: none due.
    int releaseAgainAt = 0;

    // Everything back to its value at program start, but the console's commands and the system font.
    void Reset();
};

extern RuntimeState runtimeState;

}  // namespace eg
