#include "game/frame/game_sounds.h"

#include "engine/assets/sound.h"
#include "core/reflect.h"
#include "platform/os/system.h"

namespace eg {

namespace {

// Ids in the global sound list.
enum EffectId {
    kPopUpShow = 1,
    kTileOkA = 2,
    kTileOkB = 3,
    kTileWrong = 4,
    kUIClick = 5,
    kUIHover = 6,
    kPictureShow = 7,
    kSceneShow = 8,
    kUnlock = 9,
};

constexpr int kLevelMusics = 3;  // global musics 1 .. 3

// A repeat of the same effect this soon after its last start is dropped, so a burst of clicks or
// tiles does not stack into one loud sound.
constexpr int kEffectGapMs = 75;

int PlayEffect(int id) {
    if (Ref<TAppSound> sound = GetGlobalAppSoundID(id))
        PlayAppSound(sound, 1.0f, 1.0f, 1.0f, 0, 0, 1.0f, kEffectGapMs);
    return 0;
}

}  // namespace

const ClassInfo* GameSounds::GetClass() const { return FindClass("GameSounds"); }

int GameSounds::UI_Click() { return PlayEffect(kUIClick); }
int GameSounds::UI_Hover() { return PlayEffect(kUIHover); }
int GameSounds::Tile_Ok() { return PlayEffect(Rand(kTileOkA, kTileOkB)); }
int GameSounds::PopUpShow() { return PlayEffect(kPopUpShow); }
int GameSounds::Tile_Wrong() { return PlayEffect(kTileWrong); }
int GameSounds::PictureShow() { return PlayEffect(kPictureShow); }
int GameSounds::SceneShow() { return PlayEffect(kSceneShow); }
int GameSounds::Unlock() { return PlayEffect(kUnlock); }

int GameSounds::PlayLevelMusic() {
    int n = Rand(1, kLevelMusics);
    while (n == frameState.GameSounds.LastMusic) n = Rand(1, kLevelMusics);
    PlayAppMusic(GetGlobalAppMusicId(n), 0.0f, 0);
    frameState.GameSounds.LastMusic = n;
    return 0;
}

// Only static members: the class is registered for its name, without a factory.
void RegisterGameSoundsClass() { RegisterClass("GameSounds", "Object"); }

}  // namespace eg
