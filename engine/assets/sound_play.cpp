// Playing: the pool of sound effects, music with its cross-fade and intermission, the ambient
// loop, and the per-frame update of them all.
#include <algorithm>

#include "engine/assets/sound.h"
#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/services/settings.h"
#include "core/reflect.h"
#include "engine/assets/sound_state.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

// value moves toward target by step, without passing it.
float Approach(float value, float target, float step) {
    // With a step of zero or more, 0.98 toward 1.0 by 0.05 gives exactly 1.0.
    if (value < target) value = std::min(value + step, target);
    if (value > target) value = std::max(value - step, target);
    return value;
}

// A missing sound counts as a neutral factor. SetMData starts a music before it assigns Sound, so
// the first volume of a music uses this 1.0.
float AssetVolume(const Ref<TAppSound>& s) { return s ? s->Volume : 1.0f; }

}  // namespace

// ---- TAppSoundObj ----

const ClassInfo* TAppSoundObj::GetClass() const { return FindClass("TAppSoundObj"); }

// Brings the object back to a steady full volume with no channel, sound or pending delay, so that
// the pool can hand it out again. Callers that want other volumes must set them after this.
int TAppSoundObj::Free() {
    if (Channel && Channel->Playing()) Channel->Stop();
    Channel = nullptr;
    Sound = nullptr;
    DelayTime = 0;
    isPausedBySuspension = 0;
    Volume = dVolume = VolSpeed = 1.0f;
    return 0;
}

// Moves Volume toward dVolume by VolSpeed times the frame's delta and clamps it there. The product
// from CountVolume is sent again on each call, so a changed volume setting is heard at the next
// update.
int TAppSoundObj::UpdateVolume() {
    if (Volume < dVolume) Volume = std::min(Volume + VolSpeed * baseState.delta, dVolume);
    if (Volume > dVolume) Volume = std::max(Volume - VolSpeed * baseState.delta, dVolume);
    if (Channel) Channel->SetVolume(CountVolume());
    return 0;
}

int TAppSoundObj::Update() {
    // Until the delayed start nothing else may run: the cued channel is not playing yet, so the
    // check for the end below would take it for finished.
    if (DelayTime != 0) {
        if (AppMilliSecs() > DelayTime) StartPlaying();
        return 0;
    }
    UpdateVolume();
    // LifeTime is a clock time by now. It is zeroed so that this happens once; the sound itself
    // ends later, when the fade reaches zero or the channel stops.
    if (LifeTime != 0 && AppMilliSecs() > LifeTime) {
        LifeTime = 0;
        if (isHidingVolumeAtEnd) dVolume = 0.0f;
        VolSpeed = EndVolumeSpeed;
    }
    // A looped sound is kept even when its fade has reached zero, so it stays until something else
    // ends it.
    if (FinishedPlaying() && !(Sound && Sound->isLooped)) Destroy();
    return 0;
}

// Free comes first because it resets the volumes. Volume must be set again before StartPlaying,
// which sends it to the channel.
int TAppSoundObj::SetData(const Ref<TAppSound>& sound, float volume, float target, float speed, int delay,
                          int lifeTime, float endSpeed) {
    Free();
    Volume = volume;
    dVolume = target;
    VolSpeed = speed;
    if (!sound) return 0;
    if (!sound->isLoaded) sound->Load();
    // Without sample data the object has no channel, so its next Update finds it finished and
    // returns it to the pool.
    if (!sound->Snd) {
        mPrint("NO SOUND: " + sound->Url);
        return 0;
    }
    Channel = CueOnMixer(sound->Snd);
    // Still a duration here. StartPlaying turns it into an end time, so the life is counted from
    // the start of play and not from this call.
    LifeTime = lifeTime;
    // DelayTime is a clock time: a delay of 500 set at 2000 starts the sound at the first update
    // after 2500. Zero means no start is pending.
    if (delay != 0) DelayTime = AppMilliSecs() + delay;
    else StartPlaying();
    Sound = sound;
    Volume = volume;
    dVolume = target;
    VolSpeed = speed;
    EndVolumeSpeed = endSpeed;
    return 0;
}

int TAppSoundObj::StartPlaying() {
    if (LifeTime != 0) CountAutoFinish();
    DelayTime = 0;
    if (Channel) {
        // The volume is set before the channel resumes, so nothing is heard at the level the
        // channel had before.
        Channel->SetVolume(Volume * servicesState.SoundVolume);
        Channel->Resume();
    }
    return 0;
}

// Turns the duration into an end time: 1000 at clock 2500 becomes 3500. It may run only once per
// start, since a second call would add the clock again.
int TAppSoundObj::CountAutoFinish() {
    LifeTime += AppMilliSecs();
    return 0;
}

// With SoundOn at 0 the product is zero, so a sound already running goes silent but keeps playing.
float TAppSoundObj::CountVolume() {
    return Volume * servicesState.SoundVolume * AssetVolume(Sound) * MyOwnStandardVolume *
           static_cast<float>(servicesState.SoundOn);
}

int TAppSoundObj::FinishedPlaying() {
    // Both values must be zero: Volume 0 with dVolume 1 is a fade-in about to begin. The exact
    // comparison works because UpdateVolume clamps to the target itself.
    if (Volume == 0.0f && dVolume == 0.0f) return 1;
    if (!Channel || !Channel->Playing()) return 1;
    return 0;
}

// Returns the object to the pool. Call it once per use: a second call would put the object on the
// free list twice, and two sounds would then share it.
int TAppSoundObj::Destroy() {
    Free();
    auto self = Self<TAppSoundObj>();
    soundState.PlayingSounds.Remove(self);
    soundState.FreeSoundObjects.AddLast(self);
    return 0;
}

int TAppSoundObj::Pause() {
    // The mark is set only for a playing channel and is not cleared otherwise, so a second Pause
    // keeps the mark of the first.
    if (Channel && Channel->Playing()) {
        Channel->Pause();
        isPausedBySuspension = 1;
    }
    return 0;
}

// A channel still waiting for its delayed start, or held for the music switch, stays as it was.
int TAppSoundObj::UnPause() {
    if (Channel && isPausedBySuspension) Channel->Resume();
    isPausedBySuspension = 0;
    return 0;
}

// ---- The pool ----

int InitSoundObjects() {
    // Adds to the free list without clearing it, so a second call would enlarge the pool.
    // MaxSoundsCount has to be set before this runs.
    for (int i = 1; i <= soundState.MaxSoundsCount; ++i) soundState.FreeSoundObjects.AddLast(New<TAppSoundObj>());
    return 0;
}

// The caller takes the object over and must either add it to PlayingSounds or Destroy it;
// otherwise the pool is one smaller from then on.
Ref<TAppSoundObj> GetFreeSoundObject() {
    if (soundState.FreeSoundObjects.IsEmpty()) return nullptr;
    Ref<TAppSoundObj> o = soundState.FreeSoundObjects.First();
    soundState.FreeSoundObjects.Erase(soundState.FreeSoundObjects.begin());
    return o;
}

Ref<TAppSoundObj> PlayAppSound(const Ref<TAppSound>& sound, float volume, float target, float speed, int delay,
                               int lifeTime, float endSpeed, int gap) {
    if (soundState.AllSoundsAreOff || servicesState.SoundOn == 0 || !sound) return nullptr;
    Ref<TAppSoundObj> o = GetFreeSoundObject();
    if (!o) {
        Warning("Too many sounds played right now!");
        return nullptr;
    }
    // The gap is the least time in milliseconds between two starts of one sound: with a gap of
    // 100, a start 40 ms ago refuses the new one and a start 100 ms ago allows it. The object
    // taken above goes back to the pool on refusal.
    if (gap != 0) {
        int t = isAppSoundPlayed(sound);
        if (t != -1 && t < gap) {
            o->Destroy();
            return nullptr;
        }
    }
    o->SetData(sound, volume, target, speed, delay, lifeTime, endSpeed);
    // The gap is measured from this request, even when a delay makes the sound audible later.
    o->PlayingStartedTime = AppMilliSecs();
    SoundManager::AddPlaySound(o);
    return o;
}

Ref<TAppSoundObj> PlayAppSound2(const Ref<TAppSound>& sound, int gap) {
    return PlayAppSound(sound, 1.0f, 1.0f, 1.0f, 0, 0, 1.0f, gap);
}

// Answers the milliseconds since the latest start of the sound among the playing ones, or -1 when
// there is none. Starts 900 and 200 ms ago give 200. One that began 10000000 ms ago or earlier
// counts as not played.
int isAppSoundPlayed(const Ref<TAppSound>& sound) {
    int best = 10000000;
    bool found = false;
    int now = AppMilliSecs();
    for (auto& o : soundState.PlayingSounds) {
        if (!o || !sound || o->Sound != sound) continue;
        int e = now - o->PlayingStartedTime;
        if (e < best) {
            best = e;
            found = true;
        }
    }
    return found ? best : -1;
}

int SoundManager::AddPlaySound(const Ref<TAppSoundObj>& instance) {
    soundState.PlayingSounds.AddLast(instance);
    return 0;
}

// The walk steps on before each update, since an instance may take itself off the list.
int SoundManager::UpdatePlayingSounds() {
    for (auto it = soundState.PlayingSounds.begin(); it != soundState.PlayingSounds.end();) {
        Ref<TAppSoundObj> o = *it;
        ++it;
        if (o) o->Update();
    }
    return 0;
}

int SoundManager::mPrintCurrSounds() {
    mPrint("============ PLAYING SOUNDS: " + std::to_string(soundState.PlayingSounds.Count()) + " ==============");
    for (auto& o : soundState.PlayingSounds) mPrint("Sound: " + (o && o->Sound ? o->Sound->Name : std::string()));
    return 0;
}

// ---- Music ----

TAppMusicObj::TAppMusicObj() {
    // MusicChangeSpeed is copied here and in Free, so changing it later does not alter a fade
    // already under way.
    dVolume = 1.0f;
    VolSpeed = EndVolumeSpeed = soundState.MusicChangeSpeed;
}

const ClassInfo* TAppMusicObj::GetClass() const { return FindClass("TAppMusicObj"); }
const ClassInfo* TAppAmbientObj::GetClass() const { return FindClass("TAppAmbientObj"); }

int TAppMusicObj::Free() {
    // The base resets to a steady 1.0, so it must run before the lines that make a music start
    // silent and rise to 1.0.
    TAppSoundObj::Free();
    isWaitingForMusicOn = 0;
    Volume = 0.0f;
    dVolume = 1.0f;
    VolSpeed = EndVolumeSpeed = soundState.MusicChangeSpeed;
    return 0;
}

// A music cued while the music switch was off starts once the switch is on again; while the
// application is suspended no update runs, so this never undoes a pause.
int TAppMusicObj::Update() {
    if (isWaitingForMusicOn && servicesState.MusicOn && Channel) {
        isWaitingForMusicOn = 0;
        Channel->Resume();
    }
    return TAppSoundObj::Update();
}

int TAppMusicObj::SetMData(const Ref<TAppSound>& music, float startVolume, int hideAtEnd) {
    Free();
    if (music && !music->isLoaded) music->Load();
    if (music && music->Snd) Channel = CueOnMixer(music->Snd);
    Volume = startVolume;
    isHidingVolumeAtEnd = hideAtEnd;
    StartPlaying();
    Sound = music;
    return 0;
}

int TAppMusicObj::StartPlaying() {
    DelayTime = 0;
    if (!Channel) return 0;
    Channel->SetVolume(CountVolume());
    // With the music switch off the channel stays paused as it was cued, and the flag leaves the
    // start to Update.
    if (servicesState.MusicOn) Channel->Resume();
    else isWaitingForMusicOn = 1;
    return 0;
}

// SpecVolume and the intermission's ducking, which arrives in MyOwnStandardVolume, multiply with
// the setting: 1.0 × 0.8 × 0.5 × 0.25 gives 0.1 for an asset volume of 1.0.
float TAppMusicObj::CountVolume() {
    return Volume * servicesState.MusicVolume * soundState.SpecVolume * AssetVolume(Sound) * MyOwnStandardVolume *
           static_cast<float>(servicesState.MusicOn);
}

int TAppMusicObj::Destroy() {
    // Holds the object while the slots, which may have the last references to it, are cleared.
    auto self = Self<TAppMusicObj>();
    // This test needs the channel, so it comes before Free. A music that has faded to zero while
    // its channel still plays does not trigger the function.
    if (Channel && !Channel->Playing() && soundState.CurrMusic == self && soundState.AtEndMusicPlayFunction)
        soundState.AtEndMusicPlayFunction();
    Free();
    // The function above may have started the next music, which moves this one to HideMusic.
    // Comparing each slot with self clears only this music and leaves the new one in place.
    if (soundState.HideMusic == self) soundState.HideMusic = nullptr;
    if (soundState.CurrMusic == self) soundState.CurrMusic = nullptr;
    if (soundState.InterMusic == self) soundState.InterMusic = nullptr;
    if (soundState.CurrAmbient && Ref<TAppMusicObj>(soundState.CurrAmbient) == self)
        soundState.CurrAmbient = nullptr;
    return 0;
}

// Ends the music at once, where Hide only lets the following updates fade it.
int TAppMusicObj::Finish() {
    if (Channel && Channel->Playing()) Channel->Stop();
    return Destroy();
}

int TAppMusicObj::Hide() {
    dVolume = 0.0f;
    return 0;
}

// ---- Ambience ----

int TAppAmbientObj::StartPlaying() {
    // The music switch is not consulted here or in CountVolume, so ambience plays whatever MusicOn
    // says.
    DelayTime = 0;
    if (!Channel) return 0;
    Channel->SetVolume(Volume * servicesState.AmbientVolume);
    Channel->Resume();
    return 0;
}

float TAppAmbientObj::CountVolume() {
    return Volume * servicesState.AmbientVolume * AssetVolume(Sound) * MyOwnStandardVolume;
}

// Keeps the order of the music's Destroy: end function, Free, then slots. The end function is the
// same one that music uses, so it may be called for either.
int TAppAmbientObj::Destroy() {
    auto self = Self<TAppAmbientObj>();
    if (Channel && !Channel->Playing() && soundState.CurrAmbient == self && soundState.AtEndMusicPlayFunction)
        soundState.AtEndMusicPlayFunction();
    Free();
    auto asMusic = Ref<TAppMusicObj>(self);
    if (soundState.HideMusic == asMusic) soundState.HideMusic = nullptr;
    if (soundState.CurrMusic == asMusic) soundState.CurrMusic = nullptr;
    if (soundState.InterMusic == asMusic) soundState.InterMusic = nullptr;
    if (soundState.CurrAmbient == self) soundState.CurrAmbient = nullptr;
    return 0;
}

// ---- Playing music ----

Ref<TAppMusicObj> PlayAppMusic(const Ref<TAppSound>& music, float startVolume, int hideAtEnd) {
    // Music objects are made new for each call and not pooled; the slots keep them until Destroy.
    // MusicOn is not tested, because a music started with the switch off is cued and waits.
    if (soundState.AllSoundsAreOff || !music) return nullptr;
    auto m = New<TAppMusicObj>();
    m->SetMData(music, startVolume, hideAtEnd);
    SoundManager::PlayMusic(m);
    return m;
}

Ref<TAppMusicObj> PlayAppMusicIntermission(const Ref<TAppSound>& music, float startVolume, int hideAtEnd) {
    if (soundState.AllSoundsAreOff || !music) return nullptr;
    auto m = New<TAppMusicObj>();
    m->SetMData(music, startVolume, hideAtEnd);
    SoundManager::PlayMusicIntermission(m, 0.0f);
    return m;
}

Ref<TAppAmbientObj> PlayAppAmbient(const Ref<TAppSound>& music, float startVolume, int hideAtEnd) {
    if (soundState.AllSoundsAreOff || !music) return nullptr;
    auto a = New<TAppAmbientObj>();
    a->SetMData(music, startVolume, hideAtEnd);
    SoundManager::PlayAmbient(a);
    return a;
}

int AddAtEndMusicPlay(std::function<void()> f) {
    // There is one function at a time. It stays set after it has run, until another, possibly
    // empty, replaces it.
    soundState.AtEndMusicPlayFunction = std::move(f);
    return 0;
}

int HideAppMusicTemporary() { return 0; }

// Cross-fades over two slots. If A plays and B starts, A fades in HideMusic; if C starts before
// that ends, A is cut off, B fades and C becomes current.
int SoundManager::PlayMusic(const Ref<TAppMusicObj>& instance) {
    if (Ref<TAppMusicObj> fading = soundState.HideMusic) fading->Finish();
    soundState.HideMusic = soundState.CurrMusic;
    soundState.CurrMusic = instance;
    return 0;
}

int SoundManager::StopMusic() { return PlayMusic(nullptr); }

// IntMusicVol is the amount of ducking: 0 leaves the other music at full volume and 1 silences it.
// It rises from duckStart to 1, while an earlier intermission ends at once.
int SoundManager::PlayMusicIntermission(const Ref<TAppMusicObj>& instance, float duckStart) {
    if (Ref<TAppMusicObj> old = soundState.InterMusic) {
        old->Destroy();
        soundState.InterMusic = nullptr;
    }
    soundState.IntMusicVol = duckStart;
    soundState.dIntMusicVol = 1.0f;
    soundState.InterMusic = instance;
    return 0;
}

// Starts two fades together: the ducking is released while the intermission falls silent.
int SoundManager::FinishMusicIntermission() {
    soundState.dIntMusicVol = 0.0f;
    if (soundState.InterMusic) soundState.InterMusic->dVolume = 0.0f;
    return 0;
}

// Ambience has one slot and no cross-fade, so the old one is cut off before the new one takes its
// place.
int SoundManager::PlayAmbient(const Ref<TAppAmbientObj>& instance) {
    if (Ref<TAppAmbientObj> old = soundState.CurrAmbient) old->Finish();
    soundState.CurrAmbient = instance;
    return 0;
}

int SoundManager::HideAmbient() {
    if (soundState.CurrAmbient) soundState.CurrAmbient->dVolume = 0.0f;
    return 0;
}

int SoundManager::SetSpecialMusicVolume(float target, float speed) {
    soundState.dSpecVolume = target;
    soundState.SpecVolSpeed = speed;
    return 0;
}

// ---- The per-frame step ----

int SoundManager::Update() {
    // The special volume and the ducking are computed before UpdateMusic, so the music's volume
    // uses the values of this frame.
    UpdateSpecialVolume();
    UpdatePlayingSounds();
    UpdateAmbiences();
    UpdateIntermissionMusic();
    UpdateMusic();
    return 0;
}

int SoundManager::UpdateSpecialVolume() {
    soundState.SpecVolume = Approach(soundState.SpecVolume, soundState.dSpecVolume, soundState.SpecVolSpeed * baseState.delta);
    return 0;
}

int SoundManager::UpdateAmbiences() {
    if (Ref<TAppAmbientObj> a = soundState.CurrAmbient) a->Update();
    return 0;
}

int SoundManager::UpdateIntermissionMusic() {
    soundState.IntMusicVol = Approach(soundState.IntMusicVol, soundState.dIntMusicVol, soundState.intMusicSpeed * baseState.delta);
    // Ducking of 0.25 leaves the current and the fading music at 0.75.
    if (soundState.CurrMusic) soundState.CurrMusic->MyOwnStandardVolume = 1.0f - soundState.IntMusicVol;
    if (soundState.HideMusic) soundState.HideMusic->MyOwnStandardVolume = 1.0f - soundState.IntMusicVol;
    if (Ref<TAppMusicObj> inter = soundState.InterMusic) inter->Update();
    else soundState.dIntMusicVol = 0.0f;
    return 0;
}

int SoundManager::UpdateMusic() {
    // The local reference keeps the object alive while its own Update may clear the slot.
    if (Ref<TAppMusicObj> fading = soundState.HideMusic) {
        // The target is set to zero on each frame, so PlayMusic only has to move a music into this
        // slot to make it fade.
        fading->Hide();
        fading->Update();
    }
    if (Ref<TAppMusicObj> current = soundState.CurrMusic) current->Update();
    return 0;
}

// The intermission pauses with the rest, so nothing is heard while the application is away.
int SoundManager::PauseAll() {
    // Update must not run until UnPauseAll: a paused channel is not playing, so a sound that is
    // not looped would be taken for finished and destroyed.
    soundState.isPaused = 1;
    if (soundState.HideMusic) soundState.HideMusic->Pause();
    if (soundState.CurrMusic) soundState.CurrMusic->Pause();
    if (soundState.InterMusic) soundState.InterMusic->Pause();
    if (soundState.CurrAmbient) soundState.CurrAmbient->Pause();
    for (auto& o : soundState.PlayingSounds)
        if (o) o->Pause();
    return 0;
}

int SoundManager::UnPauseAll() {
    soundState.isPaused = 0;
    if (soundState.HideMusic) soundState.HideMusic->UnPause();
    if (soundState.CurrMusic) soundState.CurrMusic->UnPause();
    if (soundState.InterMusic) soundState.InterMusic->UnPause();
    if (soundState.CurrAmbient) soundState.CurrAmbient->UnPause();
    for (auto& o : soundState.PlayingSounds)
        if (o) o->UnPause();
    return 0;
}

}  // namespace eg
