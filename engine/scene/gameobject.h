#pragma once
// TGameObject: the scene object that screens are built from. Beyond TAppObj it carries components
// (collider, animators, viewport, Lua scripts, triggers), fields of its class registered by name
// and saved in a "Fields" block, eased named values saved in a "Vars" block, a preparation pass
// run each time its screen is shown, pointer tests, and a full copy.
#include <string>
#include <vector>

#include "engine/scene/appobj.h"
#include "engine/scene/components.h"

namespace eg {

class TAppVar;
struct MethodInfo;

class TGameObject : public TAppObj {
public:
    TGameObject();

    Ref<TAppCollider> Collider;
    Ref<TAppAnimator> Animator;
    Ref<TAppAdvAnimator> AdvAnimator;
    Ref<TAppViewPort> ViewPort;
    std::vector<Ref<TAppLuaScript>> Script;
    std::vector<Ref<TAppTrigger>> Triggers;
    TList<Ref<TAppTrigger>> TriggersToPlay;
    TList<const FieldInfo*> RegisteredFields;
    TList<Ref<TAppVar>> GameObjectSpecialVars;
    int isFieldsToBeSaved = 1;

    const ClassInfo* GetClass() const override;

    int FreeGameObject() override;
    virtual int OnPrepare() { return 0; }
    virtual int OnCreate() { return 0; }
    // Classes register the fields they want saved here (RegisterField).
    virtual int OnRegisterFields() { return 0; }
    virtual int OnAnimEnd() { return 0; }
    virtual int OnObjectEnter(const Ref<TGameObject>&) { return 0; }
    virtual int OnObjectLeave(const Ref<TGameObject>&) { return 0; }
    // A bare new object of the same class (only constructed; the caller finishes it).
    virtual Ref<TGameObject> Instantiate();
    virtual Ref<TGameObject> InstantiateANewPrefab();
    virtual int PrepareAssets();
    virtual int PrepareAsset() { return 0; }
    virtual int PrepareVars();
    // Readies the object and its game-object subtree each time its screen is shown.
    virtual int Prepare();

    // ---- Components ----
    virtual int AddLuaScript(const Ref<TAppLuaScript>& script);
    virtual int RemoveLuaScript(const Ref<TAppLuaScript>& script);
    virtual int FreeComponents();
    int StartComponents() override;
    virtual int isAnimatingNow();
    // Pointer tests against the world placement of the last Calculate.
    virtual int isSimplyOver();
    virtual int isObjectOver();
    virtual int AddTrigger(const Ref<TAppTrigger>& trigger);
    virtual int RemoveTrigger(const Ref<TAppTrigger>& trigger);
    virtual int UpdateVars();
    int UpdateComponents() override;
    virtual int CopyComponents(const Ref<TGameObject>& target);
    virtual int CopyVariables(const Ref<TGameObject>& target);
    // A class carries its own fields into the copy here, after its base's unless they take their
    // place.
    virtual int CopyOwn(const Ref<TGameObject>&) { return 0; }
    // The steps of Copy that a class's copy may leave out: every class runs them all unless it
    // says otherwise, and a class derived from one that leaves some out leaves out the same.
    struct CopySteps {
        bool variables = true;  // CopyVariables
        bool creation = true;   // CreateNewGameObject on the finished copy
        bool start = true;      // Start before the copy is handed back
    };
    virtual CopySteps StepsOfCopy() const { return {}; }
    // The one copy of every class: a new object of the same class (Instantiate) given the standard
    // data, the values, the flags, copies of the children and of the components, then CopyOwn; its
    // id is 0, the creation step runs on it and it is started, each as StepsOfCopy allows.
    Ref<TGameObject> Copy();

    // ---- Reflected fields ----
    // Throws ReflectionError "Registering unknown field 'NAME'!" when the class has no such field.
    virtual int RegisterField(const std::string& name);
    // Throws ReflectionError "No method 'NAME' found!".
    virtual const MethodInfo* FindMethod(const std::string& name);

    // ---- Named values ----
    virtual int AddAppVar(const Ref<TAppVar>& var);
    virtual int RemAppVar(const Ref<TAppVar>& var);
    virtual int SetAppVarDValue_Id(int id, float v);
    virtual int SetAppVarDVAlue(const std::string& name, float v);
    virtual int SetAppVarValue_Id(int id, float v);
    virtual int SetAppVarValue(const std::string& name, float v);
    virtual float GetAppVarValue(const std::string& name);
    virtual float GetAppVarValue_id(int id);
    virtual Ref<TAppVar> GetAppVar(const std::string& name);
    virtual Ref<TAppVar> GetAppVar_Id(int id);
    // The text line of the object's screen; "" outside a screen.
    virtual std::string GetTxt(int number);

    // ---- Block file ----
    int SaveVars(const Ref<TBlockFile>& bf) override;
    int SaveFields(const Ref<TBlockFile>& bf) override;
    virtual int LoadFieldArr_TAppImage(const Ref<TBlockFile>& entry, const FieldInfo& field, int index);
    virtual int LoadField_TAppImage(const Ref<TBlockFile>& entry, const FieldInfo& field);
    virtual int LoadField_TGameObject(const Ref<TBlockFile>& entry, const FieldInfo& field);
    virtual int LoadFieldArr_TGameObject(const Ref<TBlockFile>& entry, const FieldInfo& field, int index);
    int LoadFields(const Ref<TBlockFile>& bf) override;
    int LoadVars(const Ref<TBlockFile>& bf) override;
    virtual int LoadComponents_Script(const Ref<TBlockFile>& bf);
    virtual int LoadComponents_Trigger(const Ref<TBlockFile>& bf);
    int SaveComponents(const Ref<TBlockFile>& bf) override;
    int LoadComponents(const Ref<TBlockFile>& bf) override;

    // ---- Steps of the base passes ----
    int DrawObjectBegin() override;
    int DrawObjectEnd() override;
    int ScaleAppObject_GameObject(float sx, float sy) override;
    int CalculateType() override;
    int StartScript() override;
};

// The creation step every game object passes: names an unnamed object after its class, gives it
// an id when it already stands in a screen, runs OnCreate and, while it has registered no field,
// OnRegisterFields.
int CreateNewGameObject(TGameObject& object);
// A new game object for a saved "Type" entry: by class name when there is one, else by number.
Ref<TGameObject> GetAppObjectType(int number, const std::string& className);
// A new object of the named class when that class is a game object; none otherwise.
Ref<TGameObject> GetAppObjectType_String(const std::string& className);
Ref<TGameObject> InstantiateGameObjectByType(const TGameObject& object);
Ref<TGameObject> CreateEmptyGameObject(int x, int y, const Ref<TAppObj>& parent, const std::string& name, int id);
// Creates and loads a game object from a block file of its own, added to the parent when given.
Ref<TGameObject> ImportGameObject(const std::string& path, const Ref<TAppObj>& parent);

// Reflected-field helpers that treat single and array fields alike.
int isFieldArray(const FieldInfo& field);
int FieldArrayLen(const FieldInfo& field, Object& object);
int SetFieldObject(const FieldInfo& field, Object& object, const Ref<Object>& value, int index);
Ref<Object> GetFieldObject(const FieldInfo& field, Object& object, int index);

void RegisterGameObjectClass();

}  // namespace eg
