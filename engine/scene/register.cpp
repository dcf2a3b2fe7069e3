#include "engine/scene/scene.h"

namespace eg {

void RegisterSceneClasses() {
    RegisterAppObjClass();
    RegisterScreenClass();
    RegisterPopUpClass();
    RegisterCrosserClass();
    RegisterAssetClass();
    RegisterGameObjectClass();
    RegisterRegistryClasses();
}

}  // namespace eg
