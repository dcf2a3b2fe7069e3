#include "engine/assets/asset.h"
#include "engine/assets/assets.h"

namespace eg {

void RegisterAssetsClasses() {
    RegisterAssetClass();
    RegisterSoundClasses();
    RegisterTextBoxClass();
}

}  // namespace eg
