#pragma once
// The game's named sound effects and its level music: game code never names a sound file, it calls
// one of these, which play entries of the global sound and music lists by id.
#include "game/frame/frame_state.h"
#include "core/object.h"

namespace eg {

class GameSounds : public Object {
public:
    const ClassInfo* GetClass() const override;

    static int UI_Click();
    static int UI_Hover();
    static int Tile_Ok();
    static int PopUpShow();
    static int Tile_Wrong();
    static int PictureShow();
    static int SceneShow();
    static int Unlock();
    static int PlayLevelMusic();
};

void RegisterGameSoundsClass();

}  // namespace eg
