#include "engine/assets/sound.h"

#include "engine/core/base/errors.h"
#include "engine/core/base/folders.h"
#include "engine/core/base/paths.h"
#include "platform/files.h"
#include "platform/reflect.h"

namespace eg {

int MaxSoundsCount = 100;

int AllSoundsAreOff = 0;
TList<Ref<TAppSoundObj>> AppSoundObjects;

const ClassInfo* TAppSoundObj::GetClass() const { return FindClass("TAppSoundObj"); }

int SoundManager::Init() {
    for (const char* name : {"GlobalSounds.BlockFile", "GlobalMusics.BlockFile", "GlobalAmbients.BlockFile"}) {
        std::string path = AppData + name;
        if (FileType(path) == FILETYPE_NONE) Warning_FileNotFound(path, "");
    }
    return 0;
}

int SoundManager::Update() { return 0; }

int SoundManager::PauseAll() {
    isPaused = 1;
    return 0;
}

int SoundManager::UnPauseAll() {
    isPaused = 0;
    return 0;
}

int InitSoundObjects() {
    for (int i = 0; i < MaxSoundsCount; ++i) AppSoundObjects.AddLast(New<TAppSoundObj>());
    return 0;
}

int AppInit_Sounds() {
    SoundManager::Init();
    InitSoundObjects();
    return 0;
}

void RegisterSoundClasses() {
    RegisterClassOf<TAppSoundObj>("TAppSoundObj", "");
    RegisterClass("SoundManager", "");
}

}  // namespace eg
