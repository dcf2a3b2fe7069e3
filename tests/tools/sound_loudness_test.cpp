// The sounds as the build shipped them into DataFolder, decoded by the game's own mixer at full
// volume: every effect and every music at the one loudness target, so that the sound and music
// volumes mean the same, and every music bright enough to stand beside the effects. The measure
// itself is checked first against signals whose loudness is known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "tools/sounds/loudness.h"

namespace eg::sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;

// Interleaved sines, one list of (frequency, amplitude) per channel, seconds long.
std::vector<float> Sines(const std::vector<std::vector<std::pair<double, double>>>& channels, double seconds) {
    const size_t frames = static_cast<size_t>(seconds * kRate), n = channels.size();
    std::vector<float> s(frames * n);
    for (size_t i = 0; i < frames; ++i)
        for (size_t c = 0; c < n; ++c) {
            double v = 0;
            for (auto [hz, amp] : channels[c]) v += amp * std::sin(2 * kPi * hz * static_cast<double>(i) / kRate);
            s[i * n + c] = static_cast<float>(v);
        }
    return s;
}

TEST(LoudnessMeasure, KnownSignalsReadTheirLoudness) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::pair<double, double>>> channels;
        double lufs;
    };
    // A full-scale 1 kHz sine in one channel of two reads -3.01 LUFS (the reference of BS.1770);
    // a mono file plays from both speakers, so the same sine in mono reads 0.
    const Case cases[] = {
        {"1 kHz, left only", {{{1000, 1.0}}, {}}, -3.01},
        {"1 kHz, both channels", {{{1000, 1.0}}, {{1000, 1.0}}}, 0.0},
        {"1 kHz, mono", {{{1000, 1.0}}}, 0.0},
        {"1 kHz, mono, 20 dB down", {{{1000, 0.1}}}, -20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = static_cast<int>(c.channels.size());
        EXPECT_NEAR(MeasureLoudness(Sines(c.channels, 3.0), n, kRate, false).integrated, c.lufs, 0.05);
    }
}

TEST(LoudnessMeasure, TheGatesLeaveSilenceOut) {
    // Ten seconds of tone between two seconds of silence read nearly as the tone alone (only the
    // blocks that straddle an edge count a little of the silence).
    std::vector<float> tone = Sines({{{1000, 0.1}}}, 10.0), s(static_cast<size_t>(2 * kRate), 0.0f);
    s.insert(s.begin() + kRate, tone.begin(), tone.end());
    EXPECT_NEAR(MeasureLoudness(s, 1, kRate, false).integrated, -20.0, 0.3);
    EXPECT_LE(MeasureLoudness(std::vector<float>(kRate, 0.0f), 1, kRate, false).integrated, -70.0);
}

TEST(LoudnessMeasure, TheHighShareIsTheEnergyAboveTheCut) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> tones;
        double low, high;  // dB
    };
    const Case cases[] = {
        {"1 kHz alone", {{1000, 0.5}}, -200.0, -60.0},
        {"10 kHz alone", {{10000, 0.5}}, -0.5, 0.0},
        {"1 and 10 kHz at one level", {{1000, 0.3}, {10000, 0.3}}, -3.5, -2.5},
        {"10 kHz 20 dB under 1 kHz", {{1000, 0.5}, {10000, 0.05}}, -20.5, -19.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double share = HighShare(Sines({c.tones}, 1.0), 1, kRate, kBrightHz);
        EXPECT_GE(share, c.low);
        EXPECT_LE(share, c.high);
    }
}

struct Decoded {
    std::vector<float> s;  // interleaved stereo, full scale 1
    int rate = 0;
};

// The file as the mixer plays it once at full volume. The device is made to fail, so nothing but
// this loop moves the mixer on.
Decoded Decode(const std::string& path) {
    AudioClose();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    AudioOpen();
    testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Decoded d;
    d.rate = MixerRate();
    Ref<Sound> sound = LoadSound(path);
    if (!sound) return d;
    Ref<Channel> ch = PlaySound(sound);
    std::vector<int16_t> block(4096 * 2);
    while (ch && ch->Playing()) {
        MixAudio(block.data(), 4096);
        for (int16_t v : block) d.s.push_back(static_cast<float>(v) / 32768.0f);
    }
    if (sound->Hertz() == d.rate) d.s.resize(std::min(d.s.size(), static_cast<size_t>(sound->Length()) * 2));
    AudioClose();
    return d;
}

std::vector<std::filesystem::path> Shipped(const std::string& folder, const std::string& ext) {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(EG_DATAFOLDER "/" + folder))
        if (e.path().extension() == ext) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ShippedSounds, EffectsAndMusicStandAtTheOneLoudness) {
    const auto effects = Shipped("Sounds", ".wav"), musics = Shipped("Music", ".ogg");
    ASSERT_FALSE(effects.empty());
    ASSERT_FALSE(musics.empty());
    for (const auto* list : {&effects, &musics})
        for (const auto& path : *list) {
            SCOPED_TRACE(path.string());
            const Decoded d = Decode(path.string());
            ASSERT_FALSE(d.s.empty());
            EXPECT_NEAR(MeasureLoudness(d.s, 2, d.rate, false).integrated, kLoudnessTarget, kLoudnessTolerance);
        }
}

TEST(ShippedSounds, EveryMusicHasItsHighs) {
    const auto musics = Shipped("Music", ".ogg");
    ASSERT_FALSE(musics.empty());
    for (const auto& path : musics) {
        SCOPED_TRACE(path.string());
        const Decoded d = Decode(path.string());
        ASSERT_FALSE(d.s.empty());
        EXPECT_GE(HighShare(d.s, 2, d.rate, kBrightHz), kBrightShareMin);
    }
}

}  // namespace
}  // namespace eg::sounds
