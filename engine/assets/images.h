#pragma once
// Pictures and text as the runtime core reaches them: the texture cache with its per-frame swap
// count, the image functions and drawing-state helpers, and the start-up steps of the colour
// formats and text styles.
#include "engine/assets/image_functions.h"
#include "engine/assets/textclass.h"
#include "engine/assets/textformat.h"
#include "engine/assets/texture.h"
