#include "engine/scene/appobj.h"

#include <cmath>

#include "engine/core/base/errors.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/screen.h"
#include "platform/gfx.h"
#include "platform/reflect.h"
#include "platform/system.h"

namespace eg {

namespace {
// The developer's report of a failed search.
void NotFound(const std::string& what) {
    mPrint("Couldn't find object: " + what);
    DebugStop();
}
}  // namespace

TAppObj::TAppObj() : Dim(New<TDim>()), TFR(New<TTFR>()), RGB(CreateRGB(255, 255, 255, 1.0f, 1.0f, 0)) {}

const ClassInfo* TAppObj::GetClass() const { return FindClass("TAppObj"); }

// ---- Tree ----

int TAppObj::AddChild(const Ref<TAppObj>& child) {
    if (!child) return 0;
    Children.AddLast(child);
    child->Parent = Self<TAppObj>();
    Calculate();
    CalculateChildren();
    OnAddChild(child);
    return 0;
}

int TAppObj::AddChildFirst(const Ref<TAppObj>& child) {
    if (!child) return 0;
    Children.AddFirst(child);
    child->Parent = Self<TAppObj>();
    Calculate();
    CalculateChildren();
    OnAddChild(child);
    return 0;
}

int TAppObj::RemoveChild(const Ref<TAppObj>& child) {
    if (!child) return 0;
    if (!Children.Contains(child)) {
        Error("Can't remove child \"" + child->Name + "\" (" + std::to_string(child->Id) +
                          ") \\2- not on the children list!");
        return 0;
    }
    Children.Remove(child);
    child->Parent.reset();
    OnRemoveChild(child);
    return 0;
}

Ref<TAppObj> TAppObj::GetRoot() {
    Ref<TAppObj> o = Self<TAppObj>();
    while (auto p = o->GetParent()) o = p;
    return o;
}

int TAppObj::isAnyParentDisabled() {
    auto p = GetParent();
    if (!p) return 0;
    if (p->isEnabled == 0) return 1;
    return p->isAnyParentDisabled();
}

Ref<TAppObj> TAppObj::FindObject(const std::string& name) {
    for (auto& c : Children) {
        if (c->Name == name) return c;
        if (auto f = c->FindObject(name)) return f;
    }
    if (isThrowingAtObjectSearch) NotFound(name);
    return nullptr;
}

Ref<TAppObj> TAppObj::FindObjectId(int id) {
    for (auto& c : Children) {
        if (c->Id == id) return c;
        if (auto f = c->FindObjectId(id)) return f;
    }
    if (isThrowingAtObjectSearch) NotFound(std::to_string(id));
    return nullptr;
}

Ref<TGameObject> TAppObj::FindGameObject(const std::string& name) {
    for (auto& c : Children) {
        auto g = Cast<TGameObject>(c);
        if (!g) continue;
        if (g->Name == name) return g;
        if (auto f = g->FindGameObject(name)) return f;
    }
    if (isThrowingAtObjectSearch) NotFound(name);
    return nullptr;
}

Ref<TGameObject> TAppObj::FindGameObjectId(int id) {
    for (auto& c : Children) {
        auto g = Cast<TGameObject>(c);
        if (!g) continue;
        if (g->Id == id) return g;
        if (auto f = g->FindGameObjectId(id)) return f;
    }
    if (isThrowingAtObjectSearch) NotFound(std::to_string(id));
    return nullptr;
}

int TAppObj::FindAllObjects(TAppObjList& list) {
    for (auto& c : Children) {
        list.AddLast(c);
        c->FindAllObjects(list);
    }
    return 0;
}

TAppObjList TAppObj::FindAllObjects2() {
    TAppObjList l;
    FindAllObjects(l);
    return l;
}

TAppObjList TAppObj::GetAllObjects() { return FindAllObjects2(); }

// ---- Placement ----

int TAppObj::Calculate() {
    if (auto p = GetParent()) {
        Bx = p->x; By = p->y;
        BSX = p->ScaleX; BSY = p->ScaleY;
        BR = p->Rotation; BA = p->Alpha;
        ColorRed = p->ColorRed * RGB->r / 255;
        ColorGreen = p->ColorGreen * RGB->g / 255;
        ColorBlue = p->ColorBlue * RGB->b / 255;
    } else {
        Bx = 0; By = 0;
        BR = GetRotation();
        GetScale(BSX, BSY);
        BA = GetAlpha();
        ColorRed = RGB->r; ColorGreen = RGB->g; ColorBlue = RGB->b;
    }
    float rho = static_cast<float>(std::sqrt(double(Dim->x) * Dim->x + double(Dim->y) * Dim->y));
    float theta = static_cast<float>(ATan2(Dim->y, Dim->x));
    x = Bx + rho * static_cast<float>(Cos(theta + BR)) * BSX;
    y = By + rho * static_cast<float>(Sin(theta + BR)) * BSY;
    ScaleX = BSX * TFR->sx;
    ScaleY = BSY * TFR->sy;
    Rotation = BR + TFR->Rotation;
    Alpha = BA * RGB->a;
    CalculateType();
    return 0;
}

int TAppObj::CalculateChildren() {
    Calculate();
    for (auto& c : Children) c->CalculateChildren();
    return 0;
}

// ---- Flags, layers, state ----

std::string TAppObj::GetFlagsString() {
    return std::to_string(isEnabled) + " " + std::to_string(isUpdatedWithDraw);
}

int TAppObj::SetFlagsFromString(const std::string& text) {
    auto p = ExplodeText(text, " ");
    if (p.size() > 0) isEnabled = TextToInt(p[0]);
    if (p.size() > 1) isUpdatedWithDraw = TextToInt(p[1]);
    return 0;
}

int TAppObj::SetDrawLayer(int layer) {
    DrawLayer = layer;
    if (auto s = Cast<TAppScreen>(GetRoot())) s->BuildDrawObjectsList();
    return 0;
}

int TAppObj::SetUpdateLayer(int layer) {
    UpdateLayer = layer;
    if (auto s = Cast<TAppScreen>(GetRoot())) s->BuildUpdateObjectsList();
    return 0;
}

int TAppObj::Enable() {
    if (isEnabled == 0) OnSwitchEnabled();
    isEnabled = 1;
    OnEnable();
    return 0;
}

int TAppObj::Disable() {
    if (isEnabled != 0) OnSwitchDisable();
    isEnabled = 0;
    OnDisable();
    return 0;
}

// ---- Passes ----
// Walks copy the child list first, so a step may remove the child being visited.

int TAppObj::Setup() {
    SetupChildren();
    SetupScript();
    OnSetup();
    return 0;
}

int TAppObj::SetupChildren() {
    auto kids = Children;
    for (auto& c : kids) c->Setup();
    return 0;
}

int TAppObj::Start() {
    if (isStarted) return 0;
    isStarted = 1;
    OnStart();
    StartComponents();
    StartType();
    StartChildren();
    StartScript();
    OnStartEnd();
    return 0;
}

int TAppObj::StartChildren() {
    auto kids = Children;
    for (auto& c : kids) c->Start();
    return 0;
}

int TAppObj::PrepareChildrenFirst() {
    OnPrepareFirst();
    auto kids = Children;
    for (auto& c : kids)
        if (auto g = Cast<TGameObject>(c)) g->PrepareChildrenFirst();
    return 0;
}

int TAppObj::FinishLoading() {
    OnFinishLoad();
    FinishLoadingChildren();
    return 0;
}

int TAppObj::FinishLoadingChildren() {
    auto kids = Children;
    for (auto& c : kids) c->FinishLoading();
    return 0;
}

int TAppObj::Update() {
    if (!isEnabled || isUpdatedWithDraw) return 0;
    return UpdateTheObject();
}

int TAppObj::Update2() {
    if (!isEnabled) return 0;
    return UpdateTheObject();
}

int TAppObj::UpdateTheObject() {
    OnUpdateStart();
    UpdateType();
    UpdateComponents();
    UpdateOwn();
    OnUpdate();
    UpdateChildren();
    OnUpdateEnd();
    return 0;
}

int TAppObj::UpdateChildren() {
    auto kids = Children;
    for (auto& c : kids)
        if (c->UpdateLayer == 0) c->Update();
    return 0;
}

int TAppObj::DrawSettings() {
    SetColor(ColorRed, ColorGreen, ColorBlue);
    SetBlend(Blend);
    SetRotation(Rotation);
    SetScale(ScaleX, ScaleY);
    SetAlpha(Alpha);
    return 0;
}

int TAppObj::Draw() {
    if (!isEnabled) return 0;
    if (isUpdatedWithDraw) Update2();
    if (DrawLayer != 0 && isAnyParentDisabled() == 1) return 0;
    DrawSettings();
    DrawObjectBegin();
    OnDraw();
    DrawSettings();
    DrawType();
    DrawChildren();
    OnDrawEnd();
    DrawObjectEnd();
    return 0;
}

int TAppObj::DrawChildren() {
    auto kids = Children;
    for (auto& c : kids)
        if (c->DrawLayer == 0) c->Draw();
    return 0;
}

int TAppObj::Leave() {
    OnLeave();
    LeaveChildren();
    OnLeaveEnd();
    return 0;
}

int TAppObj::LeaveChildren() {
    auto kids = Children;
    for (auto& c : kids) c->Leave();
    return 0;
}

int TAppObj::AppEndObj() {
    OnAppEnd();
    AppEndChildren();
    return 0;
}

int TAppObj::AppEndChildren() {
    auto kids = Children;
    for (auto& c : kids) c->AppEndObj();
    return 0;
}

void RegisterAppObjClass() {
    RegisterClassOf<TAppObj>("TAppObj", "");
}

}  // namespace eg
