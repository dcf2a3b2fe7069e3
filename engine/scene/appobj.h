#pragma once
// TAppObj: the base of every scene object (screens, pop-ups and game objects): identity, local and
// world placement, the child tree, the fixed passes (set-up, start, update, draw, leave, free, end)
// and the object's block in a block file.
#include <string>
#include <vector>

#include "engine/values/dim.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"
#include "core/list.h"
#include "core/object.h"
#include "engine/scene/scene_state.h"

namespace eg {

class TAppObj;
class TGameObject;
class TBlockFile;
struct FieldInfo;
using TAppObjList = TList<Ref<TAppObj>>;

class TAppObj : public Object {
public:
    TAppObj();
    ~TAppObj() override = default;

    int Id = 0;
    std::string Name;
    Ref<TDim> Dim;
    Ref<TTFR> TFR;
    Ref<TRGB> RGB;
    float x = 0, y = 0;
    float Rotation = 0;
    float ScaleX = 1, ScaleY = 1;
    float Alpha = 1;
    int ColorRed = 255, ColorGreen = 255, ColorBlue = 255;
    int Blend = 3;
    TAppObjList Children;
    WeakRef<TAppObj> Parent;
    int DrawLayer = 0;
    int UpdateLayer = 0;
    Ref<Object> IsPrefab;
    int isEnabled = 1;
    int isStarted = 0;
    int isUpdatedWithDraw = 0;
    int isNotSaved = 0;
    std::vector<int> ArrWaitTime;
    std::string MyEIUrl;

    const ClassInfo* GetClass() const override;
    // The type number saved with the object (0 here; the engine's kinds and the game's classes
    // answer their own).
    virtual int GetType() { return 0; }

    // ---- Tree ----
    virtual int AddChild(const Ref<TAppObj>& child);
    virtual int AddChildFirst(const Ref<TAppObj>& child);
    virtual int RemoveChild(const Ref<TAppObj>& child);
    // Takes out every game-object child (others stay); frees them when free is not 0.
    virtual int RemoveChildren(int free);
    Ref<TAppObj> GetParent() const { return Parent.lock(); }
    // The topmost ancestor (the object itself when it has no parent).
    Ref<TAppObj> GetRoot();
    int isAnyParentDisabled();
    // 1 when o stands anywhere below this object.
    int isChild(const Ref<TAppObj>& o);
    Ref<TAppObj> FindObject(const std::string& name);
    Ref<TAppObj> FindObjectId(int id);
    Ref<TGameObject> FindGameObject(const std::string& name);
    Ref<TGameObject> FindGameObjectId(int id);
    int FindAllObjects(TAppObjList& list);
    TAppObjList FindAllObjects2();
    TAppObjList GetAllObjects();
    // The widgets below this object, descending only through widgets.
    int FindUIObjects(TAppObjList& list);
    TAppObjList FindUIObjects2();
    // The field of this object's class (inherited ones included) of that name, any letter case.
    const FieldInfo* FindField(const std::string& name) const;
    // Stores each named game object of the subtree into the same-named object field.
    virtual int AutoRegisterFields();

    // ---- Placement ----
    virtual int Calculate();
    virtual int CalculateType() { return 0; }
    virtual int CalculateChildren();
    // A point of the object's local frame in world coordinates.
    int CalculateLocalXY(float lx, float ly, float& wx, float& wy);
    // Scales the local geometry of the subtree (positions and sizes, not the scale records).
    int ScaleAppObject(float sx, float sy);
    virtual int ScaleAppObject_Own(float, float) { return 0; }
    virtual int ScaleAppObject_GameObject(float, float) { return 0; }
    virtual int ScaleAppObject_Children(float sx, float sy);

    // ---- Flags, layers, state ----
    virtual std::string GetFlagsString();
    virtual int SetFlagsFromString(const std::string& text);
    int SetDrawLayer(int layer);
    int SetUpdateLayer(int layer);
    int Enable();
    int Disable();
    virtual int OnEnable() { return 0; }
    virtual int OnDisable() { return 0; }
    virtual int OnSwitchEnabled() { return 0; }
    virtual int OnSwitchDisable() { return 0; }
    virtual int OnAddChild(const Ref<TAppObj>&) { return 0; }
    virtual int OnRemoveChild(const Ref<TAppObj>&) { return 0; }
    // 1 when the numbered wait timer has run out; it then advances by one period.
    int CheckWaitTime(int index, int ms);
    int ResizeArrWaitTime(int n);
    // Makes the id unique within the object's screen (renumbering with a warning).
    virtual int CheckId();

    // ---- Passes (the non-virtual ones are final) ----
    int Draw();
    int DrawSettings();
    int Update();
    int Update2();
    int Start();
    int Leave();
    int Free();
    virtual int Setup();
    virtual int SetupChildren();
    virtual int DrawChildren();
    virtual int UpdateTheObject();
    virtual int UpdateChildren();
    virtual int StartChildren();
    virtual int StartScript() { return 0; }
    virtual int LeaveChildren();
    virtual int PrepareChildrenFirst();
    virtual int AppEndObj();
    virtual int AppEndChildren();
    int FinishLoading();
    virtual int FinishLoadingChildren();
    virtual int FreeStandardData();
    virtual int FreeAssets();
    virtual int FreeAsset() { return 0; }
    virtual int FreeChildren();
    // The game-object step at the end of Free.
    virtual int FreeGameObject() { return 0; }

    // ---- Block file ----
    virtual int Save(const Ref<TBlockFile>& bf);
    virtual int SaveType(const Ref<TBlockFile>& bf);
    virtual int SaveData(const Ref<TBlockFile>& bf);
    virtual int SaveComponents(const Ref<TBlockFile>&) { return 0; }
    virtual int SaveTypeData(const Ref<TBlockFile>&) { return 0; }
    virtual int SaveOwn(const Ref<TBlockFile>&) { return 0; }
    // The "Fields" and "Vars" blocks of a game object.
    virtual int SaveFields(const Ref<TBlockFile>&) { return 0; }
    virtual int SaveVars(const Ref<TBlockFile>&) { return 0; }
    virtual int SaveChildren(const Ref<TBlockFile>& bf);
    virtual int Load(const Ref<TBlockFile>& bf);
    virtual int LoadComponents(const Ref<TBlockFile>&) { return 0; }
    virtual int LoadData(const Ref<TBlockFile>& bf);
    virtual int LoadTypeData(const Ref<TBlockFile>&) { return 0; }
    virtual int LoadOwn(const Ref<TBlockFile>&) { return 0; }
    virtual int LoadFields(const Ref<TBlockFile>&) { return 0; }
    virtual int LoadVars(const Ref<TBlockFile>&) { return 0; }
    virtual int LoadChildren(const Ref<TBlockFile>& bf);

    // ---- Copying (the game object's Copy builds on these) ----
    virtual int CopyStandardData(const Ref<TAppObj>& target);
    virtual int CopyFlags(const Ref<TAppObj>& target);
    virtual int CopyChildren(const Ref<TAppObj>& target);
    // Adds a new prefab instance made from go as a child.
    virtual int InstantiateNewPrefab(const Ref<TGameObject>& go);

    // ---- Steps and hooks that subclasses fill ----
    virtual int SetupScript() { return 0; }
    virtual int DrawType() { return 0; }
    virtual int DrawObjectBegin() { return 0; }
    virtual int DrawObjectEnd() { return 0; }
    virtual int UpdateType() { return 0; }
    virtual int UpdateOwn() { return 0; }
    virtual int StartType() { return 0; }
    virtual int StartComponents() { return 0; }
    virtual int UpdateComponents() { return 0; }
    virtual int OnSetup() { return 0; }
    virtual int OnDraw() { return 0; }
    virtual int OnDrawEnd() { return 0; }
    virtual int OnUpdateStart() { return 0; }
    virtual int OnUpdate() { return 0; }
    virtual int OnUpdateEnd() { return 0; }
    virtual int OnStart() { return 0; }
    virtual int OnStartEnd() { return 0; }
    virtual int OnPrepareFirst() { return 0; }
    virtual int OnFinishLoad() { return 0; }
    virtual int OnLeave() { return 0; }
    virtual int OnLeaveEnd() { return 0; }
    virtual int OnAppEnd() { return 0; }
    virtual int OnFree() { return 0; }
    virtual int OnFreeEnd() { return 0; }
    virtual int OnImport() { return 0; }
};

// Installs the prefabs' owner (PrefabInstanceFn, PrefabUrlFn).
void SetPrefabSource(PrefabInstanceFn instance, PrefabUrlFn url);

// The files being read into objects on this thread, outermost first. A file that is already open
// (an import or prefab cycle) is refused with an error naming the chain, and the object it would
// have given stays empty; objects nest at most kMaxObjectNesting deep, counted through imports.
constexpr int kMaxObjectNesting = 256;
class ObjectFileScope {
public:
    explicit ObjectFileScope(const std::string& path);
    ~ObjectFileScope();
    ObjectFileScope(const ObjectFileScope&) = delete;
    ObjectFileScope& operator=(const ObjectFileScope&) = delete;
    bool Refused() const { return refused_; }

private:
    bool refused_ = false;
};
// " in '<file>'" for the innermost file being read ("" when none), for messages.
std::string InObjectFile(int line = 0);

void RegisterAppObjClass();

}  // namespace eg
