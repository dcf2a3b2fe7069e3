// Packs pictures into one atlas: atlaspack <out.png> <out.xml> <picture.png>...
// Each picture becomes a part named after its file (without folder and extension). Parts are
// placed on shelves, tallest first, two pixels apart so that filtering never bleeds between them;
// the order of the description follows the command line, so the output is the same on every run.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/image/pixmap.h"

using namespace eg;

namespace {

struct Part {
    std::string name;
    Ref<Pixmap> pixels;
    int x = 0, y = 0;
};

std::string XmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: atlaspack out.png out.xml picture.png...\n");
        return 2;
    }
    std::vector<Part> parts;
    for (int i = 3; i < argc; ++i) {
        Part p;
        p.name = StripExt(StripDir(argv[i]));
        p.pixels = LoadPixmap(argv[i]);
        if (!p.pixels) return 1;
        parts.push_back(p);
    }
    constexpr int kGap = 2;
    int widest = 0, area = 0;
    for (auto& p : parts) {
        widest = std::max(widest, p.pixels->width + kGap);
        area += (p.pixels->width + kGap) * (p.pixels->height + kGap);
    }
    int side = 64;
    while (side < widest || side * side < area * 5 / 4) side *= 2;

    std::vector<size_t> order(parts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return parts[a].pixels->height > parts[b].pixels->height; });
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        Part& p = parts[i];
        if (x + p.pixels->width > side) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.pixels->width + kGap;
        shelf = std::max(shelf, p.pixels->height);
    }
    int height = 1;
    while (height < y + shelf) height *= 2;

    auto atlas = CreatePixmap(side, height);
    for (auto& px : atlas->pixels) px = 0;
    for (auto& p : parts)
        for (int r = 0; r < p.pixels->height; ++r)
            for (int c = 0; c < p.pixels->width; ++c) atlas->WritePixel(p.x + c, p.y + r, p.pixels->ReadPixel(c, r));
    if (!SavePixmapPNG(*atlas, argv[1])) return 1;

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atlas image=\"" + XmlEscape(StripDir(argv[1])) + "\">\n";
    for (auto& p : parts)
        xml += "  <part name=\"" + XmlEscape(p.name) + "\" x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) +
               "\" width=\"" + std::to_string(p.pixels->width) + "\" height=\"" + std::to_string(p.pixels->height) +
               "\"/>\n";
    xml += "</atlas>\n";
    return SaveBytes(xml, argv[2]) ? 0 : 1;
}
