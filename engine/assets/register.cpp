/*
 * Gathers the registration of the asset classes in one call, so that a caller needs only this
 * function; the general asset step runs before those for the specific kinds.
 */
#include "engine/assets/appfont.h"
#include "engine/assets/asset.h"
#include "engine/assets/assets.h"
#include "engine/assets/image.h"
#include "engine/assets/imagepack.h"
#include "engine/assets/textclass.h"
#include "engine/assets/textformat.h"
#include "engine/assets/texture.h"

namespace eg {

void RegisterAssetsClasses() {
    RegisterAssetClass();
    RegisterSoundClasses();
    RegisterTextBoxClass();
    RegisterTextureClass();
    RegisterImageClasses();
    RegisterImagePackClasses();
    RegisterAppFontClass();
    RegisterTextFormatClass();
    RegisterTextClassClasses();
}

}  // namespace eg
