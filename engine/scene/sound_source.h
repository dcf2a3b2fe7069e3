#pragma once
// TAppSoundSource: a scene object that plays one sound on a channel of its own, outside the pool of
// sound effects: a global sound named in its data or a sound of its own. It plays only when told:
// at once, after a delay, rising from a start volume, and it can fade out to an end volume and
// stop, pause and resume with its timers held.
#include <string>

#include "engine/assets/sound.h"
#include "engine/scene/gameobject.h"

namespace eg {

class TBlockFile;

class TAppSoundSource : public TGameObject {
public:
    static constexpr int kType = 17;

    Ref<TAppSound> Sound;
    Ref<MixerChannel> Channel;
    int SoundisGlobal = 0;
    int isAutoPlay = 1;
    int isLoadedOnDemand = 0;
    float AutoStartVolume = 0.0f;
    float AutoEndVolume = 0.0f;
    int StartingTime = 500;  // ms of a raise
    int EndingTime = 500;    // ms of a hide
    int PlayDelay = 0;
    int StartTime = 0;  // clock time at which the current raise or hide began; 0 when none
    int EndTime = 0;
    float CurrVolume = 1.0f;  // the object's own volume factor
    float Volume = 1.0f;      // the fade factor of raising and hiding
    int State = 0;            // 0 plain, 1 raising, 2 hiding
    int WaitTime = 0;         // clock time of a pending delayed start; 0 when none
    int PauseTime = 0;        // clock time of the pause; 0 when not paused
    int isChannelPaused = 0;

    enum { STATE_PLAIN = 0, STATE_RAISING = 1, STATE_HIDING = 2 };

    const ClassInfo* GetClass() const override;

    // Flags: isEnabled, isAutoPlay and isLoadedOnDemand, separated by single blanks.
    std::string GetFlagsString() override;
    int SetFlagsFromString(const std::string& text) override;
    int GetType() override { return kType; }
    int OnUpdate() override;
    int SaveOwn(const Ref<TBlockFile>& block) override;
    int LoadOwn(const Ref<TBlockFile>& block) override;
    int OnPrepare() override { return 0; }
    Ref<TGameObject> Instantiate() override;
    int CopyOwn(const Ref<TGameObject>& target) override;
    // The copy carries the object's data only and is not started, so being copied plays nothing.
    CopySteps StepsOfCopy() const override { return {.variables = false, .creation = false, .start = false}; }

    virtual int CopySoundData(TAppSoundSource& target);
    virtual float CountVolume();
    virtual int EDITOR_Draw();
    virtual int PlayNow();
    // Pauses; a second call resumes.
    virtual int PausePlay();
    virtual int ResumePlay();
    virtual int StopPlay();
    virtual int StartPlay(int delay);
    virtual int StartPlayRaising(int delay);
    virtual int StartHiding();
    virtual int isSoundGlobal() { return SoundisGlobal; }
    virtual int isLegitimate();
    virtual int isPlaying();
    virtual int SetVolume(float volume);
    virtual int SetStartVolume(float volume);
    virtual int SetEndVolume(float volume);
    virtual int Reload();
    virtual std::string GetClassString() { return "SoundSource"; }

private:
    // A new paused channel with the sound at the current volume.
    void Cue();
};

void RegisterSoundSourceClass();

}  // namespace eg
