#pragma once
// Engine scene framework: scene objects, game objects, screens, pop-ups, the screen crosser,
// assets and the name registry.
#include "engine/scene/appobj.h"
#include "engine/scene/components.h"
#include "engine/scene/field_request.h"
#include "engine/scene/crosser.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/popup.h"
#include "engine/scene/prefab.h"
#include "engine/scene/registry.h"
#include "engine/scene/screen.h"
#include "engine/scene/value_pointer.h"

namespace eg {
// Registers the scene classes with the reflection registry (called by the engine's initialisation).
void RegisterSceneClasses();
}  // namespace eg
