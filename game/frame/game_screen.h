#pragma once
// The bases of the game's screens and pop-ups. A game pop-up animates its panel "Center" in when it
// opens and out when it closes (animator animations 0 and 1), stays shown until the closing
// animation has ended, and takes no input while either runs.
#include <string>

#include "engine/scene/gameobject.h"
#include "engine/scene/popup.h"
#include "engine/scene/screen.h"

namespace eg {

class TGameScreen : public TAppScreen {
public:
    const ClassInfo* GetClass() const override;
    // Called when the player switches music on while this screen is current: a screen with music of
    // its own starts it again.
    virtual int CheckMusic() { return 0; }
};

class TPopUp : public TAppPopUp {
public:
    Ref<TGameObject> Center;
    int isHiding = 0;
    int isShowing = 0;
    int ShowAnimTime = 500;
    int HideAnimTime = 500;

    const ClassInfo* GetClass() const override;
    int OnStart() override;
    int UpdateOwn() override;
    int Interface() override;
    int isTakingInput() override;
    int OnShow() override;

    virtual int HideMe();
    virtual int OnShowStart() { return 0; }
    virtual int OnHideStart() { return 0; }
    virtual int OnInterface() { return 0; }
    virtual int isPopUpAnimating();

private:
    // Center becomes the descendant game object named "Center", or none.
    int FindCenter();
    // Starts the panel's animation of the phase just begun, not looped.
    int PlayPhaseAnim(int index, int ms);
    // 1 when the phase just begun has no animation to wait for (no panel, no animator, no such
    // animation), so it ends at its first update.
    int isPhaseWithoutAnim = 0;
    int isPhaseOver();
};

// Opens the pop-up over the current screen (its sound, its opening animation).
int ShowPop(const Ref<TPopUp>& popUp);
// The same for a pop-up of the entry's table reached by its name ("Options"); nothing when the
// table has no pop-up of that name.
int ShowPopNamed(const std::string& global);
// Starts closing it; it stays shown until its closing animation has ended.
int HidePop(const Ref<TPopUp>& popUp);

void RegisterGameScreenClasses();

}  // namespace eg
