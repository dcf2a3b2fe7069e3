/*
 * Implements the trigger actions that wait, call a method, run a function, move an object or
 * transform it. Save writes the id and the values as blank-separated words, and Load reads them
 * back by position, with the id at index 0. Run answers 0 to be asked again and non-zero to let
 * the trigger go on. Objects are saved by id, and loading only requests them, to be bound later
 * through the reflected "Obj" field. That field exists only after RegisterTriggerActionClasses has
 * run, so registration must come before loading.
 */
#include "engine/scene/trigger_actions.h"

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/data/numtext.h"
#include "engine/scene/field_request.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/scene/trigger.h"
#include "core/text.h"

namespace eg {

namespace {

// The leading blank lets the words be appended directly to the id. A missing object becomes " 0",
// which RequestObject reads as no object.
std::string Word(const Ref<TGameObject>& o) { return " " + std::to_string(o ? o->Id : 0); }
std::string Word(float v) { return " " + FloatToText(v); }
std::string Word(int v) { return " " + std::to_string(v); }

int IntWord(const std::string& w) { return TextToInt(Trim(w)); }
float FloatWord(const std::string& w) { return TextToFloat(Trim(w)); }

// The element's "Obj" is bound to the object of that id once the screen being loaded is complete.
// Id 0 names no object.
void RequestObject(TAppTriggerAction& element, const std::string& word) {
    const int id = IntWord(word);
    if (id == 0) return;
    // The request works on the reflected field, so it is made only for a class that registered
    // "Obj".
    if (const FieldInfo* f = element.GetField("Obj")) CreateRequest_FieldObject(nullptr, *f, element.Self<Object>(), id, 0);
}

// A reflected game-object field over a weak member, so that an action that moves its own game
// object does not keep it alive.
template <class C> void AddWeakObjectField(ClassInfo& cls, WeakRef<TGameObject> C::*m) {
    // A repeated registration must not append the field a second time.
    if (reflect_detail::OwnField(cls, "Obj")) return;
    FieldInfo f;
    f.name = "Obj";
    f.typeName = "TGameObject";
    // Locking hands the caller a strong reference, or null once the object is gone.
    f.getObject = [m](Object& o) -> Ref<Object> { return (reflect_detail::Target<C>(o).*m).lock(); };
    f.setObject = [m](Object& o, const Ref<Object>& v) {
        reflect_detail::Target<C>(o).*m = reflect_detail::CastForField<TGameObject>(v, "Obj");
    };
    f.getText = [m](Object& o) -> std::string {
        auto g = (reflect_detail::Target<C>(o).*m).lock();
        // The text form is the object's id, and empty when the object no longer exists.
        return g ? std::to_string(g->Id) : std::string();
    };
    cls.ownFields.push_back(std::move(f));
}

}  // namespace

// ---- Delay ----

Ref<TAppTriggerAction> TATA_Delay::Instantiate() const { return New<TATA_Delay>(); }

int TATA_Delay::CopyOwn(TAppTriggerAction& target) const {
    // StartTime is left out, so a copy made during a wait begins a full wait of its own.
    if (auto* t = dynamic_cast<TATA_Delay*>(&target)) t->Time = Time;
    return 0;
}

int TATA_Delay::Reset() {
    // Zero marks the wait as not begun, which makes the next Run compute a new end time.
    StartTime = 0;
    return 0;
}

int TATA_Delay::Run() {
    // The first call fixes the end of the wait: with Time 500 at clock time 12000, StartTime
    // becomes 12500 and Run answers 0 until the clock reaches it. A Time of 0 is done in the first
    // call.
    if (StartTime == 0) StartTime = AppMilliSecs() + Time;
    return AppMilliSecs() >= StartTime ? 1 : 0;
}

std::string TATA_Delay::Save() const { return std::to_string(GetId()) + Word(Time); }

int TATA_Delay::Load(const std::vector<std::string>& words) {
    // A record that is too short leaves the fields as they were.
    if (words.size() < 2) return 0;
    Time = IntWord(words[1]);
    return 0;
}

// ---- Run method ----

Ref<TAppTriggerAction> TATA_RunSimpleMethod::Instantiate() const { return New<TATA_RunSimpleMethod>(); }

int TATA_RunSimpleMethod::CopyOwn(TAppTriggerAction& target) const {
    if (auto* t = dynamic_cast<TATA_RunSimpleMethod*>(&target)) {
        t->Obj = Obj;
        // The method info is a plain pointer that the action does not own, so the copy refers to
        // the same one.
        t->Meth = Meth;
    }
    return 0;
}

int TATA_RunSimpleMethod::Run() {
    // The lock keeps the object alive during the call, even if the method makes its other holders
    // let go of it.
    Ref<TGameObject> o = Obj.lock();
    if (!o || !Meth) return 0;
    // The method was found on the trigger's own object; another object must have it too.
    const ClassInfo* c = o->GetClass();
    if (!c || !c->FindMethod(Meth->name)) return 0;
    // A reflection error becomes a warning, so it does not break off the update of the trigger;
    // other exceptions pass through.
    try {
        Meth->call(*o);
    } catch (const ReflectionError& e) {
        Warning(e.what());
    }
    return 0;
}

std::string TATA_RunSimpleMethod::Save() const {
    Ref<TGameObject> o = Obj.lock();
    // This form has two words, fewer than the three Load asks for, so reading it leaves a fresh
    // action without object and method.
    if (!o || !Meth) return std::to_string(GetId()) + Word(o);
    return std::to_string(GetId()) + Word(o) + " " + Meth->name;
}

int TATA_RunSimpleMethod::Load(const std::vector<std::string>& words) {
    if (words.size() < 3) return 0;
    RequestObject(*this, words[1]);
    // The target object may not be bound yet at this point, so the method is looked up on the
    // trigger's owner. The element's Trigger and the trigger's Obj must therefore be set before
    // Load.
    auto t = GetTrigger();
    Ref<TGameObject> holder = t ? t->GetObj() : nullptr;
    if (!holder) return 0;
    try {
        Meth = holder->FindMethod(Trim(words[2]));
    } catch (const ReflectionError& e) {
        Error(e.what());
    }
    return 0;
}

// ---- Run function ----

Ref<TAppTriggerAction> TATA_RunFunction::Instantiate() const { return New<TATA_RunFunction>(); }

int TATA_RunFunction::CopyOwn(TAppTriggerAction& target) const {
    if (auto* t = dynamic_cast<TATA_RunFunction*>(&target)) {
        t->Func = Func;
        t->isConditional = isConditional;
    }
    return 0;
}

// Without a function there is nothing to wait for: done.
int TATA_RunFunction::Run() {
    if (!Func) return 1;
    const int r = Func->Run();
    // Without the condition flag the function runs once and its answer is ignored. With it, an
    // answer of 0 makes the trigger call the function again at the next update.
    if (!isConditional) return 1;
    return r;
}

std::string TATA_RunFunction::Save() const {
    // The "-" stands in for a missing name, so the flag stays at index 2 and the record keeps its
    // three words.
    return std::to_string(GetId()) + " " + (Func ? Func->Name : std::string("-")) + Word(isConditional);
}

int TATA_RunFunction::Load(const std::vector<std::string>& words) {
    if (words.size() < 3) return 0;
    Func = GlobalAccessManager::FindFunction(words[1]);
    isConditional = IntWord(words[2]);
    return 0;
}

// ---- Move object ----

Ref<TAppTriggerAction> TATA_MoveObject::Instantiate() const { return New<TATA_MoveObject>(); }

int TATA_MoveObject::CopyOwn(TAppTriggerAction& target) const {
    if (auto* t = dynamic_cast<TATA_MoveObject*>(&target)) {
        t->Obj = Obj;
        t->x = x;
        t->y = y;
        t->toPosition = toPosition;
    }
    return 0;
}

int TATA_MoveObject::Run() {
    Ref<TGameObject> o = Obj.lock();
    // A missing object or position counts as done, so the trigger does not get stuck on this
    // action.
    if (!o || !o->Dim) return 1;
    // For an object at x 100 and an x of 20, the result is 20 when toPosition is set and 120 when
    // it is clear. The action is done after one call, but in a repeatable trigger the relative
    // move adds up with each pass.
    if (toPosition) {
        o->Dim->x = x;
        o->Dim->y = y;
    } else {
        o->Dim->x += x;
        o->Dim->y += y;
    }
    return 1;
}

std::string TATA_MoveObject::Save() const {
    return std::to_string(GetId()) + Word(Obj.lock()) + Word(x) + Word(y) + Word(toPosition);
}

int TATA_MoveObject::Load(const std::vector<std::string>& words) {
    // The five words are the id, the object's id, x, y and the flag, in the order Save writes
    // them.
    if (words.size() < 5) return 0;
    RequestObject(*this, words[1]);
    x = FloatWord(words[2]);
    y = FloatWord(words[3]);
    toPosition = IntWord(words[4]);
    return 0;
}

// ---- Transform object ----

Ref<TAppTriggerAction> TATA_TransformObject::Instantiate() const { return New<TATA_TransformObject>(); }

int TATA_TransformObject::CopyOwn(TAppTriggerAction& target) const {
    if (auto* t = dynamic_cast<TATA_TransformObject*>(&target)) {
        t->Obj = Obj;
        t->Sx = Sx;
        t->Sy = Sy;
        t->Rotation = Rotation;
        t->toSet = toSet;
    }
    return 0;
}

int TATA_TransformObject::Run() {
    Ref<TGameObject> o = Obj.lock();
    if (!o || !o->TFR) return 0;
    // Run keeps answering 0, so a clear toSet accumulates: a Rotation of 2 has added 20 after ten
    // updates. Actions placed after this one in the trigger are not reached.
    if (toSet) {
        o->TFR->sx = Sx;
        o->TFR->sy = Sy;
        o->TFR->Rotation = Rotation;
    } else {
        o->TFR->sx += Sx;
        o->TFR->sy += Sy;
        o->TFR->Rotation += Rotation;
    }
    return 0;
}

std::string TATA_TransformObject::Save() const {
    return std::to_string(GetId()) + Word(Obj.lock()) + Word(Sx) + Word(Sy) + Word(Rotation) + Word(toSet);
}

int TATA_TransformObject::Load(const std::vector<std::string>& words) {
    // Six words are needed here: the id, the object's id, two scales, the rotation and the flag.
    if (words.size() < 6) return 0;
    RequestObject(*this, words[1]);
    Sx = FloatWord(words[2]);
    Sy = FloatWord(words[3]);
    Rotation = FloatWord(words[4]);
    toSet = IntWord(words[5]);
    return 0;
}

// ---- Registration ----

void RegisterTriggerActionClasses() {
    ClassInfo& d = RegisterClassOf<TATA_Delay>("TATA_Delay", "TAppTriggerAction");
    EG_FIELD(d, TATA_Delay, Time);
    EG_FIELD(d, TATA_Delay, StartTime);
    ClassInfo& m = RegisterClassOf<TATA_RunSimpleMethod>("TATA_RunSimpleMethod", "TAppTriggerAction");
    // The field must carry the name "Obj", under which RequestObject looks it up when a saved
    // action is loaded.
    AddWeakObjectField(m, &TATA_RunSimpleMethod::Obj);
    ClassInfo& f = RegisterClassOf<TATA_RunFunction>("TATA_RunFunction", "TAppTriggerAction");
    EG_FIELD(f, TATA_RunFunction, Func);
    EG_FIELD(f, TATA_RunFunction, isConditional);
    ClassInfo& mv = RegisterClassOf<TATA_MoveObject>("TATA_MoveObject", "TAppTriggerAction");
    AddWeakObjectField(mv, &TATA_MoveObject::Obj);
    EG_FIELD(mv, TATA_MoveObject, x);
    EG_FIELD(mv, TATA_MoveObject, y);
    EG_FIELD(mv, TATA_MoveObject, toPosition);
    ClassInfo& t = RegisterClassOf<TATA_TransformObject>("TATA_TransformObject", "TAppTriggerAction");
    AddWeakObjectField(t, &TATA_TransformObject::Obj);
    EG_FIELD(t, TATA_TransformObject, Sx);
    EG_FIELD(t, TATA_TransformObject, Sy);
    EG_FIELD(t, TATA_TransformObject, Rotation);
    EG_FIELD(t, TATA_TransformObject, toSet);
}

// Gives one instance of each kind with its default values. The ids differ, as they must for a
// loader that picks a kind by GetId.
TList<Ref<TAppTriggerAction>> BuiltInTriggerActions() {
    TList<Ref<TAppTriggerAction>> list;
    list.AddLast(New<TATA_Delay>());
    list.AddLast(New<TATA_RunSimpleMethod>());
    list.AddLast(New<TATA_RunFunction>());
    list.AddLast(New<TATA_MoveObject>());
    list.AddLast(New<TATA_TransformObject>());
    return list;
}

}  // namespace eg
