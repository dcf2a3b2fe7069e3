#include "platform/audio/audio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/files/files.h"
#include "platform/os/system.h"

namespace eg {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
std::atomic<int64_t> decodeLimit{kDefaultSoundDecodeLimit};
std::atomic<int> streamSeconds{kDefaultSoundStreamSeconds};

// What a sound of that many frames at that rate holds once converted for the mixer, in bytes.
int64_t MixerBytes(int64_t frames, int64_t rate) {
    if (frames <= 0 || rate <= 0) return 0;
    return (frames * kRate + rate - 1) / rate * kChannels * static_cast<int64_t>(sizeof(int16_t));
}

// The layouts the resampler is known to handle; a stream outside them is refused from its header.
bool LayoutOk(int64_t rate, int64_t channels, std::string& why) {
    if (rate < kMinSoundRate || rate > kMaxSoundRate) {
        why = "sample rate of " + std::to_string(rate) + " Hz outside " + std::to_string(kMinSoundRate) + "-" +
              std::to_string(kMaxSoundRate) + " Hz";
        return false;
    }
    if (channels < 1 || channels > kMaxSoundChannels) {
        why = std::to_string(channels) + " channels outside 1-" + std::to_string(kMaxSoundChannels);
        return false;
    }
    return true;
}

bool SizeOk(int64_t frames, int64_t rate, std::string& why) {
    // The file's own layout is held too while it is converted, so both count.
    int64_t bytes = MixerBytes(frames, rate) + frames * kChannels * static_cast<int64_t>(sizeof(int16_t));
    if (bytes > decodeLimit.load()) {
        why = "decoded size of " + std::to_string(bytes >> 20) + " MB past the limit of " +
              std::to_string(decodeLimit.load() >> 20) + " MB";
        return false;
    }
    return true;
}
}  // namespace

void SetSoundDecodeLimit(int64_t bytes) { decodeLimit = bytes > 0 ? bytes : kDefaultSoundDecodeLimit; }
void SetSoundStreamSeconds(int seconds) { streamSeconds = seconds >= 0 ? seconds : kDefaultSoundStreamSeconds; }

// Samples converted once at load to the mixer's format: interleaved stereo signed 16-bit at kRate;
// or, for a long Ogg Vorbis sound, its file, decoded as it plays by each channel on its own.
struct Sound::Impl {
    std::vector<int16_t> pcm;
    std::shared_ptr<const std::string> ogg;
    int fileFrames = 0;
    int fileRate = 0;
};

namespace {

struct MemFile {
    const std::string* bytes;
    size_t pos;
};

size_t MemRead(void* ptr, size_t size, size_t nmemb, void* src) {
    MemFile* f = static_cast<MemFile*>(src);
    if (size == 0) return 0;
    size_t left = f->bytes->size() - f->pos;
    size_t n = std::min(nmemb, left / size);
    std::memcpy(ptr, f->bytes->data() + f->pos, n * size);
    f->pos += n * size;
    return n;
}

int MemSeek(void* src, ogg_int64_t off, int whence) {
    MemFile* f = static_cast<MemFile*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos)
                                                                    : static_cast<ogg_int64_t>(f->bytes->size());
    ogg_int64_t p = base + off;
    if (p < 0 || p > static_cast<ogg_int64_t>(f->bytes->size())) return -1;
    f->pos = static_cast<size_t>(p);
    return 0;
}

long MemTell(void* src) { return static_cast<long>(static_cast<MemFile*>(src)->pos); }

const ov_callbacks kMemCallbacks{MemRead, MemSeek, nullptr, MemTell};

// One channel's decoder of a streamed sound: Vorbis packets as they are needed, converted to the
// mixer's format by an SDL audio stream. Runs on the device's thread, under the mixer's lock.
class OggStream {
public:
    explicit OggStream(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)), file_{bytes_.get(), 0} {
        if (ov_open_callbacks(&file_, &vf_, nullptr, 0, kMemCallbacks) != 0) return;
        open_ = true;
        vorbis_info* info = ov_info(&vf_, -1);
        if (!info) return;
        channels_ = info->channels;
        rate_ = info->rate;
        convert_ = SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(channels_), static_cast<int>(rate_),
                                      AUDIO_S16SYS, kChannels, kRate);
    }
    ~OggStream() {
        if (convert_) SDL_FreeAudioStream(convert_);
        if (open_) ov_clear(&vf_);
    }
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;
    bool Ready() const { return convert_ != nullptr; }

    // Up to `frames` frames into out; fewer only once the sound has ended.
    size_t Read(int16_t* out, size_t frames, bool loop) {
        const int want = static_cast<int>(frames * kChannels * sizeof(int16_t));
        while (SDL_AudioStreamAvailable(convert_) < want && !drained_) Decode(loop);
        const int got = SDL_AudioStreamGet(convert_, out, want);
        return got > 0 ? static_cast<size_t>(got) / (kChannels * sizeof(int16_t)) : 0;
    }

private:
    // One packet's worth into the converter; at the end a loop starts again and a single play
    // lets the converter give up what it holds back.
    void Decode(bool loop) {
        char buf[4096];
        int section = 0;
        long n = ov_read(&vf_, buf, sizeof buf, 0, 2, 1, &section);
        if (n == OV_HOLE) return;
        vorbis_info* now = n > 0 ? ov_info(&vf_, section) : nullptr;
        // Chained streams with another layout are not mixed into this one, as when decoded whole.
        if (n > 0 && now && now->channels == channels_ && now->rate == rate_) {
            SDL_AudioStreamPut(convert_, buf, static_cast<int>(n));
            sinceStart_ += n;
            return;
        }
        // A pass that gave nothing would loop for ever.
        if (n == 0 && loop && sinceStart_ > 0 && ov_pcm_seek(&vf_, 0) == 0) {
            sinceStart_ = 0;
            return;
        }
        SDL_AudioStreamFlush(convert_);
        drained_ = true;
    }

    std::shared_ptr<const std::string> bytes_;
    MemFile file_;
    OggVorbis_File vf_{};
    bool open_ = false;
    int channels_ = 0;
    long rate_ = 0;
    SDL_AudioStream* convert_ = nullptr;
    long sinceStart_ = 0;  // bytes decoded since the start or the last loop
    bool drained_ = false;
};

}  // namespace

struct Channel::Impl {
    Ref<Sound::Impl> sound;
    std::unique_ptr<OggStream> stream;  // a streamed sound's own decoder
    bool loop = false;
    size_t pos = 0;  // in frames
    float volume = 1.0f;
    bool paused = true;
    bool finished = false;
};

namespace {

struct Mixer {
    std::mutex mutex;  // between the device's callback thread and the main thread
    std::vector<Ref<Channel::Impl>> active;  // cued, playing and paused channels
    std::vector<float> scratch;
    std::vector<int16_t> decoded;  // a streamed channel's share of a mix
    SDL_AudioDeviceID device = 0;
    bool tried = false;
};

// Never destroyed: the device's thread may still call in while the program exits.
Mixer& M() {
    static Mixer* m = new Mixer;
    return *m;
}

void SoundError(const std::string& path, const std::string& why) {
    ResourceError("cannot load sound '" + path + "': " + why);
}

// Mixes frames into out; the caller holds the mixer's lock.
void MixLocked(int16_t* out, int frames) {
    Mixer& m = M();
    size_t n = static_cast<size_t>(frames) * kChannels;
    m.scratch.assign(n, 0.0f);
    for (auto& ch : m.active) {
        if (ch->paused || ch->finished) continue;
        if (ch->stream) {
            m.decoded.resize(n);
            const size_t got = ch->stream->Read(m.decoded.data(), static_cast<size_t>(frames), ch->loop);
            for (size_t i = 0; i < got * kChannels; ++i) m.scratch[i] += m.decoded[i] * ch->volume;
            if (got < static_cast<size_t>(frames)) ch->finished = true;
            continue;
        }
        const std::vector<int16_t>& pcm = ch->sound->pcm;
        size_t total = pcm.size() / kChannels;
        if (total == 0) {
            ch->finished = true;
            continue;
        }
        float v = ch->volume;
        for (size_t f = 0; f < static_cast<size_t>(frames); ++f) {
            if (ch->pos >= total) {
                if (!ch->loop) {
                    ch->finished = true;
                    break;
                }
                ch->pos = 0;
            }
            m.scratch[f * 2] += pcm[ch->pos * 2] * v;
            m.scratch[f * 2 + 1] += pcm[ch->pos * 2 + 1] * v;
            ++ch->pos;
        }
        if (!ch->loop && ch->pos >= total) ch->finished = true;
    }
    for (size_t i = 0; i < n; ++i) {
        float s = std::round(m.scratch[i]);
        out[i] = static_cast<int16_t>(std::clamp(s, -32768.0f, 32767.0f));
    }
    m.active.erase(std::remove_if(m.active.begin(), m.active.end(),
                                  [](const Ref<Channel::Impl>& c) { return c->finished; }),
                   m.active.end());
}

void SDLCALL DeviceCallback(void*, Uint8* stream, int len) {
    std::lock_guard<std::mutex> lock(M().mutex);
    MixLocked(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t) * kChannels));
}

// Runs one SDL audio stream over the whole input; padBytes zero bytes (silence for signed input)
// are fed behind the data when asked.
bool RunStream(const void* data, size_t bytes, SDL_AudioFormat fmt, int channels, int rate, int outRate,
               size_t padBytes, std::vector<int16_t>& out, std::string& why) {
    SDL_AudioStream* st = SDL_NewAudioStream(fmt, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, kChannels, outRate);
    if (!st) {
        why = SDL_GetError();
        return false;
    }
    bool ok = SDL_AudioStreamPut(st, data, static_cast<int>(bytes)) == 0;
    if (ok && padBytes) {
        std::vector<char> zeros(padBytes, 0);
        ok = SDL_AudioStreamPut(st, zeros.data(), static_cast<int>(zeros.size())) == 0;
    }
    ok = ok && SDL_AudioStreamFlush(st) == 0;
    if (ok) {
        int avail = SDL_AudioStreamAvailable(st);
        out.resize(static_cast<size_t>(avail) / sizeof(int16_t));
        int got = avail > 0 ? SDL_AudioStreamGet(st, out.data(), avail) : 0;
        if (got < 0) ok = false;
        else out.resize(static_cast<size_t>(got) / sizeof(int16_t) / kChannels * kChannels);
    }
    if (!ok) why = SDL_GetError();
    SDL_FreeAudioStream(st);
    return ok;
}

// Converts decoded samples (any SDL format, channel count and rate) to the mixer's format.
bool Convert(const void* data, size_t bytes, SDL_AudioFormat fmt, int channels, int rate,
             std::vector<int16_t>& out, std::string& why) {
    size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(fmt) / 8) * static_cast<size_t>(channels);
    if (frameBytes == 0) {
        why = "bad sample format";
        return false;
    }
    size_t frames = bytes / frameBytes;
    // First the layout at the file's rate, which keeps every frame.
    std::vector<int16_t> stereo;
    if (!RunStream(data, frames * frameBytes, fmt, channels, rate, rate, 0, stereo, why)) return false;
    if (rate == kRate) {
        out = std::move(stereo);
        return true;
    }
    // Then the rate. The resampler holds back the last stretch of its input, so silence is fed
    // behind the sound and the result cut to the converted length.
    size_t want = static_cast<size_t>((static_cast<uint64_t>(frames) * kRate + rate - 1) / rate);
    size_t pad = static_cast<size_t>(rate) / 4 + 4096;
    if (!RunStream(stereo.data(), stereo.size() * sizeof(int16_t), AUDIO_S16SYS, kChannels, rate, kRate,
                   pad * kChannels * sizeof(int16_t), out, why))
        return false;
    if (out.size() > want * kChannels) out.resize(want * kChannels);
    return true;
}

// The rate and channels of a WAV file's format chunk, read before SDL decodes anything.
bool WavLayout(const std::string& b, int64_t& rate, int64_t& channels) {
    auto u16 = [&](size_t at) { return int64_t(uint8_t(b[at])) | int64_t(uint8_t(b[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    size_t at = 12;
    while (at + 8 <= b.size()) {
        int64_t size = u32(at + 4);
        if (!b.compare(at, 4, "fmt ")) {
            if (size < 16 || at + 8 + 16 > b.size()) return false;
            channels = u16(at + 10);
            rate = u32(at + 12);
            return true;
        }
        at += 8 + static_cast<size_t>(size) + static_cast<size_t>(size & 1);
    }
    return false;
}

bool LoadWav(const std::string& bytes, Sound::Impl& s, std::string& why) {
    int64_t rate = 0, channels = 0;
    if (!WavLayout(bytes, rate, channels)) {
        why = "no format chunk";
        return false;
    }
    if (!LayoutOk(rate, channels, why)) return false;
    // A file whose data is cut short is an error, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        why = SDL_GetError();
        return false;
    }
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    s.fileRate = spec.freq;
    s.fileFrames = frameBytes > 0 ? static_cast<int>(len / static_cast<Uint32>(frameBytes)) : 0;
    bool ok = LayoutOk(spec.freq, spec.channels, why) && SizeOk(s.fileFrames, spec.freq, why) && Convert(buf, len, spec.format, spec.channels, spec.freq, s.pcm, why);
    SDL_FreeWAV(buf);
    return ok;
}


// Whether the stream ends with a whole page marked as the end of the stream: a cut file decodes
// without complaint up to the cut, so the end is checked by hand.
bool OggEndsCleanly(const std::string& b) {
    size_t at = 0;
    bool eos = false;
    while (at < b.size()) {
        if (b.size() - at < 27 || b.compare(at, 4, "OggS") != 0) return false;
        auto u = [&](size_t i) { return static_cast<unsigned char>(b[at + i]); };
        size_t segments = u(26);
        if (b.size() - at < 27 + segments) return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += u(27 + i);
        if (b.size() - at < 27 + segments + body) return false;
        eos = (u(5) & 0x04) != 0;
        at += 27 + segments + body;
    }
    return eos;
}

// A sound longer than the streaming mark is checked from its headers and its end, and left to be
// decoded as it plays (`stream` set); a shorter one is decoded whole here.
bool LoadOgg(const std::string& bytes, Sound::Impl& s, bool& stream, std::string& why) {
    if (!OggEndsCleanly(bytes)) {
        why = "truncated Ogg stream";
        return false;
    }
    MemFile mf{&bytes, 0};
    OggVorbis_File vf;
    if (ov_open_callbacks(&mf, &vf, nullptr, 0, kMemCallbacks) != 0) {
        why = "not a readable Ogg Vorbis stream";
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    if (!info) {
        ov_clear(&vf);
        why = "bad stream header";
        return false;
    }
    if (!LayoutOk(info->rate, info->channels, why)) {
        ov_clear(&vf);
        return false;
    }
    int channels = info->channels;
    long rate = info->rate;
    // The declared length refuses a long stream before decoding; the decoded bytes are counted
    // too, since the declaration may lie.
    ogg_int64_t declared = ov_pcm_total(&vf, -1);
    if (declared > 0 && !SizeOk(declared, rate, why)) {
        ov_clear(&vf);
        return false;
    }
    stream = declared > 0 && declared > static_cast<ogg_int64_t>(streamSeconds.load()) * rate;
    if (stream) {
        ov_clear(&vf);
        s.fileRate = static_cast<int>(rate);
        s.fileFrames = static_cast<int>(declared);
        return true;
    }
    std::vector<char> pcm;
    char buf[16384];
    int section = 0;
    bool ok = true;
    for (;;) {
        long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the data: go on with what follows
        if (n < 0) {
            ok = false;
            break;
        }
        // Chained streams with another layout are not mixed into this one.
        vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != channels || now->rate != rate) break;
        pcm.insert(pcm.end(), buf, buf + n);
        if (!SizeOk(static_cast<int64_t>(pcm.size() / (2 * static_cast<size_t>(channels))), rate, why)) {
            ov_clear(&vf);
            return false;
        }
    }
    ov_clear(&vf);
    if (!ok) {
        why = "damaged audio data";
        return false;
    }
    s.fileRate = static_cast<int>(rate);
    s.fileFrames = static_cast<int>(pcm.size() / (2 * static_cast<size_t>(channels)));
    if (pcm.empty()) {
        why = "no audio data";
        return false;
    }
    return Convert(pcm.data(), pcm.size(), AUDIO_S16LSB, channels, static_cast<int>(rate), s.pcm, why);
}

Ref<Channel> NewChannel(const Ref<Sound>& sound, bool paused) {
    if (!sound || !sound->impl) return nullptr;
    AudioOpen();
    auto ch = New<Channel>();
    ch->impl = std::make_shared<Channel::Impl>();
    ch->impl->sound = sound->impl;
    ch->impl->loop = sound->loop;
    ch->impl->paused = paused;
    if (sound->impl->ogg) {
        ch->impl->stream = std::make_unique<OggStream>(sound->impl->ogg);
        if (!ch->impl->stream->Ready()) ch->impl->finished = true;
    }
    std::lock_guard<std::mutex> lock(M().mutex);
    auto& a = M().active;
    a.erase(std::remove_if(a.begin(), a.end(), [](const Ref<Channel::Impl>& c) { return c->finished; }), a.end());
    a.push_back(ch->impl);
    return ch;
}

}  // namespace

Sound::~Sound() = default;

int Sound::Length() const { return impl ? impl->fileFrames : 0; }
int Sound::Hertz() const { return impl ? impl->fileRate : 0; }

Channel::~Channel() {
    // A channel nobody can reach any more would wait (paused) or loop for ever: end it. A sound
    // that plays once is left to finish, unless no device will ever play it.
    if (!impl) return;
    std::lock_guard<std::mutex> lock(M().mutex);
    if (impl->paused || impl->loop || !M().device) impl->finished = true;
}

void Channel::SetVolume(float volume) {
    if (!impl) return;
    if (!(volume >= 0.0f)) volume = 0.0f;  // NaN too
    std::lock_guard<std::mutex> lock(M().mutex);
    impl->volume = std::min(volume, 1.0f);
}

float Channel::GetVolume() const {
    if (!impl) return 0.0f;
    std::lock_guard<std::mutex> lock(M().mutex);
    return impl->volume;
}

void Channel::Pause() {
    if (!impl) return;
    std::lock_guard<std::mutex> lock(M().mutex);
    impl->paused = true;
}

void Channel::Resume() {
    if (!impl) return;
    std::lock_guard<std::mutex> lock(M().mutex);
    impl->paused = false;
}

void Channel::Stop() {
    if (!impl) return;
    std::lock_guard<std::mutex> lock(M().mutex);
    impl->finished = true;
}

bool Channel::Playing() const {
    if (!impl) return false;
    std::lock_guard<std::mutex> lock(M().mutex);
    return !impl->paused && !impl->finished;
}

bool AudioOpen() {
    Mixer& m = M();
    if (m.device) return true;
    if (m.tried) return false;
    m.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "WARNING: no audio (%s); the program goes on without sound\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = DeviceCallback;
    SDL_AudioSpec have{};
    m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the device differs
    if (!m.device) {
        std::fprintf(stderr, "WARNING: cannot open the audio device (%s); the program goes on without sound\n",
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(m.device, 0);
    return true;
}

void AudioClose() {
    Mixer& m = M();
    if (m.device) {
        SDL_CloseAudioDevice(m.device);
        m.device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m.tried = false;  // a later use may try again
}

Ref<Sound> LoadSound(const std::string& path, int flags) {
    auto bytes = LoadBytes(path);
    if (!bytes) {
        SoundError(path, "file not found");
        return nullptr;
    }
    auto impl = std::make_shared<Sound::Impl>();
    std::string why;
    bool ok, stream = false;
    if (bytes->size() >= 12 && !bytes->compare(0, 4, "RIFF") && !bytes->compare(8, 4, "WAVE")) {
        ok = LoadWav(*bytes, *impl, why);
    } else if (bytes->size() >= 4 && !bytes->compare(0, 4, "OggS")) {
        ok = LoadOgg(*bytes, *impl, stream, why);
        if (ok && stream) impl->ogg = std::make_shared<const std::string>(std::move(*bytes));
    } else {
        ok = false;
        why = "neither WAV nor Ogg Vorbis";
    }
    if (!ok) {
        SoundError(path, why);
        return nullptr;
    }
    auto s = New<Sound>();
    s->impl = impl;
    s->loop = (flags & SOUND_LOOP) != 0;
    return s;
}

Ref<Channel> CueSound(const Ref<Sound>& sound) { return NewChannel(sound, true); }

Ref<Channel> PlaySound(const Ref<Sound>& sound) { return NewChannel(sound, false); }

int MixerRate() { return kRate; }

void MixAudio(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard<std::mutex> lock(M().mutex);
    MixLocked(out, frames);
}

}  // namespace eg
