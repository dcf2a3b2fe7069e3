// Mip-map levels made in memory match the ones the driver makes itself, for whole pictures of any
// sides and for a picture written into a page's cell, so shrunk pictures look as they always did.
// Each level is made from the one before and rounded, here to nearest and in the driver its own
// way, so the two may drift apart by a level of a channel for each level down; a texel out of
// place or channels swapped differ by far more in noise.
#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/gfx_gl.h"
#include "platform/gfx/gfx_internal.h"
#include "tests/platform/gfx_fixture.h"

namespace eg::testing {
namespace {

PixelBuffer Noise(int w, int h, uint32_t seed) {
    PixelBuffer px(size_t(w) * h);
    for (size_t i = 0; i < px.size(); i++)
        px[i] = (uint32_t(i) * 2654435761u ^ seed * 40503u) * 2246822519u;
    return px;
}

PixelBuffer ReadLevel(unsigned id, int level, int w, int h) {
    PixelBuffer px(size_t(w) * h);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, px.data());
    return px;
}

// The driver's levels of the same pixels, made by glGenerateMipmap.
unsigned DriverTexture(int w, int h, const PixelBuffer& px) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, px.data());
    gfx::gl.GenerateMipmap(GL_TEXTURE_2D);
    // The software rasteriser draws the levels on its own threads; reading one back right after
    // has been seen to find it half made.
    glFinish();
    return id;
}

// The largest difference of a channel between the two textures' level over a rectangle of it.
int LevelDifference(unsigned a, unsigned b, int level, int lw, int lh, int x0, int y0, int w, int h) {
    const PixelBuffer pa = ReadLevel(a, level, lw, lh), pb = ReadLevel(b, level, lw, lh);
    int most = 0;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++)
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((pa[size_t(y) * lw + x] >> shift) & 255) -
                                               int((pb[size_t(y) * lw + x] >> shift) & 255)));
    return most;
}

TEST_F(GfxFrame, LevelsMadeInMemoryMatchTheDriversOwn) {
    struct Case {
        const char* what;
        int w, h;
    };
    const Case cases[] = {
        {"sides that halve to one", 256, 128},
        {"a design-sized picture, odd below 135", 480, 270},
        {"odd sides from the start", 301, 203},
        {"one texel wide", 1, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelBuffer px = Noise(c.w, c.h, uint32_t(c.w * 7 + c.h));
        auto ours = gfx::MakeTexture(c.w, c.h, px, FILTEREDIMAGE | MIPMAPPEDIMAGE);
        ASSERT_NE(ours->id, 0u);
        const unsigned theirs = DriverTexture(c.w, c.h, px);
        for (int level = 1, w = c.w, h = c.h; w > 1 || h > 1; level++) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_LE(LevelDifference(ours->id, theirs, level, w, h, 0, 0, w, h), level);
        }
        glDeleteTextures(1, &theirs);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GfxFrame, APictureWrittenIntoAPageCellBringsItsLevels) {
    // A page's texture: 1024 square with levels down to a 16-texel cell's one texel.
    auto page = gfx::MakeTexture(1024, 1024, PixelBuffer(), FILTEREDIMAGE | MIPMAPPEDIMAGE, 4);
    ASSERT_NE(page->id, 0u);
    const PixelBuffer cell = Noise(64, 64, 5);
    page->Update(128, 192, 64, 64, cell.data());
    EXPECT_FALSE(page->mipsStale) << "a cell on whole blocks needs no levels made again";

    PixelBuffer whole(size_t(1024) * 1024, 0);
    for (int y = 0; y < 64; y++)
        std::copy_n(&cell[size_t(y) * 64], 64, &whole[size_t(192 + y) * 1024 + 128]);
    const unsigned theirs = DriverTexture(1024, 1024, whole);
    for (int level = 1; level <= 4; level++) {
        SCOPED_TRACE("level " + std::to_string(level));
        const int side = 64 >> level;
        EXPECT_LE(LevelDifference(page->id, theirs, level, 1024 >> level, 1024 >> level, 128 >> level, 192 >> level,
                                  side, side),
                  level);
    }
    glDeleteTextures(1, &theirs);

    // Off the blocks of the smallest level, the levels are left to be made again.
    page->Update(8, 0, 16, 16, cell.data());
    EXPECT_TRUE(page->mipsStale);
}

// How far level 1 moves a picture from level 0 is told block by block, so that the soft pictures
// of an atlas are told from the sharp ones beside them: nothing where the picture is flat, the
// most beside a hard edge, and nothing for sides the measure does not know.
TEST(LevelShifts, AreZeroWhereFlatAndLargeOnlyBesideAHardEdge) {
    auto shifts = [](int w, int h, auto texel) {
        PixelBuffer px(size_t(w) * h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                px[size_t(y) * w + x] = texel(x, y);
        const bool even = w % 2 == 0 && h % 2 == 0;
        return gfx::LevelShifts(px, w, h, even ? gfx::NextLevel(px, w, h, w / 2, h / 2) : PixelBuffer());
    };
    const std::vector<uint8_t> flat = shifts(32, 16, [](int, int) { return 0x80FF8040u; });
    EXPECT_EQ(flat, std::vector<uint8_t>(8, 0));
    // Opaque white on the left half, transparent on the right: four blocks across, two down.
    const std::vector<uint8_t> edge = shifts(32, 16, [](int x, int) { return x < 16 ? 0xFFFFFFFFu : 0u; });
    ASSERT_EQ(edge.size(), 8u);
    for (int row = 0; row < 2; row++) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(edge[size_t(row) * 4], 0);
        EXPECT_EQ(edge[size_t(row) * 4 + 3], 0);
        // A quarter of full alpha, at a quarter of a shade each.
        EXPECT_GE(edge[size_t(row) * 4 + 1], 255 / 4 * 4);
        EXPECT_GE(edge[size_t(row) * 4 + 2], 255 / 4 * 4);
    }
    EXPECT_TRUE(shifts(31, 16, [](int, int) { return 0xFFFFFFFFu; }).empty());
}

}  // namespace
}  // namespace eg::testing
