#pragma once
// The name registry: program variables and functions known by name (global-variable files, the
// developer console and widget handlers reach code through it), and the game-object type list.
#include <functional>
#include <string>

#include "engine/scene/scene_state.h"
#include "core/list.h"
#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TGameObject;
class TGameObjectPrefab;
class TPrefabFolder;
class TIniBlock;

class TRegVar : public Object {
    EG_REFLECT(TRegVar)
public:
    std::string name;
    std::string ToString() const override;
    virtual std::string GetValueString() const { return ""; }
    virtual int SetValue(const std::string&) { return 0; }
};

class TRegVarFloat : public TRegVar {
    EG_REFLECT(TRegVarFloat)
public:
    float* v = nullptr;
    std::string GetValueString() const override;
    int SetValue(const std::string& text) override;
    virtual int SetFloatV(float value);
};

class TRegVarInt : public TRegVar {
    EG_REFLECT(TRegVarInt)
public:
    int* v = nullptr;
    std::string GetValueString() const override;
    int SetValue(const std::string& text) override;
    virtual int SetIntV(int value);
};

class TRegVarBool : public TRegVarInt {
    EG_REFLECT(TRegVarBool)
public:
    std::string GetValueString() const override;
    int SetValue(const std::string& text) override;
};

class TRegFunc : public Object {
    EG_REFLECT(TRegFunc)
public:
    std::string Name;
    std::function<int()> Func;
    virtual int Run();
};

class GlobalAccessManager {
public:
    static int Register(const Ref<Object>& entry);
    static int RunFunction(const std::string& name);
    static Ref<TRegFunc> FindFunction(const std::string& name);
    static Ref<TRegVar> FindVar(const std::string& name);

    // ---- The prefab tree (prefab.cpp); every lookup walks it in tree order ----
    // Run after every change; the tree is never written back.
    static int SavePrefabs() { return 0; }
    // A new folder in the parent when that is a folder, else at the root; nothing for "".
    static int AddPrefabFolder(const Ref<TGameObjectPrefab>& parent, const std::string& name);
    // The folder numbered so by GetAllPrefabFolders; none for 0 or past the last.
    static Ref<TPrefabFolder> GetPrefabFolderByIndex(int number);
    // All folders in tree order, numbered 1, 2, 3, ... into their Index.
    static TList<Ref<TPrefabFolder>> GetAllPrefabFolders();
    static TList<Ref<TGameObjectPrefab>> GetAllPrefabObjects();
    static Ref<TGameObjectPrefab> GetPrefabByObject(const Ref<TGameObject>& object);
    // Paths compared trimmed and in any case.
    static Ref<TGameObjectPrefab> GetPrefabByUrl(const std::string& path);
    // The master's name trimmed, in any case; the name asked for is not trimmed.
    static Ref<TGameObjectPrefab> GetPrefabByName(const std::string& name);
    // Takes a root entry out of the tree (an entry inside a folder stays).
    static int RemovePrefab(const Ref<TGameObjectPrefab>& entry);
};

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
// Reads the prefab tree from "Prefabs.BlockFile" (created empty when missing) and imports every
// prefab's master (prefab.cpp).
int AppInit_Prefabs();
// Sorts the type list (stable) and finishes each prototype, named after its class.
int AppInit_UserTypes();
int AppInit_LuaScript();

void RegisterRegistryClasses();

}  // namespace eg
