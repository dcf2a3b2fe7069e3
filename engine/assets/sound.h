#pragma once
// Sound: sound and music assets with the three global lists of the engine folder, the pool of
// playing sound effects, one current music that cross-fades into the next, an intermission music
// that ducks it, one ambient loop, and the per-frame update that drives every fade.
#include <functional>
#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/sound_mixer.h"
#include "engine/assets/sound_state.h"
#include "platform/audio/audio.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TBlockFile;

// One sound file and how it is played. Url names the file (resolved when it loads).
class TAppSound : public TAppAsset {
public:
    int id = 0;
    std::string Name;
    Ref<Sound> Snd;
    float Volume = 1.0f;
    int SoundTime = 0;  // ms, set when loaded
    int isLooped = 0;
    int isLoadedAtSetup = 1;

    const ClassInfo* GetClass() const override;
    int OnFree() override;
    int OnLoad() override;
    // A new asset sharing the loaded sound; it has no url, so loading it keeps what it shares.
    virtual Ref<TAppSound> Copy();
    virtual int SaveData(const Ref<TBlockFile>& block);
    virtual int LoadData(const Ref<TBlockFile>& block);
};

// The same record for musics and ambient loops.
class TAppMusic : public TAppSound {
public:
    float MusicStartVolume = 0.0f;
    int Music = 0;
    const ClassInfo* GetClass() const override;
};

// One playing sound effect, bound to one asset and one channel. Music and ambient instances derive
// from it but are made for each play and never enter the pool.
class TAppSoundObj : public Object {
public:
    float MyOwnStandardVolume = 1.0f;
    Ref<TAppSound> Sound;
    float Volume = 0.0f;
    float dVolume = 0.0f;
    float VolSpeed = 1.0f;        // per frame at 60 frames a second
    float EndVolumeSpeed = 1.0f;  // replaces VolSpeed when the life time runs out
    int PlayingStartedTime = 0;   // application clock
    int DelayTime = 0;            // application clock of a pending start; 0 when none
    int LifeTime = 0;             // a length until the start, then the clock time of the fade-out
    Ref<MixerChannel> Channel;
    int isHidingVolumeAtEnd = 1;
    // Set only by Pause on a channel that was playing, so UnPause resumes just those.
    int isPausedBySuspension = 0;

    const ClassInfo* GetClass() const override;

    virtual int Free();
    virtual int UpdateVolume();
    virtual int Update();
    virtual int SetData(const Ref<TAppSound>& sound, float volume, float target, float speed, int delay, int lifeTime,
                        float endSpeed);
    virtual int StartPlaying();
    virtual int CountAutoFinish();
    virtual float CountVolume();
    virtual int FinishedPlaying();
    virtual int Destroy();
    virtual int Pause();
    virtual int UnPause();
};

class TAppMusicObj : public TAppSoundObj {
public:
    // Cued while the music switch was off; it starts when the switch comes on.
    int isWaitingForMusicOn = 0;

    TAppMusicObj();
    const ClassInfo* GetClass() const override;
    int Free() override;
    int Update() override;
    int StartPlaying() override;
    float CountVolume() override;
    int Destroy() override;
    virtual int SetMData(const Ref<TAppSound>& music, float startVolume, int hideAtEnd);
    virtual int Finish();
    virtual int Hide();
};

class TAppAmbientObj : public TAppMusicObj {
public:
    const ClassInfo* GetClass() const override;
    int StartPlaying() override;
    float CountVolume() override;
    int Destroy() override;
};

class SoundManager {
public:
    // The global lists.
    static int AddGlobalSound(const Ref<TAppSound>& sound);
    static int AddGlobalMusic(const Ref<TAppMusic>& music);
    static int AddGlobalAmbient(const Ref<TAppMusic>& music);
    static int RemoveGlobalSound(const Ref<TAppSound>& sound);
    // By identity, not by name.
    static int isSoundGlobal(const Ref<TAppSound>& sound);
    static int isMusicGlobal(const Ref<TAppSound>& music);
    // Reads the three list files of the engine folder, unless "NoSounds.txt" is present.
    static int Init();
    static int LoadGlobalSounds();
    static int LoadGlobalMusics();
    static int LoadGlobalAmbients();
    static int SaveGlobalSounds();
    static int SaveGlobalMusics();

    // Sound effects.
    static int AddPlaySound(const Ref<TAppSoundObj>& instance);
    static int UpdatePlayingSounds();
    static int mPrintCurrSounds();

    // Music and ambience.
    static int PlayMusic(const Ref<TAppMusicObj>& instance);
    static int StopMusic();
    static int PlayMusicIntermission(const Ref<TAppMusicObj>& instance, float duckStart);
    static int FinishMusicIntermission();
    static int PlayAmbient(const Ref<TAppAmbientObj>& instance);
    static int HideAmbient();
    static int SetSpecialMusicVolume(float target, float speed);

    // The per-frame step, after the frame factor is known.
    static int Update();
    static int UpdateSpecialVolume();
    static int UpdateAmbiences();
    static int UpdateIntermissionMusic();
    static int UpdateMusic();
    // While the application is inactive.
    static int PauseAll();
    static int UnPauseAll();
};

// Installs the start-up loader's hook (SoundLoaderHook).
void SetSoundLoaderHook(SoundLoaderHook hook);

Ref<TAppSound> LoadAppSound(const std::string& url, int looped, int loadNow, int id, const std::string& name,
                            int addToList);
Ref<TAppMusic> LoadAppMusic(const std::string& url, int looped, int loadNow, int id, const std::string& name,
                            int addToList);
Ref<TAppSound> GetGlobalAppSound(const std::string& name);
Ref<TAppSound> GetGlobalAppSoundID(int id);
Ref<TAppMusic> GetGlobalAppMusic(const std::string& name);
Ref<TAppMusic> GetGlobalAppMusicId(int id);
Ref<TAppMusic> GetGlobalAppAmbient(const std::string& name);
Ref<TAppMusic> GetGlobalAppAmbientId(int id);
// Milliseconds.
float GetAudioSampleLength(const Ref<Sound>& sample);

int InitSoundObjects();
Ref<TAppSoundObj> GetFreeSoundObject();
Ref<TAppSoundObj> PlayAppSound(const Ref<TAppSound>& sound, float volume, float target, float speed, int delay,
                               int lifeTime, float endSpeed, int gap);
Ref<TAppSoundObj> PlayAppSound2(const Ref<TAppSound>& sound, int gap);
// Milliseconds since the newest listed start of that asset; -1 when none is listed.
int isAppSoundPlayed(const Ref<TAppSound>& sound);

Ref<TAppMusicObj> PlayAppMusic(const Ref<TAppSound>& music, float startVolume, int hideAtEnd);
Ref<TAppMusicObj> PlayAppMusicIntermission(const Ref<TAppSound>& music, float startVolume, int hideAtEnd);
Ref<TAppAmbientObj> PlayAppAmbient(const Ref<TAppSound>& music, float startVolume, int hideAtEnd);
int AddAtEndMusicPlay(std::function<void()> f);
int HideAppMusicTemporary();

int AppInit_Sounds();

void RegisterSoundClasses();

}  // namespace eg
