// Textures: uploads, replaced parts and their mip-map levels, and the stamps that tell a texture's
// texels changed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/gfx/gfx_gl.h"
#include "platform/gfx/gfx_internal.h"

namespace eg::gfx {
namespace {

// The last texture stamp given.
std::atomic<uint64_t> lastTextureStamp{0};

// The textures from AllocateTexture alive, by size and levels, and the storage of one let go while
// others of its size lived, kept for the next of that size (drawing thread only).
struct Shape {
    int w = 0, h = 0, levels = 0;
    bool operator==(const Shape&) const = default;
};
struct Spares {
    std::vector<std::pair<Shape, int>> alive;
    Shape spareShape;
    unsigned spare = 0;
    int flips = 0;  // shown since the spare was kept
};
// Never destroyed: textures held in other files' records may go at exit after this file's
// statics, and each asks it on its way.
Spares& Kept() {
    static Spares* s = new Spares;
    return *s;
}
// A view that stopped moving asks for no more: its spare goes after this many frames.
constexpr int kSpareFlips = 120;

void DropSpare(Spares& s) {
    if (s.spare && ContextReady())
        glDeleteTextures(1, &s.spare);
    s.spare = 0;
}

void Alive(Texture& t, const Shape& shape) {
    Spares& s = Kept();
    t.allocatedLevels = shape.levels;
    auto it = std::find_if(s.alive.begin(), s.alive.end(), [&](const auto& a) { return a.first == shape; });
    if (it == s.alive.end())
        s.alive.push_back({shape, 1});
    else
        it->second++;
}

// A texture from AllocateTexture goes: true when its storage became the spare.
bool LetGo(const Texture& t, bool ready) {
    Spares& s = Kept();
    const Shape shape{t.width, t.height, t.allocatedLevels};
    auto it = std::find_if(s.alive.begin(), s.alive.end(), [&](const auto& a) { return a.first == shape; });
    if (it == s.alive.end())
        return false;
    const bool others = --it->second > 0;
    if (!others) {
        // The last of its size: nothing is coming that the spare would serve.
        s.alive.erase(it);
        if (s.spareShape == shape)
            DropSpare(s);
        return false;
    }
    if (!ready || (s.spare && s.spareShape == shape))
        return false;
    DropSpare(s);
    s.spare = t.id;
    s.spareShape = shape;
    s.flips = 0;
    return true;
}

}  // namespace

std::atomic<int64_t> uploads{0}, uploadNs{0};

uint64_t NewTextureStamp() { return ++lastTextureStamp; }

Texture::~Texture() {
    const bool ready = id && ContextReady();
    if (allocatedLevels > 0 && LetGo(*this, ready))
        return;
    if (ready)
        glDeleteTextures(1, &id);
}

int SpareTextureCount() { return Kept().spare ? 1 : 0; }

void AgeSpareTexture() {
    Spares& s = Kept();
    if (s.spare && ++s.flips > kSpareFlips)
        DropSpare(s);
}

bool Texture::Ready() {
    if (uploaded)
        return id != 0;
    if (!ContextReady())
        return false;
    uploaded = true;
    stamp = NewTextureStamp();
    struct Cost {
        int64_t start = ThreadCpuNs();
        ~Cost() {
            uploads++;
            uploadNs += ThreadCpuNs() - start;
        }
    } cost;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const bool filtered = flags & FILTEREDIMAGE;
    const bool mipmapped = flags & MIPMAPPEDIMAGE;
    const int levels = mipmapped ? LevelCount(width, height, maxLevel) : 1;
    // Filters and levels before the first level: the driver then makes the storage of every level
    // at once, instead of moving level 0 into a larger one when level 1 comes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                              : (filtered ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, kTextureFormat, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 pending.empty() ? nullptr : pending.data());
    // The levels are made here rather than by the driver (see gfx_levels.cpp).
    PixelBuffer level;
    for (int l = 1, w = width, h = height; l < levels; l++) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        if (!pending.empty())
            level = NextLevel(l == 1 ? pending : level, w, h, nw, nh);
        glTexImage2D(GL_TEXTURE_2D, l, kTextureFormat, nw, nh, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     pending.empty() ? nullptr : level.data());
        w = nw;
        h = nh;
    }
    pending.clear();
    pending.shrink_to_fit();
    if (glGetError() != GL_NO_ERROR) {
        std::fprintf(stderr, "Cannot make a %dx%d texture\n", width, height);
        glDeleteTextures(1, &id);
        id = 0;
        return false;
    }
    return true;
}

void Texture::Update(int x, int y, int w, int h, const uint32_t* argb) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height)
        return;
    if (!uploaded || !id) {
        if (uploaded)
            return;
        if (pending.empty())
            pending.assign(size_t(width) * height, 0);
        for (int row = 0; row < h; row++)
            std::memcpy(&pending[size_t(y + row) * width + x], argb + size_t(row) * w, size_t(w) * 4);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    stamp = NewTextureStamp();
    texelsReplaced = true;
    minAlpha = 0;
    if (!(flags & MIPMAPPEDIMAGE))
        return;
    // A rectangle on whole blocks of the smallest level (a page's cell) makes its own levels;
    // any other leaves them to be made again before the next draw.
    const int levels = LevelCount(width, height, maxLevel);
    const int block = levels > 1 && levels <= 16 ? 1 << (levels - 1) : 0;
    if (!block || x % block || y % block || w % block || h % block) {
        mipsStale = true;
        return;
    }
    PixelBuffer level(argb, argb + size_t(w) * h);
    for (int l = 1; l < levels; l++, w /= 2, h /= 2) {
        level = NextLevel(level, w, h, w / 2, h / 2);
        glTexSubImage2D(GL_TEXTURE_2D, l, x >> l, y >> l, w / 2, h / 2, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        level.data());
    }
}

void Texture::FillRows(int level, int y, int rows, const uint32_t* argb) {
    const int w = std::max(1, width >> level), h = std::max(1, height >> level);
    if (!id || level < 0 || (maxLevel >= 0 && level > maxLevel) || y < 0 || rows <= 0 || y + rows > h)
        return;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, y, w, rows, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    stamp = NewTextureStamp();
    texelsReplaced = true;
}

Ref<Texture> AllocateTexture(int w, int h, int flags, int levels, uint8_t minAlpha) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->flags = flags;
    t->maxLevel = levels - 1;
    t->minAlpha = minAlpha;
    t->uploaded = true;
    t->texelsReplaced = true;  // they come later, row by row
    if (!ContextReady() || w <= 0 || h <= 0 || levels < 1)
        return t;
    Spares& kept = Kept();
    const Shape shape{w, h, levels};
    if (kept.spare && kept.spareShape == shape) {
        t->id = std::exchange(kept.spare, 0u);
        Alive(*t, shape);
        return t;
    }
    glGenTextures(1, &t->id);
    glBindTexture(GL_TEXTURE_2D, t->id);
    for (int level = 0; level < levels; level++)
        glTexImage2D(GL_TEXTURE_2D, level, kTextureFormat, std::max(1, w >> level), std::max(1, h >> level), 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    // Complete with the levels it has, whatever the sampler asks for.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (glGetError() != GL_NO_ERROR) {
        std::fprintf(stderr, "Cannot make a %dx%d texture\n", w, h);
        glDeleteTextures(1, &t->id);
        t->id = 0;
        return t;
    }
    Alive(*t, shape);
    return t;
}

Ref<Texture> MakeTexture(int w, int h, PixelBuffer argb, int flags, int maxLevel) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->flags = flags;
    t->maxLevel = maxLevel;
    uint32_t least = argb.empty() ? 0 : 0xFFu;
    for (uint32_t p : argb)
        least = std::min(least, p >> 24);
    t->minAlpha = uint8_t(least);
    t->pending = std::move(argb);
    t->Ready();
    return t;
}

const Ref<Texture>& WhiteTexture() {
    static Ref<Texture> white = MakeTexture(1, 1, {0xFFFFFFFFu}, 0);
    return white;
}
}  // namespace eg::gfx

namespace eg {

bool DropSpareTexture() {
    gfx::Spares& s = gfx::Kept();
    const bool had = s.spare != 0;
    gfx::DropSpare(s);
    return had;
}

}  // namespace eg
