#pragma once
// The parts a game object carries: a collider, an animator, a controller animator, a viewport, Lua
// scripts and triggers, each in its own file.
#include "engine/scene/adv_animator.h"
#include "engine/scene/animator.h"
#include "engine/scene/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/lua_script.h"
#include "engine/scene/trigger.h"
#include "engine/scene/viewport.h"

namespace eg {

void RegisterComponentClasses();

}  // namespace eg
