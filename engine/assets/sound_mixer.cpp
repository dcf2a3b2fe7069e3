/*
 * Cues sounds on the installed mixer function, or on the platform's mixer when none is installed,
 * wrapping the platform channel so that callers use one channel interface either way.
 */
#include "engine/assets/sound_mixer.h"

#include <utility>

namespace eg {

namespace {

class PlatformChannel : public MixerChannel {
public:
    explicit PlatformChannel(Ref<Channel> c) : ch(std::move(c)) {}
    void SetVolume(float volume) override { ch->SetVolume(volume); }
    float GetVolume() const override { return ch->GetVolume(); }
    void Pause() override { ch->Pause(); }
    void Resume() override { ch->Resume(); }
    void Stop() override { ch->Stop(); }
    bool Playing() const override { return ch->Playing(); }

private:
    Ref<Channel> ch;
};

// A function-local static is built on first use, so a mixer can be installed during static
// initialisation too.
CueFunction& Installed() {
    static CueFunction cue;
    return cue;
}

}  // namespace

void SetSoundMixer(CueFunction cue) { Installed() = std::move(cue); }

Ref<MixerChannel> CueOnMixer(const Ref<Sound>& sound) {
    if (!sound) return nullptr;
    if (Installed()) return Installed()(sound);
    Ref<Channel> ch = CueSound(sound);
    if (!ch) return nullptr;
    return New<PlatformChannel>(ch);
}

}  // namespace eg
