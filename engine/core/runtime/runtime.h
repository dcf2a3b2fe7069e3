#pragma once
// The runtime core's public header for the game: start-up, the frame loop with its screens and
// callbacks, the loader, the log, the console, error reports and notices.
#include "engine/core/base/applog.h"
#include "engine/core/base/errors.h"
#include "engine/core/runtime/callbacks.h"
#include "engine/core/runtime/console.h"
#include "engine/core/runtime/consolecommands.h"
#include "engine/core/runtime/consoleline.h"
#include "engine/core/runtime/loader.h"
#include "engine/core/runtime/mainloop.h"
#include "engine/core/runtime/moduleinit.h"
#include "engine/core/runtime/notices.h"
#include "engine/core/runtime/startup.h"
