#pragma once
// TUILightButton: the usual push button. One image, drawn like an image widget, that lights up
// while the pointer rests on it: the image drawn once more over itself with the additive light
// blend, at an alpha that fades in while hovered and out when the pointer leaves or presses it.
#include "engine/ui/uiimage.h"

namespace eg {

class TUILightButton : public TUIImage {
public:
    static constexpr int kType = 14;

    float OverSpeed = 0.05f;  // per frame at 60 frames per second
    float OverPer = 0;
    float dOverPer = 0;

    TUILightButton();
    const ClassInfo* GetClass() const override;

    // 2 pressed, 1 over, 3 inactive, 0 normal.
    virtual int CurrStateId();

    int DrawType() override;
    int GetType() override { return kType; }
    Ref<TGameObject> Instantiate() override;
    int CopyOwn(const Ref<TGameObject>& target) override;
    int UpdateUIType() override;
    std::string GetClassString() override { return "LightButton"; }
};

void RegisterUILightButtonClass();

}  // namespace eg
