#pragma once
// The design area mapped onto the open mode through the virtual resolution, the drawing origin and
// the viewport, in six aspect modes; viewports in design coordinates and a viewport stack.
#include "engine/values/rgb.h"
#include "engine/services/services_state.h"
#include "core/object.h"

namespace eg {

// Aspect modes (the VRO names of "Graphics.ini").
enum {
    ASPECT_STRETCH = 0,
    ASPECT_KEEP = 1,
    ASPECT_LETTERBOX_FILL = 2,
    ASPECT_LETTERBOX_BORDER = 3,
    ASPECT_BESTFIT_FILL = 4,
    ASPECT_BESTFIT_BORDER = 5
};

int SetAspectResolution(float width, float height, int mode);
int SwitchAspectMode(int mode);
int SetAspectColor(int r, int g, int b);
int AspectCls();
int SetAspectOrigin(float x, float y);
int GetAspectOrigin(float& x, float& y);
int SetAspectViewport(int x, int y, int w, int h);
int GetAspectViewport(int& x, int& y, int& w, int& h);
float AspectMouseX();
float AspectMouseY();
int MoveAspectMouse(float x, float y);
float AspectResolutionWidth();
float AspectResolutionHeight();

int SetFullViewPort();
int SetFullViewPortEditor();
int SetAppViewPort(int x, int y, int w, int h);
int SetAppViewPortEditor(int x, int y, int w, int h);
int SetAspectViewPortEDITOR(int x, int y, int w, int h);
int GetAppOriginX();
int GetAppOriginY();
int GetAppViewPort(int& x, int& y, int& w, int& h);
int GetAppViewPortEditor(int& x, int& y, int& w, int& h);
int PushViewPort();
int PopViewPort();
// 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; the middle lines belong left and up.
int GetScreenQuarter(int x, int y);
int DrawStandardSettings();
Ref<Object> EUI_PixelValueToRGB(const Ref<TRGB>& rgb, int pixel);
int EUI_RGBToPixelValue(const Ref<TRGB>& rgb);

}  // namespace eg
