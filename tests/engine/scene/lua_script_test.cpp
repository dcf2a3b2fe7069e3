// Lua script components: loaded at the object's start, each call seeing its own object as
// "GameObject", saved paths, and scripts that fail without stopping anything.
#include "tests/engine/scene/scene_fixture.h"

#include "engine/base/clock.h"
#include "engine/data/blockpath.h"
#include "engine/values/values.h"
#include "platform/files/files.h"
#include "platform/lua/lua.h"
#include "tests/support/temp_dir.h"

using namespace eg;

namespace {

// Runs real Lua files through script components and reads the outcome from Lua globals. A test
// writes a script to a temporary folder, builds an object whose block names that path, then starts
// and updates the object. Loading waits for the start, after which OnStart and OnUpdate run with
// the owner as GameObject. The Lua state is shared by the scripts of a test and reset around each
// test, so counters begin at nil.
class LuaScripts : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterValuesClasses();  // what scripts reach through the objects
        RegisterDeltaTimeClass();
        LuaReset();
    }
    void TearDown() override {
        // Lua is reset while the scene is still up, before the base fixture takes it down.
        LuaReset();
        SceneTest::TearDown();
    }
    std::string Script(const std::string& name, const std::string& source) {
        const std::string path = dir.Str(name);
        EXPECT_TRUE(SaveText(source, path));
        return path;
    }
    // An object whose file names the script, loaded as a screen file loads it.
    Ref<TGameObject> WithScript(const std::string& name, const std::string& path) {
        auto o = New<TGameObject>();
        o->Name = name;
        auto bf = CreateBlockFile("Object");
        // The key is written in lower case, while saving uses "Url"; reading accepts both.
        AddStringToBlock(CreateBlockFile("LuaScript", bf), "url", path);
        o->LoadComponents(bf);
        return o;
    }
    egtest::TempDir dir{"lua-scripts"};
};

// The counters go through _G, the table shared between scripts, which is where LuaGlobalText
// looks. OnUpdate also moves its object, which shows that field writes reach the engine's object.
constexpr const char* kWatcher = R"(
_G.loads = (_G.loads or 0) + 1
function OnStart() _G.starts = (_G.starts or 0) + 1 end
function OnUpdate()
    _G.seen = (_G.seen or "") .. GameObject.Name .. ";"
    GameObject.Dim.x = GameObject.Dim.x + 1
end
)";

TEST_F(LuaScripts, EachObjectSeesItselfAsGameObject) {
    const std::string path = Script("watch.lua", kWatcher);
    auto kiln = WithScript("kiln", path), lamp = WithScript("lamp", path);
    EXPECT_EQ(kiln->Script[0]->isLoaded(), 0);  // not before the start
    kiln->Start();
    lamp->Start();
    for (int i = 0; i < 2; ++i) {
        kiln->UpdateComponents();
        lamp->UpdateComponents();
    }
    // The alternating names show that GameObject is set anew for each call and does not stay on
    // the object started last.
    EXPECT_EQ(LuaGlobalText("seen"), "kiln;lamp;kiln;lamp;");
    EXPECT_FLOAT_EQ(kiln->Dim->x, 2);
    EXPECT_FLOAT_EQ(lamp->Dim->x, 2);
    // Both objects name the same file, yet it is run once for each of them.
    EXPECT_EQ(LuaGlobalText("loads"), "2");
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(LuaScripts, StartingTwiceLoadsOnceAndFreeingLoadsAgain) {
    auto o = WithScript("kiln", Script("watch.lua", kWatcher));
    auto& s = *o->Script[0];
    s.Start();
    // The second start skips loading but still calls OnStart, hence one load and two starts.
    s.Start();
    EXPECT_EQ(LuaGlobalText("loads"), "1");
    EXPECT_EQ(LuaGlobalText("starts"), "2");
    s.Free();
    s.Update();  // an update does not load
    EXPECT_EQ(LuaGlobalText("seen"), "nil");
    s.Start();
    EXPECT_EQ(LuaGlobalText("loads"), "2");
}

TEST_F(LuaScripts, TheBlockKeepsThePathAndACopyLoadsItAgain) {
    const std::string path = Script("watch.lua", kWatcher);
    auto o = WithScript("kiln", path);
    auto bf = CreateBlockFile("LuaScript");
    o->Script[0]->Save(bf);
    EXPECT_EQ(GetBFString(bf, "Url"), path);
    o->Start();
    auto copy = o->Copy();  // started as it is made
    ASSERT_EQ(copy->Script.size(), 1u);
    EXPECT_EQ(copy->Script[0]->GetObj(), copy);
    copy->UpdateComponents();
    EXPECT_EQ(LuaGlobalText("seen"), "kiln;");
    // One start belongs to the original and one to the copy, which was started by Copy itself.
    EXPECT_EQ(LuaGlobalText("starts"), "2");
}

TEST_F(LuaScripts, FailingScriptsAreReportedAndTheRestGoesOn) {
    const struct {
        const char* file;
        const char* source;  // null: no such file
        const char* report;
    } cases[] = {
        {"broken.lua", "function OnUpdate( end", "ERROR: Lua: cannot load"},
        {"throws.lua", "function OnUpdate() error('cracked glass') end", "cracked glass"},
        {"nofield.lua", "function OnUpdate() GameObject.Nope = 1 end", "no field 'Nope'"},
        {"calls.lua", "function OnUpdate() GameObject:Melt() end", "attempt to call method 'Melt'"},
        {"top.lua", "error('at load')", "at load"},
        {"missing.lua", nullptr, "missing.lua"},
    };
    const std::string good = Script("watch.lua", kWatcher);
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The cases share one Lua state and one report list, so each begins with an empty list and
        // ends by clearing "seen". Otherwise a result left by an earlier case could satisfy a
        // later one.
        reports.Clear();
        const std::string path = c.source ? Script(c.file, c.source) : dir.Str(c.file);
        auto bad = WithScript("bad", path);
        auto fine = WithScript("fine", good);
        bad->Start();
        fine->Start();
        bad->UpdateComponents();
        fine->UpdateComponents();
        EXPECT_TRUE(reports.Has(c.report)) << (reports.Lines().empty() ? "" : reports.Lines()[0]);
        EXPECT_NE(LuaGlobalText("seen").find("fine;"), std::string::npos);
        LuaRunString("seen = nil");
    }
}

TEST_F(LuaScripts, WithoutAPathOrAnOwnerNothingRuns) {
    auto o = WithScript("kiln", "");
    o->Start();
    o->UpdateComponents();
    // This one has a path but no owner. The file is loaded, yet neither OnStart nor OnUpdate is
    // called, and nothing is reported.
    auto orphan = CreateAppLUAScript(nullptr, Script("watch.lua", kWatcher));
    EXPECT_EQ(orphan->isLoaded(), 1);  // loaded at once
    orphan->Start();
    orphan->Update();
    EXPECT_EQ(LuaGlobalText("starts"), "nil");
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(LuaScripts, TheFrameTimerIsAGlobal) {
    ASSERT_TRUE(deltaTime);
    deltaTime->CurrFps = 58;
    // Publishes the timer to scripts as DeltaTime, so the script reads the 58 set just above.
    AppInit_LuaScript();
    EXPECT_TRUE(LuaRunString("fps = DeltaTime.CurrFps"));
    EXPECT_EQ(LuaGlobalText("fps"), "58");
}

}  // namespace
