/*
 * Narrows drawing to a rectangle that follows a game object, and puts the earlier clipping back
 * afterwards. OpenViewPort stores the clipping in force in the viewport itself, then sets the
 * overlap of that and its own rectangle; CloseViewPort restores what was stored. Nested viewports
 * must therefore close in the reverse order of opening.
 */
#include "engine/scene/viewport.h"

#include <algorithm>

#include "engine/services/virtualres.h"
#include "engine/data/blockpath.h"
#include "engine/scene/gameobject.h"
#include "engine/values/dim.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "engine/services/services_state.h"

namespace eg {

TAppViewPort::TAppViewPort() : View(CreateDim(0, 0, 128, 128)) {}

int TAppViewPort::ClipRect(int& x, int& y, int& w, int& h) const {
    Ref<TGameObject> o = GetObj();
    if (!o || !View) return 0;
    // The offset is not scaled, the size is: an owner at x 100 with ScaleX 2 and a View of x 10, w
    // 50 gives x 110, w 100.
    x = WholePixel(o->x + View->x);
    y = WholePixel(o->y + View->y);
    w = WholePixel(View->w * o->ScaleX);
    h = WholePixel(View->h * o->ScaleY);
    return 1;
}

int TAppViewPort::OpenViewPort() {
    int x = 0, y = 0, w = 0, h = 0;
    if (!ClipRect(x, y, w, h)) return 0;
    GetViewport(saved_.gx, saved_.gy, saved_.gw, saved_.gh);
    saved_.ax = servicesState.AppViewPortX;
    saved_.ay = servicesState.AppViewPortY;
    saved_.aw = servicesState.AppViewPortW;
    saved_.ah = servicesState.AppViewPortH;
    saved_.appSet = servicesState.isAppViewPortSet;
    open_ = 1;
    // Cut to the clipping in force, so that a viewport inside another stays inside it.
    int ox = 0, oy = 0, ow = 0, oh = 0;
    GetAspectViewport(ox, oy, ow, oh);
    // The far edges are taken before x and y are raised, or the rectangle would shift instead of
    // shrink: x -20, w 50 inside an area starting at 0 ends at 30, giving x 0, w 30. The wide type
    // keeps the sums from overflowing.
    const long long right = std::min(static_cast<long long>(x) + w, static_cast<long long>(ox) + ow);
    const long long bottom = std::min(static_cast<long long>(y) + h, static_cast<long long>(oy) + oh);
    x = std::max(x, ox);
    y = std::max(y, oy);
    w = static_cast<int>(std::max<long long>(0, right - x));
    h = static_cast<int>(std::max<long long>(0, bottom - y));
    SetAppViewPort(x, y, w, h);
    return 0;
}

int TAppViewPort::CloseViewPort() {
    if (!open_) return 0;
    open_ = 0;
    // Both records go back together, the drawing layer's and the application's, so that they agree
    // again.
    SetViewport(saved_.gx, saved_.gy, saved_.gw, saved_.gh);
    servicesState.AppViewPortX = saved_.ax;
    servicesState.AppViewPortY = saved_.ay;
    servicesState.AppViewPortW = saved_.aw;
    servicesState.AppViewPortH = saved_.ah;
    servicesState.isAppViewPortSet = saved_.appSet;
    return 0;
}

int TAppViewPort::Save(const Ref<TBlockFile>& block) {
    if (block && View) AddStringToBlock(block, "Dim", View->ToString(), 0);
    return 0;
}

int TAppViewPort::Load(const Ref<TBlockFile>& block) {
    View = LoadDimFromString(block ? GetBFString(block, "Dim", 0) : std::string());
    return 0;
}

int TAppViewPort::Free() {
    Obj.reset();
    View.reset();
    return 0;
}

Ref<TAppViewPort> TAppViewPort::Copy() const {
    auto c = New<TAppViewPort>();
    // The copy has no owner and no saved clipping; without a View to copy it keeps the
    // constructor's default.
    if (View) c->View = View->Copy();
    return c;
}

Ref<TAppViewPort> CreateAppViewPort(const Ref<TGameObject>& owner) {
    auto v = New<TAppViewPort>();
    v->Obj = owner;
    if (owner) owner->ViewPort = v;
    return v;
}

void RegisterViewPortClass() {
    ClassInfo& c = RegisterClassOf<TAppViewPort>("TAppViewPort", "TAppComponent");
    EG_FIELD(c, TAppViewPort, View);
}

}  // namespace eg
