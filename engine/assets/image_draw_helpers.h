#pragma once
// Drawing helpers over image assets: an image revealed from one side, the scale that fits an image
// in a box, and a list of images drawn as a fading sequence.
#include <vector>

#include "engine/assets/image.h"

namespace eg {

// The part of the image (as drawn, with its draw scale) that a fraction 0..1 reveals from the left
// (direction 0), top (1), right (2) or bottom (3), kept where it lies in the whole image.
int DrawPartImg(const Ref<TAppImage>& image, int x, int y, float fraction, int direction);
// The scale at which the image fits a maxW × maxH box, following its longer side; also set as the
// drawing layer's scale on both axes.
float SetProperScale(const Ref<TAppImage>& image, float maxW, float maxH);
// Each image whose alpha (from UpdateAnimationAlpha, without cross-fading) is not 0, drawn at that
// alpha; the drawing alpha is left at the last one set.
int DrawAlphaAnimated(const std::vector<Ref<TAppImage>>& images, float progress, std::vector<float>& alphas, float x,
                      float y);

}  // namespace eg
