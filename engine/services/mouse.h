#pragma once
// The mouse, polled once a frame into design coordinates, with hit tests and the optional cursor
// image; two drawing helpers for developer overlays.
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"
#include "core/object.h"
#include "engine/services/services_state.h"

namespace eg {

class TDim;

class Mouse : public Object {
public:
    static int Clear();
    static int ResetVectors();
    static int Update();
    static int Draw();
    // All four edges inside.
    static int InRect(int x, int y, int w, int h);
    static int InPoly(const std::vector<float>& xs, const std::vector<float>& ys);
    static int InDim(const Ref<TDim>& dim);
    static int InPoint(int x, int y);
    static int InDimPoint(const Ref<TDim>& dim);

    // The frame's transitions of the button read as the left one (with isRightButtonLeft the
    // right button too: the two together are down while either is).
    static std::vector<MouseTransition> LeftTransitions();
};

// Puts the pointer at a point for hit tests made there (a press's position), and back where it
// was when the guard ends.
class MousePointAt {
public:
    MousePointAt(int x, int y) : x_(servicesState.Mouse.x), y_(servicesState.Mouse.y) {
        servicesState.Mouse.x = x;
        servicesState.Mouse.y = y;
    }
    ~MousePointAt() {
        servicesState.Mouse.x = x_;
        servicesState.Mouse.y = y_;
    }
    MousePointAt(const MousePointAt&) = delete;
    MousePointAt& operator=(const MousePointAt&) = delete;

private:
    int x_, y_;
};

int AppInit_Mouse();
int SetStandardMouseCursor(const std::string& url, int handleX, int handleY);
int SwitchCustomCursor();
int DrawDebugText(const std::string& text, int x, int y);
int DrawDebugPoint(int x, int y);

}  // namespace eg
