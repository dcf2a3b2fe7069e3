/*
 * Turns the mouse state into per-widget hover, hold and click events. UpdateType runs UpdateOver
 * first, which compares the new flags with the previous frame's and calls the ACTION methods;
 * these meet in RunEvent, which notes the widget on its root screen, calls the hook and then runs
 * the bound handler. Handlers are kept both as a name, which is saved, and as the function found
 * for it. The setters keep the two in step.
 */
#include "engine/ui/uiobject.h"

#include "engine/services/mouse.h"
#include "engine/data/blockpath.h"
#include "core/text.h"
#include "engine/scene/registry.h"
#include "engine/scene/screen.h"
#include "core/reflect.h"
#include "engine/services/services_state.h"
#include "engine/ui/ui_state.h"

namespace eg {

namespace {

// "NULL" in any letter case stands for no handler.
std::string HandlerName(const std::string& name) { return ToUpper(name) == "NULL" ? std::string() : name; }

// The function is looked up once, here, and RunHandler uses that stored result. Changing only the
// text later does not change what runs.
int Bind(const std::string& name, std::string& text, Ref<TRegFunc>& func) {
    text = HandlerName(name);
    func = text.empty() ? nullptr : GetRegisteredFunction(text);
    return 0;
}

// The left button let go during the frame, though it may be down again by its end.
bool isReleasedWithinFrame() {
    for (const MouseTransition& t : Mouse::LeftTransitions())
        if (!t.down) return true;
    return false;
}

// A name without a function is reported to UnknownHandler at each event, so for Over or Hold that
// can be every frame.
int RunHandler(const Ref<TRegFunc>& func, const std::string& name) {
    if (func) return func->Run();
    if (!name.empty() && uiState.UnknownHandler) uiState.UnknownHandler(name);
    return 0;
}

}  // namespace

TUIObject::TUIObject() = default;

// The game-object base has already named the object after itself, before this kind existed.
void TUIObject::NameAfterClass() {
    Name.clear();
    CreateNewGameObject(*this);
}

const ClassInfo* TUIObject::GetClass() const { return FindClass("TUIObject"); }

Ref<TGameObject> TUIObject::Instantiate() { return New<TUIObject>(); }

int TUIObject::OnClickGlobal() {
    if (uiState.OnClickFunc) uiState.OnClickFunc();
    return 0;
}

// Runs the hook only when the widget differs from the last one recorded, so resting on one widget
// triggers it once. The record is a weak reference and does not keep the widget alive.
int TUIObject::OnHoverGlobal(const Ref<TUIObject>& widget) {
    if (!uiState.OnHoverFunc || uiState.LastGlobalHoverObj.lock() == widget) return 0;
    uiState.OnHoverFunc();
    uiState.LastGlobalHoverObj = widget;
    return 0;
}

int TUIObject::SetFuncOnOver(const std::string& name) { return Bind(name, StringOnOver, FuncOnOver); }
int TUIObject::SetFuncOnOverEnd(const std::string& name) { return Bind(name, StringOnOverEnd, FuncOnOverEnd); }
int TUIObject::SetFuncOnClick(const std::string& name) { return Bind(name, StringOnClick, FuncOnClick); }
int TUIObject::SetFuncOnHold(const std::string& name) { return Bind(name, StringOnHold, FuncOnHold); }
int TUIObject::SetFuncOnRelease(const std::string& name) { return Bind(name, StringOnRelease, FuncOnRelease); }

// Clears the previous-frame flags along with the current ones, so the reset itself raises no
// OverEnd, HoldEnd or OnClickedEnd.
int TUIObject::UIClear() {
    isOver = isHolded = isClicked = 0;
    _LastIsOver = _LastIsHolded = _LastIsClicked = 0;
    return 0;
}

Ref<TAppScreen> TUIObject::RootScreen() { return Cast<TAppScreen>(GetRoot()); }

int TUIObject::SetLine(int line) {
    auto screen = RootScreen();
    // Outside a screen there is no text to fetch, so TextLine too stays as it was.
    if (!screen) return 0;
    TextLine = line;
    SetText(screen->GetTxt(line));
    return 0;
}

int TUIObject::SetSubText(const std::string& text) {
    for (auto& o : FindAllObjects2())
        if (auto w = Cast<TUIObject>(o)) w->SetText(text);
    return 0;
}

int TUIObject::Activate() {
    isActivated = 1;
    return 0;
}

int TUIObject::Deactivate() {
    isActivated = 0;
    return 0;
}

int TUIObject::UpdateType() {
    // Must come first: UpdateUIType of a kind such as the light button reads the flags set here
    // for the same frame.
    UpdateOver();
    UpdateUIType();
    return 0;
}

// A usual click spans frames: the press sets isHolded and runs Over and Hold; the release runs
// Over, Click and HoldEnd; the frame after that calls OnClickedEnd. Over and Hold run in each
// frame their state lasts, while the End events run once as it ends.
int TUIObject::UpdateOver() {
    _LastIsOver = isOver;
    _LastIsHolded = isHolded;
    _LastIsClicked = isClicked;
    isOver = 0;
    isClicked = 0;
    if (!isHoverable) return 0;
    // Returns before the events, so a widget deactivated while hovered or held drops those states
    // without OverEnd or HoldEnd.
    if (!isActivated) {
        isHolded = 0;
        return 0;
    }
    // A press and its release inside one frame: hover, hold and click all in this frame.
    bool wholeClick = false;
    if (isHolded) {
        // A held widget follows the pointer button, wherever the pointer goes. A release ends the
        // hold even when a new press follows it in the same frame.
        isOver = 1;
        if (!servicesState.Mouse.LeftHolded || isReleasedWithinFrame()) {
            isClicked = 1;
            isHolded = 0;
        }
    } else {
        isOver = isObjectOver() ? 1 : 0;
        if (isClickedWithinFrame()) {
            // The pointer may have left the widget by the end of the frame, but the press was on
            // it, so Over still has to run ahead of Hold and Click.
            isOver = 1;
            wholeClick = true;
        } else if (isOver && (servicesState.Mouse.LeftHolded || (servicesState.Mouse.LeftPressed && Mouse::LeftTransitions().empty()))) {
            // Without the transitions (a mouse filled in by hand) a press already let go still
            // holds, to click on the next frame; with them it was a whole click or not on this widget.
            isHolded = 1;
        }
    }
    if (isOver) ACTION_Over();
    if (wholeClick) {
        // isHolded is raised just for the Hold event, so that hooks and handlers see the same
        // flags as in a longer press, and is down again before Click runs.
        isHolded = 1;
        ACTION_Hold();
        isHolded = 0;
        isClicked = 1;
    } else if (isHolded) {
        ACTION_Hold();
    }
    if (isClicked) ACTION_Click();
    if (!isOver && _LastIsOver) ACTION_OverEnd();
    // In a whole click _LastIsHolded is 0, as the hold began and ended within this frame, so
    // wholeClick has to ask for HoldEnd itself.
    if (!isHolded && (_LastIsHolded || wholeClick)) ACTION_HoldEnd();
    // Only a hook: this step fills no screen slot and has no bound handler.
    if (!isClicked && _LastIsClicked) OnClickedEnd();
    return 0;
}

// Pairs each release with the press before it in the same frame. For up, down, up, the first
// release has no press here and is passed over, and only the second pair is tested.
bool TUIObject::isClickedWithinFrame() {
    const MouseTransition* press = nullptr;
    for (const MouseTransition& t : Mouse::LeftTransitions()) {
        if (t.down) {
            press = &t;
        } else if (press) {
            // The hit test is made at the place of the press, not where the pointer is now. The
            // object must stay alive until isObjectOver has returned.
            MousePointAt at(press->x, press->y);
            if (isObjectOver()) return true;
            press = nullptr;
        }
    }
    return false;
}

// The screen's slot is filled before the hook and the handler run, so both can already find the
// widget there. isClickable only decides whether Hold and Click are recorded; the hook and the
// handler run either way. A later widget with the same event overwrites the slot.
int TUIObject::RunEvent(Slot slot, const Ref<TRegFunc>& func, const std::string& name) {
    if (auto screen = RootScreen()) {
        Ref<TUIObject> self = Self<TUIObject>();
        switch (slot) {
        case Slot::Over: screen->Over_UIObject = self; break;
        case Slot::Hold: if (isClickable) screen->Hold_UIObject = self; break;
        case Slot::Click: if (isClickable) screen->Clicked_UIObject = self; break;
        case Slot::OverEnd: screen->OverEnd_UIObject = self; break;
        case Slot::HoldEnd: screen->HoldEnd_UIObject = self; break;
        }
    }
    switch (slot) {
    case Slot::Over: OnOver(); break;
    case Slot::Hold: OnHolded(); break;
    case Slot::Click: OnClicked(); break;
    case Slot::OverEnd: OnOverEnd(); break;
    case Slot::HoldEnd: OnHoldedEnd(); break;
    }
    return RunHandler(func, name);
}

int TUIObject::ACTION_Over() { return RunEvent(Slot::Over, FuncOnOver, StringOnOver); }
int TUIObject::ACTION_Hold() { return RunEvent(Slot::Hold, FuncOnHold, StringOnHold); }
int TUIObject::ACTION_Click() { return RunEvent(Slot::Click, FuncOnClick, StringOnClick); }
int TUIObject::ACTION_OverEnd() { return RunEvent(Slot::OverEnd, FuncOnOverEnd, StringOnOverEnd); }
int TUIObject::ACTION_HoldEnd() { return RunEvent(Slot::HoldEnd, FuncOnRelease, StringOnRelease); }

// Lets go of the functions but keeps their names.
int TUIObject::OnFree() {
    FuncOnOver.reset();
    FuncOnOverEnd.reset();
    FuncOnClick.reset();
    FuncOnHold.reset();
    FuncOnRelease.reset();
    return 0;
}

int TUIObject::SaveTypeData(const Ref<TBlockFile>& bf) {
    // A widget with no handlers gets no UI block; with at least one, all five entries are written,
    // empty ones included.
    if (StringOnOver.empty() && StringOnOverEnd.empty() && StringOnClick.empty() && StringOnHold.empty() &&
        StringOnRelease.empty())
        return 0;
    auto ui = CreateBlockFile("UI", bf);
    AddStringToBlock(ui, "OnOver", StringOnOver);
    AddStringToBlock(ui, "OnOverEnd", StringOnOverEnd);
    AddStringToBlock(ui, "OnClick", StringOnClick);
    AddStringToBlock(ui, "OnHold", StringOnHold);
    AddStringToBlock(ui, "OnRelease", StringOnRelease);
    return 0;
}

int TUIObject::LoadTypeData(const Ref<TBlockFile>& bf) {
    auto ui = GetBlockFile(bf, "UI");
    // Going through the setters finds the functions again and replaces all five bindings, so none
    // from before the load remains.
    SetFuncOnOver(GetBFString(ui, "OnOver"));
    SetFuncOnOverEnd(GetBFString(ui, "OnOverEnd"));
    SetFuncOnClick(GetBFString(ui, "OnClick"));
    SetFuncOnHold(GetBFString(ui, "OnHold"));
    SetFuncOnRelease(GetBFString(ui, "OnRelease"));
    return 0;
}

bool isUIButtonKind(const Object* widget) {
    return widget && (IsInstanceOf(widget, "TUIButton") || IsInstanceOf(widget, "TUILightButton"));
}

void RegisterUIObjectClass() {
    ClassInfo& c = RegisterClassOf<TUIObject>("TUIObject", "TGameObject");
    EG_FIELD(c, TUIObject, _LastIsOver);
    EG_FIELD(c, TUIObject, _LastIsHolded);
    EG_FIELD(c, TUIObject, _LastIsClicked);
    EG_FIELD(c, TUIObject, isOver);
    EG_FIELD(c, TUIObject, isHolded);
    EG_FIELD(c, TUIObject, isClicked);
    EG_FIELD(c, TUIObject, isActivated);
    EG_FIELD(c, TUIObject, isClickable);
    EG_FIELD(c, TUIObject, isHoverable);
    EG_FIELD(c, TUIObject, TextLine);
    // These are the names only. Writing one as a field leaves the bound function as it was;
    // SetFuncOnOver and its siblings change both.
    EG_FIELD(c, TUIObject, StringOnOver);
    EG_FIELD(c, TUIObject, StringOnOverEnd);
    EG_FIELD(c, TUIObject, StringOnClick);
    EG_FIELD(c, TUIObject, StringOnHold);
    EG_FIELD(c, TUIObject, StringOnRelease);
    EG_METHOD(c, TUIObject, UIClear);
    EG_METHOD(c, TUIObject, Activate);
    EG_METHOD(c, TUIObject, Deactivate);
}

}  // namespace eg
