#pragma once
// Audio: samples from WAV (SDL) and Ogg Vorbis (vorbisfile), played on channels mixed by the
// platform's own mixer on the SDL audio device. A device that cannot be opened leaves the program
// running silent, with one warning on standard error.
#include <cstdint>
#include <string>

#include "core/object.h"

namespace eg {

enum SoundFlags { SOUND_LOOP = 1 };

class Sound : public Object {
public:
    ~Sound() override;
    bool loop = false;
    int Length() const;  // frames
    int Hertz() const;   // sample rate of the file
    struct Impl;
    Ref<Impl> impl;
};

class Channel : public Object {
public:
    // Dropping the last reference to a cued, paused or looping channel ends it; a sound playing
    // once on an open device is left to finish.
    ~Channel() override;
    void SetVolume(float volume);  // clamped to 0..1
    float GetVolume() const;
    void Pause();
    void Resume();
    void Stop();
    // A cued, paused or finished channel is not playing.
    bool Playing() const;
    struct Impl;
    Ref<Impl> impl;
};

// Opens the device (44100 Hz stereo, 16-bit) on first use; true when a device is open. A device
// that cannot be opened gives one warning and is not tried again until AudioClose.
bool AudioOpen();
void AudioClose();
// null (and an error line naming the file) for a missing, truncated or corrupt file.
// Refused from their headers, with an error naming the file: streams outside these rates and
// channel counts, and sounds whose samples, converted for the mixer, would pass the decode limit.
Ref<Sound> LoadSound(const std::string& path, int flags = 0);
constexpr int kMinSoundRate = 8000, kMaxSoundRate = 192000, kMaxSoundChannels = 8;
constexpr int64_t kDefaultSoundDecodeLimit = int64_t(256) << 20;
void SetSoundDecodeLimit(int64_t bytes);  // 0 or less: the default
// Ogg Vorbis sounds longer than this are not decoded at load but as they play, each channel with a
// decoder of its own: music then holds its file's bytes rather than minutes of samples. A stream
// damaged past its headers ends where the damage starts.
constexpr int kDefaultSoundStreamSeconds = 10;
void SetSoundStreamSeconds(int seconds);  // below 0: the default
// A new paused channel holding the sound.
Ref<Channel> CueSound(const Ref<Sound>& sound);
Ref<Channel> PlaySound(const Ref<Sound>& sound);

// The mixer's output rate (frames a second, stereo 16-bit).
int MixerRate();
// Mixes the next frames into out (interleaved stereo) as the device would; tests call it to look at
// what the mixer produces without a device. Without a device nothing else moves the channels on.
void MixAudio(int16_t* out, int frames);

}  // namespace eg
