/*
 * Runs the registration functions of the value classes one after another, so a caller needs just
 * this call.
 */
#include "engine/values/values.h"

namespace eg {

void RegisterValuesClasses() {
    RegisterDimClass();
    RegisterTFRClass();
    RegisterRGBClass();
    RegisterTrackClass();
    RegisterTransformClass();
    RegisterGradientClass();
    RegisterControllerClasses();
    RegisterAppVarClass();
    RegisterAppAnimClass();
    RegisterRasterAnimClasses();
}

}  // namespace eg
