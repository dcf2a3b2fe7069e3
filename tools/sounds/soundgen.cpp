// The game's sounds, made at build time:
//   soundgen effects <dir>               synthesises the sound effects as WAV files
//   soundgen midi <piece> <out.mid>      writes a music piece as a MIDI file
//   soundgen master <piece> <in.wav> <out.wav>
//                                        turns fluidsynth's rendering into the final piece: a loop
//                                        gets its release tail folded onto its start, so it joins
//                                        without a click; DC is removed; then it is levelled
//   soundgen check <file.wav>...         measures peak, loudness (integrated LUFS), DC and, for a
//                                        music, its brightness; fails on a file that is off the
//                                        loudness target, peaks too high, keeps a DC offset, starts
//                                        or ends with a jump, loops badly or sounds dull
//   soundgen balance <GlobalSounds> <GlobalMusics> <effects-dir> <music-wav-dir>
//                                        fails when a tile sound is quieter than a level music at
//                                        the default volumes
// Everything is deterministic: no clock, no random source other than fixed seeds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/sounds/loudness.h"

namespace {

using namespace eg::sounds;

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 44100;

// Levels. Effects and music are levelled alike, by their integrated loudness (kLoudnessTarget),
// each leaving room below full scale. Effects keep more room: several of them often sound at once.
constexpr double kEffectPeakMax = -6.0;
constexpr double kMusicPeakMax = -1.0;
// What is left of a DC offset after mastering, at most (dBFS of the mean).
constexpr double kDcMax = -60.0;
// How far a tile sound stands over the level music at the default volumes, in dB: at least this.
// Both are at one loudness, so the difference is the asset volumes'; a tile sound must never sink
// under the music.
constexpr double kEffectsOverMusic = 0.0;

double Db(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

// ---- WAV files ----

struct Audio {
    int rate = 44100;
    int channels = 1;
    std::vector<float> s;  // interleaved
    size_t Frames() const { return s.size() / static_cast<size_t>(channels); }
};

void Put16(std::string& b, int v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, uint32_t v) {
    Put16(b, static_cast<int>(v & 0xFFFF));
    Put16(b, static_cast<int>(v >> 16));
}

bool WriteWav(const std::string& path, const Audio& a) {
    std::string data;
    data.reserve(a.s.size() * 2);
    for (float x : a.s) {
        long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        Put16(data, static_cast<int>(v));
    }
    std::string w = "RIFF";
    Put32(w, static_cast<uint32_t>(36 + data.size()));
    w += "WAVEfmt ";
    Put32(w, 16);
    Put16(w, 1);
    Put16(w, a.channels);
    Put32(w, static_cast<uint32_t>(a.rate));
    Put32(w, static_cast<uint32_t>(a.rate * a.channels * 2));
    Put16(w, a.channels * 2);
    Put16(w, 16);
    w += "data";
    Put32(w, static_cast<uint32_t>(data.size()));
    std::ofstream f(path, std::ios::binary);
    f << w << data;
    return static_cast<bool>(f);
}

uint32_t Get32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
int Get16(const std::string& b, size_t at) {
    return static_cast<int>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// 16-bit PCM or 32-bit float; anything else is refused.
bool ReadWav(const std::string& path, Audio& a) {
    std::ifstream f(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return false;
    int format = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t len = Get32(b, at + 4);
        size_t body = at + 8;
        if (body + len > b.size()) len = b.size() - body;
        if (id == "fmt " && len >= 16) {
            format = Get16(b, body);
            a.channels = Get16(b, body + 2);
            a.rate = static_cast<int>(Get32(b, body + 4));
            bits = Get16(b, body + 14);
            if (format == 0xFFFE && len >= 26) format = Get16(b, body + 24);  // extensible
        } else if (id == "data") {
            if (format == 1 && bits == 16) {
                for (size_t i = 0; i + 1 < len; i += 2)
                    a.s.push_back(static_cast<float>(static_cast<int16_t>(Get16(b, body + i))) / 32768.0f);
            } else if (format == 3 && bits == 32) {
                for (size_t i = 0; i + 3 < len; i += 4) {
                    uint32_t u = Get32(b, body + i);
                    float x;
                    std::memcpy(&x, &u, 4);
                    a.s.push_back(x);
                }
            } else {
                return false;
            }
        }
        at = body + len + (len & 1);
    }
    return a.channels > 0 && !a.s.empty();
}

// ---- Filters ----

// Rumble below hearing and a DC offset (which fluidsynth's rendering can bring in) taken out.
constexpr double kDcCutHz = 15.0;
void RemoveDc(std::vector<float>& s, int channels, double rate, bool loop) {
    auto out = Filtered(s, channels, loop, [&] {
        return [q = HighPass(kDcCutHz, rate)](double x) mutable { return q.Run(x); };
    });
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(out[i]);
}

// ---- Measurements ----

struct Levels {
    double peak = 0;       // dBFS
    double rms = 0;        // dBFS over the whole file
    double startJump = 0;  // first and last sample, full scale 1
    double endJump = 0;
    double seamJump = 0;   // from the last sample to the first, as a loop plays
    double seamLimit = 0;  // what an ordinary step between samples reaches (99.9th percentile)
    double seamEnergy = 0; // dB between the last and the first 200 ms
};

Levels Measure(const Audio& a) {
    Levels l;
    size_t n = a.Frames();
    int c = a.channels;
    double peak = 0, sum = 0;
    for (float x : a.s) {
        peak = std::max(peak, static_cast<double>(std::fabs(x)));
        sum += static_cast<double>(x) * x;
    }
    l.peak = Db(peak);
    l.rms = Db(std::sqrt(sum / std::max<size_t>(a.s.size(), 1)));
    std::vector<double> steps;
    for (int ch = 0; ch < c; ++ch) {
        l.startJump = std::max(l.startJump, static_cast<double>(std::fabs(a.s[ch])));
        l.endJump = std::max(l.endJump, static_cast<double>(std::fabs(a.s[(n - 1) * c + ch])));
        l.seamJump = std::max(l.seamJump, static_cast<double>(std::fabs(a.s[ch] - a.s[(n - 1) * c + ch])));
        for (size_t i = 1; i < n; ++i) steps.push_back(std::fabs(a.s[i * c + ch] - a.s[(i - 1) * c + ch]));
    }
    if (!steps.empty()) {
        size_t k = steps.size() * 999 / 1000;
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(k), steps.end());
        l.seamLimit = steps[k];
    }
    size_t edge = std::min(n / 2, static_cast<size_t>(a.rate) / 5);
    double first = 0, last = 0;
    for (size_t i = 0; i < edge * c; ++i) {
        first += static_cast<double>(a.s[i]) * a.s[i];
        last += static_cast<double>(a.s[a.s.size() - 1 - i]) * a.s[a.s.size() - 1 - i];
    }
    l.seamEnergy = std::fabs(Db(std::sqrt(first / (edge * c + 1))) - Db(std::sqrt(last / (edge * c + 1))));
    return l;
}

void Scale(Audio& a, double gain) {
    for (float& x : a.s) x = static_cast<float>(x * gain);
}

// Brings the integrated loudness to the target. A peak that then passes its limit is not hidden
// by levelling lower: check refuses the file, and the sound itself must change.
void Level(Audio& a, bool loop = false) {
    Scale(a, FromDb(kLoudnessTarget - MeasureLoudness(a.s, a.channels, a.rate, loop).integrated));
}

// ---- Sound effects ----

struct Partial {
    double ratio, amp, decay;  // decay: seconds to fall by 1/e
};

// A struck glass or bell: partials at inharmonic ratios, each with its own decay.
void Strike(std::vector<double>& out, double at, double freq, double amp, const std::vector<Partial>& parts,
            double attack = 0.003) {
    size_t start = static_cast<size_t>(at * kEffectRate);
    for (size_t i = start; i < out.size(); ++i) {
        double t = static_cast<double>(i - start) / kEffectRate;
        double env = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
        double v = 0;
        for (auto& p : parts) v += p.amp * std::exp(-t / p.decay) * std::sin(2 * kPi * freq * p.ratio * t);
        out[i] += amp * env * v;
    }
}

// A soft swell: sines that rise over attack seconds and die away over release seconds.
void Swell(std::vector<double>& out, double at, double freq, double amp, double attack, double hold,
           double release) {
    size_t start = static_cast<size_t>(at * kEffectRate);
    for (size_t i = start; i < out.size(); ++i) {
        double t = static_cast<double>(i - start) / kEffectRate;
        double env;
        if (t < attack) env = 0.5 - 0.5 * std::cos(kPi * t / attack);
        else if (t < attack + hold) env = 1.0;
        else env = std::exp(-(t - attack - hold) / release);
        out[i] += amp * env * (std::sin(2 * kPi * freq * t) + 0.25 * std::sin(4 * kPi * freq * t));
    }
}

// A gentle low thud whose pitch sinks a little: a dull knock on wood, never a buzzer.
void Thud(std::vector<double>& out, double at, double freq, double amp, double decay) {
    size_t start = static_cast<size_t>(at * kEffectRate);
    double phase = 0;
    for (size_t i = start; i < out.size(); ++i) {
        double t = static_cast<double>(i - start) / kEffectRate;
        double f = freq * (1.0 - 0.25 * (1.0 - std::exp(-t / 0.05)));
        phase += 2 * kPi * f / kEffectRate;
        double env = (t < 0.004 ? t / 0.004 : 1.0) * std::exp(-t / decay);
        out[i] += amp * env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase));
    }
}

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

const std::vector<Partial> kGlass = {{1.0, 1.0, 0.35}, {2.76, 0.35, 0.12}, {5.40, 0.12, 0.05}, {8.93, 0.04, 0.02}};
const std::vector<Partial> kTap = {{1.0, 1.0, 0.06}, {2.76, 0.3, 0.025}, {5.40, 0.08, 0.012}};
const std::vector<Partial> kBell = {{1.0, 1.0, 0.6}, {2.0, 0.3, 0.3}, {3.01, 0.15, 0.15}, {4.2, 0.06, 0.08}};

struct Effect {
    const char* file;
    double seconds;
    void (*make)(std::vector<double>&);
};

const Effect kEffects[] = {
    {"PopUpShow.wav", 0.55,
     [](std::vector<double>& o) {
         Strike(o, 0.0, Hz(88), 0.6, kGlass);
         Strike(o, 0.07, Hz(95), 0.5, kGlass);
     }},
    {"TileOk1.wav", 0.25, [](std::vector<double>& o) { Strike(o, 0.0, Hz(91), 1.0, kTap); }},
    {"TileOk2.wav", 0.25, [](std::vector<double>& o) { Strike(o, 0.0, Hz(93), 1.0, kTap); }},
    {"TileWrong.wav", 0.35,
     [](std::vector<double>& o) {
         Thud(o, 0.0, Hz(50), 1.0, 0.09);
         Thud(o, 0.06, Hz(47), 0.6, 0.09);
     }},
    {"Click.wav", 0.08, [](std::vector<double>& o) { Strike(o, 0.0, Hz(84), 1.0, kTap, 0.002); }},
    {"Hover.wav", 0.07, [](std::vector<double>& o) { Strike(o, 0.0, Hz(79), 0.6, kTap, 0.004); }},
    {"PictureShow.wav", 1.2,
     [](std::vector<double>& o) {
         const int notes[] = {84, 88, 91, 96};
         for (int i = 0; i < 4; ++i) Strike(o, 0.09 * i, Hz(notes[i]), 0.5, kGlass);
     }},
    {"SceneShow.wav", 1.8,
     [](std::vector<double>& o) {
         const int notes[] = {72, 76, 79, 83};
         for (int i = 0; i < 4; ++i) Swell(o, 0.03 * i, Hz(notes[i]), 0.25, 0.25, 0.2, 0.35);
     }},
    {"Unlock.wav", 0.9,
     [](std::vector<double>& o) {
         Strike(o, 0.0, Hz(79), 0.6, kBell);
         Strike(o, 0.12, Hz(86), 0.6, kBell);
     }},
};

// Every effect starts from silence and fades to silence over its last 30 ms.
int Effects(const std::string& dir) {
    for (auto& e : kEffects) {
        std::vector<double> buf(static_cast<size_t>(e.seconds * kEffectRate), 0.0);
        e.make(buf);
        size_t fade = static_cast<size_t>(0.03 * kEffectRate);
        for (size_t i = 0; i < fade && i < buf.size(); ++i)
            buf[buf.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fade);
        buf[0] = 0;
        Audio a;
        a.rate = kEffectRate;
        a.channels = 1;
        a.s.assign(buf.begin(), buf.end());
        Level(a);
        if (!WriteWav(dir + "/" + e.file, a)) {
            std::fprintf(stderr, "soundgen: cannot write %s/%s\n", dir.c_str(), e.file);
            return 1;
        }
    }
    return 0;
}

// ---- Music ----

struct Note {
    double beat, len;
    int ch, key, vel;
};

struct Voice {
    int program, volume, pan, reverb;
};

struct Piece {
    double bpm = 80;
    int beats = 0;           // the length of one pass
    bool loop = true;
    double tailSeconds = 4;  // rendered past the end: folded onto the start of a loop
    std::vector<Voice> voices;
    std::vector<Note> notes;
};

// A small fixed generator, so a piece is the same on every build.
struct Lcg {
    uint32_t s;
    uint32_t Next() { return s = s * 1664525u + 1013904223u; }
    int Pick(int n) { return static_cast<int>((Next() >> 16) % static_cast<uint32_t>(n)); }
};

// One chord a bar: a root (MIDI note) and intervals above it.
struct Chord {
    int root;
    std::vector<int> iv;
};

Chord Maj7(int r) { return {r, {0, 4, 7, 11}}; }
Chord Min7(int r) { return {r, {0, 3, 7, 10}}; }
Chord Add9(int r) { return {r, {0, 4, 7, 14}}; }
Chord Sus2(int r) { return {r, {0, 2, 7, 12}}; }
Chord Min9(int r) { return {r, {0, 3, 7, 14}}; }

struct Style {
    double bpm;
    int pad, arp, bass, lead;  // GM programs; -1 leaves a part out
    int leadB;                 // the lead's instrument in the B section (-1: the A lead goes on)
    int arpPattern;            // 0 rising eighths, 1 broken, 2 sparse quarters
    int seed;
};

// A calm piece in sections, played in the order of its form ("AABA"): a pad holding each chord, an
// arpeggio, a soft bass and a lead that moves by steps through the chord tones. The B section is
// set apart by its own chords, the arpeggio in the next pattern, the lead on its own instrument and
// the bass walking to the fifth; a repeated A gets a new lead line. Every note ends by the end.
// Notes are struck firmly: the sound font's soft layers and the filters that velocity closes leave
// little above 6 kHz, and the mastering sets the level anyway. The bass and pad stay back, so the
// bright instruments carry the piece.
Piece Arrange(const Style& st, const std::vector<Chord>& a, const std::vector<Chord>& b, const std::string& form) {
    Piece p;
    p.bpm = st.bpm;
    p.voices = {{st.pad, 60, 64, 60}, {st.arp, 84, 50, 70}, {st.bass, 58, 70, 40}, {st.lead, 78, 76, 80},
                {st.leadB, 74, 56, 80}};
    Lcg rng{static_cast<uint32_t>(st.seed)};
    int lead = 0;  // index into the chord's tones, an octave up
    int bars = 0;
    for (char part : form) {
        const bool inB = part == 'B';
        const std::vector<Chord>& chords = inB ? b : a;
        const int pattern = inB ? (st.arpPattern + 1) % 3 : st.arpPattern;
        const int leadCh = inB && st.leadB >= 0 ? 4 : 3;
        for (size_t j = 0; j < chords.size(); ++j, ++bars) {
            const Chord& c = chords[j];
            double bar = 4.0 * bars;
            if (st.pad >= 0)
                for (int iv : c.iv) p.notes.push_back({bar, 4.0, 0, c.root + iv, inB ? 76 : 84});
            if (st.arp >= 0) {
                static const int rising[] = {0, 1, 2, 3, 4, 3, 2, 1};
                static const int broken[] = {0, 2, 1, 3, 2, 4, 3, 1};
                std::vector<int> tones;
                for (int o = 0; o < 2; ++o)
                    for (int iv : c.iv) tones.push_back(c.root + 12 + 12 * o + iv);
                std::sort(tones.begin(), tones.end());
                if (pattern == 2) {
                    for (int q = 0; q < 4; ++q)
                        p.notes.push_back({bar + q, 1.0, 1, tones[(q * 2 + 1) % tones.size()], 88});
                } else {
                    for (int e = 0; e < 8; ++e) {
                        int k = pattern == 0 ? rising[e] : broken[e];
                        p.notes.push_back({bar + 0.5 * e, 0.5, 1, tones[static_cast<size_t>(k) % tones.size()],
                                           e % 2 ? 76 : 92});
                    }
                }
            }
            if (st.bass >= 0) {
                p.notes.push_back({bar, 2.0, 2, c.root - 12, 100});
                p.notes.push_back({bar + 2.0, 2.0, 2, c.root - 12 + (inB || j % 2 ? 7 : 0), 88});
            }
            // The lead rests through the first bar of each four, so the piece breathes.
            if ((leadCh == 4 ? st.leadB : st.lead) >= 0 && j % 4 != 0) {
                static const double rhythms[][4] = {{1.5, 0.5, 1.0, 1.0}, {1.0, 1.0, 2.0, 0}, {2.0, 1.5, 0.5, 0},
                                                    {3.0, 1.0, 0, 0}};
                const double* r = rhythms[rng.Pick(4)];
                double t = 0;
                for (int i = 0; i < 4 && r[i] > 0; ++i) {
                    lead = std::clamp(lead + rng.Pick(3) - 1, 0, static_cast<int>(c.iv.size()) - 1);
                    int key = c.root + 12 + c.iv[static_cast<size_t>(lead)];
                    const int low = inB ? 60 : 67;
                    while (key < low) key += 12;
                    while (key > low + 19) key -= 12;
                    p.notes.push_back({bar + t, r[i] * 0.95, leadCh, key, 104});
                    t += r[i];
                }
            }
        }
    }
    p.beats = 4 * bars;
    return p;
}

// The short piece heard when a level is won: a rising run of glass into a held chord, once.
Piece Win() {
    Piece p;
    p.bpm = 96;
    p.beats = 10;
    p.loop = false;
    p.tailSeconds = 2.5;
    p.voices = {{46, 90, 64, 70}, {9, 70, 60, 80}, {89, 70, 64, 70}};
    const int run[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) p.notes.push_back({0.5 * i, 1.5, 0, run[i], 120});
    for (int i = 0; i < 3; ++i) p.notes.push_back({0.5 * (i + 3), 1.0, 1, run[i + 3], 88});
    for (int k : {60, 67, 72, 76, 79}) p.notes.push_back({3.0, 6.5, 2, k, 96});
    for (int k : {84, 88, 91}) p.notes.push_back({3.0, 4.0, 0, k, 100});
    return p;
}

// Each piece has its own tempo, instruments and form, 60 to 120 seconds before it loops, and at least
// one bright instrument (guitar, music box, glockenspiel, celesta) among its parts.
std::map<std::string, Piece> Pieces() {
    std::map<std::string, Piece> m;
    // Steel guitar and flute over strings, in D, flowing; the clarinet takes the B section. 91 s.
    m["Level1"] = Arrange({84, 48, 25, 32, 73, 71, 0, 11},
                          {Maj7(62), Min7(59), Maj7(67), Add9(69), Maj7(62), Min7(64), Maj7(67), Sus2(69)},
                          {Min7(59), Maj7(67), Min7(64), Add9(69), Min9(64), Maj7(67), Min7(59), Sus2(69)}, "AABA");
    // Music box and electric piano over a warm pad, in F, lighter and quicker; marimba in B. 77 s.
    m["Level2"] = Arrange({100, 89, 10, 33, 4, 12, 1, 23},
                          {Maj7(65), Min9(62), Maj7(70), Add9(72), Maj7(65), Min7(69), Maj7(70), Sus2(72)},
                          {Min7(62), Maj7(70), Min7(67), Add9(72), Min9(69), Maj7(70), Min7(67), Sus2(72)}, "ABAB");
    // Celesta and steel guitar, in G, slow and sparse; the oboe sings the B section. 87 s.
    m["Level3"] = Arrange({66, 48, 25, 33, 8, 68, 2, 37},
                          {Add9(67), Min7(64), Maj7(60), Sus2(62), Add9(67), Min7(71), Maj7(60), Add9(62)},
                          {Min7(64), Maj7(60), Min9(69), Sus2(62), Min7(64), Maj7(65), Min7(69), Sus2(62)}, "ABA");
    // The map: a slow glockenspiel and flute over warm strings and a soft bass, in C; pan flute in B. 80 s.
    m["Map"] = Arrange({72, 48, 9, 32, 73, 75, 2, 41},
                       {Maj7(60), Min9(57), Maj7(65), Add9(67), Maj7(60), Min7(64), Maj7(65), Sus2(67)},
                       {Min7(57), Maj7(65), Min7(62), Add9(67), Min9(57), Maj7(65), Min7(64), Sus2(67)}, "ABA");
    // The diary: bright piano and strings, in A minor, quiet and warm; a glockenspiel answers in B. 64 s.
    m["Diary"] = Arrange({60, 48, 1, 32, -1, 9, 1, 53},
                         {Min9(57), Maj7(65), Maj7(60), Add9(67), Min7(57), Maj7(65), Min7(64), Sus2(64)},
                         {Maj7(65), Maj7(60), Min7(62), Sus2(64), Maj7(65), Add9(67), Min9(57), Sus2(64)}, "AB");
    // The title, the workshop at dusk: sparse celesta and a glockenspiel over slow strings, in E
    // flat; the harp takes the B section.
    m["Title"] = Arrange({68, 49, 8, 32, 9, 46, 2, 61},
                         {Maj7(63), Add9(60), Maj7(68), Sus2(70), Maj7(63), Min7(67), Maj7(68), Add9(70)},
                         {Min7(60), Maj7(68), Min9(65), Sus2(70), Min7(60), Maj7(56), Min7(65), Sus2(70)}, "ABA");
    m["Win"] = Win();
    return m;
}

void Var(std::string& b, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7) tmp[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (n--) b += static_cast<char>(tmp[n]);
}

int Midi(const std::string& name, const std::string& out) {
    auto pieces = Pieces();
    auto it = pieces.find(name);
    if (it == pieces.end()) {
        std::fprintf(stderr, "soundgen: no piece named %s\n", name.c_str());
        return 1;
    }
    const Piece& p = it->second;
    constexpr int kTicks = 480;
    struct Ev {
        uint32_t tick;
        int order;  // note-offs before note-ons on one tick
        std::string bytes;
    };
    std::vector<Ev> evs;
    auto raw = [](std::initializer_list<int> b) {
        std::string s;
        for (int x : b) s += static_cast<char>(x);
        return s;
    };
    uint32_t us = static_cast<uint32_t>(std::lround(60000000.0 / p.bpm));
    evs.push_back({0, 0, raw({0xFF, 0x51, 3, static_cast<int>(us >> 16), static_cast<int>((us >> 8) & 0xFF),
                              static_cast<int>(us & 0xFF)})});
    for (size_t v = 0; v < p.voices.size(); ++v) {
        const Voice& vc = p.voices[v];
        if (vc.program < 0) continue;
        int ch = static_cast<int>(v);
        evs.push_back({0, 0, raw({0xC0 | ch, vc.program})});
        evs.push_back({0, 0, raw({0xB0 | ch, 7, vc.volume})});
        evs.push_back({0, 0, raw({0xB0 | ch, 10, vc.pan})});
        evs.push_back({0, 0, raw({0xB0 | ch, 91, vc.reverb})});
        evs.push_back({0, 0, raw({0xB0 | ch, 93, 0})});
    }
    for (const Note& n : p.notes) {
        if (n.ch >= static_cast<int>(p.voices.size()) || p.voices[static_cast<size_t>(n.ch)].program < 0) continue;
        uint32_t on = static_cast<uint32_t>(std::lround(n.beat * kTicks));
        uint32_t off = static_cast<uint32_t>(std::lround(std::min(n.beat + n.len, static_cast<double>(p.beats)) * kTicks));
        evs.push_back({on, 2, raw({0x90 | n.ch, n.key, n.vel})});
        evs.push_back({off, 1, raw({0x80 | n.ch, n.key, 0})});
    }
    // A silent event past the end keeps the renderer going while the last notes ring out.
    uint32_t end = static_cast<uint32_t>(std::lround((p.beats + p.tailSeconds * p.bpm / 60.0) * kTicks));
    evs.push_back({end, 3, raw({0xBF, 110, 0})});
    std::stable_sort(evs.begin(), evs.end(),
                     [](const Ev& a, const Ev& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::string track;
    uint32_t last = 0;
    for (auto& e : evs) {
        Var(track, e.tick - last);
        last = e.tick;
        track += e.bytes;
    }
    track += raw({0, 0xFF, 0x2F, 0});
    std::string f = "MThd";
    auto be32 = [&](std::string& s, uint32_t v) {
        for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    be32(f, 6);
    f += raw({0, 0, 0, 1, kTicks >> 8, kTicks & 0xFF});
    f += "MTrk";
    be32(f, static_cast<uint32_t>(track.size()));
    f += track;
    std::ofstream o(out, std::ios::binary);
    o << f;
    return o ? 0 : 1;
}

// Doubles the sample rate, so the mixer plays the piece as it is and no resampler meets the loop
// point: a loop is interpolated around its end onto its start, a piece played once against
// silence. Windowed-sinc interpolation, 16 input samples each side.
void Double(Audio& a, bool loop) {
    constexpr int kHalf = 16;
    double h[2 * kHalf];
    for (int k = 0; k < 2 * kHalf; ++k) {
        double t = k - kHalf + 0.5;  // distance from the new sample, in input samples
        double w = 0.42 + 0.5 * std::cos(kPi * t / kHalf) + 0.08 * std::cos(2 * kPi * t / kHalf);
        h[k] = std::sin(kPi * t) / (kPi * t) * w;
    }
    long n = static_cast<long>(a.Frames());
    int c = a.channels;
    std::vector<float> out(static_cast<size_t>(n) * 2 * c);
    auto at = [&](long i, int ch) -> double {
        if (loop) i = ((i % n) + n) % n;
        else if (i < 0 || i >= n) return 0.0;
        return a.s[static_cast<size_t>(i) * c + ch];
    };
    for (long i = 0; i < n; ++i)
        for (int ch = 0; ch < c; ++ch) {
            out[static_cast<size_t>(2 * i) * c + ch] = a.s[static_cast<size_t>(i) * c + ch];
            double v = 0;
            for (int k = 0; k < 2 * kHalf; ++k) v += h[k] * at(i - kHalf + 1 + k, ch);
            out[static_cast<size_t>(2 * i + 1) * c + ch] = static_cast<float>(v);
        }
    a.s = std::move(out);
    a.rate *= 2;
}

// The rendering holds one pass and the tail behind it. A loop is cut to one pass with the tail
// added onto its start, which is what a listener hears from the second pass on; a piece played
// once keeps its tail and fades out at its very end.
int Master(const std::string& name, const std::string& in, const std::string& out) {
    auto pieces = Pieces();
    auto it = pieces.find(name);
    Audio a;
    if (it == pieces.end() || !ReadWav(in, a)) {
        std::fprintf(stderr, "soundgen: cannot master %s from %s\n", name.c_str(), in.c_str());
        return 1;
    }
    const Piece& p = it->second;
    int c = a.channels;
    size_t pass = static_cast<size_t>(std::lround(p.beats * 60.0 / p.bpm * a.rate));
    if (a.Frames() < pass) a.s.resize(pass * c, 0.0f);
    if (p.loop) {
        std::vector<float> loop(a.s.begin(), a.s.begin() + static_cast<long>(pass * c));
        for (size_t i = pass * c, j = 0; i < a.s.size(); ++i, ++j) loop[j % loop.size()] += a.s[i];
        a.s = std::move(loop);
    } else {
        size_t keep = pass + static_cast<size_t>(p.tailSeconds * a.rate);
        if (a.Frames() > keep) a.s.resize(keep * c);
        size_t fade = std::min(a.Frames(), static_cast<size_t>(a.rate) / 2);
        for (size_t i = 0; i < fade; ++i)
            for (int ch = 0; ch < c; ++ch)
                a.s[(a.Frames() - 1 - i) * c + ch] *= static_cast<float>(static_cast<double>(i) / fade);
    }
    RemoveDc(a.s, c, a.rate, p.loop);
    if (a.rate * 2 == kEffectRate) Double(a, p.loop);
    Level(a, p.loop);
    return WriteWav(out, a) ? 0 : 1;
}

// Effects and pieces are told apart by name: a file in a folder named Music is a piece.
int Check(int argc, char** argv) {
    int bad = 0;
    auto pieces = Pieces();
    for (int i = 0; i < argc; ++i) {
        std::string path = argv[i];
        Audio a;
        if (!ReadWav(path, a)) {
            std::fprintf(stderr, "soundgen check: cannot read %s\n", path.c_str());
            ++bad;
            continue;
        }
        std::string base = path.substr(path.find_last_of('/') + 1);
        std::string stem = base.substr(0, base.find('.'));
        auto it = pieces.find(stem);
        bool music = it != pieces.end();
        bool loop = music && it->second.loop;
        Levels l = Measure(a);
        std::vector<std::string> why;
        const double level = MeasureLoudness(a.s, a.channels, a.rate, loop).integrated;
        const double bright = HighShare(a.s, a.channels, a.rate, kBrightHz);
        double dc = -200;
        for (int ch = 0; ch < a.channels; ++ch) {
            double sum = 0;
            for (size_t i = static_cast<size_t>(ch); i < a.s.size(); i += static_cast<size_t>(a.channels)) sum += a.s[i];
            dc = std::max(dc, Db(std::fabs(sum) / static_cast<double>(a.Frames())));
        }
        if (dc > kDcMax) why.push_back("DC offset");
        if (std::fabs(level - kLoudnessTarget) > kLoudnessTolerance) why.push_back("off the loudness target");
        if (l.peak > (music ? kMusicPeakMax : kEffectPeakMax)) why.push_back("peak too high");
        if (music && bright < kBrightShareMin) why.push_back("dull: too little above 6 kHz");
        if (!loop && (l.startJump > 1e-3 || l.endJump > 1e-3)) why.push_back("starts or ends with a jump");
        if (loop && l.seamJump > l.seamLimit) why.push_back("clicks at the loop point");
        if (loop && l.seamEnergy > 12.0) why.push_back("drops out at the loop point");
        std::printf("%-16s %6.2f s  %d Hz  peak %6.1f dBFS  loudness %6.1f LUFS  above 6 kHz %6.1f dB  DC %6.1f dBFS",
                    base.c_str(), static_cast<double>(a.Frames()) / a.rate, a.rate, l.peak, level, bright, dc);
        if (loop) std::printf("  seam %.4f (ordinary %.4f)", l.seamJump, l.seamLimit);
        for (auto& w : why) std::printf("  FAIL: %s", w.c_str());
        std::printf("\n");
        bad += why.empty() ? 0 : 1;
    }
    return bad ? 1 : 0;
}

// The named sounds or musics of a block file ("Sound { Name = ... Volume = ... }") with their
// volumes, and whether they loop.
struct Entry {
    double volume = 1;
    bool looped = false;
};
std::map<std::string, Entry> ReadVolumes(const std::string& path) {
    std::ifstream f(path);
    std::map<std::string, Entry> out;
    std::string line, name;
    Entry e;
    auto value = [](const std::string& l) {
        std::string v = l.substr(l.find('=') + 1);
        v.erase(std::remove_if(v.begin(), v.end(), [](char c) { return c == '"' || c == ' ' || c == '\t'; }), v.end());
        return v;
    };
    while (std::getline(f, line)) {
        if (line.find('{') != std::string::npos) name.clear(), e = Entry{};
        else if (line.find("Name") != std::string::npos && line.find('=') != std::string::npos) name = value(line);
        else if (line.find("Volume") != std::string::npos && line.find('=') != std::string::npos) e.volume = std::stod(value(line));
        else if (line.find("isLooped") != std::string::npos && line.find('=') != std::string::npos) e.looped = value(line) == "1";
        else if (line.find('}') != std::string::npos && !name.empty()) out[name] = e;
    }
    return out;
}

// A tile sound must not sink under the level music as a player hears them with the default
// volumes (each sound's and music's own; the master volumes of sound and music are alike): the
// effect's momentary maximum over the music's integrated loudness, both K-weighted.
int Balance(const std::string& sounds, const std::string& musics, const std::string& soundDir,
            const std::string& musicDir) {
    auto fx = ReadVolumes(sounds), mu = ReadVolumes(musics);
    int bad = 0, pairs = 0;
    for (auto& [sname, se] : fx) {
        if (sname.rfind("Tile", 0) != 0) continue;
        Audio e;
        if (!ReadWav(soundDir + "/" + sname + ".wav", e)) {
            std::fprintf(stderr, "soundgen balance: cannot read %s/%s.wav\n", soundDir.c_str(), sname.c_str());
            return 1;
        }
        const double el = MeasureLoudness(e.s, e.channels, e.rate, false).momentaryMax + Db(se.volume);
        for (auto& [mname, me] : mu) {
            if (!me.looped) continue;
            Audio m;
            if (!ReadWav(musicDir + "/" + mname + ".wav", m)) {
                std::fprintf(stderr, "soundgen balance: cannot read %s/%s.wav\n", musicDir.c_str(), mname.c_str());
                return 1;
            }
            const double ml = MeasureLoudness(m.s, m.channels, m.rate, true).integrated + Db(me.volume);
            const bool ok = el - ml >= kEffectsOverMusic;
            std::printf("%-10s over %-8s %5.1f dB%s\n", sname.c_str(), mname.c_str(), el - ml, ok ? "" : "  FAIL");
            bad += ok ? 0 : 1;
            ++pairs;
        }
    }
    if (!pairs) std::fprintf(stderr, "soundgen balance: no tile sound and level music to compare\n");
    return bad || !pairs ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "effects" && argc == 3) return Effects(argv[2]);
    if (mode == "midi" && argc == 4) return Midi(argv[2], argv[3]);
    if (mode == "master" && argc == 5) return Master(argv[2], argv[3], argv[4]);
    if (mode == "check" && argc >= 3) return Check(argc - 2, argv + 2);
    if (mode == "balance" && argc == 6) return Balance(argv[2], argv[3], argv[4], argv[5]);
    std::fprintf(stderr,
                 "usage: soundgen effects <dir> | midi <piece> <out.mid> | master <piece> <in.wav> <out.wav> | "
                 "check <file.wav>... | balance <sounds> <musics> <effects-dir> <music-wav-dir>\n");
    return 2;
}
