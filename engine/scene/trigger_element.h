#pragma once
// The elements of a trigger: conditions, which test something each update, and actions, which do
// something each update until they report done. Every kind has a number, a title and a one-line
// text form of its parameters ("<number> <word> <word> ..."); one prototype of each known kind
// stands in TriggerConditionsList or TriggerActionsList, from which saved elements are remade.
#include <string>
#include <vector>

#include "engine/scene/scene_state.h"
#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TAppTrigger;
struct FieldInfo;

class TAppTriggerElement : public Object {
    EG_REFLECT(TAppTriggerElement)

    WeakRef<TAppTrigger> Trigger;  // set by whoever builds the element
    Ref<TAppTrigger> GetTrigger() const { return Trigger.lock(); }

    virtual int OnFree() { return 0; }
    // Drops the trigger, then the kind's own clean-up.
    virtual int Free();
    // Back to the state of a fresh element, before its trigger waits again.
    virtual int Reset() { return 0; }
    virtual std::string GetTitle() const { return "Pick"; }
    virtual int GetId() const { return 0; }
    // The reflected field of the element's own class, any letter case; none when absent.
    virtual const FieldInfo* GetField(const std::string& name) const;
    // The text form: the number, then each parameter after one space.
    virtual std::string Save() const { return ""; }
    // Reads the words of a text form (word 0 is the number); too few words change nothing.
    virtual int Load(const std::vector<std::string>&) { return 0; }
};

class TAppTriggerCondition : public TAppTriggerElement {
    EG_REFLECT(TAppTriggerCondition)

    int isLogicReversed = 0;  // holds exactly when its own test fails

    std::string GetTitle() const override { return "No Condition"; }
    virtual Ref<TAppTriggerCondition> Instantiate() const { return nullptr; }
    virtual int CopyOwn(TAppTriggerCondition&) const { return 0; }
    // A new element of the same kind with the same trigger, reversal and parameters.
    virtual Ref<TAppTriggerCondition> Copy() const;
    virtual int OnCheck() { return 0; }
    int Check();
};

class TAppTriggerAction : public TAppTriggerElement {
    EG_REFLECT(TAppTriggerAction)

    std::string GetTitle() const override { return "No Action"; }
    virtual Ref<TAppTriggerAction> Instantiate() const { return nullptr; }
    virtual int CopyOwn(TAppTriggerAction&) const { return 0; }
    virtual Ref<TAppTriggerAction> Copy() const;
    // One update's work; non-zero once done.
    virtual int Run() { return 0; }
};

int AddUserTriggerCondition(const Ref<TAppTriggerCondition>& condition);
int AddUserTriggerAction(const Ref<TAppTriggerAction>& action);

// A new element remade from its text form through the prototype of its number; none (and a
// warning) for a number no registered kind has.
Ref<TAppTriggerCondition> LoadTriggerCondition(const std::string& text, const Ref<TAppTrigger>& trigger);
Ref<TAppTriggerAction> LoadTriggerAction(const std::string& text, const Ref<TAppTrigger>& trigger);

void RegisterTriggerElementClasses();

}  // namespace eg
