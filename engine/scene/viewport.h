#pragma once
// TAppViewPort: clips a game object's drawing (its own and its children's) to a rectangle placed
// relative to the object: the corner offset from its world position, the size scaled by its world
// scale. Viewports nest: an inner one clips within the outer one, and closing it brings the outer
// one back.
#include "engine/scene/component.h"

namespace eg {

class TDim;

class TAppViewPort : public TAppComponent {
    EG_REFLECT(TAppViewPort)
    TAppViewPort();

    Ref<TDim> View;  // x, y: offset from the owner; w, h: size before the owner's scale

    // The clip rectangle in design coordinates from the owner's last calculated world state.
    virtual int ClipRect(int& x, int& y, int& w, int& h) const;
    virtual int OpenViewPort();
    // Restores the clipping that was in force when the viewport opened.
    virtual int CloseViewPort();
    int Save(const Ref<TBlockFile>& block) override;
    int Load(const Ref<TBlockFile>& block) override;
    int Free() override;
    virtual Ref<TAppViewPort> Copy() const;

private:
    // What OpenViewPort replaced, in the drawing layer's and the application's terms.
    struct Saved {
        int gx = 0, gy = 0, gw = 0, gh = 0;
        int ax = 0, ay = 0, aw = 0, ah = 0;
        int appSet = 0;
    };
    Saved saved_;
    int open_ = 0;
};

// A new viewport on the object, in place of any earlier one.
Ref<TAppViewPort> CreateAppViewPort(const Ref<TGameObject>& owner);

void RegisterViewPortClass();

}  // namespace eg
