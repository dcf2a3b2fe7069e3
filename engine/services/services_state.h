#pragma once
// The core services' changeable state in one record, so that a test puts it back to its start with
// one call. The familiar names (Settings::SoundVolume, OpenedGraphics::Viewports, AspectMode, ...)
// are references into it.
#include <string>

#include "engine/services/display_settings.h"
#include "platform/gfx/gfx.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TDim;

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
    // The folder start-up's switches.
    int AutoCreateScreensFolder = 1;
    int AutoCreatePopUpsFolder = 1;

    // Everything back to its value at program start.
    void Reset();
};

extern ServicesState servicesState;

}  // namespace eg
