#pragma once
// The mixer the sound side plays through: channels cued paused, then given a volume, resumed,
// paused and stopped. The platform's mixer serves unless another one is installed (tests install
// one that records what a player would hear).
#include <functional>

#include "platform/audio/audio.h"
#include "core/object.h"

namespace eg {

class MixerChannel : public Object {
public:
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    // A cued, paused or finished channel is not playing.
    virtual bool Playing() const = 0;
};

using CueFunction = std::function<Ref<MixerChannel>(const Ref<Sound>& sound)>;

// Installs the mixer; an empty function puts the platform's mixer back.
void SetSoundMixer(CueFunction cue);
// A new paused channel holding the sound; null for a null sound.
Ref<MixerChannel> CueOnMixer(const Ref<Sound>& sound);

}  // namespace eg
