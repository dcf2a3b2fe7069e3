#pragma once
// The mouse, polled once a frame into design coordinates, with hit tests and the optional cursor
// image; two drawing helpers for developer overlays.
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/object.h"

namespace eg {

class TDim;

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
};

extern std::string MouseCursorUrl;  // relative to BDir
extern int MouseCursorHandleX, MouseCursorHandleY;

int AppInit_Mouse();
int SetStandardMouseCursor(const std::string& url, int handleX, int handleY);
int SwitchCustomCursor();
int DrawDebugText(const std::string& text, int x, int y);
int DrawDebugPoint(int x, int y);

}  // namespace eg
