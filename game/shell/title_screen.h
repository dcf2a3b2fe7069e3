#pragma once
// The title: the game's main menu and the hub the player returns to. It makes sure a player exists
// before anything else (the name entry opens over it while there is none), then opens the game-start
// pop-ups, the profile list, the options, the bonus games and the awards, or quits after a question.
#include "engine/ui/uianimimage.h"
#include "engine/ui/uibutton.h"
#include "engine/ui/uiimage.h"
#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"
#include "game/player/profile.h"

namespace eg {

class TTitleScreen : public TGameScreen {
public:
    Ref<TUIButton> ButtonPlay;
    Ref<TUILightButton> ButtonPlayers;
    Ref<TUILightButton> ButtonOptions;
    Ref<TUILightButton> ButtonGames;
    Ref<TUILightButton> ButtonQuit;
    // The object named "Credits" opens the awards gallery; the credits open from the options.
    Ref<TUILightButton> ButtonAwards;
    int WasFirstTime = 0;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnUpdate() override;
    int Interface() override;
    virtual int GoPlay();
    // Plays every default animation of the title's objects from its beginning.
    virtual int StartDefaultAnims();
    int CheckMusic() override;

private:
    // Tells the player, once per player, that their progress could not be read.
    void NoticeUnreadableProfile();
    Ref<TProfile> noticedUnreadable_;
};

// A part of the title's logo, for the screen file; it has no behaviour of its own.
class TLogoPart : public TGameObject {
public:
    Ref<TUIAnimImage> AnimImg;
    Ref<TUIImage> Text;
    const ClassInfo* GetClass() const override;
    int OnSetup() override { return 0; }
};

Ref<TTitleScreen> CreateTitleScreen();

void RegisterTitleClasses();

}  // namespace eg
