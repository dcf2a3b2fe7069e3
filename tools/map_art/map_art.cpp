// Draws the map picture and places its level spots. The map is one picture 1920 x 12994 of the 20
// stages' scenes, stage 1 at the bottom, along one winding road; each stage shows a frosted glass
// panel for each of its five levels beside the road and its name on a plate. Written as SVG strips
// of at most 2048 pixels (any graphics card takes them, and the game keeps only those near the view
// in memory), rasterised by the build, together with "map/LevelsPositions.txt", the 100 spots on the road, and
// "map/LevelsPanels.txt", the centre and side of each level's panel, in the same coordinates.
//
//   map_art <pictures folder> <strip svg folder> <data folder>
//
// The bonus-game spots' places are printed, for the map's screen file.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levels/level_maker.h"
#include "tools/levels/pictures.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 12994;
constexpr int kStrip = 2048;
constexpr int kStages = 20;
constexpr int kLevelsPerStage = 5;
// The map's top lies under the screen's bar even at the top end of the scroll. At the bottom end,
// where the first visit's glide stops, the foot puts the second stage's bonus spot whole below the
// bar and that stage's upper panels wholly under it (with the rows below, a foot of 53 to 74).
constexpr double kHead = 250;
constexpr double kFoot = 64;
constexpr double kBand = (kHeight - kHead - kFoot) / kStages;
constexpr double kSway = 520;
constexpr double kPi = 3.14159265358979;
// The side of a level panel's glass; the map screen draws a won picture inside it.
constexpr double kPanel = 160;
// The stages with a bonus-game spot, by mini-game index.
constexpr int kBonusStages[6] = {2, 5, 8, 11, 14, 17};

double BandBottom(int stage) { return kHeight - kFoot - (stage - 1) * kBand; }
// The road's centre at a height of the map: a full sway to one side and back in every stage.
double RoadX(double y) { return kWidth / 2.0 + kSway * std::sin(kPi * (BandBottom(1) - y) / kBand); }
// The stage's free side, away from the road's bulge: -1 left, 1 right.
int FreeSide(int stage) { return stage % 2 == 1 ? -1 : 1; }

struct Place {
    double x, y;
};

Place SpotPlace(int id) {
    const int stage = (id - 1) / kLevelsPerStage + 1, level = (id - 1) % kLevelsPerStage;
    const double y = BandBottom(stage) - kBand * (level + 0.5) / kLevelsPerStage;
    return {RoadX(y), y};
}

// The map rests with the current level's spot at the screen's middle, so a stage is seen from five
// heights a fifth of its band apart. Its panels and its bonus spot stay whole between the bar (120
// high) and the screen's bottom from each of them: the upper row no higher than 420 above the
// lowest spot, the lower row no lower than 540 below the highest. The outer column stands right
// of the Menu button in the bottom left corner.
constexpr double kCols[3] = {450, 690, 930};  // outer first
constexpr double kRows[2] = {0.59, 0.25};     // upper first, as parts of the band above its bottom
constexpr double kBonusRow = 0.23;
// The level panels in three columns on the upper row and in the outer and inner one on the lower,
// where the bonus spot stands between them.
constexpr int kPanelSlots[kLevelsPerStage][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}};  // column, row

double FreeX(int stage, double x) { return FreeSide(stage) > 0 ? kWidth - x : x; }

// A level panel's centre, in whole pixels so that the map screen's picture covers the frost exactly.
Place PanelCentre(int id) {
    const int stage = (id - 1) / kLevelsPerStage + 1;
    const int* slot = kPanelSlots[(id - 1) % kLevelsPerStage];
    return {std::round(FreeX(stage, kCols[slot[0]])), std::round(BandBottom(stage) - kRows[slot[1]] * kBand)};
}

Place BonusPlace(int stage) { return {FreeX(stage, kCols[1]), BandBottom(stage) - kBonusRow * kBand}; }

struct Tint {
    int r, g, b;
};

// Each scene's light, mixed into the dusk ink: garden greens, sea blues, night violet, desert amber.
const Tint kTints[kStages] = {{89, 205, 144}, {250, 192, 94},  {247, 157, 132}, {63, 167, 214}, {156, 106, 222},
                              {63, 167, 214}, {89, 205, 144},  {200, 220, 255}, {247, 157, 132}, {156, 106, 222},
                              {250, 192, 94}, {63, 167, 214},  {247, 157, 132}, {89, 205, 144},  {184, 175, 163},
                              {255, 179, 71}, {255, 138, 61},  {156, 106, 222}, {250, 192, 94},  {63, 167, 214}};

std::string Hex(int r, int g, int b) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02X%02X%02X", r, g, b);
    return s;
}

std::string Mix(const Tint& t, double f) {
    const int ink[3] = {0x1B, 0x1A, 0x2E};
    return Hex(int(ink[0] + (t.r - ink[0]) * f), int(ink[1] + (t.g - ink[1]) * f), int(ink[2] + (t.b - ink[2]) * f));
}

std::string Escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '&') o += "&amp;";
        else if (c == '<') o += "&lt;";
        else if (c == '>') o += "&gt;";
        else if (c == '\'') o += "&#39;";
        else o += c;
    }
    return o;
}

// Deterministic scatter, so every build draws the same map.
unsigned Hash(unsigned v) {
    v ^= v >> 16;
    v *= 0x7feb352d;
    v ^= v >> 15;
    v *= 0x846ca68b;
    v ^= v >> 16;
    return v;
}

void Scene(std::ostream& o, int stage, const eg::levels::Stage& st, double top, double bottom) {
    const double b = BandBottom(stage), t = b - kBand;
    if ((stage == 1 ? kHeight : b) < top || (stage == kStages ? 0 : t) > bottom) return;
    const Tint& tint = kTints[stage - 1];
    // The first scene reaches down to the map's bottom, the last up to its top.
    const double rt = stage == kStages ? 0 : t, rb = stage == 1 ? kHeight : b + 1;
    o << "<rect x='0' y='" << rt << "' width='" << kWidth << "' height='" << rb - rt << "' fill='url(#band" << stage
      << ")'/>\n";
    // Two rows of soft hills on the free side, the far one paler.
    for (int layer = 0; layer < 2; ++layer) {
        o << "<path d='M 0 " << (stage == 1 ? kHeight : b);
        for (int x = 0; x <= kWidth; x += 40) {
            const double h = (layer == 0 ? 150 : 80) + 40 * std::sin(x * 0.006 + stage * 1.7 + layer) +
                             20 * std::sin(x * 0.017 + stage);
            o << " L " << x << " " << b - h;
        }
        o << " L " << kWidth << " " << (stage == 1 ? kHeight : b) << " Z' fill='" << Mix(tint, layer == 0 ? 0.16 : 0.1) << "' opacity='0.9'/>\n";
    }
    // Glints of glass in the air.
    for (int i = 0; i < 26; ++i) {
        const unsigned h = Hash(unsigned(stage * 977 + i * 131));
        const double x = h % kWidth, y = t + (Hash(h) % int(kBand));
        const double r = 1.5 + (h >> 8) % 4;
        o << "<circle cx='" << x << "' cy='" << y << "' r='" << r << "' fill='" << Hex(255, 179, 71)
          << "' opacity='" << 0.15 + ((h >> 12) % 40) / 100.0 << "'/>\n";
    }
    // The five level panels: frosted glass, the same for every level, so the map gives no picture
    // away; the map screen draws a won level's picture over its panel.
    for (size_t k = 0; k < st.pictures.size() && k < 5; ++k) {
        const Place c = PanelCentre((stage - 1) * kLevelsPerStage + int(k) + 1);
        const double x0 = c.x - kPanel / 2, y0 = c.y - kPanel / 2;
        o << "<rect x='" << x0 - 14 << "' y='" << y0 - 6 << "' width='" << kPanel + 28 << "' height='" << kPanel + 28
          << "' rx='16' fill='#0B0A14' opacity='0.45'/>\n";
        o << "<rect x='" << x0 - 14 << "' y='" << y0 - 14 << "' width='" << kPanel + 28 << "' height='" << kPanel + 28
          << "' rx='16' fill='#231E38' stroke='#59507A' stroke-width='2'/>\n";
        o << "<rect x='" << x0 << "' y='" << y0 << "' width='" << kPanel << "' height='" << kPanel
          << "' rx='4' fill='url(#frost)'/>\n";
        o << "<rect x='" << x0 << "' y='" << y0 << "' width='" << kPanel << "' height='" << kPanel
          << "' rx='4' fill='" << Mix(tint, 0.5) << "' opacity='0.18' filter='url(#grain)'/>\n";
        // A few soft streaks where the frost is thinner.
        for (int i = 0; i < 3; ++i) {
            const unsigned h = Hash(unsigned(stage * 53 + int(k) * 7 + i));
            const double sx = x0 + 20 + h % int(kPanel - 60), sy = y0 + 20 + (h >> 10) % int(kPanel - 60);
            o << "<line x1='" << sx << "' y1='" << sy + 30 << "' x2='" << sx + 30 << "' y2='" << sy
              << "' stroke='#FFFFFF' stroke-opacity='0.16' stroke-width='6' stroke-linecap='round'/>\n";
        }
        o << "<rect x='" << x0 << "' y='" << y0 << "' width='" << kPanel << "' height='" << kPanel
          << "' fill='url(#sheen)' rx='4'/>\n";
    }
    // The stage's name on a plate at the band's top, on the free side.
    const double px = FreeSide(stage) < 0 ? 480 : kWidth - 480, py = t + 40;
    o << "<rect x='" << px - 260 << "' y='" << py - 24 << "' width='520' height='60' rx='30' fill='#0B0A14' "
      << "opacity='0.45'/>\n";
    o << "<rect x='" << px - 260 << "' y='" << py - 30 << "' width='520' height='60' rx='30' fill='#231E38' "
      << "stroke='#FFB347' stroke-opacity='0.55' stroke-width='2'/>\n";
    o << "<text x='" << px << "' y='" << py + 11 << "' text-anchor='middle' font-family='DejaVu Serif' font-size='32' "
      << "fill='#F6EFE3'>" << stage << " \xC2\xB7 " << Escape(st.scene) << "</text>\n";
}

void Road(std::ostream& o, double top, double bottom) {
    std::ostringstream d;
    bool first = true;
    for (double y = std::min<double>(kHeight + 40, bottom + 60); y >= std::max(-40.0, top - 60); y -= 16) {
        d << (first ? "M " : " L ") << RoadX(y) << " " << y;
        first = false;
    }
    o << "<path d='" << d.str() << "' fill='none' stroke='#120F1F' stroke-width='118' stroke-linecap='round' "
      << "opacity='0.55' transform='translate(0 8)'/>\n";
    o << "<path d='" << d.str() << "' fill='none' stroke='#3B3358' stroke-width='104' stroke-linecap='round'/>\n";
    o << "<path d='" << d.str() << "' fill='none' stroke='#5A4E7E' stroke-width='84' stroke-linecap='round'/>\n";
    o << "<path d='" << d.str() << "' fill='none' stroke='#FFB347' stroke-opacity='0.28' stroke-width='8' "
      << "stroke-dasharray='22 26' stroke-linecap='round'/>\n";
}

bool WriteStrip(const std::string& path, int index, const std::vector<eg::levels::Stage>& stages) {
    const int top = index * kStrip, h = std::min(kStrip, kHeight - top);
    std::ofstream o(path);
    o << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << h << "' viewBox='0 " << top
      << " " << kWidth << " " << h << "'>\n<defs>\n";
    for (int s = 1; s <= kStages; ++s) {
        const double b = BandBottom(s);
        o << "<linearGradient id='band" << s << "' gradientUnits='userSpaceOnUse' x1='0' y1='" << b - kBand
          << "' x2='0' y2='" << b << "'><stop offset='0' stop-color='" << Mix(kTints[s - 1], 0.07)
          << "'/><stop offset='1' stop-color='" << Mix(kTints[s - 1], 0.2) << "'/></linearGradient>\n";
    }
    o << "<linearGradient id='sheen' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='#FFFFFF' "
         "stop-opacity='0.32'/><stop offset='0.45' stop-color='#FFFFFF' stop-opacity='0.04'/><stop offset='1' "
         "stop-color='#000000' stop-opacity='0.12'/></linearGradient>\n";
    o << "<linearGradient id='frost' x1='0' y1='0' x2='0.3' y2='1'><stop offset='0' stop-color='#9C95C4'/>"
         "<stop offset='1' stop-color='#5E567F'/></linearGradient>\n";
    o << "<filter id='grain' x='0' y='0' width='1' height='1'><feTurbulence type='fractalNoise' "
         "baseFrequency='0.09' numOctaves='2' seed='7'/><feColorMatrix type='saturate' values='0'/>"
         "<feComposite in2='SourceGraphic' operator='in'/></filter>\n</defs>\n";
    o << "<rect x='0' y='" << top << "' width='" << kWidth << "' height='" << h << "' fill='#1B1A2E'/>\n";
    for (int s = 1; s <= kStages; ++s) Scene(o, s, stages[size_t(s - 1)], top, top + h);
    Road(o, top, top + h);
    o << "</svg>\n";
    return bool(o);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: map_art <pictures folder> <strip svg folder> <data folder>\n");
        return 2;
    }
    std::vector<eg::levels::Stage> stages;
    std::string error;
    if (!eg::levels::ReadStages(argv[1], kStages, stages, error)) {
        std::fprintf(stderr, "map_art: %s\n", error.c_str());
        return 1;
    }
    const int strips = (kHeight + kStrip - 1) / kStrip;
    for (int i = 0; i < strips; ++i)
        if (!WriteStrip(std::string(argv[2]) + "/Map-" + std::to_string(i) + ".svg", i, stages)) {
            std::fprintf(stderr, "map_art: cannot write strip %d\n", i);
            return 1;
        }
    std::ofstream pos(std::string(argv[3]) + "/map/LevelsPositions.txt");
    std::ofstream panels(std::string(argv[3]) + "/map/LevelsPanels.txt");
    for (int id = 1; id <= kStages * kLevelsPerStage; ++id) {
        const Place p = SpotPlace(id);
        pos << "Level = \"" << id << " " << int(p.x) << " " << int(p.y) << "\"\n";
        const Place c = PanelCentre(id);
        panels << "Panel = \"" << id << " " << int(c.x) << " " << int(c.y) << " " << int(kPanel) << "\"\n";
    }
    if (!pos || !panels) {
        std::fprintf(stderr, "map_art: cannot write the positions\n");
        return 1;
    }
    for (int g = 0; g < 6; ++g) {
        const Place p = BonusPlace(kBonusStages[g]);
        std::printf("BonusGame%d %d %d\n", g, int(p.x), int(p.y));
    }
    return 0;
}
