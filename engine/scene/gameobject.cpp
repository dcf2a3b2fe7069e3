/*
 * Gives a scene object its components, saved fields and named values, and carries them through
 * creation, loading, running, copying and freeing. An object passes CreateNewGameObject, which
 * names it, may give it an id and lets its class register fields; without a registered field no
 * "Fields" block is written or read. While loading, references to other objects wait as requests
 * on the screen, but images are made and stored at once. Triggers holds the trigger definitions
 * and TriggersToPlay the copies that run. Copy rebuilds all this on a fresh object whose
 * components point back to it.
 */
#include "engine/scene/gameobject.h"

#include "engine/base/errors.h"
#include "engine/base/paths.h"
#include "engine/services/display.h"
#include "engine/services/mouse.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/assets/asset.h"
#include "engine/scene/field_request.h"
#include "engine/scene/registry.h"
#include "engine/scene/screen.h"
#include "engine/scene/screen_list.h"
#include "engine/values/appvar.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/scene/scene_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

// The engine's own kinds by type number; they live in higher layers and are found by class name.
const char* EngineKindOf(int number) {
    // A number without a case gives null, and GetAppObjectType then goes by range: up to 1000 is
    // reported as unknown, except 0, and above 1000 the prototypes are searched.
    switch (number) {
        case 2: return "TUIImage";
        case 4: return "TUIButton";
        case 5: return "TUITextBox";
        case 6: return "TUILabel";
        case 10: return "TStandardEmitter";
        case 11: return "TRoutedEmitter";
        case 12: return "TParticleSystemEmitter";
        case 13: return "TUITextButton";
        case 14: return "TUILightButton";
        case 15: return "TUIAnimImage";
        case 16: return "TAppPrimitive";
        case 17: return "TAppSoundSource";
        case 18: return "TAppCurve";
        default: return nullptr;
    }
}

Ref<TGameObject> NewGameObjectOfClass(const std::string& name) {
    // The class is tested by name first, so no object of an unrelated class is made only to fail
    // the cast.
    if (!ClassExtends(name, "TGameObject")) return nullptr;
    return Cast<TGameObject>(NewObjectOfClass(name));
}

// A reflected field of an asset by name, as text; "" when the class has none.
std::string AssetFieldText(Object& o, const char* name, const char* missing) {
    const ClassInfo* c = o.GetClass();
    const FieldInfo* f = c ? c->FindField(name) : nullptr;
    // The caller's fallback text is returned when the class, the field or its text getter is
    // absent, so ImageText can still write all six parts.
    return f && f->getText ? f->getText(o) : std::string(missing);
}

void SetAssetFieldText(Object& o, const char* name, const std::string& text) {
    const ClassInfo* c = o.GetClass();
    if (const FieldInfo* f = c ? c->FindField(name) : nullptr; f && f->setText) f->setText(o, text);
}

// An image reference as saved: Url*Handle_X*Handle_Y*Flags*DrawScaleX*DrawScaleY, "NULL" for none.
std::string ImageText(const Ref<Object>& image) {
    if (!image) return "NULL";
    std::string url = AssetFieldText(*image, "Url", "");
    // An asset without a Url cannot be found again at load, so it is saved like no image at all.
    if (url.empty()) return "NULL";
    // With only a Url of ui/a.png known, the fallbacks give ui/a.png*0*0*0*1.00000000*1.00000000,
    // six parts in the order ImageFromText reads them.
    return url + "*" + AssetFieldText(*image, "Handle_X", "0") + "*" + AssetFieldText(*image, "Handle_Y", "0") + "*" +
           AssetFieldText(*image, "Flags", "0") + "*" + AssetFieldText(*image, "DrawScaleX", "1.00000000") + "*" +
           AssetFieldText(*image, "DrawScaleY", "1.00000000");
}

// The image an image text names, queued for the loader; none for a text of fewer than four parts.
Ref<TAppAsset> ImageFromText(const std::string& className, const std::string& text) {
    auto p = ExplodeText(text, "*");
    // "NULL" has no star and splits into a single part, so a saved empty reference ends here and
    // the caller leaves the field as it is.
    if (p.size() < 4) return nullptr;
    // The flags are the fourth part of the text but are needed first, to make the asset; handles
    // and scale are set on it afterwards.
    Ref<TAppAsset> image = MakeAssetOfClass(className, ConvertPath(p[0]), TextToInt(p[3]));
    if (!image) return nullptr;
    SetAssetFieldText(*image, "Handle_X", p[1]);
    SetAssetFieldText(*image, "Handle_Y", p[2]);
    // A text cut short keeps the scale the image was made with.
    if (p.size() >= 6) {
        SetAssetFieldText(*image, "DrawScaleX", p[4]);
        SetAssetFieldText(*image, "DrawScaleY", p[5]);
    }
    ScreenList::AddGlobalAsset(image);
    return image;
}

void StoreObject(const FieldInfo& field, Object& o, const Ref<Object>& value, int index) {
    // A field that refuses the value leads to a warning, so one bad reference does not break off
    // the loading of the rest.
    try {
        SetFieldObject(field, o, value, index);
    } catch (const ReflectionError& e) {
        Warning(e.what());
    }
}

}  // namespace

// The creation step runs already here; the class seen is TGameObject, whose hooks do nothing.
TGameObject::TGameObject() { CreateNewGameObject(*this); }

const ClassInfo* TGameObject::GetClass() const { return FindClass("TGameObject"); }

Ref<TGameObject> TGameObject::Instantiate() { return InstantiateGameObjectByType(*this); }

Ref<TGameObject> TGameObject::InstantiateANewPrefab() { return Copy(); }

// ---- Preparation ----

int TGameObject::Prepare() {
    // The values are reset before OnPrepare, so the hook sees them fresh and may change them.
    // Children follow once their parent is done.
    PrepareAsset();
    PrepareVars();
    OnPrepare();
    // The loop runs over a copy of the list, so a hook may add or remove children meanwhile; a
    // child added then is not prepared in this pass.
    auto kids = Children;
    for (auto& c : kids)
        if (auto g = Cast<TGameObject>(c)) g->Prepare();
    return 0;
}

int TGameObject::PrepareAssets() {
    auto kids = Children;
    for (auto& c : kids)
        if (auto g = Cast<TGameObject>(c)) {
            // The object's own asset is not prepared by this method: each level does so for its
            // children, and the caller must see to the topmost object.
            g->PrepareAsset();
            g->PrepareAssets();
        }
    return 0;
}

int TGameObject::PrepareVars() {
    // Changes made to the values since the last preparation do not survive a new one.
    for (auto& v : GameObjectSpecialVars) v->SetBoth(v->ValueOnPrepare);
    return 0;
}

// ---- Components ----

int TGameObject::AddLuaScript(const Ref<TAppLuaScript>& script) {
    // The script's Obj is not set here, so the caller has to link it. An empty reference is
    // accepted, which is one reason the loops over Script test each entry.
    Script.push_back(script);
    return 0;
}

int TGameObject::RemoveLuaScript(const Ref<TAppLuaScript>& script) {
    for (auto it = Script.begin(); it != Script.end(); ++it)
        if (*it == script) {
            // Erasing invalidates the iterator, so the loop must end here; if the script was added
            // twice, the second entry stays.
            Script.erase(it);
            break;
        }
    return 0;
}

int TGameObject::AddTrigger(const Ref<TAppTrigger>& trigger) {
    if (!trigger) return 0;
    Triggers.push_back(trigger);
    // The copy runs and is dropped when it finishes, while the definition stays in Triggers for
    // saving, copying and starting again. Obj is handed over explicitly, so it must be set on the
    // trigger before it is added.
    auto running = trigger->Copy();
    running->Obj = trigger->Obj;
    TriggersToPlay.AddLast(running);
    return 0;
}

int TGameObject::RemoveTrigger(const Ref<TAppTrigger>& trigger) {
    for (auto it = Triggers.begin(); it != Triggers.end(); ++it)
        if (*it == trigger) {
            Triggers.erase(it);
            break;
        }
    TriggersToPlay.Remove(trigger);
    return 0;
}

int TGameObject::StartComponents() {
    if (Animator) Animator->Start();
    if (AdvAnimator) AdvAnimator->Start();
    // Running copies are made only when there are none. AddTrigger has already queued one for what
    // it added, and a second start during play must not double them. Once all have finished, a new
    // start plays them again.
    if (TriggersToPlay.IsEmpty() && !Triggers.empty())
        for (auto& t : Triggers) {
            auto running = t->Copy();
            running->Obj = t->Obj;
            TriggersToPlay.AddLast(running);
        }
    return 0;
}

int TGameObject::StartScript() {
    // A starting script may add or remove scripts of this object, so the loop runs over a copy.
    auto scripts = Script;
    for (auto& s : scripts)
        if (s) s->Start();
    return 0;
}

int TGameObject::UpdateComponents() {
    auto scripts = Script;
    for (auto& s : scripts)
        if (s) s->Update();
    // Finished triggers leave the live list during the loop, so it runs over a copy. A nonzero
    // result from Update marks a trigger as finished; one added meanwhile gets its first update on
    // the next call.
    auto running = TriggersToPlay;
    for (auto& t : running)
        if (t->Update() != 0) TriggersToPlay.Remove(t);
    UpdateVars();
    return 0;
}

int TGameObject::UpdateVars() {
    auto vars = GameObjectSpecialVars;
    for (auto& v : vars) v->Update();
    return 0;
}

int TGameObject::FreeComponents() {
    // Free is called explicitly because reset only drops this object's reference, and another
    // holder could keep the component alive.
    if (Animator) Animator->Free();
    Animator.reset();
    if (AdvAnimator) AdvAnimator->Free();
    AdvAnimator.reset();
    if (ViewPort) ViewPort->Free();
    ViewPort.reset();
    if (Collider) Collider->Free();
    Collider.reset();
    for (auto& s : Script)
        if (s) s->Free();
    for (auto& t : Triggers)
        if (t) t->Free();
    Triggers.clear();
    Script.clear();
    return 0;
}

int TGameObject::FreeGameObject() {
    // The lists that FreeComponents does not touch are emptied below. With RegisteredFields empty,
    // a later creation step would call OnRegisterFields again.
    FreeComponents();
    GameObjectSpecialVars.Clear();
    RegisteredFields.Clear();
    TriggersToPlay.Clear();
    return 0;
}

int TGameObject::isAnimatingNow() {
    // When both animators are present this one decides and AdvAnimator is not asked; CalculateType
    // gives it the same precedence.
    if (Animator) return Animator->isAnimatingNow();
    if (AdvAnimator) return AdvAnimator->isAnimatingNow();
    return 0;
}

int TGameObject::isSimplyOver() {
    // Without a collider the answer here is no; the fallback to a rectangle belongs to
    // isObjectOver.
    if (!Collider) return 0;
    return Collider->isPointInShape(static_cast<float>(servicesState.Mouse.x), static_cast<float>(servicesState.Mouse.y), x, y, Rotation, ScaleX,
                                    ScaleY) ? 1 : 0;
}

// Without a collider: the unrotated rectangle from the world position, edges included.
int TGameObject::isObjectOver() {
    if (Collider) return isSimplyOver();
    if (!Dim) return 0;
    // Position and scaled size are cut to whole numbers: x 10.7 becomes 10, and a width of 33 at
    // scale 1.5 becomes 49.
    return Mouse::InRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(Dim->w * ScaleX),
                         static_cast<int>(Dim->h * ScaleY));
}

int TGameObject::DrawObjectBegin() {
    // DrawObjectEnd tests ViewPort again, so it must not be set, replaced or cleared between the
    // two calls, or opening and closing would no longer pair up.
    if (ViewPort) ViewPort->OpenViewPort();
    return 0;
}

int TGameObject::DrawObjectEnd() {
    if (ViewPort) ViewPort->CloseViewPort();
    return 0;
}

int TGameObject::ScaleAppObject_GameObject(float sx, float sy) {
    if (Animator) Animator->ScaleObject(sx, sy);
    if (Collider) Collider->ScaleObject(sx, sy);
    return 0;
}

int TGameObject::CalculateType() {
    // The collider is updated whether or not there is an animator. The result is 1 when one of the
    // animators was updated and 0 otherwise.
    if (Collider) Collider->Update(*this);
    if (Animator) {
        Animator->Update();
        return 1;
    }
    if (AdvAnimator) {
        AdvAnimator->Update();
        return 1;
    }
    return 0;
}

// ---- Copying ----

// Every component the copy carries points at the copy. Scripts, the viewport and triggers are
// copied with their content, like the other components.
int TGameObject::CopyComponents(const Ref<TGameObject>& target) {
    if (!target) return 0;
    if (Collider) {
        target->Collider = Collider->Copy();
        target->Collider->Obj = target;
    }
    if (Animator) {
        target->Animator = Animator->Copy();
        target->Animator->Obj = target;
    }
    if (AdvAnimator) {
        target->AdvAnimator = AdvAnimator->Copy();
        target->AdvAnimator->Obj = target;
    }
    if (ViewPort) {
        target->ViewPort = ViewPort->Copy();
        target->ViewPort->Obj = target;
    }
    if (!Script.empty()) {
        // Scripts the target already carries are replaced, not added to. An empty entry is copied
        // as an empty entry, so positions in the list stay the same.
        target->Script.clear();
        for (auto& s : Script) {
            Ref<TAppLuaScript> c = s ? s->Copy() : nullptr;
            if (c) c->Obj = target;
            target->Script.push_back(c);
        }
    }
    for (auto& t : Triggers) {
        if (!t) continue;
        auto c = t->Copy();
        // The owner must be set before AddTrigger, which passes Obj on to the running copy it
        // makes. That copy is queued too, so StartComponents on the target finds the list filled
        // and makes no second set.
        c->Obj = target;
        target->AddTrigger(c);
    }
    return 0;
}

int TGameObject::CopyVariables(const Ref<TGameObject>& target) {
    if (!target) return 0;
    for (auto& v : GameObjectSpecialVars) {
        auto c = v->Copy();
        c->UpdatePointerType(target);
        // The value goes straight into the list, because AddAppVar would give it a new id.
        target->GameObjectSpecialVars.AddLast(c);
    }
    return 0;
}

Ref<TGameObject> TGameObject::Copy() {
    // Instantiate returns an object that is only constructed; everything from the source is
    // brought over by the steps below, and their order matters to CopyOwn, which may replace what
    // they set.
    Ref<TGameObject> n = Instantiate();
    if (!n) return nullptr;
    const CopySteps steps = StepsOfCopy();
    CopyStandardData(n);
    if (steps.variables) CopyVariables(n);
    CopyFlags(n);
    CopyChildren(n);
    CopyComponents(n);
    CopyOwn(n);
    // Two objects with the same id could not be told apart by a lookup, so the source's id is
    // dropped. This comes before the creation step, so that an id given there stays.
    n->Id = 0;
    // The run in the constructor could reach only TGameObject's own hooks; on the finished object
    // OnCreate and OnRegisterFields are those of its real class.
    if (steps.creation) CreateNewGameObject(*n);
    if (steps.start) n->Start();
    return n;
}

// ---- Reflected fields ----

int TGameObject::RegisterField(const std::string& name) {
    const ClassInfo* c = GetClass();
    if (!c) throw ReflectionError("Registering unknown field '" + ToUpper(name) + "'!");
    // The list holds the address of the class's field description, not a value, so saving reads
    // what the field holds at that moment.
    RegisteredFields.AddLast(&RequireField(*c, name));
    return 0;
}

const MethodInfo* TGameObject::FindMethod(const std::string& name) {
    const ClassInfo* c = GetClass();
    if (!c) throw ReflectionError("No method '" + ToUpper(name) + "' found!");
    return &RequireMethod(*c, name);
}

int TGameObject::SaveFields(const Ref<TBlockFile>& bf) {
    if (isFieldsToBeSaved == 0 || RegisteredFields.IsEmpty()) return 0;
    Ref<TBlockFile> block = CreateBlockFile("Fields", bf);
    for (const FieldInfo* f : RegisteredFields) {
        std::string kind = f->kindName();
        // Gives one value as text: i is -1 for a single field and the element index for an array.
        // GetFieldObject ignores the index of a single field, so -1 can be passed on to it.
        auto text = [&](int i) -> std::string {
            if (kind == "INT" || kind == "FLOAT" || kind == "STRING")
                return i < 0 ? f->getText(*this) : f->getElementText(*this, i);
            if (kind == "TGAMEOBJECT") {
                auto g = Cast<TGameObject>(GetFieldObject(*f, *this, i));
                // Only the id is saved, and loading turns it back into an object through a
                // request. No object gives an empty text, for which no request is made.
                return g ? std::to_string(g->Id) : std::string();
            }
            if (kind == "TAPPIMAGE") return ImageText(GetFieldObject(*f, *this, i));
            // A registered field of any other kind still gets an entry, but an empty one, and
            // LoadFields passes over the same kinds.
            return std::string();
        };
        if (!f->isArray()) {
            AddStringToBlock(block, f->name, text(-1), 0);
            continue;
        }
        int n = f->arrayLength(*this);
        // Position 0 holds the count and the elements start at 1, so an INT array of 5 and 7 is
        // saved as 2, 5, 7.
        AddIntToBlock(block, f->name, n, 0);
        for (int i = 0; i < n; ++i) AddStringToBlock(block, f->name, text(i), i + 1);
    }
    return 0;
}

int TGameObject::LoadFields(const Ref<TBlockFile>& bf) {
    if (isFieldsToBeSaved == 0 || RegisteredFields.IsEmpty()) return 0;
    Ref<TBlockFile> block = GetBlockFile(bf, "Fields");
    for (auto& entry : GetBlockFileEntrysList(block, "")) {
        const FieldInfo* f = FindField(entry->name);
        // An entry that matches no field is skipped, so a file may name fields the class does not
        // have.
        if (!f) continue;
        std::string kind = f->kindName();
        if (!f->isArray()) {
            if (kind == "INT" || kind == "FLOAT" || kind == "STRING") f->setText(*this, entry->GetString(0));
            else if (kind == "TGAMEOBJECT") LoadField_TGameObject(entry, *f);
            else if (kind == "TAPPIMAGE") LoadField_TAppImage(entry, *f);
            continue;
        }
        // As many elements as the array holds now; the stored count is not used.
        int n = f->arrayLength(*this);
        // With three elements in the array and five in the file, positions 1 to 3 are read and the
        // last two are left out.
        for (int i = 0; i < n; ++i) {
            if (kind == "INT" || kind == "FLOAT" || kind == "STRING") f->setElementText(*this, i, entry->GetString(i + 1));
            else if (kind == "TGAMEOBJECT") LoadFieldArr_TGameObject(entry, *f, i);
            else if (kind == "TAPPIMAGE") LoadFieldArr_TAppImage(entry, *f, i);
        }
    }
    return 0;
}

int TGameObject::LoadField_TGameObject(const Ref<TBlockFile>& entry, const FieldInfo& field) {
    std::string t = entry->GetString(0);
    // An empty or zero id leaves the field with the value it has; nothing is queued to clear it.
    if (t.empty() || TextToInt(t) == 0) return 0;
    // Passing no screen queues the request on the screen now loading. If there is none, an error
    // is reported and the field stays as it is.
    return CreateRequest_FieldObject(nullptr, field, Self<TGameObject>(), TextToInt(t), 0);
}

int TGameObject::LoadFieldArr_TGameObject(const Ref<TBlockFile>& entry, const FieldInfo& field, int index) {
    // The text sits one place after the index because position 0 holds the count, while the
    // request takes the index itself: element 2 is read from position 3.
    std::string t = entry->GetString(index + 1);
    if (t.empty() || TextToInt(t) == 0) return 0;
    return CreateRequest_FieldObject(nullptr, field, Self<TGameObject>(), TextToInt(t), index);
}

int TGameObject::LoadField_TAppImage(const Ref<TBlockFile>& entry, const FieldInfo& field) {
    // The field's element type decides which class of asset is made. A text that names no image
    // gives none and the field is not touched.
    if (auto image = ImageFromText(field.elementTypeName(), entry->GetString(0))) StoreObject(field, *this, image, 0);
    return 0;
}

int TGameObject::LoadFieldArr_TAppImage(const Ref<TBlockFile>& entry, const FieldInfo& field, int index) {
    if (auto image = ImageFromText(field.elementTypeName(), entry->GetString(index + 1)))
        StoreObject(field, *this, image, index);
    return 0;
}

// ---- Named values ----

int TGameObject::SaveVars(const Ref<TBlockFile>& bf) {
    if (GameObjectSpecialVars.IsEmpty()) return 0;
    Ref<TBlockFile> block = CreateBlockFile("Vars", bf);
    Ref<TGameObject> self = Self<TGameObject>();
    // The entries all carry the name "Var", and LoadVars builds one value from each, in the order
    // of the list it gets.
    for (auto& v : GameObjectSpecialVars) AddStringToBlock(block, "Var", v->Save(self), 0, 1);
    return 0;
}

int TGameObject::LoadVars(const Ref<TBlockFile>& bf) {
    Ref<TBlockFile> block = bf->isBlock("Vars");
    if (!block) return 0;
    Ref<TGameObject> self = Self<TGameObject>();
    for (auto& e : GetBlockFileEntrysList(block, "Var")) {
        auto v = New<TAppVar>();
        v->Load(e->GetString(0), self);
        // Loaded values are appended to those the object already holds, without passing AddAppVar
        // and its numbering.
        GameObjectSpecialVars.AddLast(v);
    }
    return 0;
}

int TGameObject::AddAppVar(const Ref<TAppVar>& var) {
    if (!var) return 0;
    GameObjectSpecialVars.AddLast(var);
    // The id is the count after adding, so numbering starts at 1 and a value added to a list of
    // two gets 3. An id set by the caller beforehand is overwritten.
    var->Id = GameObjectSpecialVars.Count();
    return 0;
}

int TGameObject::RemAppVar(const Ref<TAppVar>& var) {
    GameObjectSpecialVars.Remove(var);
    return 0;
}

int TGameObject::SetAppVarDValue_Id(int id, float v) {
    // Every value with a matching id is set, whereas GetAppVar_Id stops at the first. The setters
    // by name behave the same way.
    for (auto& a : GameObjectSpecialVars)
        if (a->Id == id) a->SetDValue(v);
    return 0;
}

int TGameObject::SetAppVarDVAlue(const std::string& name, float v) {
    for (auto& a : GameObjectSpecialVars)
        if (a->Name == name) a->SetDValue(v);
    return 0;
}

int TGameObject::SetAppVarValue_Id(int id, float v) {
    for (auto& a : GameObjectSpecialVars)
        if (a->Id == id) a->SetValue(v);
    return 0;
}

int TGameObject::SetAppVarValue(const std::string& name, float v) {
    for (auto& a : GameObjectSpecialVars)
        if (a->Name == name) a->SetValue(v);
    return 0;
}

float TGameObject::GetAppVarValue(const std::string& name) {
    auto v = GetAppVar(name);
    // A missing value reads as 0, the same as one that is 0; a caller that must tell them apart
    // needs GetAppVar.
    return v ? v->Value() : 0.0f;
}

float TGameObject::GetAppVarValue_id(int id) {
    auto v = GetAppVar_Id(id);
    return v ? v->Value() : 0.0f;
}

Ref<TAppVar> TGameObject::GetAppVar(const std::string& name) {
    for (auto& a : GameObjectSpecialVars)
        if (a->Name == name) return a;
    return nullptr;
}

Ref<TAppVar> TGameObject::GetAppVar_Id(int id) {
    for (auto& a : GameObjectSpecialVars)
        if (a->Id == id) return a;
    return nullptr;
}

std::string TGameObject::GetTxt(int number) {
    auto screen = Cast<TAppScreen>(GetRoot());
    return screen ? screen->GetTxt(number) : std::string();
}

// ---- Component blocks ----

int TGameObject::SaveComponents(const Ref<TBlockFile>& bf) {
    // LoadComponents looks for these same block names, so a name has to change on both sides at
    // once. A component that is not there writes no block.
    if (Collider) Collider->Save(CreateBlockFile("Collider", bf));
    if (Animator) Animator->Save(CreateBlockFile("Animator", bf));
    if (AdvAnimator) AdvAnimator->Save(CreateBlockFile("AdvAnimator", bf));
    if (ViewPort) ViewPort->Save(CreateBlockFile("ViewPort", bf));
    for (auto& s : Script)
        if (s) s->Save(CreateBlockFile("LuaScript", bf));
    // Triggers go where they are read back: one "Trigger" entry each inside a "Triggers" block.
    if (!Triggers.empty()) {
        Ref<TBlockFile> block = CreateBlockFile("Triggers", bf);
        for (auto& t : Triggers)
            if (t) t->Save(CreateNewStringEntry(block, "Trigger"));
    }
    return 0;
}

int TGameObject::LoadComponents(const Ref<TBlockFile>& bf) {
    Ref<TGameObject> self = Self<TGameObject>();
    // A block that is present replaces the component, and a missing one leaves the component as it
    // was. The owner link is set here after each Load.
    if (auto b = bf->isBlock("Collider")) {
        Collider = New<TAppCollider>();
        Collider->Load(b);
        Collider->Obj = self;
    }
    if (auto b = bf->isBlock("Animator")) {
        Animator = New<TAppAnimator>();
        Animator->Load(b);
        Animator->Obj = self;
    }
    if (auto b = bf->isBlock("AdvAnimator")) {
        AdvAnimator = New<TAppAdvAnimator>();
        AdvAnimator->Load(b);
        AdvAnimator->Obj = self;
    }
    if (auto b = bf->isBlock("ViewPort")) {
        ViewPort = New<TAppViewPort>();
        ViewPort->Load(b);
        ViewPort->Obj = self;
    }
    LoadComponents_Script(bf);
    if (auto b = bf->isBlock("Triggers")) LoadComponents_Trigger(b);
    return 0;
}

int TGameObject::LoadComponents_Script(const Ref<TBlockFile>& bf) {
    // Unlike the single components, the scripts are dropped even when the file has no "LuaScript"
    // block.
    Script.clear();
    for (auto& b : GetBlockFilesList(bf, "LuaScript")) {
        auto s = New<TAppLuaScript>();
        s->Load(b);
        s->Obj = Self<TGameObject>();
        Script.push_back(s);
    }
    return 0;
}

int TGameObject::LoadComponents_Trigger(const Ref<TBlockFile>& bf) {
    for (auto& e : GetBlockFileEntrysList(bf, "Trigger")) {
        auto t = New<TAppTrigger>();
        t->Obj = Self<TGameObject>();
        t->Load(e);
        // Its running copy is taken at start, once the object references of its file are bound.
        Triggers.push_back(t);
    }
    return 0;
}

// ---- Creation ----

int CreateNewGameObject(TGameObject& object) {
    if (object.Name.empty()) {
        const ClassInfo* c = object.GetClass();
        // When no ClassInfo is found, the name is taken from the C++ type instead.
        object.Name = c ? c->name : reflect_detail::ClassNameOf(typeid(object));
    }
    // A developer aid: holding B stops in an attached debugger at every object made.
    if (KeyDown(KEY_A + 1)) DebugStop();
    // Outside a tree (as during construction) the object is its own root, never a screen.
    if (auto p = object.GetParent())
        if (auto screen = Cast<TAppScreen>(p->GetRoot())) object.Id = screen->GetNewId();
    // Name and id are settled before OnCreate, so the hook can use both. Within a screen each pass
    // draws a new id, replacing one the object had.
    object.OnCreate();
    // The test keeps a second pass from registering the fields twice. The pass in the constructor
    // leaves the list empty, so the class's own hook still gets its turn later.
    if (object.RegisteredFields.IsEmpty()) object.OnRegisterFields();
    return 0;
}

Ref<TGameObject> GetAppObjectType_String(const std::string& className) {
    Ref<TGameObject> g = NewGameObjectOfClass(className);
    if (g) CreateNewGameObject(*g);
    return g;
}

Ref<TGameObject> GetAppObjectType(int number, const std::string& className) {
    // A class name wins over the number. If it names no game object the result is none, without a
    // report here, so the caller has to check.
    if (!className.empty()) return GetAppObjectType_String(className);
    Ref<TGameObject> g;
    if (const char* kind = EngineKindOf(number)) {
        g = NewGameObjectOfClass(kind);
        if (!g) Error("Unknown GameObject type '" + std::to_string(number) + "'" + InObjectFile() + "!");  // its layer is not linked in
    } else if (number <= 1000) {
        if (number != 0) Error("Unknown GameObject type '" + std::to_string(number) + "'" + InObjectFile() + "!");
    } else {
        // The first prototype of this type number only supplies the class: a new object is made
        // like it, and the prototype itself stays in the list.
        for (auto& proto : sceneState.AllPossibleGameObjectInstances)
            if (proto && proto->GetType() == number) {
                g = Cast<TGameObject>(NewObjectLike(*proto));
                break;
            }
        if (!g) {
            Error("No user defined GameObject Type '" + std::to_string(number) + "'" + InObjectFile() + "!");
            ShowDisplayNotice("No user definded GameObject type '" + std::to_string(number) + "'!");
        }
    }
    // A plain object stands in for a kind that could not be made, so a call by number always
    // returns an object, and type 0 gets its plain object here too.
    if (!g) g = New<TGameObject>();
    CreateNewGameObject(*g);
    return g;
}

Ref<TGameObject> InstantiateGameObjectByType(const TGameObject& object) {
    Ref<TGameObject> g = Cast<TGameObject>(NewObjectLike(object));
    // Should the new object fail the cast, a plain game object takes its place, so Copy still has
    // something to fill.
    return g ? g : New<TGameObject>();
}

Ref<TGameObject> CreateEmptyGameObject(int x, int y, const Ref<TAppObj>& parent, const std::string& name, int id) {
    auto g = New<TGameObject>();
    CreateNewGameObject(*g);
    g->Dim->x = static_cast<float>(x);
    g->Dim->y = static_cast<float>(y);
    if (parent) parent->AddChild(g);
    // The creation step has already named the object after its class, and it ran before there was
    // a parent, so it gave no id. The caller's name and id therefore go in last.
    g->Name = name;
    g->Id = id;
    return g;
}

Ref<TGameObject> ImportGameObject(const std::string& path, const Ref<TAppObj>& parent) {
    std::string p = ConvertPath(CheckZipUrl(path));
    // A file that is not there gives no object rather than a blank one.
    Ref<TBlockFile> root = FileType(p) == FILETYPE_FILE ? LoadBlockFile(p) : nullptr;
    if (!root) {
        Warning_GameObjectNotLoaded(p);
        return nullptr;
    }
    // Held as a local so that it spans the making and loading of the object and the OnImport call.
    ObjectFileScope scope(p);
    if (scope.Refused()) return nullptr;
    // The "Type" entry holds the number at position 0 and the class name at position 1; the name
    // may be empty, and then the number decides.
    Ref<TGameObject> g = GetAppObjectType(GetBFInt(root, "Type", 0), GetBFString(root, "Type", 1));
    if (!g) {
        Warning_GameObjectNotLoaded(p);
        return nullptr;
    }
    // The object joins its parent before Load, so it already stands in its tree while its data is
    // read.
    if (parent) parent->AddChild(g);
    size_t slash = p.rfind('/');
    // Keeps the folder of the file with its closing slash: objects/tree/a.txt gives objects/tree/.
    // It is set before Load, so it is there while the file is read.
    g->MyEIUrl = (slash == std::string::npos ? std::string() : p.substr(0, slash)) + "/";
    g->Load(root);
    g->OnImport();
    return g;
}

// ---- Field helpers ----

int isFieldArray(const FieldInfo& field) { return field.isArray() ? 1 : 0; }

int FieldArrayLen(const FieldInfo& field, Object& object) {
    return field.isArray() ? field.arrayLength(object) : 0;
}

int SetFieldObject(const FieldInfo& field, Object& object, const Ref<Object>& value, int index) {
    if (field.isArray()) {
        // A field without a setter for objects is left unchanged and nothing is reported; an error
        // thrown by the setter goes on to the caller. The index matters for arrays only.
        if (field.setElementObject) field.setElementObject(object, index, value);
    } else if (field.setObject) {
        field.setObject(object, value);
    }
    return 0;
}

Ref<Object> GetFieldObject(const FieldInfo& field, Object& object, int index) {
    // None can mean an empty field or one that cannot hand out objects; the caller cannot tell
    // which.
    if (field.isArray()) return field.getElementObject ? field.getElementObject(object, index) : nullptr;
    return field.getObject ? field.getObject(object) : nullptr;
}

void RegisterGameObjectClass() {
    // The names given here are what lookups by class or field name find. The running triggers, the
    // list of registered fields and the named values are not reflected.
    ClassInfo& c = RegisterClassOf<TGameObject>("TGameObject", "TAppObj");
    EG_FIELD(c, TGameObject, Collider);
    EG_FIELD(c, TGameObject, Animator);
    EG_FIELD(c, TGameObject, AdvAnimator);
    EG_FIELD(c, TGameObject, ViewPort);
    EG_FIELD(c, TGameObject, Script);
    EG_FIELD(c, TGameObject, Triggers);
    EG_FIELD(c, TGameObject, isFieldsToBeSaved);
    EG_METHOD(c, TGameObject, Prepare);
}

}  // namespace eg
