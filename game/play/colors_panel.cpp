/*
 * Keeps the colour buttons in step with the level and moves the player on when a colour is
 * finished. OnPrepare gives each button its layer's colour or locks it; after that each update
 * works out the button's current, done and hover state afresh from the level. The panel reads only
 * the State_ flags the buttons left behind, together with CurrRGB, to find out whether everything
 * is done and which colour comes next. Presses and automatic moves both go through SelectColour to
 * the game's logic, and both respect the same lock.
 */
#include "game/play/colors_panel.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/services/mouse.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {
// Null while there is no play screen or it holds no level; callers test for it. The pointer is
// borrowed, and the game's Ref keeps the level alive.
TMosaicsLevel* PlayLevel() {
    auto* game = MainGame();
    return game ? game->Level.get() : nullptr;
}

// A missing play screen counts as locked, so no colour is chosen without one.
bool ColourChangeLocked() {
    auto* game = MainGame();
    return !game || game->isColorChangingLocked != 0;
}

void SelectColour(int index) {
    auto* game = MainGame();
    if (game && game->Logic) game->Logic->SetCurrColorByIndex(index);
}

void SetImageAlpha(const Ref<TUIImage>& image, float a) {
    if (image) image->RGB->a = a;
}
}  // namespace

// ---- TColorButton ----

TColorButton::TColorButton() { isHoverable = 1; }

const ClassInfo* TColorButton::GetClass() const { return FindClass("TColorButton"); }
Ref<TGameObject> TColorButton::Instantiate() { return New<TColorButton>(); }

int TColorButton::OnSetup() {
    ImageGear = Cast<TUIImage>(FindObject("GearBack"));
    ImageStandard = Cast<TUIImage>(FindObject("StandardBack"));
    ImageTick = Cast<TUIImage>(FindObject("ColorTick"));
    ImageColor = Cast<TUIImage>(FindObject("ColorImage"));
    ImageLock = Cast<TUIImage>(FindObject("ColorLock"));
    ImageHover = Cast<TUIImage>(FindObject("Hover"));
    return 0;
}

int TColorButton::OnRegisterFields() {
    RegisterField("InLevelIndex");
    return 0;
}

int TColorButton::iAmCurrent() {
    auto* level = PlayLevel();
    return level && level->CurrColor == InLevelIndex ? 1 : 0;
}

int TColorButton::iAmDone() {
    auto* level = PlayLevel();
    return level && level->isColorDone(InLevelIndex) ? 1 : 0;
}

// A locked button has no CurrRGB and so is never available, whatever the level says about its
// index.
int TColorButton::iAmAvailable() { return CurrRGB && !iAmDone() ? 1 : 0; }

int TColorButton::OnPrepare() {
    CurrRGB = nullptr;
    OverA = dOverA = 0;
    SetImageAlpha(ImageHover, 0);
    auto* level = PlayLevel();
    int colours = level ? level->Layers() : 0;
    // Without a level colours is 0 and the test fails for index 0 and up, so level is not touched
    // below. With three layers, buttons 0 to 2 get a colour and button 3 is locked.
    bool hasColour = InLevelIndex <= colours - 1;
    if (hasColour) CurrRGB = level->GetColorRGB(InLevelIndex);
    // The swatch takes its colour now: its image's placement below (or the last one, for a locked
    // button) would otherwise carry the colour of the level before into the first frame.
    OnDraw();
    if (!hasColour) {
        ImageLock->Enable();
        ImageTick->Disable();
        return 0;
    }
    ImageLock->Disable();
    // The tick's starting alpha matters because UpdateState only adds to it: an open colour starts
    // at 0 and fades in once done, while one already done shows its tick in full at once.
    if (!iAmDone()) {
        ImageTick->Disable();
        SetImageAlpha(ImageTick, 0);
    } else {
        ImageTick->Enable();
        SetImageAlpha(ImageTick, 1);
    }
    Update();
    CalculateChildren();
    return 0;
}

int TColorButton::UpdateState() {
    if (!iAmCurrent()) {
        State_Current = 0;
        ImageStandard->Enable();
        ImageGear->Disable();
    } else {
        State_Current = 1;
        ImageStandard->Disable();
        auto& turn = ImageGear->TFR->Rotation;
        turn += ROtationSpeed * baseState.delta;
        // Taking off a full turn leaves the picture the same and keeps the angle from growing
        // without end.
        if (turn > 360) turn -= 360;
        ImageGear->Enable();
    }
    if (!iAmDone()) {
        State_Done = 0;
        ImageTick->Disable();
    } else {
        State_Done = 1;
        ImageTick->RGB->a += 0.05f * baseState.delta;
        ImageTick->Enable();
    }
    return 0;
}

int TColorButton::UpdateHover() {
    // This is the target of the fade and also OnUpdate's permission for a press: pointer over the
    // button, colour open and not already current.
    dOverA = isObjectOver() && iAmAvailable() && !iAmCurrent() ? 1.0f : 0.0f;
    float step = 0.05f * baseState.delta;
    if (OverA < dOverA)
        OverA = std::min(OverA + step, dOverA);
    else if (OverA > dOverA)
        OverA = std::max(OverA - step, dOverA);
    // OverA runs from 0 to 1, so the image's alpha peaks at 0.3; halfway through the fade it is
    // 0.15.
    SetImageAlpha(ImageHover, HoverAlpha * OverA);
    return 0;
}

int TColorButton::OnUpdate() {
    if (!PlayLevel()) return 0;
    UpdateState();
    UpdateHover();
    // The test uses the target dOverA, not the faded OverA, so a press counts from the first frame
    // of hovering. UpdateHover has to run first to make it this frame's value.
    if (dOverA != 0 && servicesState.Mouse.LeftPressed && !ColourChangeLocked()) SelectColour(InLevelIndex);
    return 0;
}

int TColorButton::OnDraw() {
    if (!ImageColor) return 0;
    // Only the components are written, so the image keeps its own colour object and the level's
    // colour is not changed by the alpha set here.
    auto& tint = *ImageColor->RGB;
    if (!CurrRGB) {
        tint.r = tint.g = tint.b = 255;
        tint.a = 0.25f;
    } else {
        tint.r = CurrRGB->r;
        tint.g = CurrRGB->g;
        tint.b = CurrRGB->b;
        tint.a = 1.0f;
    }
    return 0;
}

// ---- TColorsPanel ----

const ClassInfo* TColorsPanel::GetClass() const { return FindClass("TColorsPanel"); }
Ref<TGameObject> TColorsPanel::Instantiate() { return New<TColorsPanel>(); }

int TColorsPanel::OnSetup() {
    for (size_t i = 0; i < ColorPanels.size(); ++i)
        ColorPanels[i] = Cast<TColorButton>(FindObject("Color" + std::to_string(i)));
    return 0;
}

int TColorsPanel::OnPrepare() {
    // Clears the result of the last level, since a 1 left here would make SwitchNextColor refuse
    // to move.
    AreAllColorsDone = 0;
    return 0;
}

int TColorsPanel::OnUpdate() {
    // The buttons update after the panel, so these are their flags of the frame before.
    AreAllColorsDone = 1;
    // Buttons without a colour are passed over, so locked ones can't hold back the result. This
    // loop must finish before the next one, because SwitchNextColor reads AreAllColorsDone.
    for (auto& b : ColorPanels)
        if (b->CurrRGB && !b->State_Done) AreAllColorsDone = 0;
    for (size_t i = 0; i < ColorPanels.size(); ++i) {
        auto& b = ColorPanels[i];
        // While colour changes are locked this call does nothing, but the flags stay set, so it is
        // tried again on each update until the lock is lifted.
        if (b->CurrRGB && b->State_Current && b->State_Done) SwitchNextColor(int(i) + 1);
    }
    return 0;
}

int TColorsPanel::SwitchNextColor(int start) {
    if (ColourChangeLocked() || AreAllColorsDone == 1) return 0;
    int n = int(ColorPanels.size());
    // Button 3 asks for start 4, which wraps to 0. If colour 2 has just been finished, button 3 is
    // locked and colour 0 is done, the search goes 3, 0, 1 and picks 1.
    if (start >= n) start = 0;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        auto& b = ColorPanels[size_t(i)];
        if (b->CurrRGB && !b->State_Done) {
            // The position in ColorPanels is passed on as the colour index, so "Color<i>" must
            // have InLevelIndex i.
            SelectColour(i);
            return 0;
        }
    }
    return 0;
}

void RegisterColorsPanelClasses() {
    // The names given here must match those GetClass looks up. CurrRGB is not registered;
    // OnPrepare works it out for each level.
    ClassInfo& b = RegisterClassOf<TColorButton>("TColorButton", "TUIObject");
    EG_FIELD(b, TColorButton, ImageColor);
    EG_FIELD(b, TColorButton, ImageGear);
    EG_FIELD(b, TColorButton, ImageStandard);
    EG_FIELD(b, TColorButton, ImageTick);
    EG_FIELD(b, TColorButton, ImageLock);
    EG_FIELD(b, TColorButton, ImageHover);
    EG_FIELD(b, TColorButton, InLevelIndex);
    EG_FIELD(b, TColorButton, OverA);
    EG_FIELD(b, TColorButton, dOverA);
    EG_FIELD(b, TColorButton, State_Done);
    EG_FIELD(b, TColorButton, State_Current);
    ClassInfo& p = RegisterClassOf<TColorsPanel>("TColorsPanel", "TGameObject");
    EG_FIELD(p, TColorsPanel, AreAllColorsDone);
}

}  // namespace eg
