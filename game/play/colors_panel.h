#pragma once
// The play screen's four colour buttons. Each stands for one colour layer of the level: its swatch
// takes the layer's colour, a gear turns behind the current colour, a tick fades in once the colour
// is done and a lock shows where the level has no colour. A press on an open colour makes it the
// current one; when the current colour is done the panel moves on by itself to the next open one,
// wrapping past the last. Neither happens while the play screen locks colour changes.
//
// Bound by the screen file:
//   "Colors" (TColorsPanel) holding "Color0" .. "Color3" (TColorButton, field "InLevelIndex" 0..3),
//   each with the TUIImage children "ColorImage", "GearBack", "StandardBack", "ColorTick",
//   "ColorLock", "Hover".
#include <array>

#include "engine/ui/uiimage.h"
#include "engine/ui/uiobject.h"
#include "engine/values/rgb.h"

namespace eg {

class TColorButton : public TUIObject {
public:
    Ref<TUIImage> ImageColor;
    Ref<TUIImage> ImageGear;
    Ref<TUIImage> ImageStandard;
    Ref<TUIImage> ImageTick;
    Ref<TUIImage> ImageLock;
    Ref<TUIImage> ImageHover;
    // The colour layer this button stands for (set in the screen file).
    int InLevelIndex = 0;
    // The level's colour of that layer; none when the level has no such layer.
    Ref<TRGB> CurrRGB;
    float OverA = 0;
    float dOverA = 0;
    int State_Done = 0;
    int State_Current = 0;

    // Degrees the gear turns per frame at 60 frames a second.
    static constexpr float ROtationSpeed = 1.0f;
    // Alpha of the hover image at full hover.
    static constexpr float HoverAlpha = 0.3f;

    TColorButton();
    const ClassInfo* GetClass() const override;
    Ref<TGameObject> Instantiate() override;

    int OnSetup() override;
    int OnRegisterFields() override;
    int OnDraw() override;
    int OnUpdate() override;
    int OnPrepare() override;

    virtual int UpdateState();
    virtual int UpdateHover();
    virtual int iAmCurrent();
    virtual int iAmDone();
    virtual int iAmAvailable();
};

class TColorsPanel : public TGameObject {
public:
    // Element i is the button "Color<i>".
    std::array<Ref<TColorButton>, 4> ColorPanels{};
    // 1 when every button that holds a colour is done (as of the buttons' last update).
    int AreAllColorsDone = 0;

    const ClassInfo* GetClass() const override;
    Ref<TGameObject> Instantiate() override;

    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;

    // Makes the first open colour from start on (wrapping) the current one.
    virtual int SwitchNextColor(int start);
};

void RegisterColorsPanelClasses();

}  // namespace eg
