#pragma once
// The runtime core's start-up, frame loop, screens registry, callbacks, loader, log, console,
// error reporting and notices.
#include "engine/core/applog.h"
#include "engine/core/callbacks.h"
#include "engine/core/console.h"
#include "engine/core/consolecommands.h"
#include "engine/core/consoleline.h"
#include "engine/core/errors.h"
#include "engine/core/loader.h"
#include "engine/core/mainloop.h"
#include "engine/core/moduleinit.h"
#include "engine/core/notices.h"
#include "engine/core/startup.h"
