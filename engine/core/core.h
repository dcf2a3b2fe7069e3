#pragma once
// The engine's runtime core.
#include "engine/core/clock.h"
#include "engine/core/display.h"
#include "engine/core/folders.h"
#include "engine/core/mouse.h"
#include "engine/core/paths.h"
#include "engine/core/pulsars.h"
#include "engine/core/runtime_register.h"
#include "engine/core/settings.h"
#include "engine/core/timers.h"
#include "engine/core/virtualres.h"
#include "engine/core/core2.h"
