/*
 * Runs interleaved samples through second-order filters and compares the energy that comes out.
 * MeasureLoudness gates the K-weighted power of overlapping blocks, while HighShare sets the
 * energy left by a high-pass against the whole. Both need at least one channel, and -200 stands in
 * where a logarithm would have no finite value.
 */
#include "tools/sounds/loudness.h"

#include <algorithm>
#include <cmath>

namespace eg::sounds {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The two stages of the K weighting of ITU-R BS.1770 (a high shelf of about +4 dB for the head,
// then the RLB high-pass), designed for any sample rate.
std::pair<Biquad, Biquad> KWeighting(double rate) {
    Biquad shelf, rlb;
    {
        const double g = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
        // k is the corner frequency prewarped for the bilinear transform; vh is the shelf's gain
        // as an amplitude, about 1.585.
        const double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, g / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2.0 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        shelf.a2 = (1.0 - k / q + k * k) / a0;
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / rate), a0 = 1.0 + k / q + k * k;
        // Unlike in HighPass, the numerator is not divided by a0, as in BS.1770, whose -0.691
        // offset below belongs with it.
        rlb.b0 = 1.0;
        rlb.b1 = -2.0;
        rlb.b2 = 1.0;
        rlb.a1 = 2.0 * (k * k - 1.0) / a0;
        rlb.a2 = (1.0 - k / q + k * k) / a0;
    }
    return {shelf, rlb};
}

}  // namespace

Biquad HighPass(double f, double rate, double q) {
    // f must stay below half the rate, where the tangent runs to infinity.
    const double k = std::tan(kPi * f / rate), n = 1.0 / (1.0 + k / q + k * k);
    Biquad b;
    b.b0 = n;
    b.b1 = -2.0 * n;
    b.b2 = n;
    b.a1 = 2.0 * (k * k - 1.0) * n;
    b.a2 = (1.0 - k / q + k * k) * n;
    return b;
}

Loudness MeasureLoudness(const std::vector<float>& s, int channels, double rate, bool loop) {
    auto z = Filtered(s, channels, loop, [&] {
        return [k = KWeighting(rate)](double x) mutable { return k.second.Run(k.first.Run(x)); };
    });
    const size_t frames = s.size() / static_cast<size_t>(channels);
    // At 44100 Hz a block is 17640 frames and a step 4410. A step of zero would never end the
    // loop.
    const size_t block = std::min(frames, static_cast<size_t>(0.4 * rate)), step = std::max<size_t>(block / 4, 1);
    // Both speakers play a mono sound at its full level: twice the power of one channel.
    const double speakers = channels == 1 ? 2.0 : 1.0;
    std::vector<double> powers;
    for (size_t at = 0; at + block <= frames && block > 0; at += step) {
        double sum = 0;
        for (size_t i = at * channels; i < (at + block) * channels; ++i) sum += z[i] * z[i];
        // Divided by frames, not samples, so the channels' powers add up.
        powers.push_back(speakers * sum / static_cast<double>(block));
    }
    auto lufs = [](double p) { return p > 0 ? -0.691 + 10.0 * std::log10(p) : -200.0; };
    Loudness l;
    double mean = 0;
    size_t kept = 0;
    for (double p : powers) {
        l.momentaryMax = std::max(l.momentaryMax, lufs(p));
        if (lufs(p) > -70.0) mean += p, ++kept;
    }
    if (!kept) return l;
    // The mean is of powers, not decibels: blocks at -20 and -40 LUFS average about -23, so the
    // gate is -33 and the quieter one drops out.
    const double gate = lufs(mean / static_cast<double>(kept)) - 10.0;
    mean = 0;
    kept = 0;
    for (double p : powers)
        if (lufs(p) > -70.0 && lufs(p) > gate) mean += p, ++kept;
    // kept cannot be zero here, as the loudest block is never below the mean.
    l.integrated = lufs(mean / static_cast<double>(kept));
    return l;
}

double HighShare(const std::vector<float>& s, int channels, double rate, double hz) {
    // A fourth-order Butterworth high-pass: two sections at their own q.
    auto high = Filtered(s, channels, false, [&] {
        return [a = HighPass(hz, rate, 0.54119610014619698), b = HighPass(hz, rate, 1.3065629648763766)](
                   double x) mutable { return b.Run(a.Run(x)); };
    });
    double all = 0, above = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        all += static_cast<double>(s[i]) * s[i];
        above += high[i] * high[i];
    }
    return all > 0 && above > 0 ? 10.0 * std::log10(above / all) : -200.0;
}

}  // namespace eg::sounds
