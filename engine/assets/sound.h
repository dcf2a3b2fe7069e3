#pragma once
// Sound: the global sound lists, the pool of playing-sound objects and the per-frame update.
#include "platform/list.h"
#include "platform/object.h"

namespace eg {

// Set from "App.ini": the size of the playing-sound pool.
extern int MaxSoundsCount;

class TAppSoundObj : public Object {
public:
    const ClassInfo* GetClass() const override;
};

class SoundManager {
public:
    static inline TList<Ref<Object>> GlobalSoundsList;
    static inline TList<Ref<Object>> GlobalMusicsList;
    static inline TList<Ref<Object>> GlobalAmbientsList;
    static inline TList<Ref<Object>> PlayingSounds;
    // Paused by PauseAll until UnPauseAll.
    static inline int isPaused = 0;

    // Reads the global sound, music and ambience lists of the engine folder.
    static int Init();
    static int Update();
    static int PauseAll();
    static int UnPauseAll();
};

// Marker value of "NoSounds.txt": non-zero keeps every sound silent.
extern int AllSoundsAreOff;
extern TList<Ref<TAppSoundObj>> AppSoundObjects;

int InitSoundObjects();
int AppInit_Sounds();

void RegisterSoundClasses();

}  // namespace eg
