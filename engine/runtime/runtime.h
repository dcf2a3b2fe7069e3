#pragma once
// The runtime core's public header for the game: start-up, the frame loop with its screens and
// callbacks, the loader, the log, the console, error reports and notices.
#include "engine/base/applog.h"
#include "engine/base/errors.h"
#include "engine/runtime/callbacks.h"
#include "engine/runtime/console.h"
#include "engine/runtime/consolecommands.h"
#include "engine/runtime/consoleline.h"
#include "engine/runtime/loader.h"
#include "engine/runtime/mainloop.h"
#include "engine/runtime/moduleinit.h"
#include "engine/runtime/notices.h"
#include "engine/runtime/startup.h"
