#pragma once
// Finds level pictures in a frame or a picture file: a picture counts as shown when, at some place
// and cell pitch, nearly every one of its cells has its colour (and its empty cells none of its
// colours), whatever the scale it is drawn at. Tests use it to prove that no picture of a level not
// yet won is given away.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"

namespace egtest {

struct PictureGrid {
    int rows = 0, cols = 0;
    std::vector<int> tiles;  // row by row; 0 empty, n colour n of the table (1-based)
};

struct PictureSighting {
    int picture = -1;  // index into the pictures searched
    int x = 0, y = 0;  // the centre of the picture's first cell, in pixels
    float pitch = 0;
};

class PictureFinder {
public:
    // colours[k] is colour k + 1 of the pictures; a pixel takes the nearest colour within
    // `tolerance` on every channel, or none. A picture is seen when no more than one cell in
    // `missEvery` disagrees. The loose defaults see pictures under a sheen of glass; frames the
    // program drew in the table's own colours are searched strictly.
    PictureFinder(std::vector<std::array<int, 3>> colours, std::vector<PictureGrid> pictures, int tolerance = 48,
                  int missEvery = 6)
        : colours_(std::move(colours)), pictures_(std::move(pictures)), missEvery_(missEvery) {
        lut_.assign(32 * 32 * 32, 0);
        for (int i = 0; i < 32 * 32 * 32; ++i) {
            const int r = (i >> 10) * 8 + 4, g = ((i >> 5) & 31) * 8 + 4, b = (i & 31) * 8 + 4;
            int best = 0, bestD = 1 << 30;
            for (size_t k = 0; k < colours_.size(); ++k) {
                const auto& c = colours_[k];
                const int dr = std::abs(c[0] - r), dg = std::abs(c[1] - g), db = std::abs(c[2] - b);
                if (std::max({dr, dg, db}) > tolerance) continue;
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestD) bestD = d, best = int(k) + 1;
            }
            lut_[size_t(i)] = uint8_t(best);
        }
    }

    // Every picture found at a cell pitch of minPitch to maxPitch pixels, at most one sighting each.
    std::vector<PictureSighting> Find(const eg::Pixmap& pm, float minPitch, float maxPitch) const {
        const int w = pm.width, h = pm.height;
        std::vector<uint8_t> label(size_t(w) * size_t(h));
        std::vector<std::vector<int>> where(colours_.size() + 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = pm.pixels[size_t(y) * size_t(w) + size_t(x)];
                const uint8_t l = lut_[((p >> 19) & 31) << 10 | ((p >> 11) & 31) << 5 | ((p >> 3) & 31)];
                label[size_t(y) * size_t(w) + size_t(x)] = l;
            }
        // A cell is anchored at its top-left pixel: one whose left and upper neighbours differ.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t l = label[size_t(y) * size_t(w) + size_t(x)];
                if (l && (x == 0 || label[size_t(y) * size_t(w) + size_t(x - 1)] != l) &&
                    (y == 0 || label[size_t(y - 1) * size_t(w) + size_t(x)] != l))
                    where[l].push_back(y * w + x);
            }
        auto at = [&](float x, float y) -> int {
            const int ix = int(std::lround(x)), iy = int(std::lround(y));
            if (ix < 0 || iy < 0 || ix >= w || iy >= h) return -1;
            return label[size_t(iy) * size_t(w) + size_t(ix)];
        };
        std::vector<PictureSighting> found;
        for (size_t n = 0; n < pictures_.size(); ++n) {
            const PictureGrid& pic = pictures_[n];
            // Anchor on a cell whose left and upper neighbours are of other colours, of the colour
            // the frame has fewest corners of.
            int anchor = -1;
            for (int i = 0; i < pic.rows * pic.cols; ++i) {
                const int t = pic.tiles[size_t(i)];
                if (t <= 0 || size_t(t) >= where.size()) continue;
                if (i % pic.cols > 0 && pic.tiles[size_t(i - 1)] == t) continue;
                if (i >= pic.cols && pic.tiles[size_t(i - pic.cols)] == t) continue;
                if (anchor < 0 || where[size_t(t)].size() < where[size_t(pic.tiles[size_t(anchor)])].size()) anchor = i;
            }
            if (anchor < 0 || where[size_t(pic.tiles[size_t(anchor)])].empty()) continue;
            const int ar = anchor / pic.cols, ac = anchor % pic.cols;
            std::vector<bool> own(colours_.size() + 1, false);
            for (int t : pic.tiles)
                if (t > 0 && size_t(t) < own.size()) own[size_t(t)] = true;
            const int cells = pic.rows * pic.cols, allowed = cells / missEvery_;
            bool seen = false;
            for (int pos : where[size_t(pic.tiles[size_t(anchor)])]) {
                for (float s = minPitch; s <= maxPitch + 1e-3f && !seen; s += 0.25f) {
                    // The anchor cell's centre, from its top-left pixel.
                    const float px = float(pos % w) + s * 0.5f - 0.5f, py = float(pos / w) + s * 0.5f - 0.5f;
                    // The whole picture must lie in the frame.
                    if (px - ac * s < -1 || py - ar * s < -1 || px + (pic.cols - 1 - ac) * s > w ||
                        py + (pic.rows - 1 - ar) * s > h)
                        continue;
                    int misses = 0;
                    for (int i = 0; i < cells && misses <= allowed; ++i) {
                        const int t = pic.tiles[size_t(i)];
                        const int l = at(px + (i % pic.cols - ac) * s, py + (i / pic.cols - ar) * s);
                        const bool ok = t > 0 ? l == t : (l >= 0 && !own[size_t(l)]);
                        if (!ok) ++misses;
                    }
                    if (misses <= allowed) {
                        found.push_back({int(n), int(px - ac * s), int(py - ar * s), s});
                        seen = true;
                    }
                }
                if (seen) break;
            }
        }
        return found;
    }

    static std::string Describe(const std::vector<PictureSighting>& found) {
        std::string s;
        for (const auto& f : found)
            s += "picture " + std::to_string(f.picture + 1) + " at (" + std::to_string(f.x) + ", " +
                 std::to_string(f.y) + ") pitch " + std::to_string(f.pitch) + "\n";
        return s;
    }

private:
    std::vector<std::array<int, 3>> colours_;
    std::vector<PictureGrid> pictures_;
    std::vector<uint8_t> lut_;
    int missEvery_ = 6;
};

}  // namespace egtest
