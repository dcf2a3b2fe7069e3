#pragma once
// What the data layer uses of the runtime core: logical paths, the archive fallback, the folders
// and the error reports.
#include "engine/core/base/errors.h"
#include "engine/core/base/folders.h"
#include "engine/core/base/paths.h"
