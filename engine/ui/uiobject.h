#pragma once
// TUIObject: the base of every widget. Once per frame, in its update, it works out whether the
// pointer is over it, whether it is held (pressed on and not yet released) and whether it was
// clicked (released after a hold); every rise and fall of those states is an event that records the
// widget in an input slot of its root screen, calls an overridable hook and runs the handler bound
// by name in the screen file's "UI" block.
#include <functional>
#include <string>

#include "engine/scene/gameobject.h"
#include "engine/ui/ui_state.h"

namespace eg {

class TRegFunc;
class TAppScreen;

class TUIObject : public TGameObject {
public:
    TUIObject();

    int _LastIsOver = 0;
    int _LastIsHolded = 0;
    int _LastIsClicked = 0;
    int isOver = 0;
    int isHolded = 0;
    int isClicked = 0;
    int isActivated = 1;
    int isClickable = 0;
    int isHoverable = 0;
    int TextLine = 0;
    Ref<TRegFunc> FuncOnOver;
    Ref<TRegFunc> FuncOnOverEnd;
    Ref<TRegFunc> FuncOnClick;
    Ref<TRegFunc> FuncOnHold;
    Ref<TRegFunc> FuncOnRelease;
    std::string StringOnOver;
    std::string StringOnOverEnd;
    std::string StringOnClick;
    std::string StringOnHold;
    std::string StringOnRelease;

    const ClassInfo* GetClass() const override;

    static int OnClickGlobal();
    static int OnHoverGlobal(const Ref<TUIObject>& widget);

    virtual int SetFuncOnOver(const std::string& name);
    virtual int SetFuncOnOverEnd(const std::string& name);
    virtual int SetFuncOnClick(const std::string& name);
    virtual int SetFuncOnHold(const std::string& name);
    virtual int SetFuncOnRelease(const std::string& name);
    virtual int UIClear();
    virtual int SetLine(int line);
    virtual int SetText(const std::string&) { return 0; }
    // SetText on every widget below this one, depth first; this one stays as it is.
    virtual int SetSubText(const std::string& text);
    // The pointer state machine.
    virtual int UpdateOver();
    virtual int ACTION_OverEnd();
    virtual int ACTION_HoldEnd();
    virtual int ACTION_Click();
    virtual int ACTION_Hold();
    virtual int ACTION_Over();
    // The kind's own step after the state machine.
    virtual int UpdateUIType() { return 0; }
    virtual int Deactivate();
    virtual int Activate();
    virtual int OnOver() { return 0; }
    virtual int OnHolded() { return 0; }
    virtual int OnClicked() { return 0; }
    virtual int OnOverEnd() { return 0; }
    virtual int OnHoldedEnd() { return 0; }
    virtual int OnClickedEnd() { return 0; }

    int DrawType() override { return 0; }
    int UpdateType() override;
    int OnFree() override;
    int SaveTypeData(const Ref<TBlockFile>& bf) override;
    int LoadTypeData(const Ref<TBlockFile>& bf) override;
    Ref<TGameObject> Instantiate() override;

protected:
    // The creation step of a concrete widget kind: it is named after its class.
    void NameAfterClass();
    // The screen or pop-up at the root of the widget's tree; none outside a screen.
    Ref<TAppScreen> RootScreen();

private:
    enum class Slot { Over, Hold, Click, OverEnd, HoldEnd };
    // A press on the widget released within the same frame.
    bool isClickedWithinFrame();
    int RunEvent(Slot slot, const Ref<TRegFunc>& func, const std::string& name);
};

// The three button kinds, for which the screens run the game-wide hooks.
bool isUIButtonKind(const Object* widget);

void RegisterUIObjectClass();

}  // namespace eg
