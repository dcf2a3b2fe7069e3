#pragma once
// Display modes: "Graphics.ini" gives the design size, the candidate windows, the full-screen
// setting and the developer window; the chosen mode is opened and the design size mapped onto it.
#include <array>
#include <functional>
#include <string>

#include "platform/list.h"
#include "platform/object.h"

namespace eg {

class TBlockFile;
class TDim;

// One display setting.
class TGraphicsSettings : public Object {
public:
    int Width = 0;
    int Height = 0;
    int OriginX = 0;
    int OriginY = 0;
    std::string VRO;  // aspect option name
    int StretchOptionAvailable = 1;

    const ClassInfo* GetClass() const override;
    // Fills the setting from a block; a zero size ends the program after a system notice.
    virtual int Load(const Ref<TBlockFile>& block);
    // The aspect mode number of VRO; an unknown name ends the program after a system notice.
    virtual int GetVROInt();
};

// [from "StretchedOptionOn", from "StretchedOptionOFf"]
using TGraphicsSettingsPair = std::array<Ref<TGraphicsSettings>, 2>;

class OpenedGraphics : public Object {
public:
    static inline TList<Ref<TDim>> Viewports;
    static inline TList<TGraphicsSettingsPair> Settings_Windowed;
    static inline TGraphicsSettingsPair Settings_Fullscreen = {New<TGraphicsSettings>(), New<TGraphicsSettings>()};
    static inline Ref<TGraphicsSettings> Settings_Developer;
    static inline int OriginX = 0;
    static inline int OriginY = 0;
    static inline int WorkbenchWidth = 0;
    static inline int WorkbenchHeight = 0;
    static inline int CurrVRSetting = 0;
    static inline int isInitialized = 0;
    static inline int StretchOptionAvailable = 1;

    static int LoadWindowedOnlySettings(const Ref<TBlockFile>& file);
    static int LoadSettings(const Ref<TBlockFile>& file);
    static int InitVR(const Ref<TGraphicsSettings>& setting);
    // 1 when the mode opened, else 0.
    static int Init(const Ref<TGraphicsSettings>& setting, int fullScreen);
    static int Open_Fullscreen();
    // 1 in a window that fits the desktop, 0 in the smallest one when none fits (with an on-screen
    // notice); when no window opens at all, the program ends after a system notice.
    static int Open_Windowed();
    // The windowed candidate for a desktop size: the first (in file order) strictly smaller than the
    // desktop; when none is, the smallest one with *fits = 0. Candidates without a positive size are
    // passed over. Null when there are no candidates.
    static Ref<TGraphicsSettings> ChooseWindowed(int desktopWidth, int desktopHeight, int* fits = nullptr);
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

}  // namespace eg
