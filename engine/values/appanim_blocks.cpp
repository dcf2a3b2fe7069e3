/*
 * Writes an animation to a block and reads it back, each curve held as one string that the curve
 * itself formats. A null block makes both directions do nothing.
 */
#include "engine/data/blockpath.h"
#include "engine/values/appanim.h"

namespace eg {

int TAppAnim::Save(const Ref<TBlockFile>& block) const {
    if (!block) return 0;
    AddIntToBlock(block, "Id", Id, 0, 0);
    AddStringToBlock(block, "Name", Name, 0, 0);
    AddIntToBlock(block, "StandardPlayTime", StandardPlayTime, 0, 0);
    if (Gradient) AddStringToBlock(block, "Gradient", Gradient->ToString(), 0, 0);
    if (Transform) AddStringToBlock(block, "Transform", Transform->ToString(), 0, 0);
    if (Track) AddStringToBlock(block, "Track", Track->ToString(), 0, 0);
    return 0;
}

int TAppAnim::Load(const Ref<TBlockFile>& block) {
    if (!block) return 0;
    Id = GetBFInt(block, "Id", 0);
    StandardPlayTime = GetBFInt(block, "StandardPlayTime", 0);
    Name = GetBFString(block, "Name", 0);
    // An absent curve was saved without an entry, so a missing entry leaves the object's present
    // curve in place; the plain fields above are overwritten regardless.
    if (isBFEntry(block, "Gradient")) Gradient = LoadGradientFromString(GetBFString(block, "Gradient", 0));
    if (isBFEntry(block, "Transform")) Transform = LoadTransformFromString(GetBFString(block, "Transform", 0));
    if (isBFEntry(block, "Track")) Track = LoadTrackFromString(GetBFString(block, "Track", 0));
    return 0;
}

}  // namespace eg
