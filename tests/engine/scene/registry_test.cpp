// The name registry: registered variables as text, lookups and functions by name, the
// global-variable files, and the preparation of the game-object type list.
#include "tests/engine/scene/scene_fixture.h"

#include <fstream>

#include "engine/base/folders.h"
#include "engine/scene/registry.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

using namespace eg;

namespace {

// Test objects with a fixed type number that count their OnCreate calls feed the fixture below,
// which registers them by class name and points the engine's folders at a temporary directory. The
// variable and function tests go through the lookup calls, the file tests through
// AppInit_GlobalVars, and the last test through AppInit_UserTypes. Two of the classes share number
// 1048, so that a sort has a tie to keep in order.
template <int N> class TProto : public TGameObject {
public:
    int GetType() override { return N; }
    int Created = 0;
    int OnCreate() override { return ++Created; }
};
class TAwardProto : public TProto<1048> {
    EG_REFLECT(TAwardProto)
};
class TLevelProto : public TProto<1003> {
    EG_REFLECT(TLevelProto)
};
class TSecondAwardProto : public TProto<1048> {
    EG_REFLECT(TSecondAwardProto)
};

class Registry : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterClassOf<TAwardProto>("TAwardProto", "TGameObject");
        RegisterClassOf<TLevelProto>("TLevelProto", "TGameObject");
        RegisterClassOf<TSecondAwardProto>("TSecondAwardProto", "TGameObject");
        keepAppData = baseState.AppData;
        keepBDir = baseState.BDir;
        // The slash is needed because names are joined on directly: "[BDIR]missing.ini" has none
        // of its own and must come out as dir.Str("missing.ini").
        baseState.AppData = dir.Str() + "/";
        baseState.BDir = dir.Str() + "/";
    }
    // baseState is shared outside this fixture, so the saved folders go back before the base class
    // cleans up.
    void TearDown() override {
        baseState.AppData = keepAppData;
        baseState.BDir = keepBDir;
        SceneTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the caller goes on.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir.Str(name)) << text; }

    egtest::TempDir dir{"registry"};
    std::string keepAppData, keepBDir;
};

TEST_F(Registry, ValuesAreSetFromTextByTheirKind) {
    int i = 0, b = 0;
    float f = 0;
    Register_IntVar(&i, "Count");
    Register_BoolVar(&b, "Switch");
    Register_FloatVar(&f, "Ratio");
    // "$" marks hexadecimal (1F = 16 + 15 = 31) and "%" binary (101 = 4 + 1 = 5). Reading stops at
    // the first character that does not fit, and text without a leading number gives 0. Floats are
    // shown with nine significant digits, hence 0.100000001 for 0.1.
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
    } cases[] = {
        {"Count", "$1F", "31"},          {"Count", "%101", "5"},          {"Count", "12abc", "12"},
        {"Count", " -4", "-4"},          {"Count", "abc", "0"},           {"Switch", "True", "true"},
        {"Switch", "false", "false"},    {"Switch", "7", "true"},         {"Switch", "abc", "false"},
        {"Ratio", "0.1", "0.100000001"}, {"Ratio", "100", "100.000000"}, {"Ratio", "-2.5e1x", "-25.0000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        GetRegisteredVariable(c.name)->SetValue(c.text);
        EXPECT_EQ(GetRegisteredVariable(c.name)->GetValueString(), c.shown);
    }
    GetRegisteredVariable("switch")->SetValue("7");
    // Checked on the int itself, since the variable's text would show only "true".
    EXPECT_EQ(b, 7);  // any integer is stored, not only 0 and 1
}

TEST_F(Registry, LookupIsCaseInsensitiveAndTheFirstRegistrationWins) {
    int profiles = 6, shadow = 1;
    Register_IntVar(&profiles, "MaxProfiles");
    Register_IntVar(&shadow, "MAXPROFILES");
    auto v = GetRegisteredVariable("maxprofiles");
    ASSERT_TRUE(v);
    // Both names are the same in upper case, so only the value 6 tells the first registration from
    // the second, which holds 1.
    EXPECT_EQ(v->ToString(), "MAXPROFILES = 6");
    EXPECT_EQ(sceneState.RegisteredVariables.Count(), 2);
    EXPECT_FALSE(GetRegisteredVariable(" maxprofiles"));  // not trimmed
}

TEST_F(Registry, FunctionsRunByTheirStoredUpperCaseName) {
    int first = 0, second = 0;
    RegisterFunction([&] { return ++first; }, "DoIt");
    RegisterFunction([&] { return ++second; }, "doit");
    RunRegisteredFunction("DoIt");
    // Running compares exactly with the stored "DOIT", so "DoIt" matches neither function.
    EXPECT_EQ(first + second, 0);
    RunRegisteredFunction("DOIT");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);  // every function of the name runs
    // Lookups ignore case and find the first.
    EXPECT_EQ(GetRegisteredFunction("doIT")->Run(), 2);
    // The returned function shares the counter: 1 after the run by name, 2 after Run(), 3 here.
    EXPECT_EQ(GetRegisteredFunctionPointer("Doit")(), 3);
    EXPECT_FALSE(GetRegisteredFunctionPointer("Other"));
    EXPECT_FALSE(GetRegisteredFunction("Other"));
    // Neither the failed lookups nor the run that matched nothing leave a report.
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(Registry, GlobalVariableFilesApplyEverySectionInOrder) {
    // fps starts at 1 so that the 0 expected later proves the file's "1" was applied as false and
    // not skipped.
    int fps = 1, profiles = 0, price = 0;
    Register_BoolVar(&fps, "FPSCounterOn");
    Register_IntVar(&profiles, "MaxProfiles");
    Register_IntVar(&price, "UnlockGame_2");
    int shadow = -1;
    Register_IntVar(&shadow, "MaxProfiles");  // behind the first: files never reach it
    Write("extra.ini", "[A]\nUnlockGame_2 = 150\nMaxProfiles = 2\n");
    Write("GlobalVariables.ini", "[Tuning]\nMaxProfiles = 8\nFPSCounterOn = 1\nNotRegistered = 5\n[Other]\nmaxprofiles = 3\n");
    AddGlobalVarFile("[BDIR]extra.ini");
    AddGlobalVarFile("[BDIR]missing.ini");
    AppInit_GlobalVars();
    EXPECT_EQ(fps, 0);  // in a file only "true" is true
    // extra.ini sets 2, [Tuning] 8 and [Other] 3. The last write stays, so GlobalVariables.ini
    // must be applied after extra.ini.
    EXPECT_EQ(profiles, 3);
    EXPECT_EQ(price, 150);
    EXPECT_EQ(shadow, -1);
    // The exact list also shows that the unregistered key NotRegistered is passed over without a
    // report.
    EXPECT_EQ(reports.Lines(), (std::vector<std::string>{"WARNING: Variables File '" + dir.Str("missing.ini") +
                                                         "' not found!"}));

    Write("GlobalVariables.ini", "[X]\nFPSCounterOn = True\n");
    // Emptied so that the second run does not go through the two extra files again.
    sceneState.AllGlobalVarsFiles.Clear();
    AppInit_GlobalVars();
    // fps was 0 after the first run, so the capitalised "True" must have been accepted.
    EXPECT_EQ(fps, 1);
}

TEST_F(Registry, AMissingGlobalVariableFileIsCreatedEmpty) {
    int profiles = 6;
    Register_IntVar(&profiles, "MaxProfiles");
    AppInit_GlobalVars();
    EXPECT_EQ(FileType(dir.Str("GlobalVariables.ini")), FILETYPE_FILE);
    // The created file holds no values, so the variable keeps what it had.
    EXPECT_EQ(profiles, 6);
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(Registry, TheTypeListIsSortedStablyAndNamedAfterTheClasses) {
    auto award = New<TAwardProto>();
    auto level = New<TLevelProto>();
    auto second = New<TSecondAwardProto>();
    // Gives one of the two objects of type 1048 its own name, since both would otherwise read
    // "TGameObject:1048".
    award->Name = "renamed";
    auto order = [](const TList<Ref<TGameObject>>& list) {
        std::vector<std::string> names;
        for (auto& g : list) names.push_back(g->Name + ":" + std::to_string(g->GetType()));
        return names;
    };

    TList<Ref<TGameObject>> copy;
    for (const Ref<TGameObject>& g : {Ref<TGameObject>(award), Ref<TGameObject>(level), Ref<TGameObject>(second)}) {
        AddGameObjectType(g);
        copy.AddLast(g);
    }
    SortGameObjectListByType(copy);
    // 1003 comes first, and the two 1048s keep the order in which they were added.
    EXPECT_EQ(order(copy), (std::vector<std::string>{"TGameObject:1003", "renamed:1048", "TGameObject:1048"}));

    // Sorts the registered list and names each object after its class, replacing even "renamed".
    AppInit_UserTypes();
    EXPECT_EQ(order(sceneState.AllPossibleGameObjectInstances),
              (std::vector<std::string>{"TLevelProto:1003", "TAwardProto:1048", "TSecondAwardProto:1048"}));
    EXPECT_EQ(award->Created, 1);  // finished as a new game object
    // The result is the difference of the type numbers: 1003 - 1048 = -45. An object that is no
    // game object counts as 0, so the next line gives 1048 - 0.
    EXPECT_EQ(SortGameObjectTypes(level, award), -45);
    EXPECT_EQ(SortGameObjectTypes(award, New<Object>()), 1048);
}

}  // namespace
