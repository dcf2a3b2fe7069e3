/*
 * Turns saved text into trigger elements, copies them and applies the reversal of conditions. The
 * first word of the text selects a prototype by id from the scene's list; the prototype makes a
 * new instance, which then reads the words itself. User kinds are appended to those same lists, so
 * they must be added before a text that uses them is loaded.
 */
#include "engine/scene/trigger_element.h"

#include "engine/base/errors.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/scene/scene_state.h"

namespace eg {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    for (auto& w : ExplodeText(text, " "))
        if (!w.empty()) out.push_back(w);
    return out;
}

template <class E> Ref<E> Remade(const TList<Ref<E>>& kinds, const std::string& text, const Ref<TAppTrigger>& trigger,
                                const char* what) {
    auto words = Words(text);
    if (words.empty()) return nullptr;
    const int id = TextToInt(words[0]);
    for (auto& proto : kinds) {
        // The first prototype with the id wins, so a kind added later under an id already in the
        // list is not reached.
        if (!proto || proto->GetId() != id) continue;
        Ref<E> e = proto->Instantiate();
        if (!e) return nullptr;
        // The trigger is set before Load because an action may need it there, as
        // TATA_RunSimpleMethod does to find its method.
        e->Trigger = trigger;
        e->Load(words);
        return e;
    }
    Warning(std::string("Unknown trigger ") + what + " '" + words[0] + "'!");
    return nullptr;
}

}  // namespace

int TAppTriggerElement::Free() {
    Trigger.reset();
    return OnFree();
}

const FieldInfo* TAppTriggerElement::GetField(const std::string& name) const {
    const ClassInfo* c = GetClass();
    return c ? c->FindField(name) : nullptr;
}

Ref<TAppTriggerCondition> TAppTriggerCondition::Copy() const {
    Ref<TAppTriggerCondition> c = Instantiate();
    if (!c) return nullptr;
    c->Trigger = Trigger;
    c->isLogicReversed = isLogicReversed;
    // CopyOwn adds the values of the concrete class; what all conditions share has been set above.
    CopyOwn(*c);
    return c;
}

int TAppTriggerCondition::Check() {
    const int r = OnCheck();
    if (!isLogicReversed) return r;
    // Reversed, an answer of 3 becomes 0 and 0 becomes 1; unreversed, the 3 is passed on
    // unchanged.
    return r == 0 ? 1 : 0;
}

Ref<TAppTriggerAction> TAppTriggerAction::Copy() const {
    Ref<TAppTriggerAction> a = Instantiate();
    if (!a) return nullptr;
    a->Trigger = Trigger;
    CopyOwn(*a);
    return a;
}

int AddUserTriggerCondition(const Ref<TAppTriggerCondition>& condition) {
    if (condition) sceneState.TriggerConditionsList.AddLast(condition);
    return 0;
}

int AddUserTriggerAction(const Ref<TAppTriggerAction>& action) {
    if (action) sceneState.TriggerActionsList.AddLast(action);
    return 0;
}

Ref<TAppTriggerCondition> LoadTriggerCondition(const std::string& text, const Ref<TAppTrigger>& trigger) {
    return Remade(sceneState.TriggerConditionsList, text, trigger, "condition");
}

Ref<TAppTriggerAction> LoadTriggerAction(const std::string& text, const Ref<TAppTrigger>& trigger) {
    return Remade(sceneState.TriggerActionsList, text, trigger, "action");
}

void RegisterTriggerElementClasses() {
    RegisterClassOf<TAppTriggerElement>("TAppTriggerElement", "");
    ClassInfo& c = RegisterClassOf<TAppTriggerCondition>("TAppTriggerCondition", "TAppTriggerElement");
    EG_FIELD(c, TAppTriggerCondition, isLogicReversed);
    RegisterClassOf<TAppTriggerAction>("TAppTriggerAction", "TAppTriggerElement");
}

}  // namespace eg
