#pragma once
// TAppTrigger: a behaviour rule of a game object. While it waits, each update tests all its
// conditions; once they all hold it runs its actions one after another, each asked again every
// update until it reports done. After the last one it ends, or, when repeatable, waits again.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace eg {

class TAppTriggerCondition;
class TAppTriggerAction;

class TAppTrigger : public TAppComponent {
    EG_REFLECT(TAppTrigger)

    std::string Name;
    int Id = 0;  // the trigger's number within its game object
    std::vector<Ref<TAppTriggerCondition>> Conditions;
    std::vector<Ref<TAppTriggerAction>> Actions;
    // 0 while waiting; from 1 on the 1-based index of the current action; the number of actions
    // plus 1 once the last one is done.
    int isRun = 0;
    int isRepeatable = 0;

    virtual std::vector<Ref<TAppTriggerCondition>> CopyConditions() const;
    virtual std::vector<Ref<TAppTriggerAction>> CopyActions() const;
    // Same owner, name, number and repetition, copies of the elements; waiting.
    virtual Ref<TAppTrigger> Copy() const;
    virtual int AddAction(const Ref<TAppTriggerAction>& action);
    virtual int AddCondition(const Ref<TAppTriggerCondition>& condition);
    // The first occurrence of that very element.
    virtual int RemoveAction(const Ref<TAppTriggerAction>& action);
    virtual int RemoveCondtition(const Ref<TAppTriggerCondition>& condition);
    int Free() override;
    virtual int Reset();
    // Runs the current action once; 1 when the last one got done and the trigger does not repeat.
    virtual int UpdateRun();
    // 1 when the trigger ended in this call.
    virtual int Update();
    // One entry: the name, the number, the repetition flag, the number of conditions, then the
    // text form of each condition ("!" in front when reversed) and of each action.
    int Save(const Ref<TBlockFile>& entry) override;
    int Load(const Ref<TBlockFile>& entry) override;
};

// A new trigger of the game object, numbered after those it holds, handed to its AddTrigger.
Ref<TAppTrigger> CreateNewAppTrigger(const Ref<TGameObject>& owner);

void RegisterTriggerClass();

}  // namespace eg
