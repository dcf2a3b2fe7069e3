#pragma once
// The core services' changeable state in one record, so that a test puts it back to its start with
// one call: the player's settings, the display modes, the design area's place, the mouse, and the
// notice hook the frame loop installs.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/display_settings.h"
#include "platform/gfx/gfx.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TDim;
class Image;

// A press or release of a button in design coordinates, where the pointer was when it happened.
struct MouseTransition {
    int button = 0;  // 1 left, 2 right, 3 middle
    int down = 0;
    int x = 0, y = 0;
};

// Shows a warning to the player over the running program (the frame loop's timed notices).
using DisplayNoticeFn = std::function<void(const std::string& text)>;

struct ServicesState {
    // The player's settings.
    float SoundVolume = 0.5f;
    float MusicVolume = 0.5f;
    float AmbientVolume = 0.5f;
    int FullScreen = 0;
    int Stretched = 0;
    int CustomCursor = 0;
    int MusicOn = 1;
    int SoundOn = 1;
    // The display modes and the opened one.
    TList<Ref<TDim>> Viewports;
    TList<TGraphicsSettingsPair> Settings_Windowed;
    TGraphicsSettingsPair Settings_Fullscreen = {New<TGraphicsSettings>(), New<TGraphicsSettings>()};
    Ref<TGraphicsSettings> Settings_Developer;
    int OriginX = 0;
    int OriginY = 0;
    int WorkbenchWidth = 0;
    int WorkbenchHeight = 0;
    int CurrVRSetting = 0;
    int isInitialized = 0;
    int StretchOptionAvailable = 1;
    // The design area's place in the window, and the application viewport.
    float AspectOffsetX = 0, AspectOffsetY = 0;
    float AspectWidth = 0, AspectHeight = 0;
    int AspectMode = 0;
    int AspectColorR = 0, AspectColorG = 0, AspectColorB = 0;
    int AppViewPortX = 0, AppViewPortY = 0, AppViewPortW = 0, AppViewPortH = 0;
    int isAppViewPortSet = 0;
    // The folder start-up's switches, set from "App.ini" (a program may change them before the
    // folder start-up).
    int AutoCreateScreensFolder = 1;
    int AutoCreatePopUpsFolder = 1;
    // The mouse, polled once a frame into design coordinates.
    struct MouseState {
        int isRightButtonLeft = 0;
        Ref<Pixmap> MouseHack;
        int x = 0, y = 0, z = 0;
        int vx = 0, vy = 0, vz = 0;
        int LastX = 0, LastY = 0, LastZ = 0;
        int LastLeftHolded = 0;
        int LeftPressed = 0, LeftHolded = 0;
        int RightPressed = 0, RightHolded = 0;
        int MidPressed = 0, MidHolded = 0;
        Ref<Image> Cursor;
        // Every press and release since the previous update, in order. The held states say only how
        // the frame ends; these tell a whole click, or a release and a new press, inside one frame.
        std::vector<MouseTransition> Transitions;
    };
    MouseState Mouse;
    // The custom cursor's picture (relative to BDir) and its handle.
    std::string MouseCursorUrl;
    int MouseCursorHandleX = 0, MouseCursorHandleY = 0;
    // Wiring set once at start by the frame loop, so Reset keeps it; empty: no notice is shown.
    DisplayNoticeFn NoticeHook;

    // Everything back to its value at program start, but the wiring.
    void Reset();
};

extern ServicesState servicesState;

}  // namespace eg
