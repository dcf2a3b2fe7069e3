#pragma once
// The engine's runtime core.
#include "engine/core/base/clock.h"
#include "engine/core/services/display.h"
#include "engine/core/base/folders.h"
#include "engine/core/services/mouse.h"
#include "engine/core/base/paths.h"
#include "engine/core/base/register.h"
#include "engine/core/services/pulsars.h"
#include "engine/core/services/register.h"
#include "engine/core/services/settings.h"
#include "engine/core/services/timers.h"
#include "engine/core/services/virtualres.h"
#include "engine/core/runtime/core2.h"
