#include "engine/services/virtualres.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/services/display.h"
#include "engine/base/errors.h"
#include "engine/values/dim.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/os/system.h"

namespace eg {

float &AspectOffsetX = servicesState.AspectOffsetX, &AspectOffsetY = servicesState.AspectOffsetY;
float &AspectWidth = servicesState.AspectWidth, &AspectHeight = servicesState.AspectHeight;
int& AspectMode = servicesState.AspectMode;
int &AspectColorR = servicesState.AspectColorR, &AspectColorG = servicesState.AspectColorG,
    &AspectColorB = servicesState.AspectColorB;

int &AppViewPortX = servicesState.AppViewPortX, &AppViewPortY = servicesState.AppViewPortY,
    &AppViewPortW = servicesState.AppViewPortW, &AppViewPortH = servicesState.AppViewPortH;
int& isAppViewPortSet = servicesState.isAppViewPortSet;

namespace {

constexpr float kCentreX = 0.5f;
constexpr float kCentreY = 0.5f;
constexpr int kWholeScaleBit = 4;
constexpr int kBorderBit = 1;

void ClearInLetterboxColour() {
    int r, g, b;
    GetClsColor(r, g, b);
    SetClsColor(AspectColorR, AspectColorG, AspectColorB);
    Cls();
    SetClsColor(r, g, b);
}

// The player resized the window: the design area is fitted to it again in the mode in force, and
// the border modes clear the whole window first, as the margins are new.
void FitDesignToWindow() {
    if (!(AspectWidth > 0) || !(AspectHeight > 0)) return;
    SetViewport(0, 0, SaturatingInt(std::ceil(VirtualResolutionWidth()) + 1.0f),
                SaturatingInt(std::ceil(VirtualResolutionHeight()) + 1.0f));
    SetAspectResolution(AspectWidth, AspectHeight, ASPECT_KEEP);
}

}  // namespace

int SetAspectResolution(float width, float height, int mode) {
    SetWindowResizeListener(FitDesignToWindow);
    if (mode != ASPECT_KEEP) AspectMode = mode;
    if (AspectMode == ASPECT_STRETCH) {
        AspectOffsetX = AspectOffsetY = 0;
        AspectWidth = width;
        AspectHeight = height;
        SetVirtualResolution(width, height);
        SetViewport(0, 0, SaturatingInt(std::ceil(width)), SaturatingInt(std::ceil(height)));
        SetOrigin(0, 0);
        return 0;
    }
    float gw = static_cast<float>(GraphicsWidth());
    float gh = static_cast<float>(GraphicsHeight());
    // Without an open mode there is no window to fit: take the design size as the window.
    if (gw <= 0 || gh <= 0) {
        gw = width;
        gh = height;
    }
    AspectWidth = width;
    AspectHeight = height;
    float scale = std::min(gw / width, gh / height);
    if (AspectMode & kWholeScaleBit) scale = std::max(std::floor(scale), 1.0f);
    float vw = gw / scale;
    float vh = gh / scale;
    AspectOffsetX = (vw - width) * kCentreX;
    AspectOffsetY = (vh - height) * kCentreY;
    if (AspectMode & kWholeScaleBit) {
        AspectOffsetX = std::floor(AspectOffsetX);
        AspectOffsetY = std::floor(AspectOffsetY);
    }
    SetVirtualResolution(vw, vh);
    if (AspectMode & kBorderBit) {
        ClearInLetterboxColour();
        SetViewport(SaturatingInt(AspectOffsetX), SaturatingInt(AspectOffsetY), SaturatingInt(width),
                    SaturatingInt(height));
    } else {
        SetViewport(0, 0, SaturatingInt(std::ceil(VirtualResolutionWidth())),
                    SaturatingInt(std::ceil(VirtualResolutionHeight())));
    }
    SetOrigin(AspectOffsetX, AspectOffsetY);
    return 0;
}

int SwitchAspectMode(int mode) { return SetAspectResolution(AspectWidth, AspectHeight, mode); }

int SetAspectColor(int r, int g, int b) {
    AspectColorR = r;
    AspectColorG = g;
    AspectColorB = b;
    return 0;
}

int AspectCls() {
    if (AspectMode & kBorderBit) {
        SetViewport(0, 0, SaturatingInt(std::ceil(VirtualResolutionWidth()) + 1.0f),
                    SaturatingInt(std::ceil(VirtualResolutionHeight()) + 1.0f));
        ClearInLetterboxColour();
        SetViewport(SaturatingInt(AspectOffsetX), SaturatingInt(AspectOffsetY), SaturatingInt(AspectWidth),
                    SaturatingInt(AspectHeight));
    }
    Cls();
    return 0;
}

int SetAspectOrigin(float x, float y) {
    SetOrigin(x + AspectOffsetX, y + AspectOffsetY);
    return 0;
}

int GetAspectOrigin(float& x, float& y) {
    GetOrigin(x, y);
    x -= AspectOffsetX;
    y -= AspectOffsetY;
    return 0;
}

int SetAspectViewport(int x, int y, int w, int h) {
    float right = std::min(static_cast<float>(x) + static_cast<float>(w) + AspectOffsetX, AspectOffsetX + AspectWidth);
    float bottom = std::min(static_cast<float>(y) + static_cast<float>(h) + AspectOffsetY, AspectOffsetY + AspectHeight);
    int left = SaturatingInt(std::max(static_cast<float>(x) + AspectOffsetX, AspectOffsetX));
    int top = SaturatingInt(std::max(static_cast<float>(y) + AspectOffsetY, AspectOffsetY));
    SetViewport(left, top, SaturatingInt(right - static_cast<float>(left)),
                SaturatingInt(bottom - static_cast<float>(top)));
    return 0;
}

int GetAspectViewport(int& x, int& y, int& w, int& h) {
    GetViewport(x, y, w, h);
    x = SaturatingInt(static_cast<float>(x) - AspectOffsetX);
    y = SaturatingInt(static_cast<float>(y) - AspectOffsetY);
    return 0;
}

float AspectMouseX() { return static_cast<float>(MouseX()) - AspectOffsetX; }
float AspectMouseY() { return static_cast<float>(MouseY()) - AspectOffsetY; }

int MoveAspectMouse(float x, float y) {
    MoveMouse(SaturatingInt(x + AspectOffsetX), SaturatingInt(y + AspectOffsetY));
    return 0;
}

float AspectResolutionWidth() { return AspectWidth; }
float AspectResolutionHeight() { return AspectHeight; }

int SetFullViewPort() {
    SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
    return 0;
}

int SetFullViewPortEditor() { return SetFullViewPort(); }

namespace {
void StoreAppViewPort(int x, int y, int w, int h) {
    AppViewPortX = x;
    AppViewPortY = y;
    AppViewPortW = w;
    AppViewPortH = h;
}
}  // namespace

int SetAppViewPort(int x, int y, int w, int h) {
    StoreAppViewPort(x, y, w, h);
    SetAspectViewport(x, y, w, h);
    isAppViewPortSet = 1;
    return 0;
}

int SetAppViewPortEditor(int x, int y, int w, int h) {
    StoreAppViewPort(x, y, w, h);
    SetViewport(x + OpenedGraphics::OriginX, y + OpenedGraphics::OriginY, w, h);
    isAppViewPortSet = 1;
    return 0;
}

int SetAspectViewPortEDITOR(int x, int y, int w, int h) {
    SetViewport(x + GetAppOriginX(), y + GetAppOriginY(), w, h);
    return 0;
}

int GetAppOriginX() { return OpenedGraphics::OriginX; }
int GetAppOriginY() { return OpenedGraphics::OriginY; }

int GetAppViewPort(int& x, int& y, int& w, int& h) {
    if (!isAppViewPortSet) return GetAspectViewport(x, y, w, h);
    x = AppViewPortX;
    y = AppViewPortY;
    w = AppViewPortW;
    h = AppViewPortH;
    return 0;
}

int GetAppViewPortEditor(int& x, int& y, int& w, int& h) {
    if (!isAppViewPortSet) {
        GetViewport(x, y, w, h);
        return 0;
    }
    x = AppViewPortX;
    y = AppViewPortY;
    w = AppViewPortW;
    h = AppViewPortH;
    return 0;
}

int PushViewPort() {
    int x, y, w, h;
    GetAspectViewport(x, y, w, h);
    OpenedGraphics::Viewports.AddLast(
        CreateDim(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)));
    return 0;
}

int PopViewPort() {
    if (OpenedGraphics::Viewports.IsEmpty()) {
        Error("No viewports to pop!");
        return 0;
    }
    Ref<TDim> d = OpenedGraphics::Viewports.Last();
    OpenedGraphics::Viewports.Items().pop_back();
    SetAspectViewport(SaturatingInt(d->x), SaturatingInt(d->y), SaturatingInt(d->w), SaturatingInt(d->h));
    return 0;
}

int GetScreenQuarter(int x, int y) {
    float hw = static_cast<float>(GetGraphicsWidth()) * 0.5f;
    float hh = static_cast<float>(GetGraphicsHeight()) * 0.5f;
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (fx <= hw && fy <= hh) return 0;
    if (fx > hw && fy <= hh) return 1;
    if (fx > hw && fy > hh) return 2;
    if (fx <= hw && fy > hh) return 3;
    return 0;
}

int DrawStandardSettings() {
    SetScale(1, 1);
    SetRotation(0);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    return 0;
}

Ref<Object> EUI_PixelValueToRGB(const Ref<TRGB>& rgb, int pixel) {
    if (!rgb) return nullptr;
    uint32_t px = static_cast<uint32_t>(pixel);
    rgb->b = static_cast<int>(px & 0xff);
    rgb->g = static_cast<int>((px >> 8) & 0xff);
    rgb->r = static_cast<int>((px >> 16) & 0xff);
    rgb->a = 255.0f;
    return nullptr;
}

int EUI_RGBToPixelValue(const Ref<TRGB>& rgb) {
    if (!rgb) return static_cast<int>(0xff000000u);
    uint32_t px = 0xff000000u | (static_cast<uint32_t>(rgb->r & 0xff) << 16) |
                  (static_cast<uint32_t>(rgb->g & 0xff) << 8) | static_cast<uint32_t>(rgb->b & 0xff);
    return static_cast<int>(px);
}

}  // namespace eg
