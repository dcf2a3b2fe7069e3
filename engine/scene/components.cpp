#include "engine/scene/components.h"

#include "engine/scene/adv_anim.h"
#include "engine/scene/shape.h"
#include "engine/scene/trigger_actions.h"
#include "engine/scene/trigger_conditions.h"

namespace eg {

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
