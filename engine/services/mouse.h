#pragma once
// The mouse, polled once a frame into design coordinates, with hit tests and the optional cursor
// image; two drawing helpers for developer overlays.
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"
#include "core/object.h"

namespace eg {

class TDim;

// A press or release of a button in design coordinates, where the pointer was when it happened.
struct MouseTransition {
    int button = 0;  // 1 left, 2 right, 3 middle
    int down = 0;
    int x = 0, y = 0;
};

class Mouse : public Object {
public:
    static inline int isRightButtonLeft = 0;
    static inline Ref<Pixmap> MouseHack;
    static inline int x = 0, y = 0, z = 0;
    static inline int vx = 0, vy = 0, vz = 0;
    static inline int LastX = 0, LastY = 0, LastZ = 0;
    static inline int LastLeftHolded = 0;
    static inline int LeftPressed = 0, LeftHolded = 0;
    static inline int RightPressed = 0, RightHolded = 0;
    static inline int MidPressed = 0, MidHolded = 0;
    static inline Ref<Image> Cursor;
    // Every press and release since the previous update, in order. The held states say only how the
    // frame ends; these tell a whole click, or a release and a new press, inside one frame.
    static inline std::vector<MouseTransition> Transitions;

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
    MousePointAt(int x, int y) : x_(Mouse::x), y_(Mouse::y) {
        Mouse::x = x;
        Mouse::y = y;
    }
    ~MousePointAt() {
        Mouse::x = x_;
        Mouse::y = y_;
    }
    MousePointAt(const MousePointAt&) = delete;
    MousePointAt& operator=(const MousePointAt&) = delete;

private:
    int x_, y_;
};

extern std::string MouseCursorUrl;  // relative to BDir
extern int MouseCursorHandleX, MouseCursorHandleY;

int AppInit_Mouse();
int SetStandardMouseCursor(const std::string& url, int handleX, int handleY);
int SwitchCustomCursor();
int DrawDebugText(const std::string& text, int x, int y);
int DrawDebugPoint(int x, int y);

}  // namespace eg
