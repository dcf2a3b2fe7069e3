/*
 * Combines the size and drawing calls for images into partial reveals, fit-to-box scaling and
 * faded sequences. These helpers keep nothing between calls, but two of them leave the drawing
 * layer's scale or alpha changed for whatever is drawn next.
 */
#include "engine/assets/image_draw_helpers.h"

#include "engine/assets/image_functions.h"
#include "engine/values/rasteranim.h"
#include "platform/gfx/gfx.h"

namespace eg {

int DrawPartImg(const Ref<TAppImage>& image, int x, int y, float fraction, int direction) {
    const float W = static_cast<float>(AppImageWidth(image, 0)), H = static_cast<float>(AppImageHeight(image, 0));
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    switch (direction) {
    case 0: DrawSubAppImageRect(image, fx, fy, W * fraction, H, 0, 0, W * fraction, H, 0, 0); break;
    case 1: DrawSubAppImageRect(image, fx, fy, W, H * fraction, 0, 0, W, H * fraction, 0, 0); break;
    // The right and bottom cases move the target and the source by the same amount. With W 100 and
    // fraction 0.25, both start 75 in and are 25 wide, so the visible strip stays in place.
    case 2:
        DrawSubAppImageRect(image, fx + W * (1 - fraction), fy, W * fraction, H, W * (1 - fraction), 0, W * fraction,
                            H, 0, 0);
        break;
    case 3:
        DrawSubAppImageRect(image, fx, fy + H * (1 - fraction), W, H * fraction, 0, H * (1 - fraction), W,
                            H * fraction, 0, 0);
        break;
    default: break;
    }
    return 0;
}

float SetProperScale(const Ref<TAppImage>& image, float maxW, float maxH) {
    const float w = static_cast<float>(AppImageWidth(image, 0)), h = static_cast<float>(AppImageHeight(image, 0));
    float scale = 1.0f;
    // An image that already fits keeps scale 1 and is not enlarged. For 200 by 100 in a box of 100
    // by 80, sx is 0.5 and sy 0.8; the width is longer, so 0.5 is used.
    if (w > maxW || h > maxH) {
        float sx = w > maxW ? maxW / w : 1.0f;
        float sy = h > maxH ? maxH / h : 1.0f;
        scale = w > h ? sx : sy;
    }
    SetScale(scale, scale);
    return scale;
}

int DrawAlphaAnimated(const std::vector<Ref<TAppImage>>& images, float progress, std::vector<float>& alphas, float x,
                      float y) {
    UpdateAnimationAlpha(progress, alphas, 0);
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (size_t i = 0; i < images.size() && i < alphas.size(); ++i) {
        if (alphas[i] == 0) continue;
        SetAlpha(alphas[i]);
        DrawAppImage(images[i], x, y, 0, 0);
    }
    return 0;
}

}  // namespace eg
