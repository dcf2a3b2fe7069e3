// Scaled copies: a smooth picture drawn whole, unturned, on whole pixels, smaller than it is and at a
// size none of its mip-map levels has (a 1920x1080 background in a 1600x900 window) is filtered for
// every pixel of every frame, from two levels when it has them: the software rasteriser's dearest
// fill. Such a picture is filtered once into a texture of its size on screen, which the frames then
// copy texel for pixel: the same filtering done once, so the pixels are the same but for one
// rounding of the filtered colour before its vertex colour (a fade's dimming) applies. Frames drawn
// in part fill too little for it to pay, so only frames drawn whole use copies.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gfx/gfx_gl.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_renderer.h"

namespace eg::gfx {
namespace {

// Below this many pixels on screen a picture costs too little to be worth a texture of its own.
constexpr long kLeastCopiedPixels = 256 * 256;
// The most pixels all copies hold, in surfaces.
constexpr long kMostCopiedSurfaces = 2;
// Frames drawn only in part (about a second) after which the copies go.
constexpr int kPartFlipsKept = 60;

// The size on screen of a quad that draws its texture whole, unturned and upright, with its corners
// on whole pixels (0 and 1 the top row, 1 and 2 the right column, as quads are made); 0×0 otherwise.
void WholeOnPixels(const Vertex* v, int& w, int& h) {
    w = h = 0;
    const bool whole = v[0].u == 0 && v[0].v == 0 && v[1].u == 1 && v[1].v == 0 && v[2].u == 1 && v[2].v == 1 &&
                       v[3].u == 0 && v[3].v == 1;
    const bool square = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x;
    if (!whole || !square || v[1].x <= v[0].x || v[3].y <= v[0].y)
        return;
    for (int i = 0; i < 4; i++)
        if (v[i].x != std::floor(v[i].x) || v[i].y != std::floor(v[i].y))
            return;
    w = int(v[1].x - v[0].x);
    h = int(v[3].y - v[0].y);
}

// Fills `copy` (w×h, one level) with `t` filtered as a quad of that size draws it, from its levels
// or from level 0 alone.
bool FilterInto(Renderer& r, const Texture& t, bool levels, const Texture& copy) {
    if (!r.copyFbo)
        gl.GenFramebuffers(1, &r.copyFbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, r.copyFbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.id, 0);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        const float w = float(copy.width), h = float(copy.height);
        // Texture rows go up from the bottom of the framebuffer: the picture's top row lands in the
        // copy's first row, where a quad drawn from the copy samples it.
        const Vertex quad[4] = {{0, h, 0, 0, 0xFFFFFFFFu}, {w, h, 1, 0, 0xFFFFFFFFu},
                                {w, 0, 1, 1, 0xFFFFFFFFu}, {0, 0, 0, 1, 0xFFFFFFFFu}};
        gl.BindVertexArray(r.vao);
        if (!r.copyVbo)
            gl.GenBuffers(1, &r.copyVbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, r.copyVbo);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
        gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
        gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, rgba)));
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
        glViewport(0, 0, copy.width, copy.height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        gl.UseProgram(r.plain.id);
        gl.Uniform2f(r.plain.uView, 2.0f / w, 2.0f / h);
        gl.Uniform1i(r.plain.uTex, 0);
        gl.ActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t.id);
        gl.BindSampler(0, r.samplers[(FILTEREDIMAGE | (levels ? MIPMAPPEDIMAGE : 0)) >> 1]);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        gl.BindSampler(0, 0);
    }
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

}  // namespace

const Texture* ScaledCopy(Renderer& r, const Texture& t, const Vertex* v, const Sampling& s) {
    if (!(s.flags & FILTEREDIMAGE) || (s.flags & kUniformPicture) || !t.id || t.mipsStale)
        return nullptr;
    const bool levels = (s.flags & MIPMAPPEDIMAGE) && (t.flags & MIPMAPPEDIMAGE) && t.maxLevel != 0;
    int w = 0, h = 0;
    WholeOnPixels(v, w, h);
    // Only a picture made smaller, and to no level's own size (that one is drawn texel for pixel).
    if (long(w) * h < kLeastCopiedPixels || w >= t.width || h >= t.height)
        return nullptr;
    for (int level = 1; levels && level <= 16 && (t.width >> level) > 0; level++)
        if ((t.width >> level) == w && (t.height >> level) == h)
            return nullptr;
    ScaledCopies& copies = r.copies;
    // Stamps differ between textures and change with their texels, so a copy of a stamp is of these.
    auto seen = std::find_if(copies.list.begin(), copies.list.end(), [&](const ScaledCopies::Copy& c) {
        return c.stamp == t.stamp && c.w == w && c.h == h;
    });
    if (seen == copies.list.end()) {
        // A picture that changes size every frame (a panel opening, a picture gliding into place)
        // would only be filtered twice: the copy waits for the same size in the next frame.
        copies.list.push_back({t.stamp, w, h, copies.flips, nullptr});
        return nullptr;
    }
    const uint64_t last = std::exchange(seen->lastFlip, copies.flips);
    if (seen->tex || last == copies.flips)
        return seen->tex.get();
    // The copies together hold at most two surfaces' worth: a screen's background and a layer
    // fading over it are what cost the most, and they come first.
    long held = long(w) * h;
    for (const auto& c : copies.list)
        held += c.tex ? long(c.w) * c.h : 0;
    if (held > kMostCopiedSurfaces * long(DrawableWidth()) * DrawableHeight())
        return nullptr;
    auto copy = std::make_shared<Texture>();
    copy->width = w;
    copy->height = h;
    copy->flags = FILTEREDIMAGE;
    copy->maxLevel = 0;
    copy->minAlpha = t.minAlpha;
    copy->uploaded = true;
    glGenTextures(1, &copy->id);
    glBindTexture(GL_TEXTURE_2D, copy->id);
    glTexImage2D(GL_TEXTURE_2D, 0, kTextureFormat, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (glGetError() != GL_NO_ERROR || !FilterInto(r, t, levels, *copy))
        return nullptr;
    copies.made++;
    seen->tex = std::move(copy);
    return seen->tex.get();
}

void ScaledCopiesFlipped(Renderer& r, bool drawnInPart) {
    ScaledCopies& copies = r.copies;
    // A frame drawn in part uses no copy and ages none: an animated screen draws most of its frames
    // in part and now and then one whole, and making its copies again for each of those would cost
    // more than they save. A second drawn only in part lets them go.
    if (drawnInPart) {
        if (++copies.partFlips > kPartFlipsKept)
            copies.list.clear();
        return;
    }
    copies.partFlips = 0;
    copies.flips++;
    // A copy not drawn from in the last frame drawn goes (as does one of a picture replaced or let
    // go, and a size seen once): the screens that draw one do so in every frame, and a copy kept
    // longer would only hold memory for a picture that may not come back.
    std::erase_if(copies.list, [&](const ScaledCopies::Copy& c) { return copies.flips - c.lastFlip > 1; });
}

}  // namespace eg::gfx
