// The drawing layer's side of pixel maps: the back buffer read into one, the largest picture a
// texture takes, and what making textures of pictures has cost.
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <vector>

#include "platform/gfx/gfx_internal.h"

namespace eg {

namespace gfx {
std::atomic<int> maxTextureSide{0};
}  // namespace gfx

Ref<Pixmap> GrabPixmap(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0 || width > gfx::kMaxPictureSide || height > gfx::kMaxPictureSide)
        return nullptr;
    auto pm = New<Pixmap>(width, height);
    gfx::Flush();
    const int dw = gfx::DrawableWidth(), dh = gfx::DrawableHeight();
    if (!gfx::ContextReady() || dw <= 0 || dh <= 0)
        return pm;
    // The part of the rectangle inside the window; the rest stays transparent black.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, dw), y1 = std::min(y + height, dh);
    if (x1 <= x0 || y1 <= y0)
        return pm;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint32_t> rows(size_t(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(x0, dh - y1, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    // GL rows run bottom up; the screen is opaque whatever the buffer's alpha holds.
    for (int r = 0; r < h; r++) {
        const uint32_t* src = &rows[size_t(h - 1 - r) * w];
        uint32_t* dst = &pm->pixels[size_t(y0 - y + r) * width + (x0 - x)];
        for (int c = 0; c < w; c++)
            dst[c] = src[c] | 0xFF000000u;
    }
    return pm;
}

PictureCost PictureCostSoFar() {
    return {gfx::decodedPictures.load(), gfx::decodeNs.load(), gfx::uploads.load(), gfx::uploadNs.load()};
}

}  // namespace eg
