#include "engine/assets/assets.h"

namespace eg {

void RegisterAssetsClasses() {
    RegisterSoundClasses();
    RegisterTextBoxClass();
}

}  // namespace eg
