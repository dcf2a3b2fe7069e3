/*
 * Draws a rectangle, oval or line chosen by PrimType, and carries that one value through saving,
 * loading and copying.
 */
#include "engine/scene/primitive.h"

#include "engine/data/blockpath.h"
#include "platform/gfx/gfx.h"

namespace eg {

int TAppPrimitive::DrawType() {
    if (!Dim) return 0;
    const float w = Dim->w, h = Dim->h;
    switch (PrimType) {
        case kRect: DrawRect(x, y, w, h); break;
        case kOval: DrawOval(x, y, w, h); break;
        // A line runs between opposite corners: x 10, y 20, width 30 and height 5 end it at 40,
        // 25.
        case kLine: DrawLine(x, y, x + w, y + h); break;
        default: break;
    }
    return 0;
}

int TAppPrimitive::SaveTypeData(const Ref<TBlockFile>& bf) {
    // Rectangles leave no entry, so loading counts on a missing one being read as 0, which is
    // kRect.
    if (PrimType != kRect) AddIntToBlock(bf, "PrimType", PrimType, 0);
    return 0;
}

int TAppPrimitive::LoadTypeData(const Ref<TBlockFile>& bf) {
    PrimType = GetBFInt(bf, "PrimType", 0);
    return 0;
}

Ref<TGameObject> TAppPrimitive::Instantiate() { return New<TAppPrimitive>(); }

int TAppPrimitive::CopyOwn(const Ref<TGameObject>& target) {
    if (auto p = Cast<TAppPrimitive>(target)) p->PrimType = PrimType;
    return 0;
}

void RegisterPrimitiveClass() {
    ClassInfo& c = RegisterClassOf<TAppPrimitive>("TAppPrimitive", "TGameObject");
    EG_FIELD(c, TAppPrimitive, PrimType);
}

}  // namespace eg
