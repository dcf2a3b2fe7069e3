/*
 * Keeps the pointer and button state of the current frame in servicesState.Mouse. Update copies
 * the platform's input there; the hit tests and Draw then read the position from that record
 * rather than from the platform, so they answer for the last Update, or for the point a
 * MousePointAt guard has put in. The cursor picture follows a separate path:
 * SetStandardMouseCursor stores its name, AppInit_Mouse loads it, and Draw shows it while
 * CustomCursor is on.
 */
#include "engine/services/mouse.h"

#include "engine/base/folders.h"
#include "engine/services/settings.h"
#include "engine/services/virtualres.h"
#include "engine/data/geometry.h"
#include "engine/values/dim.h"
#include "platform/input/input.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {
// Pending system events without a new input frame (the frame loop polls once a frame): asking for
// a key processes them first.
void ProcessSystemEvents() { KeyDown(0); }

// a - b, without running past the ends of int.
int Difference(int a, int b) { return SaturatingInt(static_cast<double>(a) - b); }
}  // namespace

// Forgets buttons and transitions but keeps the position, the movement and the cursor. The
// platform's own record is flushed too, so that presses made before the call do not come back with
// the next Update.
int Mouse::Clear() {
    servicesState.Mouse.LeftPressed = 0;
    servicesState.Mouse.RightPressed = 0;
    servicesState.Mouse.MidPressed = 0;
    servicesState.Mouse.LeftHolded = 0;
    servicesState.Mouse.RightHolded = 0;
    servicesState.Mouse.MidHolded = 0;
    servicesState.Mouse.Transitions.clear();
    FlushMouse();
    return 0;
}

// Puts the remembered position at the origin, so the next Update measures its movement from 0:
// with the pointer at x = 300, vx becomes 300.
int Mouse::ResetVectors() {
    servicesState.Mouse.vx = servicesState.Mouse.vy = servicesState.Mouse.vz = 0;
    servicesState.Mouse.LastX = servicesState.Mouse.LastY = servicesState.Mouse.LastZ = 0;
    return 0;
}

// Meant to run once a frame: the hits and transitions are taken from the platform here, and a
// second call in the same frame would replace them with whatever came in between.
int Mouse::Update() {
    ProcessSystemEvents();
    servicesState.Mouse.x = SaturatingInt(AspectMouseX());
    servicesState.Mouse.y = SaturatingInt(AspectMouseY());
    servicesState.Mouse.Transitions.clear();
    // The offsets of the design area are subtracted so that a transition's point can be compared
    // with the same rectangles as the pointer's.
    for (const ButtonTransition& t : TakeButtonTransitions())
        servicesState.Mouse.Transitions.push_back({t.button, t.down ? 1 : 0, SaturatingInt(t.x - servicesState.AspectOffsetX),
                               SaturatingInt(t.y - servicesState.AspectOffsetY)});
    servicesState.Mouse.LeftPressed = MouseHit(MOUSE_LEFT);
    servicesState.Mouse.RightPressed = MouseHit(MOUSE_RIGHT);
    servicesState.Mouse.MidPressed = MouseHit(MOUSE_MIDDLE);
    servicesState.Mouse.LeftHolded = MouseDown(MOUSE_LEFT) ? 1 : 0;
    servicesState.Mouse.RightHolded = MouseDown(MOUSE_RIGHT) ? 1 : 0;
    servicesState.Mouse.MidHolded = MouseDown(MOUSE_MIDDLE) ? 1 : 0;
    // The right button is folded into the left one's state, while its own fields stay as they
    // were. Transitions also stay unmerged; LeftTransitions does that part.
    if (servicesState.Mouse.isRightButtonLeft) {
        if (servicesState.Mouse.RightPressed) servicesState.Mouse.LeftPressed = 1;
        if (servicesState.Mouse.RightHolded) servicesState.Mouse.LeftHolded = 1;
    }
    servicesState.Mouse.z = MouseZ();
    // The differences must be taken before the Last values are overwritten below, or the movement
    // would come out as 0.
    servicesState.Mouse.vx = Difference(servicesState.Mouse.x, servicesState.Mouse.LastX);
    servicesState.Mouse.vy = Difference(servicesState.Mouse.y, servicesState.Mouse.LastY);
    servicesState.Mouse.vz = Difference(servicesState.Mouse.z, servicesState.Mouse.LastZ);
    servicesState.Mouse.LastX = servicesState.Mouse.x;
    servicesState.Mouse.LastY = servicesState.Mouse.y;
    servicesState.Mouse.LastZ = servicesState.Mouse.z;
    servicesState.Mouse.LastLeftHolded = servicesState.Mouse.LeftHolded;
    return 0;
}

// Scale, rotation, colour, blend and alpha are set anew so that the cursor does not inherit them
// from earlier drawing. They are not put back, so whatever is drawn afterwards sets its own.
int Mouse::Draw() {
    ProcessSystemEvents();
    SetScale(1, 1);
    SetRotation(0);
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    // Both the setting and a loaded picture are needed; with either one absent the system pointer
    // is shown, so the player is not left without a pointer.
    if (servicesState.CustomCursor && servicesState.Mouse.Cursor) {
        servicesState.Mouse.MouseHack = GrabPixmap(1, 1, 1, 1);
        ProcessSystemEvents();
        DrawImage(servicesState.Mouse.Cursor.get(), static_cast<float>(servicesState.Mouse.x), static_cast<float>(servicesState.Mouse.y));
        HideMouse();
    } else {
        ShowMouse();
    }
    return 0;
}

namespace {
// Down when the frame began: the opposite of the button's first transition, else as it is now.
bool HeldAtStart(int button, bool now) {
    // Only the first transition counts: a button whose first change in the frame is a release must
    // have been down before it.
    for (const MouseTransition& t : servicesState.Mouse.Transitions)
        if (t.button == button) return !t.down;
    return now;
}
}  // namespace

// With merging on, the two buttons are replayed from their state at the start of the frame, and an
// entry is made only where "either is down" changes. Left down, right down, left up, right up
// gives two entries: a press at the first point and a release at the last.
std::vector<MouseTransition> Mouse::LeftTransitions() {
    std::vector<MouseTransition> out;
    if (!servicesState.Mouse.isRightButtonLeft) {
        for (const MouseTransition& t : servicesState.Mouse.Transitions)
            if (t.button == MOUSE_LEFT) out.push_back(t);
        return out;
    }
    // LeftHolded has the right button folded in here, so the left button's own state comes from
    // the platform.
    bool left = HeldAtStart(MOUSE_LEFT, MouseDown(MOUSE_LEFT)), right = HeldAtStart(MOUSE_RIGHT, servicesState.Mouse.RightHolded);
    for (const MouseTransition& t : servicesState.Mouse.Transitions) {
        if (t.button != MOUSE_LEFT && t.button != MOUSE_RIGHT) continue;
        // Comparing before and after drops the press of a second button while the first is held,
        // and the release of one while the other stays down.
        bool before = left || right;
        (t.button == MOUSE_LEFT ? left : right) = t.down != 0;
        if ((left || right) != before) out.push_back({MOUSE_LEFT, (left || right) ? 1 : 0, t.x, t.y});
    }
    return out;
}

// Both edges count as inside: x = 10 with w = 5 accepts 10 to 15, which is six positions. The far
// edges are summed in 64 bits so that a large size cannot overflow int, and a negative size never
// hits.
int Mouse::InRect(int rx, int ry, int w, int h) {
    const long long right = static_cast<long long>(rx) + w, bottom = static_cast<long long>(ry) + h;
    return (rx <= servicesState.Mouse.x && servicesState.Mouse.x <= right && ry <= servicesState.Mouse.y && servicesState.Mouse.y <= bottom) ? 1 : 0;
}

int Mouse::InPoly(const std::vector<float>& xs, const std::vector<float>& ys) {
    return isPointInPoly(servicesState.Mouse.x, servicesState.Mouse.y, xs, ys) ? 1 : 0;
}

// A null dim is never hit.
int Mouse::InDim(const Ref<TDim>& dim) {
    if (!dim) return 0;
    return InRect(SaturatingInt(dim->x), SaturatingInt(dim->y), SaturatingInt(dim->w), SaturatingInt(dim->h));
}

// A square reaching 4 units to each side: px = 100 accepts 96 to 104.
int Mouse::InPoint(int px, int py) { return InRect(Difference(px, 4), Difference(py, 4), 8, 8); }

int Mouse::InDimPoint(const Ref<TDim>& dim) {
    if (!dim) return 0;
    return InPoint(SaturatingInt(dim->x), SaturatingInt(dim->y));
}

int AppInit_Mouse() {
    if (servicesState.MouseCursorUrl.empty()) return 0;
    // A picture that cannot be loaded leaves no cursor: the system pointer stays.
    Ref<Image> image = LoadImage(baseState.BDir + servicesState.MouseCursorUrl, -1);
    if (!image) return 0;
    SetImageHandle(image.get(), static_cast<float>(servicesState.MouseCursorHandleX), static_cast<float>(servicesState.MouseCursorHandleY));
    servicesState.Mouse.Cursor = image;
    return 0;
}

// Only stores the choice; the picture is loaded by AppInit_Mouse, so this has to be called before
// it.
int SetStandardMouseCursor(const std::string& url, int handleX, int handleY) {
    servicesState.MouseCursorUrl = url;
    servicesState.MouseCursorHandleX = handleX;
    servicesState.MouseCursorHandleY = handleY;
    return 0;
}

// Takes effect at the next Draw, which reads the flag.
int SwitchCustomCursor() {
    servicesState.CustomCursor = servicesState.CustomCursor == 0 ? 1 : 0;
    return 0;
}

// The outline is the text drawn four times in black, one pixel off along each diagonal, with the
// caller's colour on top. The colour is back in place at the end, but font, alpha, blend, scale
// and rotation stay as set here.
int DrawDebugText(const std::string& text, int x, int y) {
    int r, g, b;
    GetColor(r, g, b);
    SetImageFont(nullptr);
    SetColor(0, 0, 0);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    DrawText(text, fx + 1, fy - 1);
    DrawText(text, fx - 1, fy - 1);
    DrawText(text, fx + 1, fy + 1);
    DrawText(text, fx - 1, fy + 1);
    SetColor(r, g, b);
    DrawText(text, fx, fy);
    return 0;
}

int DrawDebugPoint(int x, int y) {
    int r, g, b;
    GetColor(r, g, b);
    SetColor(0, 0, 0);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // A 6 by 6 black square under a 4 by 4 coloured one leaves a border one unit wide, both
    // centred on the point.
    DrawRect(fx - 3, fy - 3, 6, 6);
    SetColor(r, g, b);
    DrawRect(fx - 2, fy - 2, 4, 4);
    return 0;
}

}  // namespace eg
