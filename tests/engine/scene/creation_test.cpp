// Creating game objects for a saved "Type" entry (class name or type number), and importing one
// from a game-object file of its own. The engine kinds of higher layers are stood in for by small
// classes registered under their names.
#include "tests/engine/scene/scene_fixture.h"

#include <utility>

#include "engine/base/paths.h"
#include "engine/services/display.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/registry.h"
#include "core/reflect.h"
#include "tests/support/temp_dir.h"

using namespace eg;

namespace {

// Registers small classes under the engine's kind names, then creates objects by number, by class
// name or from a file and checks the class made, the hooks run and the messages given. A type
// entry goes through GetAppObjectType, where a class name comes before the number. Import tests
// write block files into a temporary folder and read them back with ImportGameObject. The set-up
// order matters, because the award object can be made and added as a user type only once its class
// is registered.
struct Kind {
    int number;
    const char* name;
};
// The engine's kinds by number, and the game's award object.
constexpr Kind kKinds[] = {{2, "TUIImage"},          {4, "TUIButton"},         {5, "TUITextBox"},
                           {6, "TUILabel"},          {10, "TStandardEmitter"}, {11, "TRoutedEmitter"},
                           {12, "TParticleSystemEmitter"}, {13, "TUITextButton"}, {14, "TUILightButton"},
                           {15, "TUIAnimImage"},     {16, "TAppPrimitive"},    {18, "TAppCurve"},
                           {1048, "TGiveAwardObject"}};

// Counts its hook calls, so a test can tell a hook that ran once from one that was skipped or ran
// twice.
class TStandInBase : public TGameObject {
public:
    int Created = 0, Imported = 0;
    int OnCreate() override { return ++Created; }
    int OnImport() override { return ++Imported; }
};

// One class per index into kKinds. GetClass finds the class information by name, so the name must
// be registered before it is asked for.
template <size_t I> class TStandIn : public TStandInBase {
public:
    const ClassInfo* GetClass() const override { return FindClass(kKinds[I].name); }
    int GetType() override { return kKinds[I].number; }
};

// Expands to one RegisterClassOf call per index, in the order of kKinds.
template <size_t... I> void RegisterStandIns(std::index_sequence<I...>) {
    (RegisterClassOf<TStandIn<I>>(kKinds[I].name, "TGameObject"), ...);
}

// Global because the hook that fills it captures nothing; it is emptied in SetUp and again before
// each type case.
std::vector<std::string> g_notices;

class Creation : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterStandIns(std::make_index_sequence<std::size(kKinds)>());
        // Adding this object makes number 1048 known as a user type. Without it, 1048 would take
        // the same path as 1049 in the type cases.
        AddGameObjectType(Cast<TGameObject>(NewObjectOfClass("TGiveAwardObject")));
        g_notices.clear();
        SetDisplayNoticeHook([](const std::string& text) { g_notices.push_back(text); });
    }
    void TearDown() override {
        // The hook is taken away before the base is torn down, so notices no longer land in this
        // list.
        SetDisplayNoticeHook(nullptr);
        SceneTest::TearDown();
    }
    // A null reference gives "none", so cases that expect no object compare like the others.
    static std::string ClassName(const Ref<Object>& o) { return o ? o->GetClass()->name : "none"; }
};

TEST_F(Creation, TheTypeEntryMakesItsClass) {
    struct Case {
        int number;
        const char* className;
        const char* made;
        std::vector<std::string> reports;
        std::vector<std::string> notices;
    } cases[] = {
        {2, "TUILabel", "TUILabel", {}, {}},  // the class name wins
        {0, "tuilabel", "TUILabel", {}, {}},
        {2, "", "TUIImage", {}, {}},
        {0, "", "TGameObject", {}, {}},
        {3, "", "TGameObject", {"ERROR: Unknown GameObject type '3'!"}, {}},
        {-1, "", "TGameObject", {"ERROR: Unknown GameObject type '-1'!"}, {}},
        {1000, "", "TGameObject", {"ERROR: Unknown GameObject type '1000'!"}, {}},
        {1048, "", "TGiveAwardObject", {}, {}},
        {1049, "", "TGameObject", {"ERROR: No user defined GameObject Type '1049'!"},
         {"No user definded GameObject type '1049'!"}},
        {6, "NoSuchClass", "none", {}, {}},
        {0, "TAppObj", "none", {}, {}},  // a class, but no game object
    };
    // An unknown number falls back to a plain TGameObject with a report, and 1049 also shows a
    // notice. An unusable class name gives no object at all: {6, "NoSuchClass"} neither falls back
    // to number 6 nor reports anything.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " '" + c.className + "'");
        reports.Clear();
        g_notices.clear();
        Ref<TGameObject> g = GetAppObjectType(c.number, c.className);
        EXPECT_EQ(ClassName(g), c.made);
        EXPECT_EQ(reports.Lines(), c.reports);
        EXPECT_EQ(g_notices, c.notices);
        if (g) {
            // The name is the base's even when the class made is, say, TUILabel.
            EXPECT_EQ(g->Name, "TGameObject");  // named by the base's creation step
        }
    }
}

TEST_F(Creation, EveryEngineNumberMakesItsKindFinishedByItsOwnHooks) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Ref<TGameObject> made = GetAppObjectType(k.number, "");
        // Stops here on a null object too, since ClassName then gives "none", so the call below
        // has an object to work on.
        ASSERT_EQ(ClassName(made), k.name);
        EXPECT_EQ(made->GetType(), k.number);
        // The class's own hook runs in the maker's creation step; the base's step saw the base.
        // (The primitive and the curve are the scene's own classes, not stand-ins.)
        if (auto g = Cast<TStandInBase>(made)) {
            EXPECT_EQ(g->Created, 1);
        }
    }
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(Creation, AnEmptyObjectIsNamedAfterItJoinsItsParent) {
    auto parent = New<TGameObject>();
    // The arguments are position, parent, name and id; the caller needs no AddChild of its own.
    auto g = CreateEmptyGameObject(3, 4, parent, "spot", 5);
    ASSERT_EQ(parent->Children.Count(), 1);
    EXPECT_EQ(parent->Children.First(), g);
    EXPECT_EQ((std::vector<float>{g->Dim->x, g->Dim->y}), (std::vector<float>{3, 4}));
    EXPECT_EQ(g->Name, "spot");
    EXPECT_EQ(g->Id, 5);
}

class Import : public Creation {
protected:
    // An object file: its root block is the object's block.
    static Ref<TBlockFile> ObjectFile(const std::string& path, int number, const std::string& cls,
                                      const std::string& name) {
        auto root = CreateBlockFile(path);
        // One "Type" entry carries both forms, the number as value 0 and the class name as value
        // 1. An empty class name leaves the choice to the number.
        AddIntToBlock(root, "Type", number, 0);
        AddStringToBlock(root, "Type", cls, 1);
        AddStringToBlock(root, "Base", name, 0);
        return root;
    }
    egtest::TempDir dir{"import"};
};

TEST_F(Import, AnImportedObjectLoadsItsChildrenRelativeToItsOwnFolder) {
    std::string folder = dir.Str("Crates");
    std::filesystem::create_directories(folder);
    auto crate = ObjectFile(folder + "/Crate.GameObject", 0, "TUILabel", "Crate");
    // The child is named by its bare file name, so it can be found only by looking in the folder
    // of the object that loads it.
    AddStringToBlock(CreateBlockFile("Object", crate), "Load", "Lid.GameObject");
    // SaveBlockFile answers 0 on success and writes to the path the root block was created with.
    // Both files must exist before the import starts.
    ASSERT_EQ(SaveBlockFile(crate), 0);
    ASSERT_EQ(SaveBlockFile(ObjectFile(folder + "/Lid.GameObject", 2, "", "Lid")), 0);

    auto parent = New<TGameObject>();
    Ref<TGameObject> g = ImportGameObject(folder + "/Crate.GameObject", parent);
    ASSERT_EQ(ClassName(g), "TUILabel");
    EXPECT_EQ(g->Name, "Crate");
    EXPECT_EQ(g->GetParent(), parent);
    // The folder is kept with its trailing slash, and the child loaded below gets the same one.
    EXPECT_EQ(g->MyEIUrl, folder + "/");
    EXPECT_EQ(Cast<TStandInBase>(g)->Imported, 1);
    ASSERT_EQ(g->Children.Count(), 1);
    auto lid = Cast<TGameObject>(g->Children.First());
    // Lid has number 2 and an empty class name, so the number decides.
    EXPECT_EQ(ClassName(lid), "TUIImage");
    EXPECT_EQ(lid->Name, "Lid");
    EXPECT_EQ(lid->MyEIUrl, folder + "/");
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(Import, FilesWithoutAGameObjectGiveNone) {
    ASSERT_EQ(SaveBlockFile(ObjectFile(dir.Str("NotOne.GameObject"), 0, "TAppObj", "x")), 0);
    // This file has no "Type" entry at all, which is not an error: it gives a plain TGameObject
    // that still takes its name from "Base".
    auto untyped = CreateBlockFile(dir.Str("Untyped.GameObject"));
    AddStringToBlock(untyped, "Base", "Plain");
    ASSERT_EQ(SaveBlockFile(untyped), 0);

    // A file whose class is no game object and a file that does not exist end alike, with no
    // object and the same single warning. The null parent is allowed in both.
    for (const char* file : {"NotOne.GameObject", "Missing.GameObject"}) {
        reports.Clear();
        EXPECT_FALSE(ImportGameObject(dir.Str(file), nullptr));
        EXPECT_EQ(reports.Lines(), (std::vector<std::string>{"WARNING: Couldn't load game object '" + dir.Str(file) + "'!"}));
    }
    reports.Clear();
    Ref<TGameObject> plain = ImportGameObject(dir.Str("Untyped.GameObject"), nullptr);
    EXPECT_EQ(ClassName(plain), "TGameObject");
    EXPECT_EQ(plain->Name, "Plain");
    EXPECT_EQ(plain->MyEIUrl, dir.Str() + "/");
    EXPECT_TRUE(reports.Lines().empty());
}

class TArrays : public TGameObject {
    EG_REFLECT(TArrays)
    Ref<TGameObject> One;
    // Three empty elements from the start, because the test sets an element by index and expects
    // the length to be 3.
    std::vector<Ref<TGameObject>> Many{nullptr, nullptr, nullptr};
};

TEST_F(Creation, FieldObjectsAreSetWholeOrByElement) {
    ClassInfo& c = RegisterClassOf<TArrays>("TArrays", "TGameObject");
    EG_FIELD(c, TArrays, One);
    EG_FIELD(c, TArrays, Many);
    auto o = New<TArrays>();
    auto v = New<TGameObject>();
    // The fields must be registered by now, as the result of FindField is used without a check for
    // null.
    const FieldInfo& one = *c.FindField("One");
    const FieldInfo& many = *c.FindField("Many");
    EXPECT_EQ(isFieldArray(one), 0);
    EXPECT_EQ(isFieldArray(many), 1);
    // The length belongs to the object's vector, not to the field, which is why the object is
    // passed.
    EXPECT_EQ(FieldArrayLen(many, *o), 3);
    SetFieldObject(one, *o, v, 7);  // the index means nothing here
    SetFieldObject(many, *o, v, 1);
    EXPECT_EQ(o->One, v);
    EXPECT_EQ(o->Many, (std::vector<Ref<TGameObject>>{nullptr, v, nullptr}));
    // Reading a single field ignores the index just as writing does.
    EXPECT_EQ(GetFieldObject(one, *o, 2), v);
    EXPECT_EQ(GetFieldObject(many, *o, 1), v);
    EXPECT_FALSE(GetFieldObject(many, *o, 0));
}

}  // namespace
