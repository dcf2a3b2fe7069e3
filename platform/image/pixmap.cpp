// Pixel maps: creating, reading and writing pixels, loading, saving.
#include <cstdio>

#include "platform/files/files.h"
#include "platform/image/image_internal.h"
#include "platform/os/system.h"

namespace eg {

// Pixels sit in one row-major buffer sized from the clamped sides, so a negative side gives an
// empty pixmap, and the accessors check coordinates against those sides. Loading passes file bytes
// to the decoder and hands failure text up to LoadPixmap, which reports it. Saving encodes into
// memory first, then writes the file.
Pixmap::Pixmap(int w, int h)
    : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h), pixels(size_t(width) * size_t(height), 0) {}

Pixmap::Pixmap(int w, int h, Uncleared) : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h) {
    // Without a fill value, resize uses the allocator's bare construct, so these pixels are
    // indeterminate until written.
    pixels.resize(size_t(width) * size_t(height));
}

uint32_t Pixmap::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    // Widening y first keeps the product out of int; at width 10, pixel (2, 3) is index 32.
    return pixels[size_t(y) * width + x];
}

void Pixmap::WritePixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    pixels[size_t(y) * width + x] = argb;
}

Ref<Pixmap> CreatePixmap(int width, int height) {
    // Unlike the constructors, which clamp, a side of 0 or less gives null here.
    if (width <= 0 || height <= 0 || width > gfx::kMaxPictureSide || height > gfx::kMaxPictureSide)
        return nullptr;
    return New<Pixmap>(width, height);
}

namespace gfx {
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::optional<std::string> data = LoadBytes(path);
    if (!data)
        return false;
    // Reached only after a successful load, so a failure leaves the caller's bytes untouched.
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
    // On success `error` keeps whatever the caller had in it.
    if (!d.pixmap) error = "Cannot load picture \"" + path + "\": " + why;
    return d.pixmap;
}

Ref<Pixmap> LoadPixmap(const std::string& path) {
    std::string error;
    Ref<Pixmap> pixmap = DecodePixmapFile(path, error);
    if (!pixmap) ResourceError(error);
    return pixmap;
}

bool SavePixmapJPeg(const Pixmap& pixmap, const std::string& path, int quality) {
    std::string bytes;
    // A failed encode short-circuits the write, so the file at path is not touched.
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
