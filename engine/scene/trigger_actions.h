#pragma once
// The engine's trigger actions: wait (20001), call a method of a game object (20002), run a
// registered function (20003), move a game object (20004), scale and turn one (20005). Objects are
// held weakly and saved by id, bound once the screen file being loaded is complete.
#include "engine/scene/trigger_element.h"

namespace eg {

class TGameObject;
class TRegFunc;
struct MethodInfo;

class TATA_Delay : public TAppTriggerAction {
    EG_REFLECT(TATA_Delay)

    int Time = 0;       // milliseconds
    int StartTime = 0;  // application time at which the wait is over; 0 before the first run

    std::string GetTitle() const override { return "Delay"; }
    int GetId() const override { return 20001; }
    Ref<TAppTriggerAction> Instantiate() const override;
    int CopyOwn(TAppTriggerAction& target) const override;
    // A repeated trigger waits again.
    int Reset() override;
    int Run() override;
    std::string Save() const override;
    int Load(const std::vector<std::string>& words) override;
};

class TATA_RunSimpleMethod : public TAppTriggerAction {
    EG_REFLECT(TATA_RunSimpleMethod)

    WeakRef<TGameObject> Obj;
    const MethodInfo* Meth = nullptr;

    std::string GetTitle() const override { return "Run Method"; }
    int GetId() const override { return 20002; }
    Ref<TAppTriggerAction> Instantiate() const override;
    int CopyOwn(TAppTriggerAction& target) const override;
    // Calls the method at every update; never done.
    int Run() override;
    std::string Save() const override;
    // The method is looked up on the game object holding the element's trigger.
    int Load(const std::vector<std::string>& words) override;
};

class TATA_RunFunction : public TAppTriggerAction {
    EG_REFLECT(TATA_RunFunction)

    Ref<TRegFunc> Func;
    int isConditional = 0;  // done only once the function answers non-zero

    std::string GetTitle() const override { return "Run Function"; }
    int GetId() const override { return 20003; }
    Ref<TAppTriggerAction> Instantiate() const override;
    int CopyOwn(TAppTriggerAction& target) const override;
    int Run() override;
    std::string Save() const override;
    int Load(const std::vector<std::string>& words) override;
};

class TATA_MoveObject : public TAppTriggerAction {
    EG_REFLECT(TATA_MoveObject)

    WeakRef<TGameObject> Obj;
    float x = 0, y = 0;
    int toPosition = 0;  // set: move to (x, y); clear: move by it

    std::string GetTitle() const override { return "MoveObject"; }
    int GetId() const override { return 20004; }
    Ref<TAppTriggerAction> Instantiate() const override;
    int CopyOwn(TAppTriggerAction& target) const override;
    int Run() override;
    std::string Save() const override;
    int Load(const std::vector<std::string>& words) override;
};

class TATA_TransformObject : public TAppTriggerAction {
    EG_REFLECT(TATA_TransformObject)

    WeakRef<TGameObject> Obj;
    float Sx = 0, Sy = 0, Rotation = 0;
    int toSet = 0;  // set: these values; clear: added at every update

    std::string GetTitle() const override { return "Transform Object"; }
    int GetId() const override { return 20005; }
    Ref<TAppTriggerAction> Instantiate() const override;
    int CopyOwn(TAppTriggerAction& target) const override;
    // Never done.
    int Run() override;
    std::string Save() const override;
    int Load(const std::vector<std::string>& words) override;
};

void RegisterTriggerActionClasses();

}  // namespace eg
