#pragma once
// TAppCollider: the hit polygon of a game object, tested placed at the object's world position,
// rotation and scale. Without one the object tests its axis-aligned rectangle.
#include "engine/scene/component.h"

namespace eg {

class TAppShape;

class TAppCollider : public TAppComponent {
    EG_REFLECT(TAppCollider)

    Ref<TAppShape> Shape;

    int Free() override;
    // A copy of the shape, belonging to nobody until its new owner takes it.
    virtual Ref<TAppCollider> Copy() const;
    virtual int Update(TGameObject&) { return 0; }
    // Writes the block "Shape" into the given block.
    int Save(const Ref<TBlockFile>& block) override;
    // A new shape from the child "Shape" (none there: a shape without vertices).
    int Load(const Ref<TBlockFile>& block) override;
    // 1 when (px, py) lies inside the shape placed at (x, y) with that rotation and scale; the
    // owner's y and the point are taken in whole pixels.
    virtual int isPointInShape(float px, float py, float x, float y, float rotation, float sx, float sy);
    // The shape at the screen's origin against the mouse.
    virtual int isSimplyOver();
    // The shape does not follow its owner's geometry.
    virtual int ScaleObject(float, float) { return 0; }
};

// A collider with a 64 × 64 square centred on the owner's origin.
Ref<TAppCollider> CreateAppCollider();

void RegisterColliderClass();

}  // namespace eg
