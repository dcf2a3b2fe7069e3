/*
 * Fits a design area of fixed size into the window and translates between design coordinates and
 * the virtual resolution. SetAspectResolution works out the scale and the margins and keeps the
 * design size, mode and offsets in servicesState; the origin, viewport and mouse functions then
 * add or subtract those offsets, so the resolution has to be set before they give useful results.
 * App viewports are remembered as they were asked for, and a stack saves and restores viewports in
 * design coordinates. The end of the code holds a screen quarter test, a drawing state reset and
 * packing of colours into pixel values.
 */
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
#include "engine/services/services_state.h"

namespace eg {

namespace {

constexpr float kCentreX = 0.5f;
constexpr float kCentreY = 0.5f;
// Set in modes 4 and 5, where the scale is rounded down to a whole number.
constexpr int kWholeScaleBit = 4;
// Set in modes 3 and 5, which paint the margins. ASPECT_KEEP has this bit too, but
// SetAspectResolution never stores it as the mode.
constexpr int kBorderBit = 1;

// Cls paints with the current clear colour, so that colour is saved, swapped for the letterbox
// colour and put back. The area painted is the caller's concern: widen the viewport first if the
// margins are to be covered.
void ClearInLetterboxColour() {
    int r, g, b;
    GetClsColor(r, g, b);
    SetClsColor(servicesState.AspectColorR, servicesState.AspectColorG, servicesState.AspectColorB);
    Cls();
    SetClsColor(r, g, b);
}

// The player resized the window: the design area is fitted to it again in the mode in force, and
// the border modes clear the whole window first, as the margins are new.
void FitDesignToWindow() {
    // No design size has been set yet, so there is nothing to fit. The negated test also turns
    // away NaN.
    if (!(servicesState.AspectWidth > 0) || !(servicesState.AspectHeight > 0)) return;
    SetViewport(0, 0, SaturatingInt(std::ceil(VirtualResolutionWidth()) + 1.0f),
                SaturatingInt(std::ceil(VirtualResolutionHeight()) + 1.0f));
    SetAspectResolution(servicesState.AspectWidth, servicesState.AspectHeight, ASPECT_KEEP);
}

}  // namespace

// Fits the design size into the window. For a 1024 × 768 design in a 1920 × 1080 window the scale
// is min(1.875, 1.406) = 1.406, the virtual resolution about 1365.3 × 768 and the offsets about
// 170.7 and 0. With the whole scale bit the scale becomes 1, the virtual resolution 1920 × 1080
// and the offsets 448 and 156.
int SetAspectResolution(float width, float height, int mode) {
    SetWindowResizeListener(FitDesignToWindow);
    // ASPECT_KEEP refits with the mode already stored, which is how a window resize comes through
    // here.
    if (mode != ASPECT_KEEP) servicesState.AspectMode = mode;
    // Stretching makes the virtual resolution equal to the design size, so there are no margins
    // and the offsets must go back to 0 for the coordinate functions.
    if (servicesState.AspectMode == ASPECT_STRETCH) {
        servicesState.AspectOffsetX = servicesState.AspectOffsetY = 0;
        servicesState.AspectWidth = width;
        servicesState.AspectHeight = height;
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
    servicesState.AspectWidth = width;
    servicesState.AspectHeight = height;
    float scale = std::min(gw / width, gh / height);
    // Never below 1: a window smaller than the design area shows it cut off, with negative
    // offsets, rather than shrunk.
    if (servicesState.AspectMode & kWholeScaleBit) scale = std::max(std::floor(scale), 1.0f);
    float vw = gw / scale;
    float vh = gh / scale;
    servicesState.AspectOffsetX = (vw - width) * kCentreX;
    servicesState.AspectOffsetY = (vh - height) * kCentreY;
    if (servicesState.AspectMode & kWholeScaleBit) {
        // Whole offsets keep the design area on whole units; an odd margin of 5 gives 2 on the
        // left and 3 on the right.
        servicesState.AspectOffsetX = std::floor(servicesState.AspectOffsetX);
        servicesState.AspectOffsetY = std::floor(servicesState.AspectOffsetY);
    }
    SetVirtualResolution(vw, vh);
    if (servicesState.AspectMode & kBorderBit) {
        ClearInLetterboxColour();
        SetViewport(SaturatingInt(servicesState.AspectOffsetX), SaturatingInt(servicesState.AspectOffsetY), SaturatingInt(width),
                    SaturatingInt(height));
    } else {
        SetViewport(0, 0, SaturatingInt(std::ceil(VirtualResolutionWidth())),
                    SaturatingInt(std::ceil(VirtualResolutionHeight())));
    }
    SetOrigin(servicesState.AspectOffsetX, servicesState.AspectOffsetY);
    return 0;
}

int SwitchAspectMode(int mode) { return SetAspectResolution(servicesState.AspectWidth, servicesState.AspectHeight, mode); }

int SetAspectColor(int r, int g, int b) {
    servicesState.AspectColorR = r;
    servicesState.AspectColorG = g;
    servicesState.AspectColorB = b;
    return 0;
}

// In the border modes the viewport is widened to paint the margins, then set to the design area
// for the normal clear. It stays there afterwards, so a narrower viewport has to be set again
// after this call.
int AspectCls() {
    if (servicesState.AspectMode & kBorderBit) {
        SetViewport(0, 0, SaturatingInt(std::ceil(VirtualResolutionWidth()) + 1.0f),
                    SaturatingInt(std::ceil(VirtualResolutionHeight()) + 1.0f));
        ClearInLetterboxColour();
        SetViewport(SaturatingInt(servicesState.AspectOffsetX), SaturatingInt(servicesState.AspectOffsetY), SaturatingInt(servicesState.AspectWidth),
                    SaturatingInt(servicesState.AspectHeight));
    }
    Cls();
    return 0;
}

int SetAspectOrigin(float x, float y) {
    SetOrigin(x + servicesState.AspectOffsetX, y + servicesState.AspectOffsetY);
    return 0;
}

// Undoes the shift of SetAspectOrigin, so the pair works in design coordinates.
int GetAspectOrigin(float& x, float& y) {
    GetOrigin(x, y);
    x -= servicesState.AspectOffsetX;
    y -= servicesState.AspectOffsetY;
    return 0;
}

// Shifts the rectangle by the offsets and cuts it to the design area. With an offset of 100 and a
// design width of 800, x = -20 and w = 60 give right = 140 and left = 100, so a width of 40. The
// sums are made in float, so large x and w cannot overflow an int.
int SetAspectViewport(int x, int y, int w, int h) {
    float right = std::min(static_cast<float>(x) + static_cast<float>(w) + servicesState.AspectOffsetX, servicesState.AspectOffsetX + servicesState.AspectWidth);
    float bottom = std::min(static_cast<float>(y) + static_cast<float>(h) + servicesState.AspectOffsetY, servicesState.AspectOffsetY + servicesState.AspectHeight);
    int left = SaturatingInt(std::max(static_cast<float>(x) + servicesState.AspectOffsetX, servicesState.AspectOffsetX));
    int top = SaturatingInt(std::max(static_cast<float>(y) + servicesState.AspectOffsetY, servicesState.AspectOffsetY));
    SetViewport(left, top, SaturatingInt(right - static_cast<float>(left)),
                SaturatingInt(bottom - static_cast<float>(top)));
    return 0;
}

// Only the position is shifted; the size is the same in both coordinate systems. The result is the
// viewport in force, which may be smaller than the one asked for.
int GetAspectViewport(int& x, int& y, int& w, int& h) {
    GetViewport(x, y, w, h);
    x = SaturatingInt(static_cast<float>(x) - servicesState.AspectOffsetX);
    y = SaturatingInt(static_cast<float>(y) - servicesState.AspectOffsetY);
    return 0;
}

float AspectMouseX() { return static_cast<float>(MouseX()) - servicesState.AspectOffsetX; }
float AspectMouseY() { return static_cast<float>(MouseY()) - servicesState.AspectOffsetY; }

int MoveAspectMouse(float x, float y) {
    MoveMouse(SaturatingInt(x + servicesState.AspectOffsetX), SaturatingInt(y + servicesState.AspectOffsetY));
    return 0;
}

float AspectResolutionWidth() { return servicesState.AspectWidth; }
float AspectResolutionHeight() { return servicesState.AspectHeight; }

int SetFullViewPort() {
    SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
    return 0;
}

int SetFullViewPortEditor() { return SetFullViewPort(); }

namespace {
void StoreAppViewPort(int x, int y, int w, int h) {
    servicesState.AppViewPortX = x;
    servicesState.AppViewPortY = y;
    servicesState.AppViewPortW = w;
    servicesState.AppViewPortH = h;
}
}  // namespace

int SetAppViewPort(int x, int y, int w, int h) {
    // The rectangle is stored before SetAspectViewport cuts it, so GetAppViewPort answers with the
    // values passed in here.
    StoreAppViewPort(x, y, w, h);
    SetAspectViewport(x, y, w, h);
    servicesState.isAppViewPortSet = 1;
    return 0;
}

// Shifted by the app origin instead of the aspect offsets, and not cut to the design area. The
// stored rectangle leaves the origin out.
int SetAppViewPortEditor(int x, int y, int w, int h) {
    StoreAppViewPort(x, y, w, h);
    SetViewport(x + servicesState.OriginX, y + servicesState.OriginY, w, h);
    servicesState.isAppViewPortSet = 1;
    return 0;
}

// Same shift as SetAppViewPortEditor, but nothing is stored, so GetAppViewPort keeps its earlier
// answer.
int SetAspectViewPortEDITOR(int x, int y, int w, int h) {
    SetViewport(x + GetAppOriginX(), y + GetAppOriginY(), w, h);
    return 0;
}

int GetAppOriginX() { return servicesState.OriginX; }
int GetAppOriginY() { return servicesState.OriginY; }

// Until an app viewport has been set, this answers with the viewport in force in design
// coordinates; the editor variant below answers with it unshifted.
int GetAppViewPort(int& x, int& y, int& w, int& h) {
    if (!servicesState.isAppViewPortSet) return GetAspectViewport(x, y, w, h);
    x = servicesState.AppViewPortX;
    y = servicesState.AppViewPortY;
    w = servicesState.AppViewPortW;
    h = servicesState.AppViewPortH;
    return 0;
}

int GetAppViewPortEditor(int& x, int& y, int& w, int& h) {
    if (!servicesState.isAppViewPortSet) {
        GetViewport(x, y, w, h);
        return 0;
    }
    x = servicesState.AppViewPortX;
    y = servicesState.AppViewPortY;
    w = servicesState.AppViewPortW;
    h = servicesState.AppViewPortH;
    return 0;
}

// Saved in design coordinates: if the offsets change before the matching PopViewPort, the
// rectangle moves along with the design area.
int PushViewPort() {
    int x, y, w, h;
    GetAspectViewport(x, y, w, h);
    servicesState.Viewports.AddLast(
        CreateDim(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)));
    return 0;
}

int PopViewPort() {
    // A pop without a push is reported and leaves the viewport as it is.
    if (servicesState.Viewports.IsEmpty()) {
        Error("No viewports to pop!");
        return 0;
    }
    Ref<TDim> d = servicesState.Viewports.Last();
    servicesState.Viewports.Items().pop_back();
    SetAspectViewport(SaturatingInt(d->x), SaturatingInt(d->y), SaturatingInt(d->w), SaturatingInt(d->h));
    return 0;
}

// Halves are taken in float, so an odd width has no middle column to share out: at 801 the half is
// 400.5, and x = 400 is left while 401 is right. The four tests cover every position.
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

// Origin, viewport and clear colour are not touched.
int DrawStandardSettings() {
    SetScale(1, 1);
    SetRotation(0);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    return 0;
}

// The result goes into rgb; the return value is always null. The pixel's top byte is ignored and
// alpha becomes 255: 0x00336699 gives r 51, g 102, b 153.
Ref<Object> EUI_PixelValueToRGB(const Ref<TRGB>& rgb, int pixel) {
    if (!rgb) return nullptr;
    uint32_t px = static_cast<uint32_t>(pixel);
    rgb->b = static_cast<int>(px & 0xff);
    rgb->g = static_cast<int>((px >> 8) & 0xff);
    rgb->r = static_cast<int>((px >> 16) & 0xff);
    rgb->a = 255.0f;
    return nullptr;
}

// The alpha byte is always 0xff, and null gives opaque black. Components keep only their low 8
// bits instead of being clamped, so 256 becomes 0.
int EUI_RGBToPixelValue(const Ref<TRGB>& rgb) {
    if (!rgb) return static_cast<int>(0xff000000u);
    uint32_t px = 0xff000000u | (static_cast<uint32_t>(rgb->r & 0xff) << 16) |
                  (static_cast<uint32_t>(rgb->g & 0xff) << 8) | static_cast<uint32_t>(rgb->b & 0xff);
    return static_cast<int>(px);
}

}  // namespace eg
