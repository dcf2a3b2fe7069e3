/*
 * Steps a trigger through its life with one number, isRun: Update tests the conditions while it is
 * 0, sets it to 1 once they hold and passes control to UpdateRun, which walks the action list.
 * Reset takes the number and the elements back to waiting. Save and Load map the trigger to one
 * flat block entry, in which the stored condition count marks where the actions begin. Copy builds
 * a second trigger whose elements point back to it and not to the source.
 */
#include "engine/scene/trigger.h"

#include <algorithm>

#include "engine/data/blockfile.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/trigger_element.h"

namespace eg {

namespace {

template <class E> void RemoveFirst(std::vector<Ref<E>>& v, const Ref<E>& e) {
    auto it = std::find(v.begin(), v.end(), e);
    if (it != v.end()) v.erase(it);
}

constexpr int kStringValue = 0;
constexpr int kIntValue = 1;

}  // namespace

std::vector<Ref<TAppTriggerCondition>> TAppTrigger::CopyConditions() const {
    std::vector<Ref<TAppTriggerCondition>> out;
    for (auto& c : Conditions)
        if (auto k = c ? c->Copy() : nullptr) out.push_back(k);
    return out;
}

std::vector<Ref<TAppTriggerAction>> TAppTrigger::CopyActions() const {
    std::vector<Ref<TAppTriggerAction>> out;
    for (auto& a : Actions)
        if (auto k = a ? a->Copy() : nullptr) out.push_back(k);
    return out;
}

Ref<TAppTrigger> TAppTrigger::Copy() const {
    auto t = New<TAppTrigger>();
    t->Obj = Obj;
    t->Name = Name;
    t->Id = Id;
    t->isRepeatable = isRepeatable;
    // An element's own Copy still carries the source's Trigger, which the loops below replace.
    // isRun is left at its initial 0.
    t->Conditions = CopyConditions();
    t->Actions = CopyActions();
    // The copies belong to the new trigger.
    for (auto& c : t->Conditions) c->Trigger = t;  // the copies hold no empty entries
    for (auto& a : t->Actions) a->Trigger = t;
    return t;
}

int TAppTrigger::AddAction(const Ref<TAppTriggerAction>& action) {
    if (action) Actions.push_back(action);
    return 0;
}

int TAppTrigger::AddCondition(const Ref<TAppTriggerCondition>& condition) {
    if (condition) Conditions.push_back(condition);
    return 0;
}

int TAppTrigger::RemoveAction(const Ref<TAppTriggerAction>& action) {
    RemoveFirst(Actions, action);
    return 0;
}

int TAppTrigger::RemoveCondtition(const Ref<TAppTriggerCondition>& condition) {
    RemoveFirst(Conditions, condition);
    return 0;
}

int TAppTrigger::Free() {
    Obj.reset();
    // The elements are freed before the lists are cleared, so each drops its link to this trigger
    // even if something else still holds it.
    for (auto& c : Conditions)
        if (c) c->Free();
    for (auto& a : Actions)
        if (a) a->Free();
    Conditions.clear();
    Actions.clear();
    return 0;
}

int TAppTrigger::Reset() {
    isRun = 0;
    for (auto& c : Conditions)
        if (c) c->Reset();
    for (auto& a : Actions)
        if (a) a->Reset();
    return 0;
}

int TAppTrigger::UpdateRun() {
    const int n = static_cast<int>(Actions.size());
    // With 3 actions, isRun 1 to 3 names an action and 4 is the finished state, so the final 1 is
    // returned only by the call that completes the last action.
    if (isRun > n || isRun < 1) return 0;
    const Ref<TAppTriggerAction>& action = Actions[static_cast<size_t>(isRun - 1)];
    // An unfinished action leaves isRun as it is, so the same one is asked again at the next
    // update.
    if (!action || action->Run() == 0) return 0;
    ++isRun;
    // At most one action completes per call: three actions that finish at once still take three
    // updates.
    if (isRun <= n) return 0;
    if (isRepeatable) {
        Reset();
        return 0;
    }
    return 1;
}

int TAppTrigger::Update() {
    if (isRun == 0) {
        // Testing stops at the first condition that fails, so later ones are not queried in that
        // update; this matters for key conditions, whose query clears the presses. An empty list
        // passes at once.
        for (auto& c : Conditions)
            if (!c || c->Check() == 0) return 0;
        isRun = 1;
    }
    return UpdateRun();
}

int TAppTrigger::Save(const Ref<TBlockFile>& entry) {
    if (!entry) return 0;
    int i = 0;
    entry->AddEntry(Name, i++, kStringValue);
    entry->AddEntry(std::to_string(Id), i++, kIntValue);
    entry->AddEntry(std::to_string(isRepeatable), i++, kIntValue);
    int conditions = 0;
    // Only the entries written below are counted; a higher count would make Load read actions as
    // conditions.
    for (auto& c : Conditions) conditions += c ? 1 : 0;
    entry->AddEntry(std::to_string(conditions), i++, kIntValue);
    for (auto& c : Conditions)
        if (c) entry->AddEntry((c->isLogicReversed ? "!" : "") + c->Save(), i++, kStringValue);
    for (auto& a : Actions)
        if (a) entry->AddEntry(a->Save(), i++, kStringValue);
    return 0;
}

int TAppTrigger::Load(const Ref<TBlockFile>& entry) {
    if (!entry || entry->GetSize() < 4) return 0;
    Ref<TAppTrigger> self = Self<TAppTrigger>();
    Name = entry->GetString(0);
    Id = entry->GetInt(1);
    isRepeatable = entry->GetInt(2);
    const int size = entry->GetSize();
    // Of 7 values with a count of 2, indexes 4 and 5 are conditions and 6 is an action; a count of
    // 9 is cut to 3. The size check above keeps the upper bound from falling below 0.
    const int conditions = std::clamp(entry->GetInt(3), 0, size - 4);
    for (int i = 4; i < 4 + conditions; ++i) {
        std::string text = entry->GetString(i);
        // The mark is cut off before loading because the loader reads the first word as the
        // numeric id.
        const bool reversed = !text.empty() && text[0] == '!';
        if (auto c = LoadTriggerCondition(reversed ? text.substr(1) : text, self)) {
            c->isLogicReversed = reversed ? 1 : 0;
            AddCondition(c);
        }
    }
    for (int i = 4 + conditions; i < size; ++i)
        if (auto a = LoadTriggerAction(entry->GetString(i), self)) AddAction(a);
    return 0;
}

Ref<TAppTrigger> CreateNewAppTrigger(const Ref<TGameObject>& owner) {
    auto t = New<TAppTrigger>();
    t->Obj = owner;
    if (!owner) return t;
    // An owner holding two triggers gives the new one number 3 and the name "Trigger-3"; the count
    // must be taken before AddTrigger.
    t->Id = static_cast<int>(owner->Triggers.size()) + 1;
    t->Name = "Trigger-" + std::to_string(t->Id);
    owner->AddTrigger(t);
    return t;
}

void RegisterTriggerClass() {
    ClassInfo& c = RegisterClassOf<TAppTrigger>("TAppTrigger", "TAppComponent");
    EG_FIELD(c, TAppTrigger, Name);
    EG_FIELD(c, TAppTrigger, Id);
    EG_FIELD(c, TAppTrigger, Conditions);
    EG_FIELD(c, TAppTrigger, Actions);
    EG_FIELD(c, TAppTrigger, isRun);
    EG_FIELD(c, TAppTrigger, isRepeatable);
    EG_METHOD(c, TAppTrigger, Reset);
}

}  // namespace eg
