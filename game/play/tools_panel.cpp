/*
 * Runs the tool buttons by polling the puzzle logic every frame, so a tool changed elsewhere shows
 * up here too. The panel's setup gives each button its index, the button's OnPrepare sets its
 * lights at once, and OnUpdate then fades them and passes a press on to SetCurrHand. The buttons
 * keep no choice of their own: what is lit follows from CurrHand and from whether the board is
 * busy.
 */
#include "game/play/tools_panel.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/services/mouse.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/puzzle/mosaics_logic.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {
TMosaicsLogic* PlayLogic() {
    // Null without a play screen or without its logic; callers must test it.
    auto* game = MainGame();
    return game ? game->Logic.get() : nullptr;
}

// The usual fade of an image's colour alpha toward 1 or 0.
void Fade(const Ref<TUIImage>& image, bool in) {
    float& a = image->RGB->a;
    // At a delta of 1 a full fade takes 20 frames. Clamping keeps the alpha within 0 to 1 however
    // long the frame was.
    float step = 0.05f * baseState.delta;
    a = in ? std::min(a + step, 1.0f) : std::max(a - step, 0.0f);
}
}  // namespace

// ---- THandTool ----

const ClassInfo* THandTool::GetClass() const { return FindClass("THandTool"); }
Ref<TGameObject> THandTool::Instantiate() { return New<THandTool>(); }

int THandTool::OnSetup() {
    Hover = Cast<TUIImage>(FindObject("Hover"));
    Picked = Cast<TUIImage>(FindObject("Picked"));
    return 0;
}

int THandTool::isNoAction() {
    auto* logic = PlayLogic();
    // Without a logic the answer is 0, the same as while the board is busy, so nothing can be
    // chosen then.
    return logic && logic->isHolded == 0 && logic->HoldedList.empty() ? 1 : 0;
}

int THandTool::OnPrepare() {
    auto* logic = PlayLogic();
    Hover->RGB->a = 0;
    // Set outright rather than faded, so the screen opens with the right tool already lit.
    // CurrHand counts from 1: a value of 2 lights the tool with index 1.
    Picked->RGB->a = logic && logic->CurrHand - 1 == ToolIndex ? 1.0f : 0.0f;
    return 0;
}

int THandTool::OnUpdate() {
    auto* logic = PlayLogic();
    if (!logic) return 0;
    bool current = logic->CurrHand - 1 == ToolIndex;
    bool idle = isNoAction() == 1;
    // Picked also goes dark during a drag, although the tool remains chosen.
    Fade(Picked, current && idle);
    // MainGame() needs no null test here, because a logic was found through it above.
    bool choosable = isObjectOver() && MainGame()->State == TMainGame::STATE_GAME && idle && !current;
    Fade(Hover, choosable);
    // The press counts only while the tool is choosable, so a drag that passes over the button
    // cannot switch tools. The value of current was read earlier, so Picked starts to light on the
    // next update.
    if (choosable && servicesState.Mouse.LeftPressed) logic->SetCurrHand(ToolIndex + 1);
    return 0;
}

const ClassInfo* THand::GetClass() const { return FindClass("THand"); }
Ref<TGameObject> THand::Instantiate() { return New<THand>(); }

const ClassInfo* THammer::GetClass() const { return FindClass("THammer"); }
Ref<TGameObject> THammer::Instantiate() { return New<THammer>(); }

// ---- TToolsPanel ----

const ClassInfo* TToolsPanel::GetClass() const { return FindClass("TToolsPanel"); }
Ref<TGameObject> TToolsPanel::Instantiate() { return New<TToolsPanel>(); }

int TToolsPanel::OnSetup() {
    Tools[0] = Cast<THandTool>(FindObject("Tool_Hand"));
    Tools[1] = Cast<THandTool>(FindObject("Tool_Hammer"));
    // Both children must be present under these names. ToolIndex defaults to 0, so without these
    // lines the hammer would also act as tool 0.
    Tools[0]->ToolIndex = 0;
    Tools[1]->ToolIndex = 1;
    return 0;
}

void RegisterToolsPanelClasses() {
    ClassInfo& t = RegisterClassOf<THandTool>("THandTool", "TGameObject");
    EG_FIELD(t, THandTool, Picked);
    EG_FIELD(t, THandTool, Hover);
    EG_FIELD(t, THandTool, ToolIndex);
    EG_METHOD(t, THandTool, isNoAction);
    RegisterClassOf<THand>("THand", "THandTool");
    RegisterClassOf<THammer>("THammer", "THandTool");
    RegisterClassOf<TToolsPanel>("TToolsPanel", "TGameObject");
}

}  // namespace eg
