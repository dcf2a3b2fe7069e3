/*
 * Answers hit tests by handing them to an owned polygon, which is also what gets copied, saved and
 * loaded. With no shape the tests answer 0 and saving writes nothing, while loading replaces the
 * shape even when the block is null.
 */
#include "engine/scene/collider.h"

#include "engine/services/mouse.h"
#include "engine/data/blockpath.h"
#include "engine/scene/shape.h"
#include "engine/services/services_state.h"

namespace eg {

int TAppCollider::Free() {
    Shape.reset();
    return 0;
}

Ref<TAppCollider> TAppCollider::Copy() const {
    auto c = New<TAppCollider>();
    if (Shape) c->Shape = Shape->Copy();
    return c;
}

int TAppCollider::Save(const Ref<TBlockFile>& block) {
    if (Shape) Shape->Save(block);
    return 0;
}

int TAppCollider::Load(const Ref<TBlockFile>& block) {
    Shape = New<TAppShape>();
    if (block) Shape->Load(GetBlockFile(block, "Shape"));
    return 0;
}

int TAppCollider::isPointInShape(float px, float py, float x, float y, float rotation, float sx, float sy) {
    if (!Shape) return 0;
    // The owner's y is cut to whole pixels first, so 7.9999995 counts as 8 and 8.6 also as 8; x
    // goes on unchanged.
    return Shape->PointIn(x, WholePixel(y), px, py, rotation, sx, sy);
}

int TAppCollider::isSimplyOver() {
    return isPointInShape(static_cast<float>(servicesState.Mouse.x), static_cast<float>(servicesState.Mouse.y), 0, 0, 0, 1, 1);
}

Ref<TAppCollider> CreateAppCollider() {
    auto c = New<TAppCollider>();
    c->Shape = CreateAppShape_Rect(64, 64, 0, 0);
    return c;
}

void RegisterColliderClass() {
    ClassInfo& c = RegisterClassOf<TAppCollider>("TAppCollider", "TAppComponent");
    EG_FIELD(c, TAppCollider, Shape);
}

}  // namespace eg
