/*
 * Fades a highlight over a button's image according to the pointer state that the base widget has
 * worked out for the frame. UpdateUIType moves OverPer toward the target dOverPer, and DrawType
 * turns OverPer into the strength of a second, additive drawing.
 */
#include "engine/ui/uilightbutton.h"

#include <algorithm>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

TUILightButton::TUILightButton() {
    isClickable = 1;
    isHoverable = 1;
    NameAfterClass();
    Name = "LightButton";
}

const ClassInfo* TUILightButton::GetClass() const { return FindClass("TUILightButton"); }

Ref<TGameObject> TUILightButton::Instantiate() { return New<TUILightButton>(); }

int TUILightButton::CopyOwn(const Ref<TGameObject>& target) {
    if (auto b = Cast<TUILightButton>(target)) b->OverSpeed = OverSpeed;
    return TUIImage::CopyOwn(target);
}

// The order decides: a held or clicked button counts as pressed although isOver is also set then.
int TUILightButton::CurrStateId() {
    if (isClicked || isHolded) return 2;
    if (isOver) return 1;
    if (!isActivated) return 3;
    return 0;
}

int TUILightButton::UpdateUIType() {
    switch (CurrStateId()) {
    case 1: dOverPer = 1; break;
    case 3:
        dOverPer = 0;
        OverPer = 0;
        break;
    default: dOverPer = 0; break;
    }
    // With OverSpeed 0.05 and a delta of 1, a full fade takes about 20 updates. The min and max
    // stop it exactly at the target, so it cannot swing around it. State 3 has already put OverPer
    // at 0 and skips the fade.
    const float step = OverSpeed * baseState.delta;
    if (OverPer < dOverPer) OverPer = std::min(OverPer + step, dOverPer);
    if (OverPer > dOverPer) OverPer = std::max(OverPer - step, dOverPer);
    return 0;
}

int TUILightButton::DrawType() {
    if (!Image) return 0;
    SetAppImageHandle(Image, HandleX, HandleY);
    Image->SetDrawScale(DrawScaleX, DrawScaleY);
    DrawAppImage(Image, x, y);
    if (OverPer != 0) {
        SetBlend(LIGHTBLEND);
        // The highlight reaches at most a quarter of the widget's alpha: with Alpha 1 and OverPer
        // 0.5 it is 0.125.
        SetAlpha(Alpha * OverPer * 0.25f);
        DrawAppImage(Image, x, y);
        SetBlend(ALPHABLEND);
    }
    return 0;
}

void RegisterUILightButtonClass() {
    ClassInfo& c = RegisterClassOf<TUILightButton>("TUILightButton", "TUIImage");
    EG_FIELD(c, TUILightButton, OverSpeed);
    EG_FIELD(c, TUILightButton, OverPer);
    EG_FIELD(c, TUILightButton, dOverPer);
}

}  // namespace eg
