#pragma once
// Engine values and curves: the value records and their text forms.
#include "engine/values/dim.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"

namespace eg {
// Registers the value classes with the reflection registry (called by the engine's initialisation).
void RegisterValuesClasses();
}  // namespace eg
