/*
 * Sends finite values of magnitude 2147483648 or more to FloatToText and the rest, NaN and
 * infinities included, to FloatToString.
 */
#include "engine/values/numtext.h"

#include <cmath>

#include "engine/data/numtext.h"
#include "engine/data/strconv.h"

namespace eg::valtext {

std::string Float(float v) {
    if (std::isfinite(v) && std::fabs(v) >= 2147483648.0f) return FloatToText(v);
    return FloatToString(v);
}

}  // namespace eg::valtext
