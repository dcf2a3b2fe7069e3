// Triggers: conditions tested while waiting, one action per update, repetition, copies, the
// built-in kinds with their text forms, and triggers saved with their object and read back.
#include "tests/engine/scene/scene_fixture.h"

#include <functional>

#include "engine/services/mouse.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/scene/trigger_actions.h"
#include "engine/scene/trigger_conditions.h"
#include "tests/support/temp_dir.h"
#include "engine/scene/scene_state.h"
#include "engine/services/services_state.h"

using namespace eg;

namespace {

// A condition with a preset answer that counts how often it is asked. CopyOwn carries the answer
// but not the count, so a copy starts counting at 0. The reversal flag is not copied here; the
// running-copy test shows that it arrives all the same.
class TFixed : public TAppTriggerCondition {
public:
    int result = 1;
    int checks = 0;
    Ref<TAppTriggerCondition> Instantiate() const override { return New<TFixed>(); }
    int CopyOwn(TAppTriggerCondition& t) const override {
        // The cast relies on the target having been made by Instantiate of the same class.
        static_cast<TFixed&>(t).result = result;
        return 0;
    }
    // Returns the raw answer, before any reversal, and counts the call even when the answer is 0.
    int OnCheck() override {
        ++checks;
        return result;
    }
};

// An action that reports itself done from its doneAfter-th run on: with 2 it returns 0, then 1.
// The run count is not reset, so in a repeating trigger the later runs are done at once.
class TSteps : public TAppTriggerAction {
public:
    int doneAfter = 1;
    int runs = 0;
    Ref<TAppTriggerAction> Instantiate() const override { return New<TSteps>(); }
    int CopyOwn(TAppTriggerAction& t) const override {
        static_cast<TSteps&>(t).doneAfter = doneAfter;
        return 0;
    }
    int Run() override { return ++runs >= doneAfter ? 1 : 0; }
};

template <class T> Ref<T> Steps(int doneAfter) {
    auto a = New<T>();
    a->doneAfter = doneAfter;
    return a;
}

// The mouse fields live in state shared between tests, so they are put back before the base
// fixture is torn down.
class Triggers : public scenetest::SceneTest {
protected:
    void TearDown() override {
        servicesState.Mouse.x = servicesState.Mouse.y = 0;
        servicesState.Mouse.LeftPressed = servicesState.Mouse.RightPressed = 0;
        SceneTest::TearDown();
    }
};

// Each row sets the condition's answer, makes one update and compares what it left behind. In
// these rows isRun is 0 while waiting and afterwards one more than the number of finished actions:
// 2 after the first action, still 2 while the second needs another run, and 3 at the end. Update
// returns 1 just in the update that finishes the last action; the row after it returns 0 again and
// runs nothing, although the condition would pass.
TEST_F(Triggers, ConditionsOpenTheWayThenOneActionRunsPerUpdate) {
    auto t = New<TAppTrigger>();
    auto c = New<TFixed>();
    auto a1 = Steps<TSteps>(1), a2 = Steps<TSteps>(2);
    t->AddCondition(c);
    t->AddAction(a1);
    t->AddAction(a2);
    t->AddAction(nullptr);  // ignored
    const struct {
        int condition, result, isRun, runs1, runs2, checks;
    } updates[] = {
        {0, 0, 0, 0, 0, 1},
        {1, 0, 2, 1, 0, 2},  // the first action runs in the update that opened the way
        {0, 0, 2, 1, 1, 2},  // conditions are not asked while running
        {0, 1, 3, 1, 2, 2},
        {1, 0, 3, 1, 2, 2},  // finished for good
    };
    for (auto& u : updates) {
        c->result = u.condition;
        EXPECT_EQ(t->Update(), u.result);
        EXPECT_EQ(t->isRun, u.isRun);
        EXPECT_EQ(a1->runs, u.runs1);
        EXPECT_EQ(a2->runs, u.runs2);
        EXPECT_EQ(c->checks, u.checks);
    }
}

// The first condition always passes and the second varies. An answer of 5 passes like any nonzero
// one, and reversed it fails; an answer of 0 fails, and reversed it passes. The third condition is
// asked only where the second lets the test go on.
TEST_F(Triggers, TheFirstFailingConditionEndsTheTestAndReversalInverts) {
    const struct {
        int second, reversed;
        int thirdChecked, started;
    } cases[] = {{0, 0, 0, 0}, {5, 0, 1, 1}, {5, 1, 0, 0}, {0, 1, 1, 1}};
    for (auto& k : cases) {
        auto t = New<TAppTrigger>();
        auto c1 = New<TFixed>(), c2 = New<TFixed>(), c3 = New<TFixed>();
        c2->result = k.second;
        c2->isLogicReversed = k.reversed;
        // Conditions are tested in the order they were added, which is what makes the third one's
        // count meaningful.
        for (auto& c : {c1, c2, c3}) t->AddCondition(c);
        t->Update();
        EXPECT_EQ(c3->checks, k.thirdChecked) << k.second << " reversed " << k.reversed;
        // Without actions a started trigger stays at isRun 1, so the value can be compared with
        // the started column directly.
        EXPECT_EQ(t->isRun, k.started);
    }
}

TEST_F(Triggers, ARepeatableTriggerWaitsAgainAfterItsLastAction) {
    auto t = New<TAppTrigger>();
    t->isRepeatable = 1;
    auto c = New<TFixed>();
    t->AddCondition(c);
    t->AddAction(Steps<TSteps>(1));
    // Finishing the last action returns 0 here, unlike in a trigger that does not repeat, because
    // the trigger goes back to waiting instead of ending.
    EXPECT_EQ(t->Update(), 0);
    EXPECT_EQ(t->isRun, 0);
    c->result = 0;
    t->Update();
    // The second check proves that the conditions are asked anew in the next round.
    EXPECT_EQ(c->checks, 2);
    EXPECT_EQ(t->isRun, 0);

    auto empty = New<TAppTrigger>();  // no conditions, no actions: started, never finished
    for (int i = 0; i < 3; ++i) EXPECT_EQ(empty->Update(), 0);
    EXPECT_EQ(empty->isRun, 1);
}

// From a, b, a the removal of a leaves b, a. Elements are matched by identity: removing a newly
// made action with the same settings changes nothing.
TEST_F(Triggers, RemovingTakesTheFirstOccurrenceOnly) {
    auto t = New<TAppTrigger>();
    auto a = Steps<TSteps>(1), b = Steps<TSteps>(1);
    for (auto& x : {a, b, a}) t->AddAction(x);
    t->RemoveAction(a);
    EXPECT_EQ(t->Actions, (std::vector<Ref<TAppTriggerAction>>{b, a}));
    t->RemoveAction(Steps<TSteps>(1));
    EXPECT_EQ(t->Actions.size(), 2u);
}

TEST_F(Triggers, TheRunningCopyKeepsNameNumberAndRepetition) {
    auto o = New<TGameObject>();
    // Pushed straight into the list, so that no running copies are made. The new trigger then
    // takes its number from the two already there: 2 + 1 = 3.
    o->Triggers.push_back(New<TAppTrigger>());
    o->Triggers.push_back(New<TAppTrigger>());
    auto t = CreateNewAppTrigger(o);
    EXPECT_EQ(t->Name, "Trigger-3");
    EXPECT_EQ(t->Id, 3);
    EXPECT_EQ(t->GetObj(), o);

    auto source = New<TAppTrigger>();
    source->Obj = o;
    source->Name = "pulse";
    source->Id = 9;
    source->isRepeatable = 1;
    auto c = New<TFixed>();
    c->isLogicReversed = 1;
    c->result = 0;
    source->AddCondition(c);
    source->AddAction(Steps<TSteps>(1));
    // AddTrigger puts a copy into TriggersToPlay, and the source itself does not run. Changes made
    // to the source's elements afterwards would therefore not reach the running trigger.
    o->AddTrigger(source);
    const Ref<TAppTrigger> running = o->TriggersToPlay.Last();
    EXPECT_NE(running, source);
    EXPECT_EQ(running->Name, "pulse");
    EXPECT_EQ(running->Id, 9);
    EXPECT_EQ(running->isRepeatable, 1);
    ASSERT_EQ(running->Conditions.size(), 1u);
    EXPECT_NE(running->Conditions[0], c);
    EXPECT_EQ(running->Conditions[0]->isLogicReversed, 1);
    // The copied condition must refer to the copied trigger, not to the one it was copied from.
    EXPECT_EQ(running->Conditions[0]->GetTrigger(), running);
    // It repeats, so it never leaves the running list.
    for (int i = 0; i < 4; ++i) o->UpdateComponents();
    EXPECT_TRUE(o->TriggersToPlay.Contains(running));
    // The condition answers 0 but is reversed, so it passes in each round. With one action that is
    // done at once, a round takes one update, and four updates give four runs.
    EXPECT_EQ(Cast<TSteps>(running->Actions[0])->runs, 4);
}

TEST_F(Triggers, TheBuiltInConditions) {
    // The default rectangle starts at 64, 64 and is 128 wide and high. Both edges count as inside:
    // 64 + 128 = 192 still hits and 193 misses.
    auto rect = New<TATC_MouseInRect>();
    const struct {
        int x, y, in;
    } mice[] = {{64, 64, 1}, {192, 192, 1}, {193, 100, 0}, {63, 100, 0}};
    for (auto& m : mice) {
        servicesState.Mouse.x = m.x;
        servicesState.Mouse.y = m.y;
        EXPECT_EQ(rect->Check(), m.in) << m.x << ", " << m.y;
    }
    auto hit = New<TATC_MouseHit>();
    hit->Button = 7;
    servicesState.Mouse.LeftPressed = 1;
    EXPECT_EQ(hit->Check(), 1);  // any other button is the left one
    hit->Button = 2;
    EXPECT_EQ(hit->Check(), 0);
    auto key = New<TATC_KeyHit>();
    key->KeyCode = 65;
    key->isLogicReversed = 1;
    // No key is down, so the plain answer is 0 and the reversed one is 1.
    EXPECT_EQ(key->Check(), 1);
    key->KeyCode = 300;
    key->isLogicReversed = 0;
    EXPECT_EQ(key->Check(), 0);
    auto fn = New<TATC_FunctionTrue>();
    // A condition without a function answers 0 instead of failing.
    EXPECT_EQ(fn->Check(), 0);
    RegisterFunction([] { return 4; }, "Lit");
    // Functions are found in any letter case: registered as Lit, looked up as lit.
    fn->Func = GetRegisteredFunction("lit");
    // The function's own result is passed through, so callers must test for nonzero and not for 1.
    EXPECT_EQ(fn->Check(), 4);
}

// In each round the first update starts the delay, 499 ms leave it waiting and the 500th ends it.
// Ending it uses up that update, so the next action needs one more. The second round repeats the
// same counts, which shows that the delay measures its time afresh and does not keep the old
// start.
TEST_F(Triggers, ADelayWaitsItsTimeEachRound) {
    auto t = New<TAppTrigger>();
    t->isRepeatable = 1;
    auto d = New<TATA_Delay>();
    d->Time = 500;
    t->AddAction(d);
    auto after = Steps<TSteps>(1);
    t->AddAction(after);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        t->Update();
        Advance(499);
        t->Update();
        EXPECT_EQ(after->runs, round - 1);
        Advance(1);
        t->Update();  // the delay is over
        t->Update();  // the next action
        EXPECT_EQ(after->runs, round);
        EXPECT_EQ(t->isRun, 0);
    }
}

// The move is finished after one run, so four updates still shift the target by 10 and not by 40.
// The transform reports no end: three updates add 3 * 5 = 15 to the rotation and bring the scale
// from 1 to 1 + 3 * 0.5 = 2.5, and the action behind it is never reached.
TEST_F(Triggers, MovingIsDoneAtOnceTransformingNeverEnds) {
    auto target = New<TGameObject>();
    auto move = New<TATA_MoveObject>();
    move->Obj = target;
    move->x = 10;
    auto t = New<TAppTrigger>();
    t->AddAction(move);
    t->AddAction(New<TATA_Delay>());
    for (int i = 0; i < 4; ++i) t->Update();
    EXPECT_FLOAT_EQ(target->Dim->x, 10);

    auto turn = New<TATA_TransformObject>();
    turn->Obj = target;
    turn->Rotation = 5;
    turn->Sx = 0.5f;
    auto never = Steps<TSteps>(1);
    auto u = New<TAppTrigger>();
    u->AddAction(turn);
    u->AddAction(never);
    for (int i = 0; i < 3; ++i) u->Update();
    EXPECT_FLOAT_EQ(target->TFR->Rotation, 15);
    EXPECT_FLOAT_EQ(target->TFR->sx, 2.5f);
    EXPECT_EQ(never->runs, 0);
}

// Each text begins with the number that tells the loader which kind to build, followed by that
// kind's fields. Objects are written by their Id, with 0 for none, and functions by name in
// capitals. Floats carry nine digits in all, hence 10.0000000 beside -1.50000000.
TEST_F(Triggers, TextFormsReadBackAsWritten) {
    auto screen = New<TAppScreen>();
    auto target = New<TGameObject>();
    target->Id = 42;
    screen->AddChild(target);
    // Saved references are bare ids, so a loaded screen that holds object 42 is needed to turn
    // them back into objects.
    sceneState.CurrLoadedScreen = screen;
    RegisterFunction([] { return 1; }, "Flash");

    auto rect = New<TATC_MouseInRect>();
    auto key = New<TATC_KeyHit>();
    key->KeyCode = 65;
    auto fn = New<TATC_FunctionTrue>();
    fn->Func = GetRegisteredFunction("Flash");
    auto run = New<TATA_RunFunction>();
    run->Func = fn->Func;
    run->isConditional = 1;
    auto move = New<TATA_MoveObject>();
    move->x = 10;
    move->toPosition = 1;
    auto turn = New<TATA_TransformObject>();
    turn->Obj = target;
    turn->Sy = -1.5f;
    turn->toSet = 1;
    const struct {
        Ref<TAppTriggerElement> element;
        bool condition;
        std::string text;
    } forms[] = {
        {New<TATA_Delay>(), false, "20001 0"},
        {New<TATC_MouseHit>(), true, "10002 1"},
        {rect, true, "10001 64,64,128,128"},
        {key, true, "10003 65"},
        {fn, true, "10004 FLASH"},
        {run, false, "20003 FLASH 1"},
        {move, false, "20004 0 10.0000000 0.00000000 1"},
        {turn, false, "20005 42 0.00000000 -1.50000000 0.00000000 1"},
    };
    for (auto& f : forms) {
        EXPECT_EQ(f.element->Save(), f.text);
        Ref<TAppTriggerElement> back;
        if (f.condition) back = LoadTriggerCondition(f.text, nullptr);
        else back = LoadTriggerAction(f.text, nullptr);
        ASSERT_TRUE(back) << f.text;
        EXPECT_EQ(back->GetId(), f.element->GetId());
        // Loading only asks for the object by its id. The request has to be resolved before the
        // second Save, which writes the id of the bound object.
        screen->ResolveRequests();
        EXPECT_EQ(back->Save(), f.text);
    }

    auto unchanged = New<TATA_TransformObject>();
    // One field short of the full form, so nothing is taken over, not even the values that are
    // present: the element still saves as its defaults.
    unchanged->Load({"20005", "42", "2", "2", "90"});
    EXPECT_EQ(unchanged->Save(), "20005 0 0.00000000 0.00000000 0.00000000 0");
    EXPECT_FALSE(LoadTriggerAction("29999 1", nullptr));
    EXPECT_TRUE(reports.Has("Unknown trigger action '29999'!"));
}

// Takes triggers through a real file and back, then runs them. The target and the lamp named by
// the actions sit in the screen under the ids 42 and 7, and the trigger is read into a second lamp
// with id 8, so a reference bound to the reading object by mistake would show up.
TEST_F(Triggers, SavedTriggersLoadBackAndRunWithTheirObjects) {
    class TLamp : public TGameObject {
    public:
        // Looks the class up by name, so TTriggerLamp must be registered before reflection is used
        // on a lamp.
        const ClassInfo* GetClass() const override { return FindClass("TTriggerLamp"); }
        int lit = 0;
        void Light() { ++lit; }
    };
    ClassInfo& lamp = RegisterClassOf<TLamp>("TTriggerLamp", "TGameObject");
    EG_METHOD(lamp, TLamp, Light);

    auto screen = New<TAppScreen>();
    auto target = New<TGameObject>();
    target->Id = 42;
    screen->AddChild(target);
    auto o = New<TLamp>();
    o->Id = 7;
    screen->AddChild(o);
    auto t = New<TAppTrigger>();
    t->Obj = o;
    t->Name = "glow";
    t->Id = 2;
    t->isRepeatable = 1;
    auto key = New<TATC_KeyHit>();
    key->KeyCode = 65;
    key->isLogicReversed = 1;
    t->AddCondition(key);
    t->AddCondition(New<TATC_MouseInRect>());
    auto move = New<TATA_MoveObject>();
    move->Obj = target;
    move->x = 3;
    t->AddAction(move);
    auto light = New<TATA_RunSimpleMethod>();
    light->Obj = o;
    // The lookup ignores letter case, and the saved form below shows the spelling given at
    // registration.
    light->Meth = o->FindMethod("light");
    t->AddAction(light);
    o->AddTrigger(t);

    egtest::TempDir dir("triggers");
    auto root = CreateBlockFile(dir.Str("lamp.BlockFile"));
    o->SaveComponents(root);
    ASSERT_EQ(SaveBlockFile(root), 0);
    auto read = LoadBlockFile(dir.Str("lamp.BlockFile"));
    ASSERT_TRUE(read);

    auto back = New<TLamp>();
    back->Id = 8;
    screen->AddChild(back);
    // The order matters: the screen is made current, the components are loaded, which leaves
    // requests for ids, and then the requests are resolved.
    sceneState.CurrLoadedScreen = screen;
    back->LoadComponents(read);
    screen->ResolveRequests();
    ASSERT_EQ(back->Triggers.size(), 1u);
    const Ref<TAppTrigger> b = back->Triggers[0];
    EXPECT_EQ(b->Name, "glow");
    EXPECT_EQ(b->Id, 2);
    EXPECT_EQ(b->isRepeatable, 1);
    ASSERT_EQ(b->Conditions.size(), 2u);
    EXPECT_EQ(b->Conditions[0]->isLogicReversed, 1);
    EXPECT_EQ(b->Conditions[0]->Save(), "10003 65");
    EXPECT_EQ(b->Conditions[1]->Save(), "10001 64,64,128,128");
    ASSERT_EQ(b->Actions.size(), 2u);
    EXPECT_EQ(b->Actions[0]->Save(), "20004 42 3.00000000 0.00000000 0");
    EXPECT_EQ(b->Actions[1]->Save(), "20002 7 Light");

    // Its running copy is taken at the start, with the references bound.
    back->Start();
    // The point 100, 100 lies inside the default rectangle and key 65 is up with its condition
    // reversed, so both conditions pass.
    servicesState.Mouse.x = servicesState.Mouse.y = 100;
    // The first update moves the target by 3. The method action takes the other three and does not
    // finish, so lit reaches 3, the trigger starts no second round and the target stays at 3.
    for (int i = 0; i < 4; ++i) back->UpdateComponents();
    EXPECT_FLOAT_EQ(target->Dim->x, 3);
    EXPECT_EQ(o->lit, 3);  // the method runs on the object it names, at every update
}

}  // namespace
