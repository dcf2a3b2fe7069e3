/*
 * Converts sRGB colours to CIELAB, measures how far apart they look with CIEDE2000, and tests a
 * level's colours against the limits. CheckLevelColours takes the least distances from SpreadOf,
 * which compares the flat colours with each other and with the backing, and the shaded tile with
 * the hover highlight. Each comparison passes through ToLab, so the limits share one scale. No
 * function keeps state between calls.
 */
#include "tools/levels/level_colours.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "game/puzzle/hover_look.h"

namespace eg::levels {

namespace {

constexpr double Pi = std::numbers::pi;

// Undoes the sRGB transfer curve. Channels up to 10 fall on the straight segment (10 / 255 =
// 0.039), those from 11 on the power curve; 255 gives 1.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The cube root of CIELAB, with a straight line near black where the root would be too steep. Both
// pieces give 24 / 116 = 0.207 at t = e, so there is no jump.
double LabF(double t) {
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double Degrees(double radians) { return radians * 180.0 / Pi; }
double Radians(double degrees) { return degrees * Pi / 180.0; }

// Hue angle in degrees, 0 to 360.
double Hue(double b, double a) {
    // A grey has no hue. The 0 lets DeltaE2000 use the sum of both hues as the mean when one
    // colour is grey.
    if (a == 0 && b == 0) return 0;
    double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360.0 : h;
}

std::string Fixed1(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

Lab ToLab(Rgb c) {
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    // sRGB to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE2000(const Lab& x, const Lab& y) {
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0), pow25to7 = 6103515625.0;  // 25^7
    // Stretches the a axis for weakly coloured pairs: g is 0.5 at chroma 0 and nears 0 at high
    // chroma. Chroma and hue must then be taken again from a1 and a2.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + pow25to7)));
    const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
    const double c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
    const double h1p = Hue(x.b, a1), h2p = Hue(y.b, a2);

    const double dL = y.L - x.L, dC = c2p - c1p;
    // The hue difference goes the short way round: from 350 to 10 is -340, which becomes 20.
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2p - h1p;
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2.0));

    const double lMean = (x.L + y.L) / 2.0, cMeanP = (c1p + c2p) / 2.0;
    // The mean hue lies on the same short arc: 350 and 20 sum to 370 and give 5, where a plain
    // average would give 185 on the opposite side.
    double hMean = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180) hMean = (h1p + h2p) / 2.0;
        else if (h1p + h2p < 360) hMean = (h1p + h2p + 360.0) / 2.0;
        else hMean = (h1p + h2p - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMeanP7 = std::pow(cMeanP, 7.0);
    const double rC = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + pow25to7));
    const double sL = 1.0 + 0.015 * (lMean - 50) * (lMean - 50) / std::sqrt(20.0 + (lMean - 50) * (lMean - 50));
    const double sC = 1.0 + 0.045 * cMeanP, sH = 1.0 + 0.015 * cMeanP * t;
    // Couples chroma and hue differences, most strongly for blues near hue 275. Its size stays
    // below 2, so the sum under the final root cannot turn negative.
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double DeltaE2000(Rgb x, Rgb y) { return DeltaE2000(ToLab(x), ToLab(y)); }

Rgb TileLook(Rgb colour) {
    auto shade = [](int c) { return static_cast<int>(std::lround(c * TileFaceShade)); };
    return {shade(colour.r), shade(colour.g), shade(colour.b)};
}

Rgb HoverLook(double pulse) {
    const double a = TileHover.alphaLow + (TileHover.alphaHigh - TileHover.alphaLow) * pulse;
    auto mix = [a](int under, int wash) { return static_cast<int>(std::lround(under + (wash - under) * a)); };
    return {mix(CoveredCell.r, TileHover.r), mix(CoveredCell.g, TileHover.g), mix(CoveredCell.b, TileHover.b)};
}

double HoverDeltaE(Rgb colour) {
    // Nine samples, both ends of the pulse included, because the nearest point may lie between the
    // faintest and the strongest highlight.
    constexpr int kSteps = 8;
    const Lab tile = ToLab(TileLook(colour));
    double least = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const double d = DeltaE2000(tile, ToLab(HoverLook(double(i) / kSteps)));
        if (i == 0 || d < least) least = d;
    }
    return least;
}

ColourSpread SpreadOf(const std::vector<int>& colours, const std::vector<Rgb>& table) {
    ColourSpread s;
    auto rgb = [&](int n) { return table[static_cast<size_t>(n - 1)]; };
    // The first colour seeds both minima, and on a tie the earlier colour stays. An empty list
    // leaves the numbers at 0, which CheckLevelColours takes as nothing to test.
    for (size_t i = 0; i < colours.size(); ++i) {
        const double back = DeltaE2000(rgb(colours[i]), BoardBacking);
        if (i == 0 || back < s.backingDeltaE) {
            s.nearBacking = colours[i];
            s.backingDeltaE = back;
        }
        const double hover = HoverDeltaE(rgb(colours[i]));
        if (i == 0 || hover < s.hoverDeltaE) {
            s.nearHover = colours[i];
            s.hoverDeltaE = hover;
        }
        for (size_t j = i + 1; j < colours.size(); ++j) {
            const double d = DeltaE2000(rgb(colours[i]), rgb(colours[j]));
            // pairA can mark "no pair yet" because colour numbers start at 1.
            if (s.pairA == 0 || d < s.pairDeltaE) {
                s.pairA = colours[i];
                s.pairB = colours[j];
                s.pairDeltaE = d;
            }
        }
    }
    return s;
}

std::string CheckLevelColours(const std::vector<int>& colours, const std::vector<Rgb>& table) {
    // Only the first broken limit is reported, in the order pair, backing, hover. A difference
    // equal to its limit passes.
    const ColourSpread s = SpreadOf(colours, table);
    if (s.pairA != 0 && s.pairDeltaE < MinLevelColourDeltaE)
        return "colours " + std::to_string(s.pairA) + " and " + std::to_string(s.pairB) + " lie " +
               Fixed1(s.pairDeltaE) + " apart (CIEDE2000), less than the " + Fixed1(MinLevelColourDeltaE) +
               " the colours of a level keep";
    if (s.nearBacking != 0 && s.backingDeltaE < MinBackingDeltaE)
        return "colour " + std::to_string(s.nearBacking) + " lies " + Fixed1(s.backingDeltaE) +
               " from the board's backing (CIEDE2000), less than the " + Fixed1(MinBackingDeltaE) + " it keeps";
    if (s.nearHover != 0 && s.hoverDeltaE < MinHoverDeltaE)
        return "colour " + std::to_string(s.nearHover) + " lies " + Fixed1(s.hoverDeltaE) +
               " from the hover highlight (CIEDE2000), less than the " + Fixed1(MinHoverDeltaE) + " it keeps";
    return "";
}

}  // namespace eg::levels
