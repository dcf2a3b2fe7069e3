#pragma once
// The sound side's changeable state in one record, so that a test puts it back to its start with
// one call: the global lists, the pool and the playing sounds, the music slots and their volumes,
// and the start-up loader's hook.
#include <functional>

#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppSound;
class TAppMusic;
class TAppSoundObj;
class TAppMusicObj;
class TAppAmbientObj;
class TAppAsset;

// Global assets with isLoadedAtSetup go to the start-up loader through this hook, installed by
// the runtime; without one they load when first played.
using SoundLoaderHook = std::function<void(const Ref<TAppAsset>& asset)>;

struct SoundState {
    TList<Ref<TAppSound>> GlobalSoundsList;
    TList<Ref<TAppMusic>> GlobalMusicsList;
    TList<Ref<TAppMusic>> GlobalAmbientsList;

    // Set from "App.ini": the size of the playing-sound pool.
    int MaxSoundsCount = 100;
    // Marker value of "NoSounds.txt": non-zero keeps every sound silent.
    int AllSoundsAreOff = 0;
    // The idle pooled instances; taken from the front, returned at the back.
    TList<Ref<TAppSoundObj>> FreeSoundObjects;
    TList<Ref<TAppSoundObj>> PlayingSounds;

    float MusicChangeSpeed = 0.05f;
    Ref<TAppMusicObj> HideMusic;
    Ref<TAppMusicObj> CurrMusic;
    Ref<TAppAmbientObj> CurrAmbient;
    Ref<TAppMusicObj> InterMusic;
    // Starts fully ducked: the first update releases it, so a music started in the first frames
    // of the run comes in gently.
    float IntMusicVol = 1.0f;
    float dIntMusicVol = 1.0f;
    float intMusicSpeed = 0.05f;
    float SpecVolume = 1.0f;
    float dSpecVolume = 1.0f;
    float SpecVolSpeed = 0.05f;
    std::function<void()> AtEndMusicPlayFunction;
    int isPaused = 0;  // between PauseAll and UnPauseAll
    // Wiring set once at start by the runtime, so Reset keeps it.
    SoundLoaderHook LoaderHook;

    // Everything back to its value at program start, but the wiring.
    void Reset();
};

extern SoundState soundState;

}  // namespace eg
