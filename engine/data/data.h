#pragma once
// Engine data files and text: block files (read, written, scrambled, reached by "::" paths), INI
// files, name=value arrays, line text files, tagged texts, and the splitting, conversion,
// interpolation, geometry, colour and list helpers used everywhere.
#include "engine/data/arrays.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/boxed.h"
#include "engine/data/drawhelpers.h"
#include "engine/data/geometry.h"
#include "engine/data/helpers.h"
#include "engine/data/inifile.h"
#include "engine/data/interp.h"
#include "engine/data/numtext.h"
#include "engine/data/specialtext.h"
#include "engine/data/strconv.h"
#include "engine/data/tagtexts.h"
#include "engine/data/textsplit.h"
#include "engine/data/txtfile.h"

namespace eg {
// Registers the data classes with the reflection registry (called by the engine's initialisation).
void RegisterDataClasses();
}  // namespace eg
