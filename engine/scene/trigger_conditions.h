#pragma once
// The engine's trigger conditions: the mouse inside a screen rectangle (10001), a mouse button hit
// (10002), a key hit (10003) and a registered function answering true (10004).
#include "engine/scene/trigger_element.h"

namespace eg {

class TDim;
class TRegFunc;

class TATC_MouseInRect : public TAppTriggerCondition {
    EG_REFLECT(TATC_MouseInRect)
    TATC_MouseInRect();

    Ref<TDim> Dim;  // in screen coordinates, edges included

    std::string GetTitle() const override { return "Mouse in rect"; }
    int GetId() const override { return 10001; }
    Ref<TAppTriggerCondition> Instantiate() const override;
    int CopyOwn(TAppTriggerCondition& target) const override;
    int OnCheck() override;
    int OnFree() override;
    std::string Save() const override;
    int Load(const std::vector<std::string>& words) override;
};

class TATC_MouseHit : public TAppTriggerCondition {
    EG_REFLECT(TATC_MouseHit)

    int Button = 1;  // 2 right, 3 middle, anything else left

    std::string GetTitle() const override { return "Mouse Hit"; }
    int GetId() const override { return 10002; }
    Ref<TAppTriggerCondition> Instantiate() const override;
    int CopyOwn(TAppTriggerCondition& target) const override;
    int OnCheck() override;
    std::string Save() const override;
    int Load(const std::vector<std::string>& words) override;
};

class TATC_KeyHit : public TAppTriggerCondition {
    EG_REFLECT(TATC_KeyHit)

    int KeyCode = 0;

    std::string GetTitle() const override { return "Key Hit"; }
    int GetId() const override { return 10003; }
    Ref<TAppTriggerCondition> Instantiate() const override;
    int CopyOwn(TAppTriggerCondition& target) const override;
    // The presses since the last query of that key (the query clears them).
    int OnCheck() override;
    std::string Save() const override;
    int Load(const std::vector<std::string>& words) override;
};

class TATC_FunctionTrue : public TAppTriggerCondition {
    EG_REFLECT(TATC_FunctionTrue)

    Ref<TRegFunc> Func;

    std::string GetTitle() const override { return "Function is True"; }
    int GetId() const override { return 10004; }
    Ref<TAppTriggerCondition> Instantiate() const override;
    int CopyOwn(TAppTriggerCondition& target) const override;
    int OnCheck() override;
    std::string Save() const override;
    int Load(const std::vector<std::string>& words) override;
};

void RegisterTriggerConditionClasses();

}  // namespace eg
