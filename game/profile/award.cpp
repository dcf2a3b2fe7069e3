/*
 * Looks award definitions up by scanning AwardsList in order, skipping empty entries, so the first
 * of two equal ids wins.
 */
#include "game/profile/award.h"

#include "platform/reflect.h"

namespace eg {

const ClassInfo* TAward::GetClass() const { return FindClass("TAward"); }

Ref<TAward> GetAward(int id) {
    for (auto& a : AwardsList)
        if (a && a->id == id) return a;
    return nullptr;
}

void RegisterAwardClass() {
    ClassInfo& c = RegisterClassOf<TAward>("TAward", "");
    EG_FIELD(c, TAward, id);
}

}  // namespace eg
