/*
 * Cuts world coordinates down to whole pixels and registers the component classes, the base class
 * first.
 */
#include "engine/scene/components.h"

#include <cmath>

#include "engine/scene/adv_anim.h"
#include "engine/scene/shape.h"
#include "engine/scene/trigger_actions.h"
#include "engine/scene/trigger_conditions.h"
#include "platform/os/system.h"

namespace eg {

int WholePixel(float v) {
    const double r = std::nearbyint(double(v));
    // Within a thousandth of a whole number the nearest one wins: 7.9999995 gives 8 and -2.9996
    // gives -3, while 7.99 is too far off and is cut to 7.
    if (std::fabs(double(v) - r) < 1e-3) return SaturatingInt(r);
    return SaturatingInt(v);
}

void RegisterComponentClass() { RegisterClassOf<TAppComponent>("TAppComponent", ""); }

void RegisterComponentClasses() {
    RegisterComponentClass();
    RegisterAnimatorClass();
    RegisterAdvAnimClass();
    RegisterAdvAnimatorClass();
    RegisterShapeClass();
    RegisterColliderClass();
    RegisterViewPortClass();
    RegisterLuaScriptClass();
    RegisterTriggerElementClasses();
    RegisterTriggerConditionClasses();
    RegisterTriggerActionClasses();
    RegisterTriggerClass();
}

}  // namespace eg
