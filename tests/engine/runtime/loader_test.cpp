// The loader queue: priority order (screens, pop-ups, assets, functions) and the 16 ms budget per
// asset, with a driven clock.
#include "tests/engine/runtime/runtime_fixture.h"
#include "engine/runtime/runtime_state.h"

using namespace eg;
using namespace runtimetest;

namespace {

// Calls Loader::LoadNext step by step and compares what each call did with the shared log rec.
// Screens and pop-ups log their setup, and assets log their load while moving g_clock by a chosen
// number of milliseconds, so where a call stops is exact. A call returns 0 when it took something
// from a queue and 1 once the queues are empty.
std::vector<std::string> rec;

class TimedAsset : public TAppAsset {
public:
    int ms = 0;
    int OnLoad() override {
        rec.push_back("load " + Url);
        g_clock += ms;
        return 0;
    }
};

class SetupScreen : public TAppScreen {
public:
    int OnSetup() override { rec.push_back("setup " + Name); return 0; }
};

class SetupPopUp : public TAppPopUp {
public:
    int OnSetup() override { rec.push_back("setup " + Name); return 0; }
};

Ref<TimedAsset> Asset(const std::string& url, int ms) {
    auto a = New<TimedAsset>();
    a->Url = url;
    a->ms = ms;
    return a;
}

class LoaderTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        rec.clear();
    }
};

TEST_F(LoaderTest, EmptyQueuesAreDoneAtOnceAndStayDone) {
    EXPECT_EQ(Loader::LoadNext(1), 1);
    EXPECT_EQ(Loader::LoadNext(0), 1);
}

TEST_F(LoaderTest, WorkIsTakenInPriorityOrderInBoundedSlices) {
    // The pop-up is initialised before the screen, yet the screen must be set up first: the kind
    // of work decides, not the order of arrival.
    auto p = New<SetupPopUp>();
    p->Init(2, "Pop");
    auto s = New<SetupScreen>();
    s->Init(1, "Scr");
    auto skipped = New<SetupScreen>();
    skipped->isAutoSetup = 0;
    skipped->Init(3, "Skipped");
    AddFunctionToRunAtEnd([] { rec.push_back("function 1"); });
    AddFunctionToRunAtEnd(nullptr);  // dropped
    AddFunctionToRunAtEnd([] { rec.push_back("function 2"); });
    auto shared = Asset("a", 5);
    AddGlobalAsset(shared);
    AddGlobalAsset(Asset("b", 16));  // exactly the budget: the call goes on
    AddGlobalAsset(Asset("c", 20));  // over it: the call ends after this one
    AddGlobalAsset(Asset("d", 1));
    AddGlobalAsset(shared);          // queued twice, loaded once

    struct Step {
        int result;
        std::vector<std::string> done;
    };
    // The budget applies to each asset, not to their sum: a and b take 5 + 16 = 21 ms together and
    // the call still goes on to c, whose own 20 ms end it. Functions get one call each.
    std::vector<Step> steps = {
        {0, {"setup Scr"}},
        {0, {}},  // the screen that does not set itself up leaves the queue untouched
        {0, {"setup Pop"}},
        {0, {"load a", "load b", "load c"}},
        {0, {"load d"}},
        {0, {"function 1"}},
        {0, {"function 2"}},
        {1, {}},
        {1, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        rec.clear();
        EXPECT_EQ(Loader::LoadNext(1), steps[i].result) << "call " << i + 1;
        EXPECT_EQ(rec, steps[i].done) << "call " << i + 1;
    }
    EXPECT_EQ(skipped->isSetupedAllready, 0);
}

TEST_F(LoaderTest, AnEarlierQueueAddedDuringWorkIsTakenFirst) {
    AddGlobalAsset(Asset("a", 30));
    AddGlobalAsset(Asset("b", 30));
    // At 30 ms the first asset ends the call, which leaves b waiting when the screen arrives.
    EXPECT_EQ(Loader::LoadNext(0), 0);
    auto s = New<SetupScreen>();
    s->Init(1, "Late");
    rec.clear();
    Loader::LoadNext(0);
    EXPECT_EQ(rec, (std::vector<std::string>{"setup Late"}));
}

TEST_F(LoaderTest, TopUpQueuesRegisteredScreensOnce) {
    auto s = New<SetupScreen>();
    s->Init(1, "Once");
    auto p = New<SetupPopUp>();
    p->Init(2, "PopOnce");
    // Init has already queued both, so this top-up must not add them again.
    AppInit_Loader();
    EXPECT_EQ(runtimeState.Loader.ScreensToSetup.Count(), 1);
    EXPECT_EQ(runtimeState.Loader.PopUpsToSetup.Count(), 1);
    // Empties just the queue. The screen stays registered and has not been set up, so the next
    // top-up puts it back.
    runtimeState.Loader.ScreensToSetup.Clear();
    AppInit_Loader();
    EXPECT_EQ(runtimeState.Loader.ScreensToSetup.Count(), 1);
}

}  // namespace
