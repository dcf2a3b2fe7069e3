#pragma once
// Engine assets, text layout and sound (the asset base class with them): what the runtime core uses of them so far (start-up steps,
// the per-frame sound update and pausing, the texture-swap count, plain text boxes).
#include "engine/assets/asset.h"
#include "engine/assets/sound.h"
#include "engine/assets/textbox.h"
#include "engine/assets/images.h"

namespace eg {
void RegisterAssetsClasses();
}  // namespace eg
