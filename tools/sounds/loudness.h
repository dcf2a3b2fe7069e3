#pragma once
// How loud and how bright a sound is, measured the one way the sound generator levels it and the
// tests check what it shipped: loudness as EBU R 128 measures it (K-weighted, gated, in LUFS), and
// the share of the energy above a frequency.
#include <cstddef>
#include <utility>
#include <vector>

namespace eg::sounds {

// Every effect and every music is rendered to this integrated loudness, so that a sound and a
// music at the same volume sound equally loud and the two volume sliders mean the same. The
// resource build states the figure (tools/sounds/CMakeLists.txt).
constexpr double kLoudnessTarget = EG_LOUDNESS_TARGET;  // LUFS
constexpr double kLoudnessTolerance = 0.5;               // LU either side
// A music must keep at least this share of its energy above kBrightHz, in dB: below it the
// piece sounds dull beside the effects.
constexpr double kBrightHz = 6000.0;
constexpr double kBrightShareMin = -25.0;

// A second-order section in transposed direct form II.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// A high-pass at f Hz; q 1/sqrt(2) is Butterworth.
Biquad HighPass(double f, double rate, double q = 0.70710678118654752);

// Runs a filter made by make() over each channel of interleaved samples. A loop is run round twice
// and only the second round kept: the filter then starts where the loop's end leaves it, so the
// result joins itself as the loop does.
template <class MakeFilter>
std::vector<double> Filtered(const std::vector<float>& s, int channels, bool loop, MakeFilter make) {
    std::vector<double> out(s.size());
    for (int ch = 0; ch < channels; ++ch) {
        auto f = make();
        for (int round = loop ? 0 : 1; round < 2; ++round)
            for (size_t i = static_cast<size_t>(ch); i < s.size(); i += static_cast<size_t>(channels))
                out[i] = f(s[i]);
    }
    return out;
}

struct Loudness {
    double integrated = -200;    // LUFS
    double momentaryMax = -200;  // LUFS of the loudest 400 ms
};

// The K-weighted mean square over 400 ms blocks that overlap by three quarters (a sound shorter
// than a block is one block of its own length), gated at -70 LUFS and then at 10 LU below the mean
// of the blocks kept. A mono sound is measured as the mixer plays it, from both speakers.
Loudness MeasureLoudness(const std::vector<float>& s, int channels, double rate, bool loop);

// The energy above hz (a fourth-order high-pass) against the whole, in dB; -200 for silence.
double HighShare(const std::vector<float>& s, int channels, double rate, double hz);

}  // namespace eg::sounds
