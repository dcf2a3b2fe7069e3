/*
 * Implements the trigger conditions that look at the mouse, a key or a registered function. A
 * trigger asks them through Check, which calls OnCheck and applies the reversal, so the code here
 * deals only with the plain answer, where 0 means not met. Each is saved as its id and at most one
 * further word, and Load leaves the condition unchanged when that word is missing. They keep no
 * result between checks and query the input or the function anew each time.
 */
#include "engine/scene/trigger_conditions.h"

#include "engine/services/mouse.h"
#include "engine/data/numtext.h"
#include "engine/scene/registry.h"
#include "engine/values/dim.h"
#include "platform/input/input.h"
#include "core/text.h"
#include "engine/services/services_state.h"

namespace eg {

// ---- Mouse in rect ----

TATC_MouseInRect::TATC_MouseInRect() : Dim(CreateDim(64, 64, 128, 128)) {}

Ref<TAppTriggerCondition> TATC_MouseInRect::Instantiate() const { return New<TATC_MouseInRect>(); }

int TATC_MouseInRect::CopyOwn(TAppTriggerCondition& target) const {
    // The copy refers to the same rectangle object, so changing its values in place shows in both
    // conditions. Load replaces the reference instead and leaves the other condition alone.
    if (auto* t = dynamic_cast<TATC_MouseInRect*>(&target)) t->Dim = Dim;
    return 0;
}

int TATC_MouseInRect::OnCheck() { return Mouse::InDim(Dim); }

int TATC_MouseInRect::OnFree() {
    Dim.reset();
    return 0;
}

std::string TATC_MouseInRect::Save() const {
    // After OnFree there is no rectangle, and one made from zeros is written so that the second
    // word is present. The text must contain no blank, because Load takes a single word.
    return std::to_string(GetId()) + " " + (Dim ? Dim->ToString() : CreateDim(0, 0)->ToString());
}

int TATC_MouseInRect::Load(const std::vector<std::string>& words) {
    if (words.size() < 2) return 0;
    Dim = LoadDimFromString(words[1]);
    return 0;
}

// ---- Mouse hit ----

Ref<TAppTriggerCondition> TATC_MouseHit::Instantiate() const { return New<TATC_MouseHit>(); }

int TATC_MouseHit::CopyOwn(TAppTriggerCondition& target) const {
    if (auto* t = dynamic_cast<TATC_MouseHit*>(&target)) t->Button = Button;
    return 0;
}

int TATC_MouseHit::OnCheck() {
    // The pressed state is only read here, not cleared, so several conditions can see the same
    // press in one update.
    if (Button == 2) return servicesState.Mouse.RightPressed;
    if (Button == 3) return servicesState.Mouse.MidPressed;
    return servicesState.Mouse.LeftPressed;
}

std::string TATC_MouseHit::Save() const { return std::to_string(GetId()) + " " + std::to_string(Button); }

int TATC_MouseHit::Load(const std::vector<std::string>& words) {
    if (words.size() < 2) return 0;
    Button = TextToInt(Trim(words[1]));
    return 0;
}

// ---- Key hit ----

Ref<TAppTriggerCondition> TATC_KeyHit::Instantiate() const { return New<TATC_KeyHit>(); }

int TATC_KeyHit::CopyOwn(TAppTriggerCondition& target) const {
    if (auto* t = dynamic_cast<TATC_KeyHit*>(&target)) t->KeyCode = KeyCode;
    return 0;
}

int TATC_KeyHit::OnCheck() {
    // Codes 0 to 255 are passed on; 256 or -1 answers 0 without a query, which a reversed
    // condition turns into met.
    if (KeyCode < 0 || KeyCode > 255) return 0;
    // Because the query clears the presses, a second condition on the same key checked right
    // afterwards no longer finds them.
    return KeyHit(KeyCode);
}

std::string TATC_KeyHit::Save() const { return std::to_string(GetId()) + " " + std::to_string(KeyCode); }

int TATC_KeyHit::Load(const std::vector<std::string>& words) {
    if (words.size() < 2) return 0;
    KeyCode = TextToInt(Trim(words[1]));
    return 0;
}

// ---- Function is true ----

Ref<TAppTriggerCondition> TATC_FunctionTrue::Instantiate() const { return New<TATC_FunctionTrue>(); }

int TATC_FunctionTrue::CopyOwn(TAppTriggerCondition& target) const {
    if (auto* t = dynamic_cast<TATC_FunctionTrue*>(&target)) t->Func = Func;
    return 0;
}

// The function runs at each check while the trigger waits, so its side effects repeat. Without a
// function the answer is 0, which a reversed condition reports as met.
int TATC_FunctionTrue::OnCheck() { return Func ? Func->Run() : 0; }

// Without a function the form names none, and reads back as none.
std::string TATC_FunctionTrue::Save() const {
    return std::to_string(GetId()) + (Func ? " " + Func->Name : std::string());
}

int TATC_FunctionTrue::Load(const std::vector<std::string>& words) {
    // The form saved without a function has only the id and ends here, leaving Func as it was.
    if (words.size() < 2) return 0;
    Func = GetRegisteredFunction(Trim(words[1]));
    return 0;
}

// ---- Registration ----

void RegisterTriggerConditionClasses() {
    ClassInfo& r = RegisterClassOf<TATC_MouseInRect>("TATC_MouseInRect", "TAppTriggerCondition");
    EG_FIELD(r, TATC_MouseInRect, Dim);
    ClassInfo& m = RegisterClassOf<TATC_MouseHit>("TATC_MouseHit", "TAppTriggerCondition");
    EG_FIELD(m, TATC_MouseHit, Button);
    ClassInfo& k = RegisterClassOf<TATC_KeyHit>("TATC_KeyHit", "TAppTriggerCondition");
    EG_FIELD(k, TATC_KeyHit, KeyCode);
    ClassInfo& f = RegisterClassOf<TATC_FunctionTrue>("TATC_FunctionTrue", "TAppTriggerCondition");
    EG_FIELD(f, TATC_FunctionTrue, Func);
}

// Gives one instance of each kind in its default state, each with an id of its own.
TList<Ref<TAppTriggerCondition>> BuiltInTriggerConditions() {
    TList<Ref<TAppTriggerCondition>> list;
    list.AddLast(New<TATC_MouseInRect>());
    list.AddLast(New<TATC_MouseHit>());
    list.AddLast(New<TATC_KeyHit>());
    list.AddLast(New<TATC_FunctionTrue>());
    return list;
}

}  // namespace eg
