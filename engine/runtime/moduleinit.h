#pragma once
// The engine initialisation: runs once before any other engine or game code; registers the engine
// classes with the reflection registry and gives the engine globals their run-time values.
#include "engine/values/rgb.h"

namespace eg {

extern Ref<TRGB> WhiteRGB, RedRGB, GreenRGB, BlueRGB, YellowRGB, PurpleRGB, CyanRGB, OrangeRGB, BlackRGB,
    DefaultOutlineRGB;

// Returns 0; a second call changes nothing.
int appengine();

}  // namespace eg
