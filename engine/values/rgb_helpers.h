#pragma once
// Colour records as pixel values, reversed, and as the drawing colour between two colours.
#include "engine/values/rgb.h"

namespace eg {

int PixelValueToRGB(const Ref<TRGB>& rgb, int pixel);  // fills r, g, b and a of the record
int RGBToPixelValue(const Ref<TRGB>& rgb);             // ARGB
Ref<TRGB> GetReversedRGB(const Ref<TRGB>& rgb);
int SetColorStep(const Ref<TRGB>& from, const Ref<TRGB>& to, float fraction);

}  // namespace eg
