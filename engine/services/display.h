#pragma once
// Display modes: "Graphics.ini" gives the design size, the candidate windows, the full-screen
// setting and the developer window; the chosen mode is opened and the design size mapped onto it.
#include <array>
#include <functional>
#include <string>

#include "engine/services/display_settings.h"
#include "engine/services/services_state.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

// Installs the warning shown to the player over the running program (DisplayNoticeFn).
void SetDisplayNoticeHook(DisplayNoticeFn fn);
// Shows the text through that hook; nothing happens without one.
void ShowDisplayNotice(const std::string& text);

class TDim;

class OpenedGraphics : public Object {
public:
    static int LoadWindowedOnlySettings(const Ref<TBlockFile>& file);
    static int LoadSettings(const Ref<TBlockFile>& file);
    static int InitVR(const Ref<TGraphicsSettings>& setting);
    // 1 when the mode opened, else 0.
    static int Init(const Ref<TGraphicsSettings>& setting, int fullScreen);
    static int Open_Fullscreen();
    // 1 in a window that fits the desktop, 0 in the smallest one when none fits (with an on-screen
    // notice); when no window opens at all, the program ends after a system notice.
    static int Open_Windowed();
    // The windowed candidate for the room a window has on the desktop (its usable area less the
    // window's frame): the first (in file order) strictly smaller than the room. When a candidate
    // before it was too large, it opens as the largest eighth of the design size (7/8, 6/8, ...)
    // that is smaller than the room and no larger than that candidate, where that is larger than
    // itself. When none is smaller than the room: the smallest one with *fits = 0. Candidates
    // without a positive size are passed over. Null when there are no candidates.
    static Ref<TGraphicsSettings> ChooseWindowed(int roomWidth, int roomHeight, int* fits = nullptr);
    static int GetScreenWidth();
    static int GetScreenHeight();
    static int GetDisplayWidth();
    static int GetDisplayHeight();
};

extern std::string MESSAGE_CantOpenFullScreen;
// The notice of a display on which no windowed mode can be opened.
extern std::string MESSAGE_NoWindowedMode;
// An application's own display-opening function; empty for none.
extern std::function<void()> AppOwnGraphicsOpenFunction;

// The design size.
int GetGraphicsWidth();
int GetGraphicsHeight();
// The open window's size in pixels.
int GetDisplayWidth();
int GetDisplayHeight();
int AppInit_GraphicsSettings();
int AppInit_Graphics();
int AppGraphicsOpen();
int GraphicsSwitchFullScreen();
int GraphicsSwitchStretched();
int GraphicsInitialized();
int AppFlip();

void RegisterGraphicsSettingsClass();

}  // namespace eg
