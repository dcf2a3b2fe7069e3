#pragma once
// Engine values and curves: the value records with their text forms, the key-framed curves (tracks,
// transforms, gradients, controllers), eased values, named animations and frame animations.
#include "engine/values/appanim.h"
#include "engine/values/appvar.h"
#include "engine/values/controller.h"
#include "engine/values/dim.h"
#include "engine/values/gradient.h"
#include "engine/values/rasteranim.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"
#include "engine/values/track.h"
#include "engine/values/transform.h"

namespace eg {
// Registers the value classes with the reflection registry (called by the engine's initialisation).
void RegisterValuesClasses();
}  // namespace eg
