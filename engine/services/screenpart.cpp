/*
 * Compares a point with the middle of the design size; a point exactly on a middle line counts as
 * left or top.
 */
#include "engine/services/screenpart.h"

#include "engine/services/display.h"

namespace eg {

int DetectScreenPart(int x, int y) {
    float halfW = static_cast<float>(GetGraphicsWidth()) * 0.5f;
    float halfH = static_cast<float>(GetGraphicsHeight()) * 0.5f;
    bool right = static_cast<float>(x) > halfW, down = static_cast<float>(y) > halfH;
    if (!right && !down) return 0;
    if (right && !down) return 1;
    if (right) return 2;
    return 3;
}

}  // namespace eg
