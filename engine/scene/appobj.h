#pragma once
// TAppObj: the base of every scene object (screens, pop-ups and game objects): identity, local and
// world placement, the child tree and the fixed passes (set-up, start, update, draw, leave, end).
#include <string>
#include <vector>

#include "engine/values/dim.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"
#include "platform/list.h"
#include "platform/object.h"

namespace eg {

class TAppObj;
class TGameObject;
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

    // Base values of the placement being computed (valid while CalculateType runs).
    static inline float Bx = 0, By = 0, BR = 0, BSX = 1, BSY = 1, BA = 1;
    static inline int isThrowingAtObjectSearch = 0;

    const ClassInfo* GetClass() const override;

    // ---- Tree ----
    virtual int AddChild(const Ref<TAppObj>& child);
    virtual int AddChildFirst(const Ref<TAppObj>& child);
    virtual int RemoveChild(const Ref<TAppObj>& child);
    Ref<TAppObj> GetParent() const { return Parent.lock(); }
    // The topmost ancestor (the object itself when it has no parent).
    Ref<TAppObj> GetRoot();
    int isAnyParentDisabled();
    Ref<TAppObj> FindObject(const std::string& name);
    Ref<TAppObj> FindObjectId(int id);
    Ref<TGameObject> FindGameObject(const std::string& name);
    Ref<TGameObject> FindGameObjectId(int id);
    int FindAllObjects(TAppObjList& list);
    TAppObjList FindAllObjects2();
    TAppObjList GetAllObjects();

    // ---- Placement ----
    virtual int Calculate();
    virtual int CalculateType() { return 0; }
    virtual int CalculateChildren();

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

    // ---- Passes (the non-virtual ones are final) ----
    int Draw();
    int DrawSettings();
    int Update();
    int Update2();
    int Start();
    int Leave();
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
    virtual int FinishLoading();
    virtual int FinishLoadingChildren();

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
};

void RegisterAppObjClass();

}  // namespace eg
