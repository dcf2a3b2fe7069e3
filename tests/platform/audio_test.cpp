/*
 * Checks sound loading, mixing and device playback by comparing the mixed samples with numbers
 * worked out by hand. Most inputs are WAV files built byte by byte with one constant sample per
 * side, so a whole block can be checked against two values; Ogg fixtures cover decoding. The
 * fixture's tests pull blocks from MixAudio themselves, which makes every frame count exact. The
 * last test opens a device instead and waits for it to finish a sound in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio.h"
#include "io_fixture.h"

namespace eg {
namespace {

using test::TempDir;
using test::WriteRaw;

// Appends the low byte first. The masks also serve negative samples: -1000 is 0xFC18 in two's
// complement and becomes 18 FC.
void Put16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<int>(v & 0xFFFF));
    Put16(s, static_cast<int>(v >> 16));
}

// A 16-bit PCM WAV file whose every frame holds the same samples (left, right for stereo).
std::string MakeWav(int rate, int channels, int frames, int left, int right = 0) {
    // The samples are built before the header, because the header holds their size in two places.
    std::string data;
    for (int f = 0; f < frames; ++f) {
        Put16(data, left);
        if (channels == 2) Put16(data, right);
    }
    std::string w = "RIFF";
    // This size counts what follows it: 28 bytes up to the end of the format chunk and 8 for the
    // data chunk's name and size, 36 in all, plus the samples.
    Put32(w, static_cast<uint32_t>(36 + data.size()));
    w += "WAVEfmt ";
    Put32(w, 16);
    Put16(w, 1);
    Put16(w, channels);
    Put32(w, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(w, static_cast<uint32_t>(rate * channels * 2));
    Put16(w, channels * 2);
    Put16(w, 16);
    w += "data";
    Put32(w, static_cast<uint32_t>(data.size()));
    return w + data;
}

// The mixer driven by hand: the device is made to fail, so nothing but MixAudio advances it.
class Mixer : public testing::Test {
protected:
    void SetUp() override {
        AudioClose();
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        testing::internal::CaptureStderr();
        // The second failing open is there to show that the warning is not repeated; the first
        // test counts the lines caught here.
        EXPECT_FALSE(AudioOpen());
        EXPECT_FALSE(AudioOpen());
        warnings = testing::internal::GetCapturedStderr();
        // The environment belongs to the whole process, so the missing driver's name must not stay
        // behind for later tests.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Mix(1 << 16);  // anything left over from an earlier test finishes now
    }
    void TearDown() override { AudioClose(); }

    // Writes a stereo sound at 44100 Hz under a fresh name. No rate conversion takes place at that
    // rate, so one frame of the file is one frame of output and the tests can expect exact
    // samples.
    Ref<Sound> Wav(int frames, int left, int right, int flags = 0) {
        std::string path = dir / ("s" + std::to_string(count++) + ".wav");
        WriteRaw(path, MakeWav(44100, 2, frames, left, right));
        auto s = LoadSound(path, flags);
        EXPECT_TRUE(s);
        return s;
    }
    std::vector<int16_t> Mix(int frames) {
        // The odd fill value makes frames that the mixer leaves untouched show up as wrong; zeros
        // would pass for silence.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
        MixAudio(out.data(), frames);
        return out;
    }
    // Every frame of the block equals (l, r).
    static bool All(const std::vector<int16_t>& v, int l, int r) {
        // Left and right samples alternate, so the block must hold an even number of them. An
        // empty block passes.
        for (size_t i = 0; i < v.size(); i += 2)
            if (v[i] != l || v[i + 1] != r) return false;
        return true;
    }

    TempDir dir;
    int count = 0;
    std::string warnings;
};

TEST_F(Mixer, AFailedDeviceWarnsOnceAndStaysSilent) {
    size_t lines = 0;
    for (char c : warnings) lines += c == '\n';
    EXPECT_EQ(lines, 1u) << warnings;
    EXPECT_NE(warnings.find("WARNING"), std::string::npos);
    auto ch = PlaySound(Wav(100, 1000, -1000));
    ASSERT_TRUE(ch);  // sounds still "play", silently
    EXPECT_TRUE(ch->Playing());
}

// Follows one sound of 100 frames: 10 at full volume and 10 for each of the four volumes below
// make the 50 that are gone before the pause.
TEST_F(Mixer, VolumePauseResumeAndStopShowInTheOutput) {
    auto s = Wav(100, 1000, -2000);
    EXPECT_EQ(s->Length(), 100);
    EXPECT_EQ(s->Hertz(), 44100);
    auto ch = PlaySound(s);
    EXPECT_TRUE(ch->Playing());
    EXPECT_TRUE(All(Mix(10), 1000, -2000));

    struct VolumeCase { float set, read; int l, r; };
    // Volumes are held to the range 0 to 1, so 2.0 reads back as 1.0 and -1.0 as 0. A channel at
    // volume 0 still moves on through its sound.
    for (VolumeCase c : {VolumeCase{0.5f, 0.5f, 500, -1000}, VolumeCase{2.0f, 1.0f, 1000, -2000},
                         VolumeCase{-1.0f, 0.0f, 0, 0}, VolumeCase{0.25f, 0.25f, 250, -500}}) {
        ch->SetVolume(c.set);
        EXPECT_EQ(ch->GetVolume(), c.read);
        EXPECT_TRUE(All(Mix(10), c.l, c.r)) << c.set;
    }
    ch->SetVolume(1);
    ch->Pause();
    EXPECT_FALSE(ch->Playing());
    EXPECT_TRUE(All(Mix(50), 0, 0));
    ch->Resume();
    EXPECT_TRUE(ch->Playing());
    // 50 frames were played before the pause; the rest follows it, then silence.
    auto rest = Mix(70);
    // The block is counted in samples here: the first 100 are the 50 frames left, the other 40 are
    // 20 frames of silence.
    EXPECT_TRUE(All({rest.begin(), rest.begin() + 100}, 1000, -2000));
    EXPECT_TRUE(All({rest.begin() + 100, rest.end()}, 0, 0));
    EXPECT_FALSE(ch->Playing());

    auto ch2 = PlaySound(s);
    // Only 5 of 100 frames are played, so the silence below comes from Stop and not from the
    // sound's end.
    Mix(5);
    ch2->Stop();
    EXPECT_FALSE(ch2->Playing());
    EXPECT_TRUE(All(Mix(10), 0, 0));
    ch2->Resume();  // a stopped channel stays stopped
    EXPECT_FALSE(ch2->Playing());
    EXPECT_TRUE(All(Mix(10), 0, 0));
}

TEST_F(Mixer, CuedChannelsWaitAndLoopsRepeat) {
    auto cued = CueSound(Wav(20, 300, 300));
    EXPECT_FALSE(cued->Playing());
    // Waits longer than the sound lasts; all 20 frames must still be there after Resume.
    EXPECT_TRUE(All(Mix(30), 0, 0));
    cued->Resume();
    EXPECT_TRUE(All(Mix(20), 300, 300));
    EXPECT_FALSE(cued->Playing());

    auto loop = PlaySound(Wav(7, 100, 200, SOUND_LOOP));
    // Fifty frames take seven full passes of 7 and one frame more, so a gap at any seam would
    // show.
    EXPECT_TRUE(All(Mix(50), 100, 200));
    EXPECT_TRUE(loop->Playing());
    loop.reset();  // an unreachable looping channel ends
    EXPECT_TRUE(All(Mix(10), 0, 0));
}

TEST_F(Mixer, ChannelsAddUpAndClip) {
    auto a = PlaySound(Wav(50, 1000, 30000));
    auto b = PlaySound(Wav(50, 2000, 30000));
    auto c = PlaySound(Wav(50, -32000, -30000));
    // The sum is clipped only once all channels are in. On the right, 30000 + 30000 - 30000 gives
    // 30000; clipping after each step would give 32767 - 30000 = 2767.
    EXPECT_TRUE(All(Mix(10), -29000, 30000));
    c->Stop();
    EXPECT_TRUE(All(Mix(10), 3000, 32767));
    b->SetVolume(0);
    auto d = PlaySound(Wav(50, -32768, -32768));
    auto e = PlaySound(Wav(50, -32768, -32768));
    // With b muted, the left sum is 1000 - 65536 and the right one 30000 - 65536; both lie below
    // the 16-bit range and stop at -32768.
    EXPECT_TRUE(All(Mix(10), -32768, -32768));
}

TEST_F(Mixer, OtherRatesAndOggVorbisAreConverted) {
    WriteRaw(dir / "mono.wav", MakeWav(22050, 1, 1000, 8000));
    auto mono = LoadSound(dir / "MONO.WAV");  // names resolve without regard to case
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Length(), 1000);
    EXPECT_EQ(mono->Hertz(), 22050);
    auto ch = PlaySound(mono);
    auto out = Mix(1900);
    // The indexes are samples, so this covers frames 100 to 1799 and leaves out both ends of the
    // converted sound.
    for (size_t i = 200; i < 3600; ++i) ASSERT_NEAR(out[i], 8000, 80) << i;  // mono goes to both sides (resampling ripples a little)
    // Brings the total to 2100 frames, past the end of the sound.
    Mix(200);
    EXPECT_FALSE(ch->Playing());  // about 2000 frames at the mixer's rate

    auto ogg = LoadSound(std::string(EG_TEST_SOURCE_DIR) + "/data/io_tone.ogg");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->Hertz(), 22050);
    EXPECT_NEAR(ogg->Length(), 22050 / 4, 64);
    auto tone = PlaySound(ogg);
    auto t = Mix(4000);
    int peak = 0;
    for (int16_t v : t) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 10000);  // a half-scale sine
    EXPECT_LT(peak, 20000);
}

// Long sounds keep their file and decode as they play: they sound as the whole-decoded sound does,
// loop without end, and a stream damaged in its middle still ends. The fixture is three seconds of
// stereo at the mixer's rate, in four pages.
TEST_F(Mixer, LongOggSoundsAreDecodedAsTheyPlay) {
    const std::string tone = std::string(EG_TEST_SOURCE_DIR) + "/data/io_long_tone.ogg";
    auto whole = LoadSound(tone);
    // The first copy is loaded before the limit drops to one second and the others after it, so
    // the same three-second file is compared in both forms.
    SetSoundStreamSeconds(1);
    auto streamed = LoadSound(tone), looped = LoadSound(tone, SOUND_LOOP);
    std::string damaged = test::ReadRaw(tone);
    size_t third = 0;
    // The search starts at byte 1, past the first page's mark, so three hits lead to the start of
    // the fourth page.
    for (int page = 0; page < 3; ++page) third = damaged.find("OggS", third + 1);
    ASSERT_NE(third, std::string::npos);
    // Changes every seventh byte in a stretch of 1000. XOR with a value other than zero always
    // alters the byte.
    for (size_t i = third + 200; i < third + 1200; i += 7) damaged[i] = char(damaged[i] ^ 0x5A);
    WriteRaw(dir / "damaged.ogg", damaged);
    auto broken = LoadSound(dir / "damaged.ogg");
    SetSoundStreamSeconds(-1);
    ASSERT_TRUE(whole && streamed && looped && broken);
    EXPECT_EQ(streamed->Length(), whole->Length());
    EXPECT_EQ(streamed->Hertz(), whole->Hertz());
    const int frames = whole->Length();

    auto a = PlaySound(whole);
    // The extra 100 frames let the sound end inside the block, so the silence after it is compared
    // too.
    const auto fromWhole = Mix(frames + 100);
    EXPECT_FALSE(a->Playing());
    auto b = PlaySound(streamed);
    const auto fromStream = Mix(frames + 100);
    EXPECT_FALSE(b->Playing()) << "a streamed sound ends";
    EXPECT_EQ(fromStream, fromWhole) << "the streamed samples are the decoded ones";
    EXPECT_GT(*std::max_element(fromStream.begin(), fromStream.end()), 10000);

    auto c = PlaySound(looped);
    // Two passes and 500 frames put the next block in the third pass, after the stream has started
    // over twice.
    Mix(2 * frames + 500);
    const auto later = Mix(4000);
    EXPECT_TRUE(c->Playing());
    EXPECT_GT(*std::max_element(later.begin(), later.end()), 10000) << "the loop goes on sounding";
    c->Stop();

    auto d = PlaySound(broken);
    // Only the end is required of the damaged stream, not what it sounds like; ten full lengths
    // are the bound.
    for (int i = 0; i < 10 && d->Playing(); ++i) Mix(frames);
    EXPECT_FALSE(d->Playing());
}

TEST_F(Mixer, BrokenFilesAnswerNullAndNameTheFile) {
    std::string wav = MakeWav(44100, 2, 1000, 5, 5);
    std::string ogg = test::ReadRaw(std::string(EG_TEST_SOURCE_DIR) + "/data/io_tone.ogg");
    struct Case { const char* name; std::string bytes; };
    // Cuts fall at different depths: the whole WAV has 4044 bytes, so half of it still promises
    // 4000 bytes of samples, while 30 bytes end inside the format chunk. An Ogg file that lacks a
    // single byte is refused as well.
    const Case cases[] = {
        {"cut.wav", wav.substr(0, wav.size() / 2)},
        {"header.wav", wav.substr(0, 30)},
        {"junk.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunkjunk"},
        {"text.ogg", "just some text"},
        {"cut.ogg", ogg.substr(0, 60)},
        {"half.ogg", ogg.substr(0, ogg.size() / 2)},
        {"less.ogg", ogg.substr(0, ogg.size() - 1)},
        {"empty.wav", ""},
    };
    for (const Case& c : cases) {
        WriteRaw(dir / c.name, c.bytes);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadSound(dir / c.name)) << c.name;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.name), std::string::npos) << err;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadSound(dir / "missing.ogg"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.ogg"), std::string::npos);
    EXPECT_FALSE(PlaySound(nullptr));
}

// Stands outside the Mixer fixture because it needs a device that opens and asks for samples by
// itself.
TEST(AudioDevice, SoundsFinishOnTheDevice) {
    AudioClose();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioOpen());
    TempDir dir;
    WriteRaw(dir / "short.wav", MakeWav(44100, 2, 2205, 100, 100));  // 50 ms
    auto ch = PlaySound(LoadSound(dir / "short.wav"));
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->Playing());
    // The device plays in real time; only a device that never plays it reaches the bound.
    for (int i = 0; i < 60000 && ch->Playing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(ch->Playing());
    AudioClose();
}

}  // namespace
}  // namespace eg
