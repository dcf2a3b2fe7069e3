/*
 * Keeps sound and music assets in three global lists held by soundState: effects, musics and
 * ambient loops. Init fills them from block files under baseState.AppData: each record becomes an
 * asset through LoadData, is offered to the loader hook when marked for loading at set-up, and is
 * appended to its list. Assets can also be made in code with LoadAppSound and LoadAppMusic, and
 * listed ones are found by name or id. The hook has to be installed before Init, since ReadList
 * offers each asset just once. OnLoad turns an asset's Url into a sound and measures its length.
 */
#include "engine/assets/sound.h"

#include <utility>

#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/base/paths.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "core/text.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "engine/assets/sound_state.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// With no hook installed this does nothing, and the asset stays listed but not queued.
void QueueForLoader(const Ref<TAppAsset>& asset) {
    if (soundState.LoaderHook) soundState.LoaderHook(asset);
}

// Both names are upper-cased, so "Click" finds "CLICK". Of several entries with the same name, the
// first in the list wins. The caller names T, as only L can be deduced.
template <class T, class L> Ref<T> FindByName(const L& list, const std::string& name) {
    std::string want = ToUpper(name);
    for (auto& a : list)
        if (a && ToUpper(a->Name) == want) return a;
    return nullptr;
}

// Nothing here keeps ids unique, so the first match wins. An asset never given an id has 0 and
// matches a search for 0.
template <class T, class L> Ref<T> FindById(const L& list, int id) {
    for (auto& a : list)
        if (a && a->id == id) return a;
    return nullptr;
}

// Appends without clearing the list, so reading the same file twice lists its assets twice. A
// missing file gives a warning and leaves the list as it was.
template <class T, class L> int ReadList(const char* file, const char* blockName, L& list) {
    std::string path = baseState.AppData + file;
    if (FileType(path) == FILETYPE_NONE) {
        Warning_FileNotFound(path, "");
        return 0;
    }
    auto root = LoadBlockFile(path);
    if (!root) return 0;
    for (auto& block : GetBlockFilesList(root, blockName)) {
        if (!block || block->MyType != 0) continue;
        auto a = New<T>();
        a->LoadData(block);
        // This has to follow LoadData, which replaces the flag's default of 1 with the value from
        // the block.
        if (a->isLoadedAtSetup) QueueForLoader(a);
        list.AddLast(a);
    }
    return 0;
}

// The counterpart of ReadList: a list can be read back only if both use the same file and block
// names.
template <class L> int WriteList(const char* file, const char* blockName, const L& list) {
    auto root = CreateBlockFile(baseState.AppData + file);
    for (auto& a : list) {
        auto block = CreateBlockFile(blockName, root);
        if (a) a->SaveData(block);
    }
    return SaveBlockFile(root, 0);
}

// Url and isLooped are set before Load because OnLoad reads both.
template <class T> Ref<T> MakeAsset(const std::string& url, int looped, int loadNow, int id, const std::string& name) {
    auto a = New<T>();
    a->Url = url;
    a->isLooped = looped;
    a->id = id;
    a->Name = name;
    if (loadNow) a->Load();
    return a;
}

}  // namespace

void SetSoundLoaderHook(SoundLoaderHook hook) { soundState.LoaderHook = std::move(hook); }

// ---- TAppSound ----

const ClassInfo* TAppSound::GetClass() const { return FindClass("TAppSound"); }
// The text has to match the name given in RegisterSoundClasses, as the class is looked up by it.
const ClassInfo* TAppMusic::GetClass() const { return FindClass("TAppMusic"); }

// Lets go of this asset's reference only; a Copy holds its own. SoundTime keeps the last measured
// length.
int TAppSound::OnFree() {
    Snd = nullptr;
    return 0;
}

int TAppSound::OnLoad() {
    // Returning here leaves Snd and SoundTime untouched, which a Copy relies on.
    if (Url.empty()) return 0;
    Ref<Sound> s = LoadSound(ConvertPath(Url), isLooped ? SOUND_LOOP : 0);
    SoundTime = static_cast<int>(GetAudioSampleLength(s));
    Snd = s;
    return 0;
}

// Url is left out on purpose of sharing Snd. TAppMusic does not override this, so copying a music
// gives a plain TAppSound without its music fields.
Ref<TAppSound> TAppSound::Copy() {
    auto c = New<TAppSound>();
    c->Snd = Snd;
    c->Volume = Volume;
    c->id = id;
    c->Name = Name;
    c->SoundTime = SoundTime;
    c->isLooped = isLooped;
    c->isLoadedAtSetup = isLoadedAtSetup;
    return c;
}

// SoundTime is not written, since OnLoad measures it again. Url was converted for use in memory,
// so it is converted back for the file.
int TAppSound::SaveData(const Ref<TBlockFile>& block) {
    if (!block) return 0;
    AddIntToBlock(block, "Id", id);
    AddStringToBlock(block, "Name", Name);
    AddStringToBlock(block, "Url", ConvertPathBack(Url));
    AddIntToBlock(block, "isLooped", isLooped);
    AddIntToBlock(block, "isLoadedAtSetup", isLoadedAtSetup);
    AddFloatToBlock(block, "Volume", Volume);
    return 0;
}

int TAppSound::LoadData(const Ref<TBlockFile>& block) {
    if (!block) return 0;
    id = GetBFInt(block, "Id");
    Name = GetBFString(block, "Name");
    std::string url = GetBFString(block, "Url");
    // A non-empty result is the path to use instead; an empty one keeps the path from the block.
    std::string zipped = isZipPathAvailable(url);
    if (!zipped.empty()) url = zipped;
    Url = ConvertPath(url);
    isLooped = GetBFInt(block, "isLooped");
    isLoadedAtSetup = GetBFInt(block, "isLoadedAtSetup");
    Volume = GetBfFloat(block, "Volume");
    return 0;
}

// ---- Making and finding assets ----

Ref<TAppSound> LoadAppSound(const std::string& url, int looped, int loadNow, int id, const std::string& name,
                            int addToList) {
    auto a = MakeAsset<TAppSound>(url, looped, loadNow, id, name);
    if (addToList) SoundManager::AddGlobalSound(a);
    return a;
}

// The asset can join only the music list; an ambient loop is listed through AddGlobalAmbient.
Ref<TAppMusic> LoadAppMusic(const std::string& url, int looped, int loadNow, int id, const std::string& name,
                            int addToList) {
    auto a = MakeAsset<TAppMusic>(url, looped, loadNow, id, name);
    if (addToList) SoundManager::AddGlobalMusic(a);
    return a;
}

Ref<TAppSound> GetGlobalAppSound(const std::string& name) {
    return FindByName<TAppSound>(soundState.GlobalSoundsList, name);
}
Ref<TAppSound> GetGlobalAppSoundID(int id) { return FindById<TAppSound>(soundState.GlobalSoundsList, id); }
Ref<TAppMusic> GetGlobalAppMusic(const std::string& name) {
    return FindByName<TAppMusic>(soundState.GlobalMusicsList, name);
}
Ref<TAppMusic> GetGlobalAppMusicId(int id) { return FindById<TAppMusic>(soundState.GlobalMusicsList, id); }
Ref<TAppMusic> GetGlobalAppAmbient(const std::string& name) {
    return FindByName<TAppMusic>(soundState.GlobalAmbientsList, name);
}
Ref<TAppMusic> GetGlobalAppAmbientId(int id) { return FindById<TAppMusic>(soundState.GlobalAmbientsList, id); }

// Samples divided by samples a second, times 1000: 22050 samples at 44100 Hz give 500 ms. The
// casts keep the fraction, which integer division would cut to 0. A null sample or a rate of 0
// gives 0.
float GetAudioSampleLength(const Ref<Sound>& sample) {
    if (!sample || sample->Hertz() <= 0) return 0.0f;
    return static_cast<float>(sample->Length()) / static_cast<float>(sample->Hertz()) * 1000.0f;
}

// ---- Lists ----

int SoundManager::AddGlobalSound(const Ref<TAppSound>& sound) {
    soundState.GlobalSoundsList.AddLast(sound);
    return 0;
}

int SoundManager::AddGlobalMusic(const Ref<TAppMusic>& music) {
    soundState.GlobalMusicsList.AddLast(music);
    return 0;
}

int SoundManager::AddGlobalAmbient(const Ref<TAppMusic>& music) {
    soundState.GlobalAmbientsList.AddLast(music);
    return 0;
}

int SoundManager::RemoveGlobalSound(const Ref<TAppSound>& sound) {
    soundState.GlobalSoundsList.Remove(sound);
    return 0;
}

int SoundManager::isSoundGlobal(const Ref<TAppSound>& sound) {
    return sound && soundState.GlobalSoundsList.Contains(sound) ? 1 : 0;
}

// The argument is the base type while the list holds TAppMusic, so the entries are compared one by
// one.
int SoundManager::isMusicGlobal(const Ref<TAppSound>& music) {
    if (!music) return 0;
    for (auto& m : soundState.GlobalMusicsList)
        if (m == music) return 1;
    return 0;
}

int SoundManager::Init() {
    // The name has no AppData prefix, unlike the list files. When it is found the lists are not
    // read, so lookups return null unless code adds assets.
    if (FileType("NoSounds.txt") != FILETYPE_NONE) return 0;
    LoadGlobalSounds();
    LoadGlobalMusics();
    LoadGlobalAmbients();
    return 0;
}

int SoundManager::LoadGlobalSounds() {
    return ReadList<TAppSound>("GlobalSounds.BlockFile", "Sound", soundState.GlobalSoundsList);
}
int SoundManager::LoadGlobalMusics() {
    return ReadList<TAppMusic>("GlobalMusics.BlockFile", "Music", soundState.GlobalMusicsList);
}
int SoundManager::LoadGlobalAmbients() {
    return ReadList<TAppMusic>("GlobalAmbients.BlockFile", "Ambient", soundState.GlobalAmbientsList);
}
int SoundManager::SaveGlobalSounds() { return WriteList("GlobalSounds.BlockFile", "Sound", soundState.GlobalSoundsList); }
int SoundManager::SaveGlobalMusics() { return WriteList("GlobalMusics.BlockFile", "Music", soundState.GlobalMusicsList); }

// The sound objects are set up even when Init skips the lists.
int AppInit_Sounds() {
    SoundManager::Init();
    InitSoundObjects();
    return 0;
}

// Each derived class comes after the sound class it names as its base, and lists only the fields
// it adds itself.
void RegisterSoundClasses() {
    ClassInfo& s = RegisterClassOf<TAppSound>("TAppSound", "TAppAsset");
    EG_FIELD(s, TAppSound, id);
    EG_FIELD(s, TAppSound, Name);
    EG_FIELD(s, TAppSound, Volume);
    EG_FIELD(s, TAppSound, SoundTime);
    EG_FIELD(s, TAppSound, isLooped);
    EG_FIELD(s, TAppSound, isLoadedAtSetup);
    ClassInfo& m = RegisterClassOf<TAppMusic>("TAppMusic", "TAppSound");
    EG_FIELD(m, TAppMusic, MusicStartVolume);
    EG_FIELD(m, TAppMusic, Music);
    ClassInfo& o = RegisterClassOf<TAppSoundObj>("TAppSoundObj", "");
    EG_FIELD(o, TAppSoundObj, MyOwnStandardVolume);
    EG_FIELD(o, TAppSoundObj, Sound);
    EG_FIELD(o, TAppSoundObj, Volume);
    EG_FIELD(o, TAppSoundObj, dVolume);
    EG_FIELD(o, TAppSoundObj, VolSpeed);
    EG_FIELD(o, TAppSoundObj, EndVolumeSpeed);
    EG_FIELD(o, TAppSoundObj, PlayingStartedTime);
    EG_FIELD(o, TAppSoundObj, DelayTime);
    EG_FIELD(o, TAppSoundObj, LifeTime);
    EG_FIELD(o, TAppSoundObj, isHidingVolumeAtEnd);
    RegisterClassOf<TAppMusicObj>("TAppMusicObj", "TAppSoundObj");
    RegisterClassOf<TAppAmbientObj>("TAppAmbientObj", "TAppMusicObj");
    RegisterClass("SoundManager", "");
}

}  // namespace eg
