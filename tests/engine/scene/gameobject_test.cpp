// Game objects: registered fields saved and read back, the two reflection errors, named values,
// components in files, copies, and the pointer test without a collider.
#include "tests/engine/scene/scene_fixture.h"

#include "engine/assets/asset.h"
#include "engine/services/mouse.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "engine/values/appvar.h"
#include "engine/scene/scene_state.h"
#include "engine/services/services_state.h"

using namespace eg;

namespace {

// An image-like asset with the fields an image reference is saved with.
class TFakeImage : public TAppAsset {
    EG_REFLECT(TFakeImage)
    int Handle_X = 0, Handle_Y = 0, Flags = 0;
    float DrawScaleX = 1, DrawScaleY = 1;
};

// The fields cover the kinds of value that saving treats differently: a number array, single
// values, an asset, one object reference and an array of them, and a type that is written without
// its value.
class TFieldsObj : public TGameObject {
    EG_REFLECT(TFieldsObj)
    std::vector<int> Numbers;
    float Speed = 0;
    std::string Title;
    Ref<TFakeImage> Picture;
    Ref<TGameObject> Target;
    std::vector<Ref<TGameObject>> Targets;
    double Unsaved = 0;
    // Tells a finished object from a bare one: New alone leaves this at 0, while making the object
    // by its class name raises it to 1.
    int Registrations = 0;
    int OnRegisterFields() override {
        ++Registrations;
        // The spelling differs from the members in case on purpose: "speed" and "TITLE" must still
        // find Speed and Title. The order here is the order in which the fields are later listed
        // and saved.
        for (const char* f : {"Numbers", "speed", "TITLE", "Picture", "Target", "Targets", "Unsaved"}) RegisterField(f);
        return 0;
    }
    // Raised by Ping and not by copying. The method lookup test reads it to see that the call
    // reached this very object.
    int Copies = 0;
    // Passes on Title and nothing else, so a copy whose Speed is still 0 shows that registered
    // fields are not copied by themselves.
    int CopyOwn(const Ref<TGameObject>& target) override {
        Cast<TFieldsObj>(target)->Title = Title;
        return 0;
    }
    void Ping() { ++Copies; }
};

// An object whose copy leaves out the steps it is told to; it counts its creation steps.
class TStepsObj : public TGameObject {
    EG_REFLECT(TStepsObj)
    CopySteps steps;
    int Creations = 0;
    int OnCreate() override {
        ++Creations;
        return 0;
    }
    CopySteps StepsOfCopy() const override { return steps; }
};

// Copy hands over the source text but neither the owner nor the start count. A copied script
// therefore begins at Starts 0, and a later 1 means that it was started exactly once.
class TScript : public TAppLuaScript {
    EG_REFLECT(TScript)
    std::string Source;
    int Starts = 0;
    Ref<TAppLuaScript> Copy() const override {
        auto c = New<TScript>();
        c->Source = Source;
        return c;
    }
    int Start() override { ++Starts; return 0; }
};

// Runs is not copied, so each running copy counts from 0 while the definition on the object keeps
// its own count.
class TCountTrigger : public TAppTrigger {
    EG_REFLECT(TCountTrigger)
    int Runs = 0, Limit = 2;
    Ref<TAppTrigger> Copy() const override {
        auto c = New<TCountTrigger>();
        c->Limit = Limit;
        return c;
    }
    // A result of 1 tells the owner that the trigger has finished. With Limit 2 the first update
    // gives 0 and the second gives 1.
    int Update() override { return ++Runs >= Limit ? 1 : 0; }
};

// Lists the direct entries in file order and keeps repeats, so two blocks of the same name show up
// twice.
std::vector<std::string> EntryNames(const Ref<TBlockFile>& bf) {
    std::vector<std::string> names;
    for (auto& n : bf->SubFiles) names.push_back(n->name);
    return names;
}

class GameObjects : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The asset class is registered before TFakeImage, which names it as its base class.
        RegisterAssetClass();
        ClassInfo& img = RegisterClassOf<TFakeImage>("TFakeImage", "TAppAsset");
        EG_FIELD(img, TFakeImage, Handle_X);
        EG_FIELD(img, TFakeImage, Handle_Y);
        EG_FIELD(img, TFakeImage, Flags);
        EG_FIELD(img, TFakeImage, DrawScaleX);
        EG_FIELD(img, TFakeImage, DrawScaleY);
        ClassInfo& c = RegisterClassOf<TFieldsObj>("TFieldsObj", "TGameObject");
        EG_FIELD(c, TFieldsObj, Numbers);
        EG_FIELD(c, TFieldsObj, Speed);
        EG_FIELD(c, TFieldsObj, Title);
        // Declared as the image asset class the saved texts know.
        EG_FIELD(c, TFieldsObj, Picture).typeName = "TAppImage";
        // Reading a Picture field ends up here, because the field is declared above with the type
        // name "TAppImage". The maker sets the address and flags but loads nothing, which is why a
        // picture read back still has isLoaded 0.
        SetAssetMaker("TAppImage", [](const std::string& url, int flags) -> Ref<TAppAsset> {
            auto image = New<TFakeImage>();
            image->Url = url;
            image->Flags = flags;
            return image;
        });
        EG_FIELD(c, TFieldsObj, Target);
        EG_FIELD(c, TFieldsObj, Targets);
        EG_FIELD(c, TFieldsObj, Unsaved);
        EG_METHOD(c, TFieldsObj, Ping);
        RegisterClassOf<TStepsObj>("TStepsObj", "TGameObject");
        RegisterClassOf<TScript>("TScript", "TAppLuaScript");
        RegisterClassOf<TCountTrigger>("TCountTrigger", "TAppTrigger");
    }
    void TearDown() override {
        // The maker was handed to a free function and is not held by the fixture, so it is taken
        // out again here.
        SetAssetMaker("TAppImage", nullptr);
        SceneTest::TearDown();
    }
    // Made as the loaders make it, so its class registers its fields.
    static Ref<TFieldsObj> Make() { return Cast<TFieldsObj>(GetAppObjectType(0, "TFieldsObj")); }
};

TEST_F(GameObjects, TheFieldsTableTypesFollowTheDeclaredTypes) {
    // The "Fields" key of each field: its element type, upper-cased.
    std::vector<std::string> kinds;
    auto o = Make();
    // An array gives the name of its element, so Target and Targets both read TGAMEOBJECT. Picture
    // reads TAPPIMAGE and not TFAKEIMAGE, since SetUp replaced its type name.
    for (const FieldInfo* f : o->RegisteredFields) kinds.push_back(f->kindName());
    EXPECT_EQ(kinds, (std::vector<std::string>{"INT", "FLOAT", "STRING", "TAPPIMAGE", "TGAMEOBJECT", "TGAMEOBJECT",
                                               "DOUBLE"}));
}

TEST_F(GameObjects, FieldsAreSavedAndReadBack) {
    auto o = Make();
    ASSERT_EQ(o->Registrations, 1);
    o->Numbers = {4, 5, 6};
    o->Speed = 1.5f;
    o->Title = "Glass kiln";
    o->Picture = New<TFakeImage>();
    o->Picture->Url = "gfx/ember.png";
    o->Picture->Handle_X = 3;
    o->Picture->Handle_Y = -2;
    o->Picture->Flags = 6;
    o->Picture->DrawScaleX = 0.5f;
    o->Unsaved = 2.5;
    auto bf = CreateBlockFile("Object");
    o->SaveFields(bf);
    auto fields = GetBlockFile(bf, "Fields");
    std::vector<std::pair<std::string, std::vector<std::string>>> got;
    // Name and values are gathered together so that a single comparison covers the order of the
    // entries, the leading count of the arrays, and the empty text of values that are null or
    // cannot be saved.
    for (auto& e : fields->SubFiles) got.emplace_back(e->name, e->Value);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::vector<std::string>>>{
                       {"Numbers", {"3", "4", "5", "6"}},
                       {"Speed", {"1.50000000"}},
                       {"Title", {"Glass kiln"}},
                       {"Picture", {"gfx/ember.png*3*-2*6*0.500000000*1.00000000"}},
                       {"Target", {""}},
                       {"Targets", {"0"}},
                       {"Unsaved", {""}}}));
    EXPECT_EQ(GetBlockEntry(fields, "Numbers")->typ[0], 1);  // the count is an integer value

    // The array in the object decides how many numbers are read, not the saved count of 3. Length
    // 2 takes 4 and 5 and drops the 6; length 4 takes all three and gets 0 in its last place.
    struct Case {
        size_t length;
        std::vector<int> want;
    } cases[] = {{2, {4, 5}}, {4, {4, 5, 6, 0}}};
    for (const Case& c : cases) {
        auto back = Make();
        // Filled with 9 so that the fourth number of the longer case shows whether it was
        // overwritten: 0 is expected there, not the old 9.
        back->Numbers.assign(c.length, 9);
        back->Unsaved = 7;
        back->LoadFields(bf);
        EXPECT_EQ(back->Numbers, c.want);
        EXPECT_FLOAT_EQ(back->Speed, 1.5f);
        EXPECT_EQ(back->Title, "Glass kiln");
        EXPECT_EQ(back->Unsaved, 7);  // a type that carries no value
        ASSERT_TRUE(back->Picture);
        // The picture read back is a new object from the maker, filled from the saved text, and
        // not the one that was saved.
        EXPECT_NE(back->Picture, o->Picture);
        EXPECT_EQ(back->Picture->Url, "gfx/ember.png");
        EXPECT_EQ((std::vector<int>{back->Picture->Handle_X, back->Picture->Handle_Y, back->Picture->Flags}),
                  (std::vector<int>{3, -2, 6}));
        EXPECT_FLOAT_EQ(back->Picture->DrawScaleX, 0.5f);
        EXPECT_EQ(back->Picture->isLoaded, 0);  // queued, not loaded
    }
}

TEST_F(GameObjects, FieldsOnlyWithARegisteredFieldAndForNamedFields) {
    auto bf = CreateBlockFile("Object");
    auto fields = CreateBlockFile("Fields", bf);
    // Written in lower case to show that the entry is matched to Title whatever its case.
    AddStringToBlock(fields, "title", "read");
    AddStringToBlock(fields, "Picture", "NULL");
    // An entry that matches no field is passed over, and the entry after it is still read.
    AddStringToBlock(fields, "NoSuchField", "x");
    AddStringToBlock(fields, "Name", "renamed");  // any field of the class, registered or not

    auto bare = New<TFieldsObj>();  // never finished: no field registered
    bare->LoadFields(bf);
    EXPECT_EQ(bare->Title, "");

    auto o = Make();
    auto keep = New<TFakeImage>();
    o->Picture = keep;
    o->LoadFields(bf);
    EXPECT_EQ(o->Title, "read");
    EXPECT_EQ(o->Name, "renamed");
    EXPECT_EQ(o->Picture, keep);  // "NULL" leaves the field

    // With the switch off not even an empty "Fields" block is written.
    o->isFieldsToBeSaved = 0;
    auto none = CreateBlockFile("Object");
    o->SaveFields(none);
    EXPECT_TRUE(none->SubFiles.IsEmpty());
}

TEST_F(GameObjects, ObjectReferencesResolveOnceTheScreenHasLoaded) {
    auto screen = New<TAppScreen>();
    auto target = New<TGameObject>();
    target->Id = 42;
    screen->AddChild(target);
    auto o = Make();
    screen->AddChild(o);
    o->Target = target;
    // The null entry comes first so that its place has to survive: it is saved as an empty text
    // and read back as null, with the target still second.
    o->Targets = {nullptr, target};
    auto bf = CreateBlockFile("Object");
    o->SaveFields(bf);
    EXPECT_EQ(GetBFString(bf, "Fields::Target"), "42");
    EXPECT_EQ(GetBlockEntry(bf, "Fields::Targets")->Value, (std::vector<std::string>{"2", "", "42"}));

    auto back = Make();
    // Loading fills the places the array already has, so it needs its two places before the read.
    back->Targets.resize(2);
    back->LoadFields(bf);
    // This object is in no screen and none is loaded, so there is nowhere to leave the request for
    // the reference. That is reported, and the field stays null.
    EXPECT_TRUE(reports.Has("No screen defined and no screen currently loaded for request!"));
    EXPECT_FALSE(back->Target);

    // From here on the loaded screen takes the requests. Loading again is needed because the first
    // attempt left none behind.
    sceneState.CurrLoadedScreen = screen;
    back->LoadFields(bf);
    EXPECT_FALSE(back->Target);  // not before the screen's requests run
    // Looks up the saved id 42 among the screen's objects and fills in the waiting references.
    screen->ResolveRequests();
    EXPECT_EQ(back->Target, target);
    EXPECT_EQ(back->Targets, (std::vector<Ref<TGameObject>>{nullptr, target}));
}

TEST_F(GameObjects, UnknownFieldsAndMethodsAreErrors) {
    auto o = Make();
    try {
        // The name was given in lower case, while the error carries it in upper case.
        o->RegisterField("nothing");
        FAIL() << "no error";
    } catch (const ReflectionError& e) {
        EXPECT_STREQ(e.what(), "Registering unknown field 'NOTHING'!");
    }
    try {
        o->FindMethod("fly");
        FAIL() << "no error";
    } catch (const ReflectionError& e) {
        EXPECT_STREQ(e.what(), "No method 'FLY' found!");
    }
    const MethodInfo* m = o->FindMethod("PING");
    ASSERT_TRUE(m);
    // The method found through the class is called on a given object, so the counter of this one
    // object must move.
    m->call(*o);
    EXPECT_EQ(o->Copies, 1);
    EXPECT_TRUE(o->FindMethod("prepare"));  // inherited
}

TEST_F(GameObjects, NamedValuesInTheVarsBlock) {
    auto o = New<TGameObject>();
    auto a = CreateAppVar("glow"), b = CreateAppVar("glow");
    // Ids follow the order of adding, starting at 1, even when two values share a name.
    o->AddAppVar(a);
    o->AddAppVar(b);
    EXPECT_EQ(b->Id, 2);
    // Setting by name reaches past the first match: b, the second "glow", takes 0.5 as well.
    o->SetAppVarValue("glow", 0.5f);
    EXPECT_FLOAT_EQ(b->Value(), 0.5f);
    a->SetBoth(0.25f);
    // Reading by name answers with the first match. Now a holds 0.25 while b still holds 0.5, and
    // 0.25 comes back. The name is case-sensitive, and a name that is not found gives 0.
    EXPECT_FLOAT_EQ(o->GetAppVarValue("glow"), 0.25f);
    EXPECT_FLOAT_EQ(o->GetAppVarValue("Glow"), 0.0f);
    EXPECT_FALSE(o->GetAppVar_Id(3));

    auto bf = CreateBlockFile("Object");
    o->SaveVars(bf);
    auto vars = GetBlockFile(bf, "Vars");
    ASSERT_EQ(vars->SubFiles.Count(), 2);
    auto back = New<TGameObject>();
    back->LoadVars(bf);
    back->LoadVars(bf);
    EXPECT_EQ(back->GameObjectSpecialVars.Count(), 4);  // reading twice appends twice
    // Compares the saved texts, since the value read back is a different object from a.
    EXPECT_EQ(back->GameObjectSpecialVars.First()->Save(back), a->Save(o));
}

TEST_F(GameObjects, ComponentsReadBackInTheirBlocks) {
    auto o = New<TGameObject>();
    o->Collider = New<TAppCollider>();
    o->AddLuaScript(New<TAppLuaScript>());
    o->AddLuaScript(New<TAppLuaScript>());
    o->AddTrigger(New<TAppTrigger>());
    o->ViewPort = New<TAppViewPort>();
    auto bf = CreateBlockFile("Object");
    o->SaveComponents(bf);
    // The blocks come in a fixed order and not in the order of adding: the viewport was set last
    // but stands second. Each script has a block of its own.
    EXPECT_EQ(EntryNames(bf), (std::vector<std::string>{"Collider", "ViewPort", "LuaScript", "LuaScript", "Triggers"}));

    auto back = New<TGameObject>();
    // A script from before the load must be gone afterwards. If loading appended scripts, there
    // would be 1 + 2 + 2 = 5 after the two loads instead of 2.
    back->AddLuaScript(New<TAppLuaScript>());
    back->LoadComponents(bf);
    back->LoadComponents(bf);
    ASSERT_TRUE(back->Collider);
    ASSERT_TRUE(back->ViewPort);
    EXPECT_EQ(back->ViewPort->GetObj(), back);
    EXPECT_EQ(back->Script.size(), 2u);  // replaced
    EXPECT_EQ(back->Script[1]->GetObj(), back);
    EXPECT_EQ(back->Triggers.size(), 2u);  // appended
    EXPECT_EQ(back->Triggers[0]->GetObj(), back);
    EXPECT_FALSE(back->Animator);
}

TEST_F(GameObjects, ACopyIsStartedAndCarriesItsComponentsForItsNewOwner) {
    auto o = Make();
    o->Name = "kiln";
    // An id that is not 0 is needed here to show that the copy does not take it over.
    o->Id = 12;
    o->Title = "hot";
    o->Speed = 3;
    o->Dim->x = 5;
    // Both switches are moved away from the values expected by default, so the checks below can
    // tell the one that is copied, isEnabled, from the one that is not, isUpdatedWithDraw.
    o->isEnabled = 0;
    o->isUpdatedWithDraw = 1;
    auto script = New<TScript>();
    script->Source = "glow()";
    // The components get the original as their owner, so one that kept its old owner through the
    // copy would be caught by the GetObj checks.
    script->Obj = o;
    o->AddLuaScript(script);
    o->ViewPort = New<TAppViewPort>();
    o->ViewPort->Obj = o;
    auto trigger = New<TCountTrigger>();
    trigger->Obj = o;
    // Differs from the default of 2, so finding 3 in the copy proves that the trigger's own Copy
    // ran.
    trigger->Limit = 3;
    o->AddTrigger(trigger);
    o->Animator = New<TAppAnimator>();
    o->AddAppVar(CreateAppVar("glow"));
    auto child = New<TGameObject>();
    child->Name = "ember";
    o->AddChild(child);
    // Started before it is copied, so the original already has a running trigger. The copy must
    // end up with one running trigger and not two.
    o->Start();

    auto c = Cast<TFieldsObj>(o->Copy());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Name, "kiln");
    EXPECT_EQ(c->Id, 0);
    EXPECT_EQ(c->isStarted, 1);
    EXPECT_EQ(c->isEnabled, 0);
    EXPECT_EQ(c->isUpdatedWithDraw, 0);
    EXPECT_FLOAT_EQ(c->Dim->x, 5);
    EXPECT_NE(c->Dim, o->Dim);
    EXPECT_EQ(c->Title, "hot");  // through the class's own copy
    EXPECT_FLOAT_EQ(c->Speed, 0);
    EXPECT_EQ(c->Registrations, 1);
    EXPECT_EQ(c->RegisteredFields.Count(), 7);

    ASSERT_EQ(c->Script.size(), 1u);
    auto sc = Cast<TScript>(c->Script[0]);
    ASSERT_TRUE(sc);
    EXPECT_NE(sc, script);
    EXPECT_EQ(sc->Source, "glow()");
    EXPECT_EQ(sc->GetObj(), c);
    EXPECT_EQ(sc->Starts, 1);  // started with the copy
    ASSERT_TRUE(c->ViewPort);
    EXPECT_NE(c->ViewPort, o->ViewPort);
    EXPECT_EQ(c->ViewPort->GetObj(), c);
    ASSERT_EQ(c->Triggers.size(), 1u);
    EXPECT_EQ(Cast<TCountTrigger>(c->Triggers[0])->Limit, 3);
    EXPECT_EQ(c->Triggers[0]->GetObj(), c);
    ASSERT_EQ(c->TriggersToPlay.Count(), 1);  // the start added no second running copy
    EXPECT_EQ(c->TriggersToPlay.First()->GetObj(), c);
    EXPECT_EQ(c->Animator->GetObj(), c);
    EXPECT_EQ(c->GameObjectSpecialVars.Count(), 1);
    ASSERT_EQ(c->Children.Count(), 1);
    EXPECT_EQ(c->Children.First()->Name, "ember");
    EXPECT_EQ(c->Children.First()->isStarted, 1);
    EXPECT_EQ(o->Script[0], script);  // the original keeps its own
    EXPECT_EQ(script->GetObj(), o);
}

TEST_F(GameObjects, ACopyLeavesOutExactlyTheStepsItsClassLeavesOut) {
    // The numbers are the expected count of named values, the creation steps run on the copy, and
    // its started state.
    struct Row {
        const char* what;
        TGameObject::CopySteps steps;
        int values, creations, started;
    };
    // A step that is not named in a row keeps its default, which is on: the first row names none
    // and expects all three. Named members must follow the order of their declaration in
    // CopySteps.
    const Row rows[] = {
        {"every step", {}, 1, 1, 1},
        {"without the values", {.variables = false}, 0, 1, 1},
        {"without the creation step", {.creation = false}, 1, 0, 1},
        {"not started", {.start = false}, 1, 1, 0},
        {"the data only", {.variables = false, .creation = false, .start = false}, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto o = New<TStepsObj>();
        o->steps = r.steps;
        o->Name = "kiln";
        o->Dim->x = 7;
        o->AddAppVar(CreateAppVar("glow"));
        o->AddChild(New<TGameObject>());
        o->Animator = New<TAppAnimator>();
        auto c = Cast<TStepsObj>(o->Copy());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->GameObjectSpecialVars.Count(), r.values);
        // Counts on the copy itself, whose counter begins at 0, so the steps the original went
        // through do not matter.
        EXPECT_EQ(c->Creations, r.creations);
        EXPECT_EQ(c->isStarted, r.started);
        // The data, the children and the components come whatever the steps.
        EXPECT_EQ(c->Name, "kiln");
        EXPECT_FLOAT_EQ(c->Dim->x, 7);
        EXPECT_EQ(c->Children.Count(), 1);
        ASSERT_TRUE(c->Animator);
        EXPECT_EQ(c->Animator->GetObj(), c);
        EXPECT_EQ(c->Id, 0);
    }
}

TEST_F(GameObjects, RunningTriggersLeaveWhenFinished) {
    auto o = New<TGameObject>();
    auto t = New<TCountTrigger>();
    t->Limit = 2;
    o->AddTrigger(t);
    // Starting puts a running copy of each trigger into TriggersToPlay. Update works on those
    // copies, so the object can be started again from an unused definition.
    o->Start();
    EXPECT_EQ(o->TriggersToPlay.Count(), 1);
    o->Update();
    EXPECT_EQ(o->TriggersToPlay.Count(), 1);
    // With Limit 2 the running copy reports its end on this second update and leaves the list.
    o->Update();
    EXPECT_TRUE(o->TriggersToPlay.IsEmpty());
    EXPECT_EQ(t->Runs, 0);  // the running copy ran, not the definition
}

TEST_F(GameObjects, HitTestWithoutAColliderIsTheUnrotatedScaledRectangle) {
    struct Case {
        // The object covers x 100 to 140 and y 50 to 80. Scaling keeps the top left corner: by 2
        // and 0.5 it covers x 100 to 180 and y 50 to 65, so y 65 hits and 66 misses. With -1 the
        // right edge falls at 60, left of the start at 100, and no point lies between.
        const char* what;
        float rotation, sx, sy;
        int mx, my, over;
    } cases[] = {
        {"inside", 0, 1, 1, 110, 60, 1},
        {"right and bottom edges count", 0, 1, 1, 140, 80, 1},
        {"beyond the right edge", 0, 1, 1, 141, 60, 0},
        {"rotation is ignored", 45, 1, 1, 139, 79, 1},
        {"scaled", 0, 2, 0.5f, 180, 65, 1},
        {"scaled, below", 0, 2, 0.5f, 110, 66, 0},
        {"negative scale covers nothing", 0, -1, 1, 95, 60, 0},
    };
    // The pointer position is shared engine state, so it is kept here and put back after the last
    // case.
    int mx = servicesState.Mouse.x, my = servicesState.Mouse.y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = New<TGameObject>();
        o->Dim = CreateDim(100, 50, 40, 30);
        o->TFR->Rotation = c.rotation;
        o->TFR->sx = c.sx;
        o->TFR->sy = c.sy;
        auto parent = New<TGameObject>();
        parent->AddChild(o);
        servicesState.Mouse.x = c.mx;
        servicesState.Mouse.y = c.my;
        EXPECT_EQ(o->isObjectOver(), c.over);
        // Stays 0 in each case, also where isObjectOver gives 1, so the two tests cannot stand in
        // for each other.
        EXPECT_EQ(o->isSimplyOver(), 0);
    }
    servicesState.Mouse.x = mx;
    servicesState.Mouse.y = my;
}

TEST_F(GameObjects, CreationNamesAndRegisters) {
    // New makes the object without the finishing step that registers fields; Make goes through the
    // class name and gets it.
    auto bare = New<TFieldsObj>();
    EXPECT_EQ(bare->Name, "TGameObject");  // only the base's creation step has run
    EXPECT_EQ(bare->Registrations, 0);
    auto made = Make();
    EXPECT_EQ(made->Name, "TGameObject");
    EXPECT_EQ(made->Registrations, 1);
    auto empty = CreateEmptyGameObject(3, 4, nullptr, "spot", 5);
    EXPECT_EQ((std::vector<float>{empty->Dim->x, empty->Dim->y}), (std::vector<float>{3, 4}));
    EXPECT_EQ(empty->Name, "spot");
    // A class that is not a game object gives null, just like a name that is not known.
    EXPECT_FALSE(GetAppObjectType_String("TAppObj"));
    EXPECT_FALSE(GetAppObjectType_String("nothing"));
}

TEST_F(GameObjects, FreeingDropsComponentsValuesAndFields) {
    auto o = Make();
    o->Collider = New<TAppCollider>();
    o->AddLuaScript(New<TAppLuaScript>());
    o->AddTrigger(New<TAppTrigger>());
    o->AddAppVar(CreateAppVar("v"));
    // The object itself lives on through o, so its emptied lists can still be looked at after the
    // call.
    o->Free();
    EXPECT_FALSE(o->Collider);
    EXPECT_TRUE(o->Script.empty());
    EXPECT_TRUE(o->Triggers.empty());
    EXPECT_TRUE(o->TriggersToPlay.IsEmpty());
    EXPECT_TRUE(o->GameObjectSpecialVars.IsEmpty());
    EXPECT_TRUE(o->RegisteredFields.IsEmpty());
}

}  // namespace
