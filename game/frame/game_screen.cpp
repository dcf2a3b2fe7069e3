#include "game/frame/game_screen.h"

#include "engine/runtime/shots.h"
#include "engine/scene/animator.h"
#include "engine/scene/screen_list.h"
#include "game/frame/game_sounds.h"
#include "game/frame/frame_state.h"
#include "core/reflect.h"
#include "engine/scene/scene_state.h"

namespace eg {

namespace {

constexpr int kShowAnim = 0;
constexpr int kHideAnim = 1;

}  // namespace

const ClassInfo* TGameScreen::GetClass() const { return FindClass("TGameScreen"); }

const ClassInfo* TPopUp::GetClass() const { return FindClass("TPopUp"); }

int TPopUp::FindCenter() {
    Center = Cast<TGameObject>(FindObject("Center"));
    return Center ? 1 : 0;
}

int TPopUp::OnStart() {
    if (FindCenter() && Center->RGB) Center->RGB->a = 1.0f;
    return 0;
}

// A phase without an animation to wait for ends in its first update: a pop-up whose panel cannot
// animate must still open, take input and close.
int TPopUp::PlayPhaseAnim(int index, int ms) {
    isPhaseWithoutAnim = 1;
    if (!Center || !Center->Animator) return 0;
    TAppAnimator& animator = *Center->Animator;
    const bool present = animator.GetAnimByInd(index) != nullptr;
    // Called even for a missing index, so the animator warns about it as for any other caller.
    animator.PlayAnimInd(index, ms, 0);
    if (present) isPhaseWithoutAnim = 0;
    return 0;
}

int TPopUp::isPhaseOver() {
    if (isPhaseWithoutAnim || !Center || !Center->Animator) return 1;
    return Center->Animator->isAnimEnd();
}

int TPopUp::OnShow() {
    GameSounds::PopUpShow();
    if (!Center) FindCenter();
    isHiding = 0;
    isShowing = 1;
    PlayPhaseAnim(kShowAnim, ShowAnimTime);
    if (Center && Center->RGB) Center->RGB->a = 1.0f;
    OnShowStart();
    // The first frame is drawn from these placements.
    Calculate();
    CalculateChildren();
    return 0;
}

int TPopUp::HideMe() {
    isHiding = 1;
    isShowing = 0;
    PlayPhaseAnim(kHideAnim, HideAnimTime);
    OnHideStart();
    return 0;
}

int TPopUp::UpdateOwn() {
    if (isHiding) {
        if (isPhaseOver()) HidePopUp(Self<TAppPopUp>());
    } else if (isShowing) {
        if (isPhaseOver()) {
            isShowing = 0;
            ShotWhenDrawn(Name);  // the frame in which it stands open, when screenshots are asked for
        }
    }
    return 0;
}

// Input that arrives while the pop-up animates is dropped: the frame loop clears the input slots
// after this step.
int TPopUp::Interface() {
    if (isPopUpAnimating()) return 0;
    return OnInterface();
}

int TPopUp::isTakingInput() { return TAppPopUp::isTakingInput() && !isPopUpAnimating() ? 1 : 0; }

int TPopUp::isPopUpAnimating() { return isHiding ? isHiding : isShowing; }

int ShowPop(const Ref<TPopUp>& popUp) {
    // A pop-up still on the stack (closing, say) opens again where it is, not as a second entry.
    if (popUp && sceneState.CurrScreen && sceneState.CurrScreen->isPopUp(popUp)) return popUp->OnShow();
    return ShowPopUp(popUp);
}

int ShowPopNamed(const std::string& global) {
    if (auto popUp = Cast<TPopUp>(GameScreenNamed(global))) ShowPop(popUp);
    return 0;
}

int HidePop(const Ref<TPopUp>& popUp) {
    if (popUp) popUp->HideMe();
    return 0;
}

void RegisterGameScreenClasses() {
    RegisterClassOf<TGameScreen>("TGameScreen", "TAppScreen");
    ClassInfo& c = RegisterClassOf<TPopUp>("TPopUp", "TAppPopUp");
    EG_FIELD(c, TPopUp, Center);
    EG_FIELD(c, TPopUp, isHiding);
    EG_FIELD(c, TPopUp, isShowing);
    EG_FIELD(c, TPopUp, ShowAnimTime);
    EG_FIELD(c, TPopUp, HideAnimTime);
}

}  // namespace eg
