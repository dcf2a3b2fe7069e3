// The puzzle's tile-image set 0, its clue numbers and the crosses of finished clues.
//
//   puzzle_art sheet <sheet.svg>          writes every picture into one SVG sheet
//   puzzle_art cut <sheet.png> <folder>   cuts the rasterised sheet into the named PNG files
//
// The folder is MainGame/: the sets, numbers and crosses go to its MosaicsData/, the strips behind
// a hovered clue line to its GameElements/.
//
// Between the two the build rasterises the sheet with rsvg-convert, so one process draws them all
// and the digits are DejaVu Sans Bold as everywhere else in the game. The sheet's layout is the
// same code in both steps. Pictures that the puzzle tints with a layer's colour (tile faces, plain
// numbers, crosses) are drawn in white and greys; the others carry their own colours.
#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/pixmap.h"
#include "tools/levels/board_layout.h"

namespace {

using eg::levels::NumberCells;
using eg::levels::TileWidths;

constexpr int kSheetWidth = 2048;
constexpr int kGap = 4;  // between cells, so no edge of one picture bleeds into the next
constexpr int kMaxNumber = 25;

struct Item {
    std::string name;  // file name without ".png"
    int w = 0, h = 0;
    int x = 0, y = 0;  // place on the sheet
    std::function<std::string(const std::string& id)> svg;  // content in the cell's own coordinates
};

std::string F(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

// A rounded square inset by `in` pixels with its outline centred half a pixel inside.
std::string Square(double t, double in, double radius, const std::string& attrs) {
    return "<rect x='" + F(in) + "' y='" + F(in) + "' width='" + F(t - 2 * in) + "' height='" + F(t - 2 * in) +
           "' rx='" + F(radius) + "' " + attrs + "/>";
}

// A coloured glass tile, drawn in greys for the tint: a soft body from light at the top left to
// darker at the bottom right, a sheen, a light rim along the top and left, a thin dark outline.
std::string TileFace(int t, const std::string& id) {
    double r = t * 0.16;
    std::string s = "<defs><linearGradient id='" + id + "b' x1='0' y1='0' x2='1' y2='1'>"
                    "<stop offset='0' stop-color='#ececec'/><stop offset='0.55' stop-color='#c4c4c4'/>"
                    "<stop offset='1' stop-color='#8e8e8e'/></linearGradient>"
                    "<linearGradient id='" + id + "r' x1='0' y1='0' x2='1' y2='1'>"
                    "<stop offset='0' stop-color='#fff' stop-opacity='1'/>"
                    "<stop offset='0.45' stop-color='#fff' stop-opacity='0'/></linearGradient>"
                    "<radialGradient id='" + id + "s' cx='0.3' cy='0.25' r='0.45'>"
                    "<stop offset='0' stop-color='#fff' stop-opacity='0.55'/>"
                    "<stop offset='1' stop-color='#fff' stop-opacity='0'/></radialGradient></defs>";
    s += Square(t, 1.0, r, "fill='url(#" + id + "b)'");
    s += Square(t, 1.0, r, "fill='url(#" + id + "s)'");
    s += Square(t, 2.5, r - 1.5, "fill='none' stroke='url(#" + id + "r)' stroke-width='1.4'");
    s += Square(t, 1.5, r - 0.5, "fill='none' stroke='#3a3a3a' stroke-opacity='0.85' stroke-width='1'");
    return s;
}

// A covered cell: dark indigo glass with a faint rim, in its own colours.
std::string EmptyFace(int t, const std::string& id) {
    double r = t * 0.16;
    std::string s = "<defs><linearGradient id='" + id + "b' x1='0' y1='0' x2='1' y2='1'>"
                    "<stop offset='0' stop-color='#4a4170'/><stop offset='1' stop-color='#2a2440'/>"
                    "</linearGradient><linearGradient id='" + id + "r' x1='0' y1='0' x2='1' y2='1'>"
                    "<stop offset='0' stop-color='#d8d0f0' stop-opacity='0.55'/>"
                    "<stop offset='0.5' stop-color='#d8d0f0' stop-opacity='0'/></linearGradient></defs>";
    s += Square(t, 1.0, r, "fill='url(#" + id + "b)'");
    s += Square(t, 2.5, r - 1.5, "fill='none' stroke='url(#" + id + "r)' stroke-width='1.2'");
    s += Square(t, 1.5, r - 0.5, "fill='none' stroke='#14131f' stroke-width='1'");
    return s;
}

// A cell resolved as not of this colour: a flat, darker slot with a small dot in the dim text colour.
std::string DotFace(int t, const std::string&) {
    double r = t * 0.16;
    std::string s = Square(t, 1.0, r, "fill='#1f1c31'");
    s += Square(t, 1.5, r - 0.5, "fill='none' stroke='#2f2a4a' stroke-width='1'");
    s += "<circle cx='" + F(t / 2.0) + "' cy='" + F(t / 2.0) + "' r='" + F(t * 0.085) +
         "' fill='#b8afa3' fill-opacity='0.85'/>";
    return s;
}

// The mark of a mistake: an ember X with a warm core (drawn at three quarters and half alpha).
std::string XMark(int t, const std::string&) {
    double a = t * 0.2, b = t * 0.8;
    auto cross = [&](const std::string& colour, double width) {
        std::string st = "stroke='" + colour + "' stroke-width='" + F(width) + "' stroke-linecap='round'";
        return "<line x1='" + F(a) + "' y1='" + F(a) + "' x2='" + F(b) + "' y2='" + F(b) + "' " + st + "/>" +
               "<line x1='" + F(b) + "' y1='" + F(a) + "' x2='" + F(a) + "' y2='" + F(b) + "' " + st + "/>";
    };
    return cross("#e4572e", t * 0.16) + cross("#ff8a3d", t * 0.06);
}

// A clue number centred in its square: white with a dark edge for the tint, or cream for the dark
// colours, whose tint would vanish on the board.
std::string Number(int s, int value, bool dark) {
    bool two = value > 9;
    double size = two ? s * 0.66 : s * 0.80;
    double baseline = s / 2.0 + size * 0.364;  // half the height of DejaVu's digits
    std::string fill = dark ? "#f6efe3" : "#ffffff";
    std::string edge = dark ? "#0e0d18" : "#1b1a2e";
    return "<text x='" + F(s / 2.0) + "' y='" + F(baseline) +
           "' text-anchor='middle' font-family='DejaVu Sans' font-weight='bold' font-size='" + F(size) + "'" +
           (two ? " letter-spacing='" + F(-size * 0.04) + "'" : "") + " fill='" + fill + "' stroke='" + edge +
           "' stroke-width='" + F(size * 0.13) + "' stroke-linejoin='round' paint-order='stroke'>" +
           std::to_string(value) + "</text>";
}

// The stroke that crosses out a finished clue of one or of two digits, white for the tint.
std::string Cross(int s, bool two) {
    double x0 = two ? 0.07 : 0.27, x1 = two ? 0.93 : 0.73;
    double y0 = two ? 0.72 : 0.80, y1 = two ? 0.28 : 0.20;
    return "<line x1='" + F(s * x0) + "' y1='" + F(s * y0) + "' x2='" + F(s * x1) + "' y2='" + F(s * y1) +
           "' stroke='#ffffff' stroke-width='" + F(s * 0.1) + "' stroke-linecap='round'/>";
}

// The strip behind a hovered column's (or row's) clues: white fading out away from the board. The
// play screen stretches it over the clues, so a strip one pixel across is enough.
std::string LineBack(bool column, const std::string& id) {
    std::string dir = column ? "x1='0' y1='1' x2='0' y2='0'" : "x1='1' y1='0' x2='0' y2='0'";
    return "<defs><linearGradient id='" + id + "' " + dir + "><stop offset='0' stop-color='#fff'/>"
           "<stop offset='1' stop-color='#fff' stop-opacity='0'/></linearGradient></defs>"
           "<rect width='" + std::string(column ? "1" : "128") + "' height='" + (column ? "128" : "1") +
           "' fill='url(#" + id + ")'/>";
}

std::vector<Item> Layout() {
    std::vector<Item> items;
    items.push_back({"GameElements/White-Back-Top", 1, 128, 0, 0,
                     [](const std::string& id) { return LineBack(true, id); }});
    items.push_back({"GameElements/White-Back-Left", 128, 1, 0, 0,
                     [](const std::string& id) { return LineBack(false, id); }});
    using Face = std::string (*)(int, const std::string&);
    const std::pair<const char*, Face> faces[] = {
        {"Tile", TileFace}, {"Empty", EmptyFace}, {"Dot", DotFace}, {"X", XMark}};
    for (size_t k = 0; k < TileWidths.size(); ++k) {
        int t = TileWidths[k];
        for (const auto& kind : faces) {
            Face face = kind.second;
            items.push_back({"MosaicsData/Set-0-" + std::string(kind.first) + "-" + std::to_string(k), t, t, 0, 0,
                             [t, face](const std::string& id) { return face(t, id); }});
        }
    }
    for (size_t z = 0; z < NumberCells.size(); ++z) {
        int s = NumberCells[z];
        std::string zs = std::to_string(z);
        for (int dark = 0; dark < 2; ++dark)
            for (int v = 0; v <= kMaxNumber; ++v)
                items.push_back({std::string("MosaicsData/") + (dark ? "Dark_" : "") + "Set-0-Num-" + zs + "-" +
                                     std::to_string(v),
                                 s, s, 0, 0, [s, v, dark](const std::string&) { return Number(s, v, dark != 0); }});
        for (int two = 0; two < 2; ++two)
            items.push_back({"MosaicsData/Cross-" + zs + "-" + std::to_string(two), s, s, 0, 0,
                             [s, two](const std::string&) { return Cross(s, two != 0); }});
    }
    // Shelves left to right, one row after another.
    int x = kGap, y = kGap, row = 0;
    for (auto& it : items) {
        if (x + it.w + kGap > kSheetWidth) {
            x = kGap;
            y += row + kGap;
            row = 0;
        }
        it.x = x;
        it.y = y;
        x += it.w + kGap;
        row = std::max(row, it.h);
    }
    return items;
}

int SheetHeight(const std::vector<Item>& items) {
    int h = 0;
    for (auto& it : items) h = std::max(h, it.y + it.h + kGap);
    return h;
}

int WriteSheet(const std::string& path) {
    auto items = Layout();
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(kSheetWidth) + "' height='" +
                      std::to_string(SheetHeight(items)) + "'>\n";
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        // A nested viewport clips each picture to its own square.
        svg += "<svg x='" + std::to_string(it.x) + "' y='" + std::to_string(it.y) + "' width='" +
               std::to_string(it.w) + "' height='" + std::to_string(it.h) + "' overflow='hidden'>" +
               it.svg("i" + std::to_string(i)) + "</svg>\n";
    }
    svg += "</svg>\n";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(svg.data(), 1, svg.size(), f) != svg.size()) {
        std::fprintf(stderr, "puzzle_art: cannot write %s\n", path.c_str());
        if (f) std::fclose(f);
        return 1;
    }
    return std::fclose(f) == 0 ? 0 : 1;
}

int Cut(const std::string& sheetPath, const std::string& folder) {
    auto sheet = eg::LoadPixmap(sheetPath);
    if (!sheet) return 1;
    auto items = Layout();
    if (sheet->width != kSheetWidth || sheet->height != SheetHeight(items)) {
        std::fprintf(stderr, "puzzle_art: %s is %dx%d, not the sheet's size\n", sheetPath.c_str(), sheet->width,
                     sheet->height);
        return 1;
    }
    for (auto& it : items) {
        auto out = eg::CreatePixmap(it.w, it.h);
        for (int y = 0; y < it.h; ++y)
            for (int x = 0; x < it.w; ++x) out->WritePixel(x, y, sheet->ReadPixel(it.x + x, it.y + y));
        if (!eg::SavePixmapPNG(*out, folder + "/" + it.name + ".png")) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 2 && a[0] == "sheet") return WriteSheet(a[1]);
    if (a.size() == 3 && a[0] == "cut") return Cut(a[1], a[2]);
    std::fprintf(stderr, "usage: puzzle_art sheet <sheet.svg> | puzzle_art cut <sheet.png> <folder>\n");
    return 2;
}
