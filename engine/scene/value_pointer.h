#pragma once
// Value pointers: data names a value of the running program by a dotted path and reads it later,
// as often as it likes, without knowing its type in advance. A path starts at a registered global
// (an integer, a float or an object registered under an exact name) and, from an object, walks
// reflected fields by name (any letter case) to a field or a method without arguments:
//
//   AppRegisterGlobalInt(&score, "Score");
//   AppRegisterGlobalObject(game, "Game");
//   Ref<TAppPointer> p = CreateAppPointer("Game.Player.Lives");  // none, with a warning, on failure
//   label->SetText(p->GetValue());                               // read afresh at every call
//   p->Free();                                                   // before building a new one
//
// The pointer is resolved once, when it is made; reading it costs one variable read, one
// reflected read or one method call. Registered globals are a name table of their own, apart from
// the registry's console variables.
#include <string>
#include <vector>

#include "engine/scene/scene_state.h"
#include "core/list.h"
#include "core/object.h"
#include "core/reflect.h"

namespace eg {

struct FieldInfo;
struct MethodInfo;

class TAppRegisteredGlobal : public Object {
    EG_REFLECT(TAppRegisteredGlobal)
public:
    std::string name;  // compared exactly
};

class TAppRegisteredObject : public TAppRegisteredGlobal {
    EG_REFLECT(TAppRegisteredObject)
public:
    Ref<Object> obj;
};

class TAppRegisteredInt : public TAppRegisteredGlobal {
    EG_REFLECT(TAppRegisteredInt)
public:
    int* TheVar = nullptr;
};

class TAppRegisteredFloat : public TAppRegisteredGlobal {
    EG_REFLECT(TAppRegisteredFloat)
public:
    float* TheVar = nullptr;
};

// The pointer interface; this base reads as "", 0 and 0.0. After Free a pointer reads as the base.
class TAppPointer : public Object {
    EG_REFLECT(TAppPointer)
public:
    // Drops the pointer's references.
    virtual int Free() { return 0; }
    virtual std::string GetValue() { return ""; }
    virtual int GetValueInt() { return 0; }
    virtual float GetValueFloat() { return 0.0f; }
    virtual Ref<Object> GetObject() { return nullptr; }
    // Runs the target (a method); 0.
    virtual int Run() { return 0; }
};

class TAppGlobalPointer : public TAppPointer {
    EG_REFLECT(TAppGlobalPointer)
};

// Reads the registered integer through its entry, so it follows the variable and a re-pointing.
class TAppGlobalPointerInt : public TAppGlobalPointer {
    EG_REFLECT(TAppGlobalPointerInt)
public:
    Ref<TAppRegisteredInt> RegisteredInt;
    int Free() override;
    std::string GetValue() override;  // decimal
    int GetValueInt() override;
    float GetValueFloat() override;
};

class TAppGlobalPointerFloat : public TAppGlobalPointer {
    EG_REFLECT(TAppGlobalPointerFloat)
public:
    Ref<TAppRegisteredFloat> RegisteredFloat;
    int Free() override;
    std::string GetValue() override;  // "%#.9g"
    int GetValueInt() override;       // truncated toward zero
    float GetValueFloat() override;
};

class TAppMemberPointer : public TAppPointer {
    EG_REFLECT(TAppMemberPointer)
public:
    Ref<Object> Obj;
};

// A reflected field of Obj: numbers in the engine's number texts, strings as they are, other
// fields as ""; the integer and float reads are that text read as a number.
class TAppFieldPointer : public TAppMemberPointer {
    EG_REFLECT(TAppFieldPointer)
public:
    const FieldInfo* _field = nullptr;
    int Free() override;
    std::string GetValue() override;
    int GetValueInt() override;
    float GetValueFloat() override;
};

// A reflected method of Obj: GetValue calls it and answers its result when that is a string.
class TAppMethodPointer : public TAppMemberPointer {
    EG_REFLECT(TAppMethodPointer)
public:
    const MethodInfo* _method = nullptr;
    int Free() override;
    std::string GetValue() override;
    int Run() override;
};

// Registers the global under the name, or re-points the entry of that name when the first one
// found is of the same kind. A none object is refused with a warning.
int AppRegisterGlobalObject(const Ref<Object>& object, const std::string& name);
int AppRegisterGlobalInt(int* variable, const std::string& name);
int AppRegisterGlobalFloat(float* variable, const std::string& name);
// The first entry of exactly that name among the objects, then the integers, then the floats;
// none (with the warning "Registered global 'NAME' not found!" when warn is not 0).
Ref<TAppRegisteredGlobal> AppFindRegisteredGlobal(const std::string& name, int warn);

// The pointer a dotted path names; none (after a warning) when it names nothing, and none without
// a message for an empty path.
Ref<TAppPointer> CreateAppPointer(const std::string& path);
// A pointer to the registered integer, else the registered float, of that name.
Ref<TAppPointer> CreateAppGlobalPointer(const std::string& name);
Ref<TAppGlobalPointerInt> CreateAppGlobalPointer_int(const Ref<TAppRegisteredInt>& entry);
Ref<TAppGlobalPointerFloat> CreateAppGlobalPointer_float(const Ref<TAppRegisteredFloat>& entry);
// Walks from the registered object the first piece names along the other pieces (consumed).
Ref<TAppPointer> CreateAppObjectMemberPointer(std::vector<std::string>& members);
Ref<TAppFieldPointer> CreateAppObjectFieldPointer(const Ref<Object>& object, const FieldInfo* field);
Ref<TAppMethodPointer> CreateAppObjectMethodPointer(const Ref<Object>& object, const MethodInfo* method);

void RegisterValuePointerClasses();

}  // namespace eg
