/*
 * Implements the scene tree's base object: its links, world placement, passes, block files and
 * copying. Placement flows downwards, since Calculate combines the parent's stored world fields
 * with the local Dim, TFR and RGB, so a parent has to be calculated before its children. Update
 * and Draw run the object's own hooks around a walk of its children, leaving out those on a layer
 * of their own. Loading puts a typed child into the tree before reading its block, and a
 * per-thread record of open files and depth stops import cycles and runaway nesting. Calculate's
 * base values, the prefab hooks and the search flag are shared through sceneState.
 */
#include "engine/scene/appobj.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/data/blockpath.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/scene/screen.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/scene/scene_state.h"

namespace eg {

namespace {
// The developer's report of a failed search.
void NotFound(const std::string& what) {
    mPrint("Couldn't find object: " + what);
    DebugStop();
}

// Widget class names a screen field may have for a same-named object to be bound to it.
const char* const kBindableClasses[] = {"TUIIMAGE",  "TUITEXTBOX",     "TUILABEL",      "TUIANIMIMAGE", "TUIBUTTON",
                                        "TUILIGHTBUTTON", "TUITEXTBUTTON", "TGAMEOBJECT", "TUIOBJECT"};

// A class with no registration falls back to a name made from its C++ type, so SaveType has
// something to write for it too.
std::string RunTimeClassName(const Object& o) {
    const ClassInfo* c = o.GetClass();
    return c ? c->name : reflect_detail::ClassNameOf(typeid(o));
}
// A state value read from a file, made safe to compute with: NaN gives the default, and the rest is
// held where a conversion to int (for pixels, say) stays defined.
float Saturated(float v, float fallback) {
    // Tested before the clamp because every comparison with NaN is false, so clamp would hand the
    // NaN back.
    if (std::isnan(v)) return fallback;
    // Below 2147483647, the largest 32-bit int. A file's 5e12, or an infinity, becomes 1e9.
    constexpr float kLimit = 1.0e9f;
    return std::clamp(v, -kLimit, kLimit);
}

void SaturateState(TDim& d, TTFR& t, TRGB& c) {
    for (float* f : {&d.x, &d.y, &d.w, &d.h, &d.x1, &d.y1, &d.x2, &d.y2, &d.position}) *f = Saturated(*f, 0);
    // Scale factors and alpha fall back to 1, which changes nothing when multiplied; a 0 would
    // make the object vanish. Offsets and angles fall back to 0 for the same reason.
    t.sx = Saturated(t.sx, 1);
    t.sy = Saturated(t.sy, 1);
    for (float* f : {&t.mx1, &t.my1, &t.mx2, &t.my2, &t.mrot1, &t.mrot2, &t.Rotation, &t.Position}) *f = Saturated(*f, 0);
    c.a = Saturated(c.a, 1);
    c.position = Saturated(c.position, 1);
}

// The files being read, outermost first: `files` has the paths as given, for messages, and `keys`
// the same paths in upper case, for comparing. The two must grow and shrink together. `depth`
// counts the LoadChildren calls now running, and `nestingReported` keeps the nesting error to one
// per outermost load.
struct LoadContext {
    std::vector<std::string> files, keys;
    int depth = 0;
    bool nestingReported = false;
};
// One per thread, so two threads reading the same file are not taken for a cycle.
thread_local LoadContext loading;

// Raises the nesting for one level of children while it lives.
struct NestingLevel {
    NestingLevel() { ++loading.depth; }
    ~NestingLevel() {
        // The outermost level is over, so the next load may report again.
        if (--loading.depth == 0) loading.nestingReported = false;
    }
};

// Leaves the object at most `levels` levels of descendants; true when some were cut off. Walked
// without recursion, level by level.
bool CutBelow(TAppObj& top, int levels) {
    bool cut = false;
    std::vector<TAppObj*> level{&top}, next;
    // With `levels` at 2, rounds 0 and 1 only gather children, and round 2 strips the
    // grandchildren of theirs. With 0 the top object itself loses its children. Past the limit
    // nothing is gathered, so no pointer to a removed object is followed.
    for (int k = 0; !level.empty(); ++k) {
        next.clear();
        for (TAppObj* o : level) {
            if (k < levels) {
                for (auto& c : o->Children) next.push_back(c.get());
            } else if (!o->Children.IsEmpty()) {
                // A child still referenced elsewhere must not go on naming this object as its
                // parent.
                for (auto& c : o->Children) c->Parent.reset();
                o->Children.Clear();
                cut = true;
            }
        }
        level.swap(next);
    }
    return cut;
}
}  // namespace

ObjectFileScope::ObjectFileScope(const std::string& path) {
    std::string key = ToUpper(path);
    for (size_t i = 0; i < loading.keys.size(); ++i) {
        if (loading.keys[i] != key) continue;
        std::string chain;
        // The chain starts at the earlier opening of the same file, not at the outermost one: with
        // X, A and B open, asking for A again gives 'A' -> 'B' -> 'A'.
        for (size_t k = i; k < loading.files.size(); ++k) chain += "'" + loading.files[k] + "' -> ";
        Error("Cycle of imported objects: " + chain + "'" + path + "'! The object is left empty.");
        // Nothing was pushed, and the destructor must know it, or it would pop the entry of the
        // file around this one.
        refused_ = true;
        return;
    }
    loading.files.push_back(path);
    loading.keys.push_back(std::move(key));
}

ObjectFileScope::~ObjectFileScope() {
    if (refused_) return;
    // Takes the last entry whichever it is, so scopes have to end in the reverse order of their
    // start, as local variables do.
    loading.files.pop_back();
    loading.keys.pop_back();
}

std::string InObjectFile(int line) {
    if (loading.files.empty()) return "";
    return " in '" + loading.files.back() + "'" + (line > 0 ? ", line " + std::to_string(line) : std::string());
}

// Either function may be empty: LoadChildren then skips prefab blocks, and Save writes an empty
// prefab path.
void SetPrefabSource(PrefabInstanceFn instance, PrefabUrlFn url) {
    sceneState.Hooks.PrefabInstance = std::move(instance);
    sceneState.Hooks.PrefabUrl = std::move(url);
}

TAppObj::TAppObj() : Dim(New<TDim>()), TFR(New<TTFR>()), RGB(CreateRGB(255, 255, 255, 1.0f, 1.0f, 0)) {}

const ClassInfo* TAppObj::GetClass() const { return FindClass("TAppObj"); }

// ---- Tree ----

int TAppObj::AddChild(const Ref<TAppObj>& child) {
    if (!child) return 0;
    // The child is not taken off another parent's list, so the caller has to remove it there
    // first.
    Children.AddLast(child);
    child->Parent = Self<TAppObj>();
    // Only the new subtree takes this object's values: recalculating every sibling made loading
    // quadratic in their number.
    Calculate();
    // Starts with the child's own Calculate, which reads the world fields refreshed just above.
    // OnAddChild then sees a child already in place.
    child->CalculateChildren();
    OnAddChild(child);
    return 0;
}

int TAppObj::AddChildFirst(const Ref<TAppObj>& child) {
    if (!child) return 0;
    // The passes walk the list from the front, so this child is updated and drawn before its
    // siblings.
    Children.AddFirst(child);
    child->Parent = Self<TAppObj>();
    // Only the new subtree takes this object's values: recalculating every sibling made loading
    // quadratic in their number.
    Calculate();
    child->CalculateChildren();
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
    Ref<TAppScreen> screen = Cast<TAppScreen>(GetRoot());
    Children.Remove(child);
    child->Parent.reset();
    // Out of the screen's tree, so out of its layer lists: the screen no longer draws or updates it.
    if (screen) screen->DropFromLayerLists(*child);
    // By now the child has no parent and is in no list, so the hook cannot reach this object
    // through it.
    OnRemoveChild(child);
    return 0;
}

int TAppObj::RemoveChildren(int free) {
    auto kids = Children;
    // The screen's layer lists are searched once for all the children leaving: a search for each
    // child made emptying a large screen quadratic.
    std::vector<const TAppObj*> leaving;
    // Only game objects leave; children of other kinds stay on the list.
    for (auto& c : kids)
        if (Cast<TGameObject>(c)) leaving.push_back(c.get());
    Ref<TAppScreen> screen = Cast<TAppScreen>(GetRoot());
    if (screen) {
        screen->DropFromLayerLists(leaving);
        // RemoveChild below still asks for a drop for each child, and the hold is meant for those
        // calls. It has to be lifted after the loop, or later removals would be held as well.
        screen->HoldLayerDrops(true);
    }
    for (auto& c : kids) {
        if (!Cast<TGameObject>(c)) continue;
        RemoveChild(c);
        // Freed only after removal. With `free` at 0 the children keep their data for whoever
        // still holds them.
        if (free) c->Free();
    }
    if (screen) screen->HoldLayerDrops(false);
    return 0;
}

// Looks through all levels below, not just the direct children. An object is not its own child.
int TAppObj::isChild(const Ref<TAppObj>& o) {
    for (auto& c : Children)
        if (c == o || c->isChild(o)) return 1;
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

// Depth first: the whole branch of one child is searched before the next child is looked at, so a
// deep match under the first child wins over a direct second child. Case matters, and the object
// itself is not tested.
Ref<TAppObj> TAppObj::FindObject(const std::string& name) {
    for (auto& c : Children) {
        if (c->Name == name) return c;
        if (auto f = c->FindObject(name)) return f;
    }
    if (sceneState.TAppObj.isThrowingAtObjectSearch) NotFound(name);
    return nullptr;
}

Ref<TAppObj> TAppObj::FindObjectId(int id) {
    for (auto& c : Children) {
        if (c->Id == id) return c;
        if (auto f = c->FindObjectId(id)) return f;
    }
    if (sceneState.TAppObj.isThrowingAtObjectSearch) NotFound(std::to_string(id));
    return nullptr;
}

Ref<TGameObject> TAppObj::FindGameObject(const std::string& name) {
    for (auto& c : Children) {
        auto g = Cast<TGameObject>(c);
        // A child that is no game object ends its branch here: game objects beneath it are not
        // found, though FindObject would find them.
        if (!g) continue;
        if (g->Name == name) return g;
        if (auto f = g->FindGameObject(name)) return f;
    }
    if (sceneState.TAppObj.isThrowingAtObjectSearch) NotFound(name);
    return nullptr;
}

Ref<TGameObject> TAppObj::FindGameObjectId(int id) {
    for (auto& c : Children) {
        auto g = Cast<TGameObject>(c);
        if (!g) continue;
        if (g->Id == id) return g;
        if (auto f = g->FindGameObjectId(id)) return f;
    }
    if (sceneState.TAppObj.isThrowingAtObjectSearch) NotFound(std::to_string(id));
    return nullptr;
}

int TAppObj::FindAllObjects(TAppObjList& list) {
    for (auto& c : Children) {
        // Each object comes before its own descendants. The list is added to, not cleared.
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

int TAppObj::FindUIObjects(TAppObjList& list) {
    for (auto& c : Children) {
        // The branch is dropped along with the object, so a UI object below a plain one is not
        // collected.
        if (!IsInstanceOf(c.get(), "TUIObject")) continue;
        list.AddLast(c);
        c->FindUIObjects(list);
    }
    return 0;
}

TAppObjList TAppObj::FindUIObjects2() {
    TAppObjList l;
    FindUIObjects(l);
    return l;
}

const FieldInfo* TAppObj::FindField(const std::string& name) const {
    const ClassInfo* c = GetClass();
    return c ? c->FindField(name) : nullptr;
}

// Binds objects of the tree to fields of this object by name: an object named Logo goes into the
// field found for "Logo", if that field's kind allows it. An object without such a field is passed
// over silently. When several objects share a name, the last one walked that the field accepts
// stays in it.
int TAppObj::AutoRegisterFields() {
    for (auto& o : FindAllObjects2()) {
        auto g = Cast<TGameObject>(o);
        if (!g) continue;
        const FieldInfo* f = FindField(g->Name);
        if (!f || f->isArray()) continue;
        std::string type = f->kindName();
        bool bindable = false;
        for (const char* k : kBindableClasses) bindable = bindable || type == k;
        if (!bindable)
            for (auto& proto : sceneState.AllPossibleGameObjectInstances)
                if (proto && ToUpper(RunTimeClassName(*proto)) == type) {
                    bindable = true;
                    break;
                }
        if (!bindable || !f->setObject) {
            Warning("Field of '" + Name + "' is not registered type!");
            continue;
        }
        // A field of a class the object is not of refuses it; the binding goes on with the next.
        try {
            f->setObject(*this, g);
        } catch (const ReflectionError& e) {
            Warning(e.what());
        }
    }
    return 0;
}

// ---- Placement ----

int TAppObj::Calculate() {
    if (!Dim) return 0;  // freed
    if (auto p = GetParent()) {
        // These base values are shared, not local: the next object's Calculate overwrites them, so
        // they hold for this object only until then.
        sceneState.TAppObj.Bx = p->x; sceneState.TAppObj.By = p->y;
        sceneState.TAppObj.BSX = p->ScaleX; sceneState.TAppObj.BSY = p->ScaleY;
        sceneState.TAppObj.BR = p->Rotation; sceneState.TAppObj.BA = p->Alpha;
        // Channels are never clamped, so a file's values can be anything: the product saturates.
        ColorRed = SaturatingInt(double(p->ColorRed) * RGB->r / 255);
        ColorGreen = SaturatingInt(double(p->ColorGreen) * RGB->g / 255);
        ColorBlue = SaturatingInt(double(p->ColorBlue) * RGB->b / 255);
    } else {
        sceneState.TAppObj.Bx = 0; sceneState.TAppObj.By = 0;
        // With no parent, the base comes from the getters that match the setters in DrawSettings,
        // the position starts at 0,0 and the colour is the object's own.
        sceneState.TAppObj.BR = GetRotation();
        GetScale(sceneState.TAppObj.BSX, sceneState.TAppObj.BSY);
        sceneState.TAppObj.BA = GetAlpha();
        ColorRed = RGB->r; ColorGreen = RGB->g; ColorBlue = RGB->b;
    }
    // The local offset is turned by the base rotation as a length and an angle, then scaled along
    // the world axes. An offset of (10, 0) under a quarter turn with scales 2 and 1 lands 10 away
    // on y, not 20, because the scale for y applies after the turn.
    float rho = static_cast<float>(std::sqrt(double(Dim->x) * Dim->x + double(Dim->y) * Dim->y));
    float theta = static_cast<float>(ATan2(Dim->y, Dim->x));
    x = sceneState.TAppObj.Bx + rho * static_cast<float>(Cos(theta + sceneState.TAppObj.BR)) * sceneState.TAppObj.BSX;
    y = sceneState.TAppObj.By + rho * static_cast<float>(Sin(theta + sceneState.TAppObj.BR)) * sceneState.TAppObj.BSY;
    ScaleX = sceneState.TAppObj.BSX * TFR->sx;
    ScaleY = sceneState.TAppObj.BSY * TFR->sy;
    Rotation = sceneState.TAppObj.BR + TFR->Rotation;
    Alpha = sceneState.TAppObj.BA * RGB->a;
    // Last, so that the type's step can adjust the finished world fields. They are set afresh from
    // the local records on each call, so such changes do not add up.
    CalculateType();
    return 0;
}

int TAppObj::CalculateChildren() {
    // Before the children, which read the fields set here.
    Calculate();
    for (auto& c : Children) c->CalculateChildren();
    return 0;
}

// Gives the world place a child would get with this local offset, by the same turn and scale as
// Calculate. It uses the stored world fields, so the object must have been calculated: with x at
// 100, ScaleX at 2 and no rotation, (10, 0) gives 120.
int TAppObj::CalculateLocalXY(float lx, float ly, float& wx, float& wy) {
    float rho = static_cast<float>(std::sqrt(double(lx) * lx + double(ly) * ly));
    float theta = static_cast<float>(ATan2(ly, lx));
    wx = x + static_cast<float>(Cos(theta + Rotation)) * rho * ScaleX;
    wy = y + static_cast<float>(Sin(theta + Rotation)) * rho * ScaleY;
    return 0;
}

int TAppObj::ScaleAppObject(float sx, float sy) {
    if (!Dim) return 0;  // freed
    // Changes the local place and size, leaving the factors in TFR alone: scaling by 2 and 0.5
    // turns place (10, 20) and size 100 by 50 into (20, 10) and 200 by 25. The world fields follow
    // at the next Calculate.
    Dim->x *= sx;
    Dim->w *= sx;
    Dim->y *= sy;
    Dim->h *= sy;
    ScaleAppObject_Own(sx, sy);
    ScaleAppObject_GameObject(sx, sy);
    ScaleAppObject_Children(sx, sy);
    return 0;
}

int TAppObj::ScaleAppObject_Children(float sx, float sy) {
    for (auto& c : Children) c->ScaleAppObject(sx, sy);
    return 0;
}

// ---- Flags, layers, state ----

std::string TAppObj::GetFlagsString() {
    return std::to_string(isEnabled) + " " + std::to_string(isUpdatedWithDraw);
}

int TAppObj::SetFlagsFromString(const std::string& text) {
    auto p = ExplodeText(text, " ");
    // A value missing from the text leaves its flag as it was, so "0" alone disables the object
    // and changes nothing else.
    if (p.size() > 0) isEnabled = TextToInt(p[0]);
    if (p.size() > 1) isUpdatedWithDraw = TextToInt(p[1]);
    return 0;
}

int TAppObj::SetDrawLayer(int layer) {
    DrawLayer = layer;
    // The screen keeps its layered objects in lists, which have to follow the change. Outside a
    // screen only the number is stored. Writing the field directly, as LoadData and
    // CopyStandardData do, rebuilds nothing.
    if (auto s = Cast<TAppScreen>(GetRoot())) s->BuildDrawObjectsList();
    return 0;
}

int TAppObj::SetUpdateLayer(int layer) {
    UpdateLayer = layer;
    if (auto s = Cast<TAppScreen>(GetRoot())) s->BuildUpdateObjectsList();
    return 0;
}

int TAppObj::Enable() {
    // The switch hook runs only on a real change and still sees the old flag; OnEnable runs on
    // every call, with the new one. Disable mirrors this.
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

// Answers 1 when the timer in slot `index` has run past `ms`. The first call for a slot only
// starts it. With a start of 1000 and 100 ms, a call at 1350 answers 1 and moves the start to
// 1100; two more calls at that time also answer 1, and the next gives 0.
int TAppObj::CheckWaitTime(int index, int ms) {
    if (index < 0) return 0;
    if (static_cast<size_t>(index) >= ArrWaitTime.size()) ResizeArrWaitTime(index + 1);
    // Taken after the resize, which may move the array's storage.
    int& t = ArrWaitTime[static_cast<size_t>(index)];
    // A 0 marks a timer that has not started, which is also what ResizeArrWaitTime puts in new
    // slots.
    if (t == 0) t = AppMilliSecs();
    // By whole periods, so a timer that fell behind answers 1 until it has caught up.
    if (AppMilliSecs() > t + ms) {
        t += ms;
        return 1;
    }
    return 0;
}

int TAppObj::ResizeArrWaitTime(int n) {
    ArrWaitTime.resize(n < 0 ? 0 : static_cast<size_t>(n), 0);
    return 0;
}

int TAppObj::CheckId() {
    // 0 means no id, and any number of objects may have it.
    if (Id == 0) return 0;
    auto screen = Cast<TAppScreen>(GetRoot());
    if (!screen) return 0;
    // A nonzero answer from the screen settles the matter and spares the walk over the whole tree.
    if (screen->CheckLoadedId(*this)) return 0;
    Ref<TAppObj> self = Self<TAppObj>();
    for (auto& o : screen->FindAllObjects2()) {
        if (o == self || !Cast<TGameObject>(o) || o->Id != Id) continue;
        Warning("Duplicate Object Id '" + std::to_string(o->Id) + "'!");
        // The object being checked gives way and the one found keeps its id. The walk goes on with
        // the new number, so a later clash with that is caught too.
        Id = screen->GetNewId();
    }
    return 0;
}

// ---- Passes ----
// Walks copy the child list first, so a step may remove the child being visited.

int TAppObj::Setup() {
    // Children first, so OnSetup finds the whole branch below already set up.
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
    // Set before the hooks, so a Start called from one of them returns at once. Children added by
    // OnStart are still reached by StartChildren.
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
    // The object's own hook runs before its children's, and children that are not game objects are
    // passed over.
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
    // Objects updated with drawing are left to Draw, which calls Update2; stepping them here as
    // well would update them twice a frame.
    if (!isEnabled || isUpdatedWithDraw) return 0;
    return UpdateTheObject();
}

int TAppObj::Update2() {
    if (!isEnabled) return 0;
    return UpdateTheObject();
}

// isEnabled is tested only by the callers, so an object that disables itself in a hook still
// finishes this step, children included.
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
    // Children with another UpdateLayer are skipped here, being meant for the update list their
    // screen builds.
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
    // Before the settings are made, so that the object is drawn with the values of this update.
    if (isUpdatedWithDraw) Update2();
    // An object with a draw layer is not drawn by its parent, so a disabled parent does not hold
    // it back by returning early; the parents have to be asked here.
    if (DrawLayer != 0 && isAnyParentDisabled() == 1) return 0;
    DrawSettings();
    DrawObjectBegin();
    OnDraw();
    // OnDraw may have changed the drawing state, so it is set again before the type draws.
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

int TAppObj::Free() {
    // A freed object is never drawn or updated again from its screen's layer lists.
    Ref<TAppObj> root = GetParent();
    while (root && root->GetParent()) root = root->GetParent();
    // Has to come before FreeStandardData, which clears Parent: after that there is no way up to
    // the screen from this object or from its children.
    if (auto screen = Cast<TAppScreen>(root)) screen->DropFromLayerLists(*this);
    auto* whole = dynamic_cast<TAppScreen*>(this);
    if (whole) whole->SetFreeingWhole(true);
    // The last hook with the records, parent and children still there. OnFreeEnd runs when they
    // are gone.
    OnFree();
    FreeStandardData();
    FreeAssets();
    FreeChildren();
    OnFreeEnd();
    FreeGameObject();
    if (whole) whole->SetFreeingWhole(false);
    return 0;
}

// A freed object keeps its world fields but no records: it is not drawn, calculated or saved again.
int TAppObj::FreeStandardData() {
    ArrWaitTime.clear();
    Parent.reset();
    // From here a null Dim marks the object as freed; the methods that need the records test it
    // first.
    Dim.reset();
    TFR.reset();
    RGB.reset();
    IsPrefab.reset();
    return 0;
}

int TAppObj::FreeAssets() {
    auto kids = Children;
    for (auto& c : kids)
        if (Cast<TGameObject>(c)) {
            // Covers the children's assets, not this object's own. Each child's Free walks its
            // branch again, so FreeAsset has to bear being called more than once.
            c->FreeAsset();
            c->FreeAssets();
        }
    return 0;
}

int TAppObj::FreeChildren() {
    // The copy also keeps every child alive until the walk is over, whatever its Free does to the
    // list.
    auto kids = Children;
    for (auto& c : kids) {
        c->Free();
        c->Parent.reset();
    }
    Children.Clear();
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

// ---- Block file ----

int TAppObj::Save(const Ref<TBlockFile>& bf) {
    if (!bf || !Dim) return 0;
    if (IsPrefab) {
        // The prefab supplies the type, components and children when the file is read.
        SaveData(bf);
        SaveFields(bf);
        SaveVars(bf);
        // Under this entry LoadChildren asks the prefab hook for the object instead of creating
        // one by type.
        AddStringToBlock(bf, "Prefab", sceneState.Hooks.PrefabUrl ? sceneState.Hooks.PrefabUrl(IsPrefab) : std::string());
        return 0;
    }
    SaveType(bf);
    SaveData(bf);
    SaveComponents(bf);
    SaveTypeData(bf);
    SaveOwn(bf);
    SaveFields(bf);
    SaveVars(bf);
    SaveChildren(bf);
    return 0;
}

int TAppObj::SaveType(const Ref<TBlockFile>& bf) {
    // The number goes in place 0 and the class name in place 1; LoadChildren passes both to
    // GetAppObjectType.
    AddIntToBlock(bf, "Type", GetType(), 0);
    AddStringToBlock(bf, "Type", RunTimeClassName(*this), 1);
    return 0;
}

int TAppObj::SaveData(const Ref<TBlockFile>& bf) {
    AddStringToBlock(bf, "Base", Name, 0);
    AddIntToBlock(bf, "Base", Id, 1);
    // Both layers are written if either is set, so that LoadData can read the pair whenever the
    // entry exists.
    if (DrawLayer != 0 || UpdateLayer != 0) {
        AddIntToBlock(bf, "Layers", DrawLayer, 0);
        AddIntToBlock(bf, "Layers", UpdateLayer, 1);
    }
    // Left out at 3, and LoadData then keeps what the new object has, so a new object has to begin
    // with 3 for the value to survive.
    if (Blend != 3) AddIntToBlock(bf, "Blend", Blend, 0);
    // Values before a written one that are not written themselves stay "".
    if (Dim->x != 0 || Dim->y != 0 || Dim->w != 0 || Dim->h != 0) AddStringToBlock(bf, "State", Dim->ToString(), 0);
    // Place 0 holds Dim, 1 TFR and 2 RGB, each written only when it differs from the neutral
    // values. An object with only its alpha changed writes place 2 alone, and LoadData skips the
    // empty ones.
    if (TFR->sx != 1 || TFR->sy != 1 || TFR->Rotation != 0) AddStringToBlock(bf, "State", TFR->ToString(), 1);
    if (RGB->r != 255 || RGB->g != 255 || RGB->b != 255 || RGB->a != 1)
        AddStringToBlock(bf, "State", RGB->ToString(), 2);
    std::string flags = GetFlagsString();
    if (flags != sceneState.TAppObj.DefaultFlagsString) AddStringToBlock(bf, "Flags", flags, 0);
    return 0;
}

int TAppObj::SaveChildren(const Ref<TBlockFile>& bf) {
    for (auto& c : Children) {
        // A child left out takes its whole branch with it.
        if (!Cast<TGameObject>(c) || c->isNotSaved != 0) continue;
        c->Save(CreateBlockFile("Object", bf));
    }
    return 0;
}

int TAppObj::Load(const Ref<TBlockFile>& bf) {
    if (!bf || !Dim) return 0;
    LoadComponents(bf);
    LoadData(bf);
    LoadTypeData(bf);
    LoadOwn(bf);
    LoadFields(bf);
    LoadVars(bf);
    // Last, because AddChild places each child by this object's Dim, TFR and RGB, which must have
    // been read by then.
    LoadChildren(bf);
    return 0;
}

// Ids and layers are read as integers, so values beyond a float's exact range come back unchanged.
int TAppObj::LoadData(const Ref<TBlockFile>& bf) {
    Name = GetBFString(bf, "Base", 0);
    Id = GetBFInt(bf, "Base", 1);
    if (isBFEntry(bf, "Layers")) {
        DrawLayer = GetBFInt(bf, "Layers", 0);
        UpdateLayer = GetBFInt(bf, "Layers", 1);
    }
    if (isBFEntry(bf, "Blend")) Blend = GetBFInt(bf, "Blend", 0);
    std::string dim = GetBFString(bf, "State", 0), tfr = GetBFString(bf, "State", 1), rgb = GetBFString(bf, "State", 2);
    // The record is replaced, not filled in, so a reference taken to the old Dim no longer follows
    // the object.
    if (!dim.empty()) Dim = CreateDIMFromString(dim);
    if (!tfr.empty()) TFR = CreateTFRFromString(tfr);
    if (!rgb.empty()) RGB = CreateRGBFromString(rgb);
    if (Dim && TFR && RGB) SaturateState(*Dim, *TFR, *RGB);
    if (isBFEntry(bf, "Flags")) SetFlagsFromString(GetBFString(bf, "Flags", 0));
    // Ids have to be unique only within a screen. A prefab's copy is read before it joins the
    // tree, so LoadChildren reports its ids afterwards through NoteLoadedIds.
    if (Cast<TAppScreen>(GetRoot())) CheckId();
    return 0;
}

int TAppObj::LoadChildren(const Ref<TBlockFile>& bf) {
    Ref<TAppObj> self = Self<TAppObj>();
    // Counts this call until it returns, on every way out.
    NestingLevel level;
    for (auto& b : GetBlockFilesList(bf, "Object")) {
        // Loading recurses per level: far deeper than any real screen would exhaust the stack.
        if (loading.depth > kMaxObjectNesting) {
            if (!loading.nestingReported)
                Error("Objects nested deeper than " + std::to_string(kMaxObjectNesting) + " levels" +
                      InObjectFile(b->line) + "! The deeper ones are left out.");
            loading.nestingReported = true;
            // The remaining blocks are at the same depth, so they would be refused too.
            break;
        }
        std::string load = GetBFString(b, "Load", 0);
        // "Load" is looked at first, then "Prefab", then "Type"; a block with more than one is
        // handled by the first found.
        if (!load.empty()) {
            ImportGameObject(MyEIUrl + load, self);
            continue;
        }
        std::string prefab = GetBFString(b, "Prefab", 0);
        if (!prefab.empty()) {
            Ref<TGameObject> inst = sceneState.Hooks.PrefabInstance ? sceneState.Hooks.PrefabInstance(prefab) : nullptr;
            if (!inst) continue;
            // The copy stands at this level: its levels count on from here, as an import's do.
            if (CutBelow(*inst, kMaxObjectNesting - loading.depth) && !loading.nestingReported) {
                Error("Objects nested deeper than " + std::to_string(kMaxObjectNesting) + " levels" +
                      InObjectFile(b->line) + "! The deeper ones are left out.");
                loading.nestingReported = true;
            }
            // The block's own name, id, layers and state go over the prefab's before AddChild,
            // which then places the copy by them.
            inst->LoadData(b);
            inst->LoadFields(b);
            AddChild(inst);
            if (auto screen = Cast<TAppScreen>(GetRoot())) screen->NoteLoadedIds(*inst);
            continue;
        }
        std::string className = GetBFString(b, "Type", 1);
        Ref<TGameObject> child = GetAppObjectType(GetBFInt(b, "Type", 0), className);
        if (!child) {
            Error("Unknown GameObject class '" + className + "'" + InObjectFile(b->line) + "! The object is left out.");
            // Only this block is skipped; its siblings still load.
            continue;
        }
        // In the tree while it loads, so that it finds its screen.
        AddChild(child);
        child->Load(b);
    }
    return 0;
}

// ---- Copying ----

int TAppObj::CopyStandardData(const Ref<TAppObj>& target) {
    if (!target || !Dim) return 0;
    // A copy gets no id, as two objects with the same one would clash in a screen.
    target->Id = 0;
    target->Name = Name;
    // Each object needs records of its own, or moving the copy would move the source too. IsPrefab
    // stays shared between them.
    target->Dim = Dim->Copy();
    target->TFR = TFR->Copy();
    target->RGB = RGB->Copy();
    target->DrawLayer = DrawLayer;
    target->UpdateLayer = UpdateLayer;
    target->IsPrefab = IsPrefab;
    target->Blend = Blend;
    return 0;
}

int TAppObj::CopyFlags(const Ref<TAppObj>& target) {
    // Only isEnabled is carried over; isUpdatedWithDraw is not.
    if (target) target->isEnabled = isEnabled;
    return 0;
}

int TAppObj::CopyChildren(const Ref<TAppObj>& target) {
    if (!target) return 0;
    // The walk ends even when the target is this object, since copies added meanwhile are not in
    // `kids`. AddChild places each copy by the target's values, so those should be copied first.
    auto kids = Children;
    for (auto& c : kids)
        if (auto g = Cast<TGameObject>(c)) target->AddChild(g->Copy());
    return 0;
}

int TAppObj::InstantiateNewPrefab(const Ref<TGameObject>& go) {
    if (go) AddChild(go->InstantiateANewPrefab());
    return 0;
}

void RegisterAppObjClass() {
    // Registered with no base class. Parent and Children are not among the fields listed.
    ClassInfo& c = RegisterClassOf<TAppObj>("TAppObj", "");
    EG_FIELD(c, TAppObj, Id);
    EG_FIELD(c, TAppObj, Name);
    EG_FIELD(c, TAppObj, Dim);
    EG_FIELD(c, TAppObj, TFR);
    EG_FIELD(c, TAppObj, RGB);
    EG_FIELD(c, TAppObj, x);
    EG_FIELD(c, TAppObj, y);
    EG_FIELD(c, TAppObj, Rotation);
    EG_FIELD(c, TAppObj, ScaleX);
    EG_FIELD(c, TAppObj, ScaleY);
    EG_FIELD(c, TAppObj, Alpha);
    EG_FIELD(c, TAppObj, ColorRed);
    EG_FIELD(c, TAppObj, ColorGreen);
    EG_FIELD(c, TAppObj, ColorBlue);
    EG_FIELD(c, TAppObj, Blend);
    EG_FIELD(c, TAppObj, DrawLayer);
    EG_FIELD(c, TAppObj, UpdateLayer);
    EG_FIELD(c, TAppObj, IsPrefab);
    EG_FIELD(c, TAppObj, isEnabled);
    EG_FIELD(c, TAppObj, isStarted);
    EG_FIELD(c, TAppObj, isUpdatedWithDraw);
    EG_FIELD(c, TAppObj, isNotSaved);
    EG_FIELD(c, TAppObj, ArrWaitTime);
    EG_FIELD(c, TAppObj, MyEIUrl);
    EG_METHOD(c, TAppObj, Start);
    EG_METHOD(c, TAppObj, Enable);
    EG_METHOD(c, TAppObj, Disable);
}

}  // namespace eg
