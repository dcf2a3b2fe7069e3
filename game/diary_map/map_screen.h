#pragma once
// The map of the main game: one tall picture the player scrolls vertically with the 100 level spots,
// the player's figure on the current level and the six bonus-game spots. Every frame the screen
// turns the pointer into scrolling or into a click (a press released without vertical movement),
// which the spots read through MouseLeftPressed. Three buttons lead to the diary, the current level
// and the title; three labels show the stars, the stage and level, and the gold.
#include "engine/scene/gameobject.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "game/diary_map/bonus_game_level.h"
#include "game/diary_map/map_level.h"
#include "game/diary_map/map_traveler.h"
#include "game/frame/game_screen.h"
#include "game/frame/mini_game_catalog.h"

namespace eg {

// The lowest scroll offset: the map's height less a design screen.
inline constexpr float kMapLowest = -11914.0f;

class TMapScreen : public TGameScreen {
public:
    Ref<TBonusGameLevel> MiniGameButton[kMiniGamesCount];
    Ref<TGameObject> Map;
    Ref<TMapLevelDrawer> MapLevels;
    Ref<TMapTraveler> MapTraveler;
    Ref<TMapScroller> Scroller;
    Ref<TUILightButton> ButtonDiary, ButtonPlay, ButtonMenu;
    Ref<TUILabel> LabelStars, LabelLevel, LabelCash;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;
    float per = 0;
    int MouseLeftPressed = 0;
    int Holded = 0;
    int isScrolled = 0;
    int ScrollingToPoint = 0;

    const ClassInfo* GetClass() const override;

    int OnSetup() override;
    int OnUpdate() override;
    int OnDrawEnd() override { return 0; }
    int DrawScreen() override;
    int OnPrepare() override;
    int Interface() override;
    int CheckMusic() override;
    virtual int UpdateScrolling();
    virtual int PrepareFirstEnterAnimation();
    virtual int TryUnlock(int index);
    static int UnlockFunc();
    virtual int GoPlay();
    virtual int GoDiary();
    virtual int GoMenu();
    virtual int ScrollMap(float x, float y);
    virtual Ref<TMapLevel> GetMapLevel(int stage, int level);
    virtual Ref<TAppImage> GetCharImage(int index);
};

Ref<TMapScreen> CreateMapScreen();

// The map's classes, and the profile's hook to the traveller's pictures.
void RegisterMapClasses();

}  // namespace eg
