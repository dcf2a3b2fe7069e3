#pragma once
// What the data layer uses of the runtime core: logical paths, the archive fallback, the folders
// and the error reports.
#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/base/paths.h"
