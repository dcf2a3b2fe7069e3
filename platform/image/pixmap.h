#pragma once
// Pixel maps (RGBA, 8 bits a channel): made, read and written, decoded from PNG, JPEG or BMP files
// and saved as PNG or JPEG. Nothing here needs a window or a GL context.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/object.h"
#include "platform/memory/memory.h"

namespace eg {

// Pixels are written whole by whoever makes them (a decoder, a copy), so growing a buffer leaves
// the new pixels as they come instead of clearing them first; a size with a value still fills.
// A big buffer is mapped from the system (MapPages): a picture decoded on a worker and freed after
// its upload would otherwise stay in that worker's heap, which the process never gives back.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
    T* allocate(std::size_t n) {
        if (n > ~std::size_t(0) / sizeof(T)) throw std::bad_alloc();
        if (n * sizeof(T) < kMappedPixelBytes) return std::allocator<T>::allocate(n);
        if (void* p = MapPages(n * sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < kMappedPixelBytes) std::allocator<T>::deallocate(p, n);
        else UnmapPages(p, n * sizeof(T));
    }
    template <class U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using PixelBuffer = std::vector<uint32_t, UnclearedAllocator<uint32_t>>;

class Pixmap : public Object {
public:
    Pixmap(int w, int h);  // transparent black
    struct Uncleared {};
    Pixmap(int w, int h, Uncleared);  // pixels left for the maker to write, every one of them
    int width, height;
    PixelBuffer pixels;  // 0xAARRGGBB, row by row from the top
    uint32_t ReadPixel(int x, int y) const;
    void WritePixel(int x, int y, uint32_t argb);
};
Ref<Pixmap> CreatePixmap(int width, int height);
// PNG, JPEG or BMP; null and an error line naming the file when it cannot be read.
Ref<Pixmap> LoadPixmap(const std::string& path);
// As LoadPixmap, but a failure is only answered in `error`, never reported: for a thread beside
// the frame loop, whose caller reports on the main thread.
Ref<Pixmap> DecodePixmapFile(const std::string& path, std::string& error);
// The size a PNG, JPEG or BMP file declares in its header, read from the file's first bytes
// without decoding a pixel (what decoding it would take); false, and why in `error`, when it is no
// such picture, its header does not read or the size is out of range. Never reports.
bool ReadPictureSize(const std::string& path, int& width, int& height, std::string& error);
// Pictures with more pixels than this are refused from their headers (LoadPixmap, LoadImage and
// LoadAnimImage), with an error naming the file; so are images larger than the renderer's largest
// texture.
constexpr int64_t kDefaultPicturePixelLimit = int64_t(1) << 26;
void SetPicturePixelLimit(int64_t pixels);  // 0 or less: the default
bool SavePixmapJPeg(const Pixmap& pixmap, const std::string& path, int quality = 75);
bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path);

}  // namespace eg
