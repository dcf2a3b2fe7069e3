#pragma once
// A mixer that plays nothing and remembers what it was told: every channel it cued, whether that
// channel runs, its volume, and whether it was stopped. A test ends a sound with Finish, as if
// it had run out.
#include <vector>

#include "engine/assets/sound_mixer.h"

namespace egtest {

class RecordingChannel : public eg::MixerChannel {
public:
    float volume = -1.0f;  // never set
    bool paused = true;
    bool stopped = false;
    bool ended = false;
    int resumes = 0;

    void SetVolume(float v) override { volume = v; }
    float GetVolume() const override { return volume; }
    void Pause() override { paused = true; }
    void Resume() override {
        paused = false;
        ++resumes;
    }
    void Stop() override { stopped = true; }
    bool Playing() const override { return !paused && !stopped && !ended; }
    void Finish() { ended = true; }
    // What a listener hears from it now.
    float Heard() const { return Playing() ? volume : 0.0f; }
};

class RecordingMixer {
public:
    RecordingMixer() {
        eg::SetSoundMixer([this](const eg::Ref<eg::Sound>&) {
            auto c = eg::New<RecordingChannel>();
            channels.push_back(c);
            return c;
        });
    }
    ~RecordingMixer() { eg::SetSoundMixer({}); }
    RecordingMixer(const RecordingMixer&) = delete;
    RecordingMixer& operator=(const RecordingMixer&) = delete;

    eg::Ref<RecordingChannel> Last() const { return channels.empty() ? nullptr : channels.back(); }

    std::vector<eg::Ref<RecordingChannel>> channels;
};

}  // namespace egtest
