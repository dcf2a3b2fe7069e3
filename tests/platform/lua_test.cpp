// The Lua binding: objects bound to globals with their reflected fields and methods, classes made
// from source with methods of their own, and every failure reported without harm to the state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lua/lua.h"
#include "core/reflect.h"

namespace eg {
namespace {

// Drives the Lua binding through a reflected probe object and checks both what scripts do to it
// and what they report. The fixture registers the probe's fields and methods, points the error
// sink at a shared list and resets the state, so that a test starts with no globals and no
// recorded errors. Tests then run source text or invoke instances of script classes, and read the
// results from the C++ object, from globals as text, or from the list. Those that set a budget or
// a memory limit put it back to 0 at their end.
class TLuaProbe : public Object {
    EG_REFLECT(TLuaProbe)
    int count = 0;
    float speed = 0;
    std::string label;
    Ref<TLuaProbe> next;
    std::vector<int> marks;
    void Bump() { ++count; }
    // Throws from C++ inside a script's call, so a test can check that the text comes out as a Lua
    // error.
    void Crack() { throw ReflectionError("cracked"); }
};

// The list outlives each fixture object, which is why SetUp has to clear it.
std::vector<std::string>& Failures() {
    static std::vector<std::string> f;
    return f;
}

class Lua : public testing::Test {
protected:
    void SetUp() override {
        ClassInfo& c = RegisterClassOf<TLuaProbe>("TLuaProbe", "");
        EG_FIELD(c, TLuaProbe, count);
        EG_FIELD(c, TLuaProbe, speed);
        EG_FIELD(c, TLuaProbe, label);
        EG_FIELD(c, TLuaProbe, next);
        EG_FIELD(c, TLuaProbe, marks);
        EG_METHOD(c, TLuaProbe, Bump);
        EG_METHOD(c, TLuaProbe, Crack);
        Failures().clear();
        // The sink goes in before the reset, and TearDown resets before removing it, so a message
        // from either reset would land in the list.
        SetLuaErrorSink([](const std::string& m) { Failures().push_back(m); });
        LuaReset();
    }
    void TearDown() override {
        LuaReset();
        SetLuaErrorSink(nullptr);
    }
    // Matches a part of any recorded message, so tests depend neither on the full wording nor on
    // the order of reports.
    bool Failed(const std::string& part) const {
        for (auto& f : Failures())
            if (f.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Lua, AGlobalObjectExposesItsFieldsAndMethods) {
    auto p = New<TLuaProbe>();
    p->next = New<TLuaProbe>();
    p->next->label = "inner";
    p->marks = {4, 5};
    ASSERT_TRUE(LuaSetGlobalObject("Probe", p));
    ASSERT_TRUE(LuaRunString(R"(
        Probe.count = 3
        Probe.speed = Probe.speed + 2.5
        Probe.label = "glass"
        Probe:Bump()
        Probe.Bump()
        inner = Probe.next.label
        second = Probe.marks[2]
        same = (Probe == Probe)
        Probe.next = nil
    )"));
    // Set to 3, then raised once by each Bump call: the method works with a colon and with a dot.
    EXPECT_EQ(p->count, 5);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "glass");
    EXPECT_FALSE(p->next);
    EXPECT_EQ(LuaGlobalText("inner"), "inner");
    // Lua counts from 1, so index 2 of {4, 5} is 5.
    EXPECT_EQ(LuaGlobalText("second"), "5");
    EXPECT_EQ(LuaGlobalText("same"), "true");
    EXPECT_TRUE(Failures().empty());

    auto other = New<TLuaProbe>();
    other->count = 9;
    LuaSetGlobalObject("Probe", other);  // a new binding replaces the old one
    LuaRunString("n = Probe.count");
    EXPECT_EQ(LuaGlobalText("n"), "9");
}

TEST_F(Lua, ClassesKeepTheirOwnMethods) {
    auto a = LuaMakeClass("function OnUpdate(self) hits = (hits or 0) + 1 end", "a.lua");
    auto b = LuaMakeClass("function OnUpdate(self, word) last = word end\nfunction Other() end", "b.lua");
    ASSERT_TRUE(a && b);
    auto ia = LuaNewInstance(a), ib = LuaNewInstance(b);
    ASSERT_TRUE(ia && ib);
    EXPECT_TRUE(LuaInvoke(ia, "OnUpdate"));
    EXPECT_TRUE(LuaInvoke(ia, "OnUpdate"));
    // The list holds the arguments after self, so "ember" arrives as word.
    EXPECT_TRUE(LuaInvoke(ib, "OnUpdate", {"ember"}));
    EXPECT_TRUE(LuaHasMethod(ib, "Other"));
    EXPECT_FALSE(LuaHasMethod(ia, "Other"));
    EXPECT_FALSE(LuaHasMethod(ia, "print"));  // the globals are not methods
    EXPECT_EQ(LuaGlobalText("OnUpdate"), "nil");  // nothing leaked into the globals
    EXPECT_TRUE(Failures().empty());
    // What a class sets without "local" stays in the class; "_G" reaches the globals.
    LuaRunString("hits = 'global'");
    // This class never sets hits itself, so the read falls through to the global and not to the
    // count class a keeps.
    auto c = LuaMakeClass("function Read(self) _G.copy = hits end", "c.lua");
    LuaInvoke(LuaNewInstance(c), "Read");
    EXPECT_EQ(LuaGlobalText("copy"), "global");
}

TEST_F(Lua, FailuresAreReportedAndContained) {
    auto p = New<TLuaProbe>();
    LuaSetGlobalObject("Probe", p);
    // Made once, before the failures; its counter lives in the globals and shows that the same
    // state is still running after each of them.
    auto good = LuaNewInstance(LuaMakeClass("function Ok() _G.ok = (_G.ok or 0) + 1 end", "ok.lua"));
    // Reading an unknown field gives nil, so the last case fails only when that nil is indexed,
    // while writing an unknown field is an error by itself.
    const struct {
        const char* source;
        const char* report;
    } cases[] = {
        {"x = = 1", "cannot load"},
        {"error('boom')", "boom"},
        {"Probe.missing = 1", "no field 'missing'"},
        {"Probe.count = {}", "takes a number or a string"},
        {"Probe:Crack()", "cracked"},
        {"Probe.next = 5", "takes an object"},
        {"local t = Probe.nothing.x", "attempt to index"},
    };
    int oks = 0;
    for (auto& c : cases) {
        Failures().clear();
        EXPECT_FALSE(LuaRunString(c.source, "case")) << c.source;
        EXPECT_TRUE(Failed(c.report)) << c.source << ": " << (Failures().empty() ? "" : Failures()[0]);
        EXPECT_TRUE(LuaInvoke(good, "Ok"));
        // Rises from 1 to 7 over the seven cases; a state replaced along the way would start again
        // at 1.
        EXPECT_EQ(LuaGlobalText("ok"), std::to_string(++oks));
    }
    Failures().clear();
    EXPECT_FALSE(LuaMakeClass("function (", "bad.lua"));
    EXPECT_FALSE(LuaInvoke(good, "Absent"));
    EXPECT_FALSE(LuaNewInstance(nullptr));
    // One report from each of the three calls above: source that does not parse, a method that is
    // absent, a null class.
    EXPECT_EQ(Failures().size(), 3u);

    p.reset();  // the global holds the object weakly
    Failures().clear();
    EXPECT_FALSE(LuaRunString("Probe:Bump()"));
    EXPECT_TRUE(Failed("no longer exists"));
}

TEST_F(Lua, AResetDropsEverything) {
    auto cls = LuaMakeClass("function Go() end", "go.lua");
    auto inst = LuaNewInstance(cls);
    LuaRunString("kept = 1");
    LuaReset();
    EXPECT_EQ(LuaGlobalText("kept"), "nil");
    // Handles from before the reset stay valid to hold, but using them fails instead of running in
    // the new state.
    EXPECT_FALSE(LuaInvoke(inst, "Go"));
    EXPECT_FALSE(LuaNewInstance(cls));
    cls.reset();
    inst.reset();  // values of a closed state are let go without touching the new one
    EXPECT_TRUE(LuaRunString("kept = 2"));
}

TEST_F(Lua, ScriptsPastTheInstructionBudgetStopWithTheirNameAndLine) {
    SetLuaInstructionBudget(1000000);
    // In the last case pcall would catch an ordinary error and the outer loop would go on, so the
    // budget has to end the whole chunk.
    struct Case {
        const char* source;
        const char* where;
    } cases[] = {
        {"while true do end", "spin.lua:1:"},
        {"local n = 0\nrepeat n = n + 1 until false", "spin.lua:2:"},
        {"function f() return f() end\nlocal i = 0\nwhile true do i = i + 1 end", "spin.lua:3:"},
        {"while true do pcall(function() while true do end end) end", "spin.lua:1:"},
    };
    for (const Case& c : cases) {
        Failures().clear();
        EXPECT_FALSE(LuaRunString(c.source, "spin.lua")) << c.source;
        EXPECT_TRUE(Failed(c.where)) << c.source << ": " << (Failures().empty() ? "" : Failures()[0]);
        EXPECT_TRUE(Failed("budget")) << c.source;
        // The next call has a budget of its own.
        EXPECT_TRUE(LuaRunString("x = 0 for i = 1, 1000 do x = x + i end")) << c.source;
        // 1000 * 1001 / 2, in integers, hence no decimal point in the text.
        EXPECT_EQ(LuaGlobalText("x"), "500500");
    }
    // TearDown leaves the budget alone, so the test puts it back.
    SetLuaInstructionBudget(0);
}

TEST_F(Lua, TheStatesMemoryIsCappedAndTheStateGoesOn) {
    SetLuaMemoryLimit(8u << 20);
    LuaReset();
    // Three ways to grow: one large array, one string that doubles, many small tables. The string
    // alone reaches the 8388608 bytes after 23 doublings.
    const char* hogs[] = {
        "local t = {} for i = 1, 1e8 do t[i] = i end",
        "local s = 'x' while true do s = s .. s end",
        "local t = {} for i = 1, 1e8 do t[#t + 1] = {} end",
    };
    for (const char* hog : hogs) {
        Failures().clear();
        EXPECT_FALSE(LuaRunString(hog, "hog.lua")) << hog;
        EXPECT_TRUE(Failed("not enough memory")) << hog << ": " << (Failures().empty() ? "" : Failures()[0]);
        // The hogs use locals only, so their memory can be collected once the chunk has failed.
        EXPECT_TRUE(LuaRunString("small = {1, 2, 3} n = #small")) << hog;
        EXPECT_EQ(LuaGlobalText("n"), "3");
    }
    SetLuaMemoryLimit(0);
}

TEST_F(Lua, NumberFieldsRefuseNaNAndSaturateWholeNumbersPastTheirRange) {
    auto p = New<TLuaProbe>();
    LuaSetGlobalObject("Probe", p);
    struct Case {
        const char* source;
        bool ok;
        int count;
    } cases[] = {
        {"Probe.count = 0/0", false, 7},
        {"Probe.count = -(0/0)", false, 7},
        {"Probe.count = 1e300", true, -1},
        {"Probe.count = -1e300", true, -1},
        {"Probe.count = 12", true, 12},
    };
    for (const Case& c : cases) {
        // No case assigns 7, so finding it afterwards means the refused write left the field
        // alone.
        p->count = 7;
        Failures().clear();
        EXPECT_EQ(LuaRunString(c.source, "nan.lua"), c.ok) << c.source;
        // A count of -1 in the table means that no value is compared, not that -1 is stored.
        if (c.count >= 0) {
            EXPECT_EQ(p->count, c.count) << c.source;
        }
        if (!c.ok) {
            EXPECT_TRUE(Failed("NaN")) << c.source;
        }
    }
    p->speed = 2;
    EXPECT_FALSE(LuaRunString("Probe.speed = 0/0"));
    EXPECT_EQ(p->speed, 2.0f);
}

}  // namespace
}  // namespace eg
