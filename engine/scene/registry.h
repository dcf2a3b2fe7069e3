#pragma once
// The name registry: program variables and functions known by name (global-variable files, the
// developer console and widget handlers reach code through it), and the game-object type list.
#include <functional>
#include <string>

#include "engine/scene/scene_state.h"
#include "platform/list.h"
#include "platform/object.h"

namespace eg {

class TGameObject;
class TIniBlock;

class TRegVar : public Object {
public:
    std::string name;
    std::string ToString() const override;
    virtual std::string GetValueString() const { return ""; }
    virtual int SetValue(const std::string&) { return 0; }
};

class TRegVarFloat : public TRegVar {
public:
    float* v = nullptr;
    std::string GetValueString() const override;
    int SetValue(const std::string& text) override;
    virtual int SetFloatV(float value);
};

class TRegVarInt : public TRegVar {
public:
    int* v = nullptr;
    std::string GetValueString() const override;
    int SetValue(const std::string& text) override;
    virtual int SetIntV(int value);
};

class TRegVarBool : public TRegVarInt {
public:
    std::string GetValueString() const override;
    int SetValue(const std::string& text) override;
};

class TRegFunc : public Object {
public:
    std::string Name;
    std::function<int()> Func;
    virtual int Run();
};

class GlobalAccessManager {
public:
    static inline TList<Ref<TRegVar>>& RegisteredVariables = sceneState.RegisteredVariables;
    static inline TList<Ref<TRegFunc>>& RegisteredFunctions = sceneState.RegisteredFunctions;
    static inline TList<Ref<Object>>& Prefabs = sceneState.Prefabs;

    static int Register(const Ref<Object>& entry);
    static int RunFunction(const std::string& name);
    static Ref<TRegFunc> FindFunction(const std::string& name);
    static Ref<TRegVar> FindVar(const std::string& name);
};

// Extra global-variable files, read before "GlobalVariables.ini".
inline TList<std::string>& AllGlobalVarsFiles = sceneState.AllGlobalVarsFiles;
// One prototype of each game-object class the game makes known, by ascending type number once
// start-up has prepared it.
inline TList<Ref<TGameObject>>& AllPossibleGameObjectInstances = sceneState.AllPossibleGameObjectInstances;

int Register_FloatVar(float* variable, const std::string& name);
int Register_IntVar(int* variable, const std::string& name);
int Register_BoolVar(int* variable, const std::string& name);
int RegisterFunction(std::function<int()> function, const std::string& name);
Ref<TRegVar> GetRegisteredVariable(const std::string& name);
Ref<TRegFunc> GetRegisteredFunction(const std::string& name);
// The function registered under the name; empty when there is none.
std::function<int()> GetRegisteredFunctionPointer(const std::string& name);
int RunRegisteredFunction(const std::string& name);
int AddGameObjectType(const Ref<TGameObject>& prototype);
// The type number of a minus that of b (0 for what is not a game object): the order of the type list.
int SortGameObjectTypes(const Ref<Object>& a, const Ref<Object>& b);
// Reorders the list by ascending type number, equal numbers keeping their order.
int SortGameObjectListByType(TList<Ref<TGameObject>>& list);
int AddGlobalVarFile(const std::string& path);
// Applies the parameters of one INI section to the registered variables of the same names.
int LoadGlobalVarValue(const Ref<TIniBlock>& section);

// Start-up steps of the registry.
int AppInit_GlobalManager();
int AppInit_GlobalVars();
int AppInit_AllGlobalVarFiles();
int AppInit_Prefabs();
// Sorts the type list (stable) and finishes each prototype, named after its class.
int AppInit_UserTypes();
int AppInit_LuaScript();

void RegisterRegistryClasses();

}  // namespace eg
