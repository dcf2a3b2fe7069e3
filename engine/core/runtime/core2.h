#pragma once
// The runtime core's start-up, frame loop, screens registry, callbacks, loader, log, console,
// error reporting and notices.
#include "engine/core/base/applog.h"
#include "engine/core/runtime/callbacks.h"
#include "engine/core/runtime/console.h"
#include "engine/core/runtime/consolecommands.h"
#include "engine/core/runtime/consoleline.h"
#include "engine/core/base/errors.h"
#include "engine/core/runtime/loader.h"
#include "engine/core/runtime/mainloop.h"
#include "engine/core/runtime/moduleinit.h"
#include "engine/core/runtime/notices.h"
#include "engine/core/runtime/startup.h"
