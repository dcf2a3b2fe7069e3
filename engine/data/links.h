#pragma once
// What the data layer uses of the runtime core: logical paths, the archive fallback, the folders
// and the error reports.
#include "engine/core/errors.h"
#include "engine/core/folders.h"
#include "engine/core/paths.h"
