#pragma once
// A bonus-game spot on the map ("BonusGame" + index): locked, it shows a padlock and a caption and
// its button asks to buy the game; once bought, the padlock opens with the unlock sound and fades
// away, the game's name fades in, and a click on the spot starts the mini-game.
#include "engine/scene/gameobject.h"
#include "engine/ui/uiimage.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uiobject.h"

namespace eg {

class TBonusGameLevel : public TGameObject {
public:
    Ref<TGameObject> Lock;
    Ref<TGameObject> LockUpper;
    Ref<TGameObject> LockLower;
    // Any button widget of the screen file; the map compares it with the clicked widget.
    Ref<TUIObject> Button;
    Ref<TUIImage> Image[3];
    Ref<TUILabel> LockedText;
    Ref<TUILabel> Title;
    int State = 0;
    int GameIndex = 0;
    float Hover = 0, dHover = 0;
    float LockA = 1, dLockA = 1;
    int WaitTime = 0;

    const ClassInfo* GetClass() const override;

    int OnRegisterFields() override;
    int OnSetup() override;
    int OnDraw() override;
    int OnUpdate() override;
    int OnPrepare() override;
    virtual int Play();
    virtual int isToBeUnlockedNow();
    virtual int StartUnlocking(int ms);
};

// The screen of mini-game index (0 battleships, 1 marbles, 2 picture puzzle, 3 blocks, 4 word
// search, 5 mine field), or none.
Ref<TAppScreen> MiniGameScreen(int index);

void RegisterBonusGameLevelClass();

}  // namespace eg
