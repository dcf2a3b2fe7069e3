/*
 * Works out distance, angle and line crossings; a missing record gives 0, or null for a crossing.
 */
#include "engine/values/record_geometry.h"

#include "engine/data/geometry.h"
#include "platform/os/system.h"

namespace eg {

float CountDimDist(const Ref<TDim>& start, const Ref<TDim>& end) {
    if (!start || !end) return 0;
    return CountDistance(start->x, start->y, end->x, end->y);
}

float CountDimAngle(const Ref<TDim>& start, const Ref<TDim>& end) {
    if (!start || !end) return 0;
    // Offsets lose their fraction first, so points less than 1 apart on both axes count as having
    // no offset at all.
    return static_cast<float>(ATan2(TruncInt(end->y - start->y), TruncInt(end->x - start->x)));
}

Ref<TDim> LinesCrossingPoint(const Ref<TDim>& target, float x1, float y1, float x2, float y2, float x3, float y3,
                             float x4, float y4) {
    float d1 = (y2 - y1) * (x4 - x3) - (y4 - y3) * (x2 - x1);
    float d2 = (y4 - y3) * (x2 - x1) - (y2 - y1) * (x4 - x3);
    // d2 is d1 negated, so both vanish for parallel lines; the target is then left untouched.
    if (d1 == 0 || d2 == 0 || !target) return nullptr;
    float c = x4 * y3 - x3 * y4;
    float e = x2 * y1 - x1 * y2;
    target->x = ((x2 - x1) * c - (x4 - x3) * e) / d1;
    target->y = ((y4 - y3) * e - (y2 - y1) * c) / d2;
    return target;
}

}  // namespace eg
