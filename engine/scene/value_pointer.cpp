/*
 * Turns dotted paths into small objects that read a program value on demand, and keeps the table
 * of names those paths start from. Registration fills three lists in sceneState; CreateAppPointer
 * splits a path at its dots, looks the first piece up there and, for a longer path, walks
 * reflected fields to the last piece. The result holds either the registry entry or the object
 * reached with its field or method, so later reads repeat no lookup by name. A name must be
 * registered before a path that uses it is resolved.
 */
#include "engine/scene/value_pointer.h"

#include <climits>

#include "engine/base/errors.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "core/reflect.h"
#include "engine/scene/scene_state.h"

namespace eg {

// ---- Pointers ----

int TAppGlobalPointerInt::Free() {
    RegisteredInt.reset();
    return 0;
}
// Registration accepts a null variable, which then reads as 0 here and as an empty text in
// GetValue. The entry keeps a bare address, so the variable must outlive every read through it.
int TAppGlobalPointerInt::GetValueInt() { return RegisteredInt && RegisteredInt->TheVar ? *RegisteredInt->TheVar : 0; }
std::string TAppGlobalPointerInt::GetValue() {
    return RegisteredInt && RegisteredInt->TheVar ? IntToText(*RegisteredInt->TheVar) : std::string();
}
float TAppGlobalPointerInt::GetValueFloat() { return static_cast<float>(GetValueInt()); }

int TAppGlobalPointerFloat::Free() {
    RegisteredFloat.reset();
    return 0;
}
float TAppGlobalPointerFloat::GetValueFloat() {
    return RegisteredFloat && RegisteredFloat->TheVar ? *RegisteredFloat->TheVar : 0.0f;
}
std::string TAppGlobalPointerFloat::GetValue() {
    return RegisteredFloat && RegisteredFloat->TheVar ? FloatToText(*RegisteredFloat->TheVar) : std::string();
}
int TAppGlobalPointerFloat::GetValueInt() {
    float v = GetValueFloat();
    // Out of int's range (or not a number) the truncation is undefined: clamp instead.
    if (!(v > -2147483648.0f)) return v < 0 ? INT_MIN : 0;
    // INT_MAX has no exact float, so the test is against 2147483648; the largest float below that
    // is 2147483520, which fits an int. Thus 3e9 gives 2147483647, while -2.7 passes both tests
    // and gives -2.
    if (v >= 2147483648.0f) return INT_MAX;
    return static_cast<int>(v);
}

int TAppFieldPointer::Free() {
    Obj.reset();
    _field = nullptr;
    return 0;
}
std::string TAppFieldPointer::GetValue() {
    if (!Obj || !_field || _field->isArray() || _field->isObject() || !_field->getText) return "";
    return _field->getText(*Obj);
}
// Number reads go through the field's text, so each call formats the value and parses it again.
int TAppFieldPointer::GetValueInt() { return TextToInt(GetValue()); }
float TAppFieldPointer::GetValueFloat() { return TextToFloat(GetValue()); }

int TAppMethodPointer::Free() {
    Obj.reset();
    _method = nullptr;
    return 0;
}
// Each read runs the method, side effects included. The number reads are not overridden, so they
// give the base's 0 without calling anything.
std::string TAppMethodPointer::GetValue() {
    if (!Obj || !_method) return "";
    if (_method->callText) return _method->callText(*Obj);
    _method->call(*Obj);
    return "";
}
int TAppMethodPointer::Run() {
    if (Obj && _method) _method->call(*Obj);
    return 0;
}

// ---- Registered globals ----

namespace {
// Re-points the first entry of the name when it is of kind E, else appends a new one.
template <class E> Ref<E> EntryToRegister(TList<Ref<E>>& list, const std::string& name) {
    // No warning is wanted here, because an unknown name is normal for a first registration. When
    // the first match is of another kind, the cast gives none and an entry with the same name is
    // appended beside it.
    Ref<E> e = Cast<E>(AppFindRegisteredGlobal(name, 0));
    if (!e) {
        e = New<E>();
        list.AddLast(e);
    }
    e->name = name;
    return e;
}

std::string TakeFirst(std::vector<std::string>& pieces) {
    std::string piece = pieces.front();
    pieces.erase(pieces.begin());
    return piece;
}
}  // namespace

int AppRegisterGlobalObject(const Ref<Object>& object, const std::string& name) {
    // A path starts from an object: an entry without one would resolve to nothing.
    if (!object) {
        Warning("Registered global '" + name + "' needs an object! Not registered!");
        return 0;
    }
    EntryToRegister(sceneState.AppRegisteredGlobalObjects, name)->obj = object;
    return 0;
}

int AppRegisterGlobalInt(int* variable, const std::string& name) {
    // Integer pointers keep the entry, not the address, so those made before the entry is
    // re-pointed read the new variable afterwards.
    EntryToRegister(sceneState.AppRegisteredGlobalInts, name)->TheVar = variable;
    return 0;
}

int AppRegisterGlobalFloat(float* variable, const std::string& name) {
    EntryToRegister(sceneState.AppRegisteredGlobalFloats, name)->TheVar = variable;
    return 0;
}

// The order of the lists decides when kinds share a name: with an integer and a float both called
// Speed, the integer is returned and the float stays hidden.
Ref<TAppRegisteredGlobal> AppFindRegisteredGlobal(const std::string& name, int warn) {
    for (auto& e : sceneState.AppRegisteredGlobalObjects)
        if (e->name == name) return e;
    for (auto& e : sceneState.AppRegisteredGlobalInts)
        if (e->name == name) return e;
    for (auto& e : sceneState.AppRegisteredGlobalFloats)
        if (e->name == name) return e;
    if (warn) Warning("Registered global '" + name + "' not found!");
    return nullptr;
}

// ---- Making pointers ----

Ref<TAppGlobalPointerInt> CreateAppGlobalPointer_int(const Ref<TAppRegisteredInt>& entry) {
    auto p = New<TAppGlobalPointerInt>();
    p->RegisteredInt = entry;
    return p;
}

Ref<TAppGlobalPointerFloat> CreateAppGlobalPointer_float(const Ref<TAppRegisteredFloat>& entry) {
    auto p = New<TAppGlobalPointerFloat>();
    p->RegisteredFloat = entry;
    return p;
}

Ref<TAppFieldPointer> CreateAppObjectFieldPointer(const Ref<Object>& object, const FieldInfo* field) {
    auto p = New<TAppFieldPointer>();
    p->Obj = object;
    p->_field = field;
    return p;
}

Ref<TAppMethodPointer> CreateAppObjectMethodPointer(const Ref<Object>& object, const MethodInfo* method) {
    auto p = New<TAppMethodPointer>();
    p->Obj = object;
    p->_method = method;
    return p;
}

// Each kind is looked up on its own, so a name registered nowhere is reported once per kind.
Ref<TAppPointer> CreateAppGlobalPointer(const std::string& name) {
    // For a float's name the first search succeeds but the cast fails, and the second line takes
    // over. An object's name is found by both searches, so it ends in none without a warning.
    if (auto i = Cast<TAppRegisteredInt>(AppFindRegisteredGlobal(name, 1))) return CreateAppGlobalPointer_int(i);
    if (auto f = Cast<TAppRegisteredFloat>(AppFindRegisteredGlobal(name, 1))) return CreateAppGlobalPointer_float(f);
    return nullptr;
}

Ref<TAppPointer> CreateAppObjectMemberPointer(std::vector<std::string>& members) {
    if (members.empty()) return nullptr;
    std::string name = TakeFirst(members);
    auto entry = Cast<TAppRegisteredObject>(AppFindRegisteredGlobal(name, 1));
    if (!entry) {
        Warning("No object '" + name + "' found! Pointer not created!");
        return nullptr;
    }
    // For Game.Player.Lives the walk starts at the object of Game, steps to the one in its field
    // Player and makes the pointer at Lives. Objects are taken as they are now: if Player is
    // replaced later, the pointer goes on reading the old one.
    Ref<Object> current = entry->obj;
    while (!members.empty()) {
        std::string member = TakeFirst(members);
        const ClassInfo* cls = ClassOf(current.get());
        const FieldInfo* field = cls ? cls->FindField(member) : nullptr;
        if (members.empty()) {
            // A field wins over a method of the same name, and a method is accepted only as the
            // last piece.
            if (field) return CreateAppObjectFieldPointer(current, field);
            if (const MethodInfo* method = cls ? cls->FindMethod(member) : nullptr)
                return CreateAppObjectMethodPointer(current, method);
            // A pointer without a method could never be read or run.
            Warning("No Method '" + member + "' found! Pointer not created!");
            return nullptr;
        }
        if (!field) {
            Warning("No Field '" + member + "' found! Pointer not created!");
            return nullptr;
        }
        // A number, text or array is a value without members of its own: the path can only end
        // in a failure after it, like after any other object without such a member.
        Ref<Object> next = field->getObject ? field->getObject(*current) : New<Object>();
        if (!next) {
            Warning("Field '" + member + "' is not an object type! Pointer not created!");
            return nullptr;
        }
        current = next;
    }
    // Reached when the object's name was the whole path; CreateAppPointer sends one-piece paths to
    // CreateAppGlobalPointer instead.
    return nullptr;
}

Ref<TAppPointer> CreateAppPointer(const std::string& path) {
    std::vector<std::string> pieces = ExplodeText(path, ".");
    if (pieces.empty()) return nullptr;
    if (pieces.size() == 1) return CreateAppGlobalPointer(pieces[0]);
    return CreateAppObjectMemberPointer(pieces);
}

void RegisterValuePointerClasses() {
    RegisterClassOf<TAppRegisteredGlobal>("TAppRegisteredGlobal", "");
    RegisterClassOf<TAppRegisteredObject>("TAppRegisteredObject", "TAppRegisteredGlobal");
    RegisterClassOf<TAppRegisteredInt>("TAppRegisteredInt", "TAppRegisteredGlobal");
    RegisterClassOf<TAppRegisteredFloat>("TAppRegisteredFloat", "TAppRegisteredGlobal");
    RegisterClassOf<TAppPointer>("TAppPointer", "");
    RegisterClassOf<TAppGlobalPointer>("TAppGlobalPointer", "TAppPointer");
    RegisterClassOf<TAppGlobalPointerInt>("TAppGlobalPointerInt", "TAppGlobalPointer");
    RegisterClassOf<TAppGlobalPointerFloat>("TAppGlobalPointerFloat", "TAppGlobalPointer");
    RegisterClassOf<TAppMemberPointer>("TAppMemberPointer", "TAppPointer");
    RegisterClassOf<TAppFieldPointer>("TAppFieldPointer", "TAppMemberPointer");
    RegisterClassOf<TAppMethodPointer>("TAppMethodPointer", "TAppMemberPointer");
}

}  // namespace eg
