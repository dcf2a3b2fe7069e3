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
