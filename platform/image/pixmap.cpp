// Pixel maps: creating, reading and writing pixels, loading, grabbing the back buffer, saving.
#include <SDL2/SDL_opengl.h>

#include <cstdio>

#include "platform/files/files.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/os/system.h"

namespace eg {

Pixmap::Pixmap(int w, int h)
    : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h), pixels(size_t(width) * size_t(height), 0) {}

Pixmap::Pixmap(int w, int h, Uncleared) : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h) {
    pixels.resize(size_t(width) * size_t(height));
}

uint32_t Pixmap::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return pixels[size_t(y) * width + x];
}

void Pixmap::WritePixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    pixels[size_t(y) * width + x] = argb;
}

Ref<Pixmap> CreatePixmap(int width, int height) {
    if (width <= 0 || height <= 0 || width > gfx::kMaxPictureSide || height > gfx::kMaxPictureSide)
        return nullptr;
    return New<Pixmap>(width, height);
}

namespace gfx {
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::optional<std::string> data = LoadBytes(path);
    if (!data)
        return false;
    bytes = std::move(*data);
    return true;
}
bool WriteWholeFile(const std::string& bytes, const std::string& path) {
    return SaveBytes(bytes, path);
}
}  // namespace gfx

Ref<Pixmap> DecodePixmapFile(const std::string& path, std::string& error) {
    std::string bytes;
    if (!gfx::ReadWholeFile(path, bytes)) {
        error = "Cannot read picture \"" + path + "\"" + gfx::ReadFailureReason(path);
        return nullptr;
    }
    std::string why;
    gfx::Decoded d = gfx::DecodeImage(bytes, why);
    if (!d.pixmap) error = "Cannot load picture \"" + path + "\": " + why;
    return d.pixmap;
}

Ref<Pixmap> LoadPixmap(const std::string& path) {
    std::string error;
    Ref<Pixmap> pixmap = DecodePixmapFile(path, error);
    if (!pixmap) ResourceError(error);
    return pixmap;
}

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

bool SavePixmapJPeg(const Pixmap& pixmap, const std::string& path, int quality) {
    std::string bytes;
    if (!gfx::EncodeJPEG(pixmap, quality, bytes) || !gfx::WriteWholeFile(bytes, path)) {
        std::fprintf(stderr, "Cannot save picture \"%s\"\n", path.c_str());
        return false;
    }
    return true;
}

bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path) {
    std::string bytes;
    if (!gfx::EncodePNG(pixmap, bytes) || !gfx::WriteWholeFile(bytes, path)) {
        std::fprintf(stderr, "Cannot save picture \"%s\"\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace eg
