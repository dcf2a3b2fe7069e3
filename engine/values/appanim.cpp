/*
 * Samples an animation at a progress the caller supplies and folds the result into the caller's
 * position, scale, rotation or colour. Each Put method leaves its arguments untouched when its
 * curve is absent, so an animation may carry any subset of the three curves. Samples land in
 * scratch records in valuesState that all TAppAnim objects share, so they are read out before
 * another sample can overwrite them.
 */
#include "engine/values/appanim.h"
#include "engine/values/values_state.h"

namespace eg {

Ref<TAppAnim> TAppAnim::Copy() const {
    auto a = New<TAppAnim>();
    // The copy keeps the number, so an animation played by id is found on a copied object too.
    a->Id = Id;
    a->Name = Name;
    a->StandardPlayTime = StandardPlayTime;
    if (Gradient) a->Gradient = Gradient->Copy();
    if (Transform) a->Transform = Transform->Copy();
    if (Track) a->Track = Track->Copy();
    return a;
}

int TAppAnim::PutXY(float& x, float& y, float progress) {
    if (!Track) return 0;
    Track->PutDim(valuesState.TAppAnim.d, progress);
    x += valuesState.TAppAnim.d->x;
    y += valuesState.TAppAnim.d->y;
    return 0;
}

int TAppAnim::PutScaleAndRotation(float& sx, float& sy, float& rotation, float progress) {
    if (!Transform) return 0;
    // Scales combine by multiplying and rotation by adding: a caller's sx of 2 with a sampled 1.5
    // becomes 3, a rotation of 10 with a sampled 15 becomes 25.
    Transform->PutTfr(valuesState.TAppAnim.t, progress);
    sx *= valuesState.TAppAnim.t->sx;
    sy *= valuesState.TAppAnim.t->sy;
    rotation += valuesState.TAppAnim.t->Rotation;
    return 0;
}

int TAppAnim::PutRGB(int& r, int& g, int& b, float& a, float progress) {
    if (!Gradient) return 0;
    Gradient->PutRGB(valuesState.TAppAnim.c, progress);
    r = valuesState.TAppAnim.c->r;
    g = valuesState.TAppAnim.c->g;
    b = valuesState.TAppAnim.c->b;
    a = valuesState.TAppAnim.c->a;
    return 0;
}

Ref<TAppAnim> CreateAppAnim(int number, const std::string& name) {
    auto a = New<TAppAnim>();
    a->Id = number;
    a->Name = name;
    return a;
}

void RegisterAppAnimClass() {
    ClassInfo& c = RegisterClassOf<TAppAnim>("TAppAnim", "");
    EG_FIELD(c, TAppAnim, Id);
    EG_FIELD(c, TAppAnim, Name);
    EG_FIELD(c, TAppAnim, StandardPlayTime);
}

}  // namespace eg
