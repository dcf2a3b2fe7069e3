#pragma once
// The frame loop, the registry of screens and pop-ups, the current screen and the screen switches.
#include <string>

#include "engine/runtime/callbacks.h"
#include "engine/runtime/runtime_state.h"
#include "engine/scene/screen_list.h"
#include "platform/gfx/gfx.h"
#include "core/list.h"

namespace eg {

class TAppScreen;
class TAppPopUp;
class TAppSpecialInfo;

class MainLoop {
public:
    // The scene's screen list, seen from the frame loop.
    static inline Ref<TAppScreen>& CurrScreen = ScreenList::CurrScreen;
    static inline TList<Ref<TAppScreen>>& ScreensList = ScreenList::ScreensList;
    static inline TList<Ref<TAppPopUp>>& PopUpsList = ScreenList::PopUpsList;
    static inline TList<Ref<TAtEndFunction>>& AtEndFunctions = runtimeState.AtEndFunctions;
    static inline TList<Ref<TAtEndFunction>>& InLoopUserFunctions = runtimeState.InLoopUserFunctions;
    static inline TList<Ref<TInSystemFunction>>& InDrawFunctions = runtimeState.InDrawFunctions;
    static inline TList<Ref<TAppSpecialInfo>>& SpecialInfoList = runtimeState.SpecialInfoList;
    static inline int& isSwapCounterOn = runtimeState.isSwapCounterOn;
    static inline int& isShowingFPS = runtimeState.isShowingFPS;
    static inline Ref<ImageFont> SysFont;
    static inline AppFunc& OnAppSuspend = runtimeState.OnAppSuspend;
    static inline AppFunc& OnAppClose = runtimeState.OnAppClose;
    static inline int& isPauseOn = runtimeState.isPauseOn;

    static int SaveAllScreensAndPopUps();
    static int AddScreen(const Ref<TAppScreen>& screen);
    static int AddPopUp(const Ref<TAppPopUp>& popUp);
    static int RegisterVariables();
    static Ref<TAppScreen> FindScreen(const std::string& name);
    static Ref<TAppScreen> FindScreenId(int id);
    static int Update();
    static int DrawFPS();
    static int DrawSpecialInfo();
    static int Draw();
    static int Interface();
    // The endless frame loop; never returns.
    [[noreturn]] static void Start();
    // One pass of the frame loop.
    static int Frame();
    static int SaveScreenshot();
    static std::string GetScreenshotPath();
    static int GoSuspend();
    static int GoExit();
    static Ref<TAppScreen> GetCurrScreenPopUp();
    static int SetCurrScreen(const Ref<TAppScreen>& screen);
    static int ShowPopUpNow(const Ref<TAppPopUp>& popUp);
    static int HidePopUpNow(const Ref<TAppPopUp>& popUp);
    static int ShowFPS();
    static int HideFPS();
};

// Marker value of "AppSuspendInsensitive.txt": non-zero keeps the program running while suspended.
extern int& isAppSuspendInsensitive;

Ref<TAppScreen> GetCurrAppScreen();
Ref<TAppPopUp> GetCurrAppPopUp();
Ref<TAppScreen> GetCurrAppScreenOrPopUp();
Ref<TAppScreen> FindAppScreen(const std::string& name);
Ref<TAppScreen> FindAppScreenId(int id);
std::string CurrScreenName();
int SetScreen(const Ref<TAppScreen>& screen);
int ChangeScreen(const Ref<TAppScreen>& screen, AppFunc func = nullptr);
int ChangeScreenInstantly(const Ref<TAppScreen>& screen, AppFunc func = nullptr);
// Ends the program in order; does not return.
[[noreturn]] void AppEnd();
int AppInit_MainLoop();

void RegisterMainLoopClass();

}  // namespace eg
