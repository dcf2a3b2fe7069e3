// Screens and pop-ups in the frame loop's registry, and switching through the crosser.
#include "tests/engine/runtime/runtime_fixture.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

using namespace eg;
using namespace runtimetest;

namespace {

// Drives screens and pop-ups through the frame loop and checks which hooks run, in which order and
// how often. The hook classes append their name and the event to this one shared list, and the
// tests compare it with the expected sequence, clearing it midway to look at a single phase. A
// change through ChangeScreen makes the crosser current at once and moves on only as frames are
// run, so those tests run frames until the target is current. ChangeScreenInstantly and SetScreen
// take effect within the call. The later tests look at lookup by name and id, the pop-up stack,
// draw order and the files of a screen's setup.
std::vector<std::string> rec;

class HookScreen : public TAppScreen {
public:
    int OnStart() override { rec.push_back(Name + ".start"); return 0; }
    int OnPrepare() override { rec.push_back(Name + ".prepare"); return 0; }
    int OnLeave() override { rec.push_back(Name + ".leave"); return 0; }
    int OnUpdate() override { rec.push_back(Name + ".update"); return 0; }
};

class HookPopUp : public TAppPopUp {
public:
    int OnStart() override { rec.push_back(Name + ".start"); return 0; }
    int OnPrepare() override { rec.push_back(Name + ".prepare"); return 0; }
    int OnLeave() override { rec.push_back(Name + ".leave"); return 0; }
    int OnShow() override { rec.push_back(Name + ".show"); return 0; }
};

// Tests that leave the id out get several screens with id 0, which does no harm there because they
// compare references and names.
Ref<HookScreen> Screen(const std::string& name, int id = 0) {
    auto s = New<HookScreen>();
    s->Init(id, name);
    return s;
}

class SwitchTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The list is global and outlives a test, so entries of the previous one would otherwise
        // spoil the first comparison.
        rec.clear();
        PrepareDelta();
    }
    // Runs frames at 60 per second until the screen is current; the number of frames taken.
    int RunUntilCurrent(const Ref<TAppScreen>& s, int limit = 400) {
        int frames = 0;
        // The limit ends the loop when a change never completes, so the test fails on its
        // expectations and does not hang.
        while (GetCurrAppScreen() != s && frames < limit) {
            // Integer division makes this 16, so the 70 to 80 frames expected of a full change are
            // about 1.1 to 1.3 seconds.
            RunFrame(1000 / 60);
            ++frames;
        }
        return frames;
    }
    int Count(const std::string& what) { return static_cast<int>(std::count(rec.begin(), rec.end(), what)); }
};

TEST_F(SwitchTest, ChangeScreenFadesOutSwitchesAndFadesIn) {
    auto a = Screen("A", 1), b = Screen("B", 2);
    SetScreen(a);
    // SetScreen runs the start hook but not the prepare hook; that one comes with the ChangeScreen
    // calls.
    ASSERT_EQ(rec, (std::vector<std::string>{"A.start"}));
    rec.clear();
    int calls = 0;
    ChangeScreen(b, [&] {
        ++calls;
        rec.push_back("func");
    });
    EXPECT_EQ(CurrScreenName(), "Crosser");
    int frames = RunUntilCurrent(b);
    EXPECT_GE(frames, 70);
    EXPECT_LE(frames, 80);
    EXPECT_EQ(calls, 1);
    // The function runs after the old screen has left and before the new one starts.
    EXPECT_EQ(rec, (std::vector<std::string>{"A.leave", "func", "B.start", "B.prepare"}));
    // Neither screen is updated during the change; the new one is from then on.
    rec.clear();
    RunFrame();
    EXPECT_EQ(rec, (std::vector<std::string>{"B.update"}));

    // Changing to the current screen fades it out and in again and prepares it anew.
    rec.clear();
    ChangeScreen(b);
    RunUntilCurrent(b);
    // B.start is missing because B was started by the first change; leaving and preparing are
    // repeated on every change.
    EXPECT_EQ(rec, (std::vector<std::string>{"B.leave", "B.prepare"}));
}

TEST_F(SwitchTest, TheCursorFollowsTheOldScreenThenTheNewOne) {
    auto a = Screen("A"), b = Screen("B");
    a->isMouseDrawed = 0;
    b->isMouseDrawed = 1;
    SetScreen(a);
    ChangeScreen(b);
    // The two screens have different flags, so the value shows which one the crosser took it from:
    // a's 0 while State is 0, b's 1 afterwards.
    EXPECT_EQ(sceneState.AppScreenCrosser->isMouseDrawed, 0);
    while (sceneState.AppScreenCrosser->State == 0) RunFrame(1000 / 60);
    EXPECT_EQ(sceneState.AppScreenCrosser->isMouseDrawed, 1);
    // With null for the first screen the flag drops from 1 back to 0, although b itself has 1.
    sceneState.AppScreenCrosser->SetData(nullptr, b, nullptr);
    EXPECT_EQ(sceneState.AppScreenCrosser->isMouseDrawed, 0);
}

TEST_F(SwitchTest, AChangeWhileFadingOutGoesOnToTheNewTarget) {
    auto a = Screen("A"), b = Screen("B"), c = Screen("C");
    SetScreen(a);
    rec.clear();
    ChangeScreen(b, [] { rec.push_back("funcB"); });
    // Ten frames are about 160 ms, so the first change is still fading out when the second is
    // asked for.
    for (int i = 0; i < 10; ++i) RunFrame(1000 / 60);
    ChangeScreen(c, [] { rec.push_back("funcC"); });
    // The crosser is the current screen at this moment, yet the screen being left must remain a.
    EXPECT_EQ(sceneState.AppScreenCrosser->Screen[0], a);
    int frames = RunUntilCurrent(c);
    EXPECT_LT(frames, 80);  // the fade-out went on where it was
    // A leaves once, and B is dropped without being started. Its function still runs, ahead of the
    // one given with C.
    EXPECT_EQ(rec, (std::vector<std::string>{"A.leave", "funcB", "funcC", "C.start", "C.prepare"}));
}

TEST_F(SwitchTest, AChangeWhileFadingInFadesTheEnteredScreenOutAgain) {
    auto a = Screen("A"), b = Screen("B"), c = Screen("C");
    SetScreen(a);
    ChangeScreen(b);
    while (sceneState.AppScreenCrosser->State == 0) RunFrame(1000 / 60);
    for (int i = 0; i < 5; ++i) RunFrame(1000 / 60);
    // Drops what the change from A to B logged, so that only the second change is compared.
    rec.clear();
    ChangeScreen(c);
    EXPECT_EQ(sceneState.AppScreenCrosser->Screen[0], b);
    // Taking the current screen as the one to leave would make the crosser fade out itself.
    EXPECT_NE(sceneState.AppScreenCrosser->Screen[0], sceneState.AppScreenCrosser);
    RunUntilCurrent(c);
    EXPECT_EQ(rec, (std::vector<std::string>{"B.leave", "C.start", "C.prepare"}));
    EXPECT_EQ(GetCurrAppScreen(), c);
}

TEST_F(SwitchTest, AChangeFromInsideTheSwitchEntersTheNewTarget) {
    auto a = Screen("A"), b = Screen("B"), c = Screen("C");
    SetScreen(a);
    // The inner call comes in the middle of the switch to b, before b is prepared, and replaces
    // the target.
    ChangeScreen(b, [&] { ChangeScreen(c); });
    RunUntilCurrent(c);
    EXPECT_EQ(GetCurrAppScreen(), c);
    EXPECT_EQ(Count("B.prepare"), 0);
    EXPECT_EQ(Count("C.prepare"), 1);
}

TEST_F(SwitchTest, LeavingAScreenHidesItsPopUps) {
    auto a = Screen("A"), b = Screen("B");
    auto p = New<HookPopUp>();
    p->Init(9, "P");
    SetScreen(a);
    ShowPopUp(p);
    EXPECT_EQ(rec, (std::vector<std::string>{"A.start", "P.start", "P.prepare", "P.show"}));
    rec.clear();
    ShowPopUp(p);  // stacked twice, started once
    EXPECT_EQ(a->PopUps.Count(), 2);
    EXPECT_EQ(rec, (std::vector<std::string>{"P.prepare", "P.show"}));
    ChangeScreen(b);
    RunUntilCurrent(b);
    EXPECT_TRUE(a->PopUps.IsEmpty());
    // The leave hook runs for each entry on the stack, so a pop-up stacked twice leaves twice
    // though it started once.
    EXPECT_EQ(Count("P.leave"), 2);
}

TEST_F(SwitchTest, ChangeScreenInstantlyKeepsTheOldPopUps) {
    auto a = Screen("A"), b = Screen("B");
    auto p = New<HookPopUp>();
    p->Init(9, "P");
    SetScreen(a);
    ShowPopUp(p);
    rec.clear();
    int calls = 0;
    ChangeScreenInstantly(b, [&] { rec.push_back("func"); ++calls; });
    // Here the function runs after B.start, whereas the crosser calls it before. Neither A nor P
    // gets a leave hook.
    EXPECT_EQ(rec, (std::vector<std::string>{"B.start", "func", "B.prepare"}));
    EXPECT_EQ(a->PopUps.Count(), 1);
    rec.clear();
    SetScreen(a);  // started before: no start hooks again
    EXPECT_TRUE(rec.empty());
}

TEST_F(SwitchTest, TheRegistryFindsScreensBeforePopUps) {
    auto s = Screen("Title", 1);
    auto p = New<TAppPopUp>();
    p->Init(2, "Title");
    auto q = New<TAppPopUp>();
    q->Init(3, "Options");
    // The pop-up has the same name, so this shows that the screen wins and that case does not
    // matter.
    EXPECT_EQ(FindAppScreen("TITLE"), s);
    EXPECT_EQ(FindAppScreen("options"), q);
    EXPECT_EQ(FindAppScreen("none"), nullptr);
    EXPECT_EQ(FindAppScreenId(3), q);
    EXPECT_EQ(FindAppScreenId(77), nullptr);
    EXPECT_EQ(CurrScreenName(), "");
    EXPECT_EQ(GetCurrAppScreenOrPopUp(), nullptr);
}

TEST_F(SwitchTest, ThePopUpStackOfTheCurrentScreen) {
    auto s = Screen("S");
    auto p1 = New<TAppPopUp>(), p2 = New<TAppPopUp>();
    MainLoop::ShowPopUpNow(p1);  // no current screen: nothing
    SetScreen(s);
    EXPECT_EQ(GetCurrAppPopUp(), nullptr);
    EXPECT_EQ(GetCurrAppScreenOrPopUp(), s);
    MainLoop::ShowPopUpNow(p1);
    MainLoop::ShowPopUpNow(p2);
    EXPECT_EQ(GetCurrAppPopUp(), p2);
    EXPECT_EQ(GetCurrAppScreenOrPopUp(), p2);
    MainLoop::ShowPopUpNow(p2);
    EXPECT_EQ(s->PopUps.Count(), 3);
    // Only one of p2's two entries goes: the stack of p1, p2, p2 becomes two entries long.
    MainLoop::HidePopUpNow(p2);
    EXPECT_EQ(s->PopUps.Count(), 2);
    // Hiding a pop-up that is not shown changes the stack not, but forgets pending key hits.
    Script(NextInputFrame(), InputEvent::KeyPress, KEY_A);
    // The scripted key press has to arrive before the hide, or there would be no pending hit to
    // forget.
    PollSystem();
    auto other = New<TAppPopUp>();
    MainLoop::HidePopUpNow(other);
    EXPECT_EQ(s->PopUps.Count(), 2);
    EXPECT_EQ(KeyHit(KEY_A), 0);
}

TEST_F(SwitchTest, TheScreenDrawsItsLayersBeneathItsTree) {
    struct Obj : TGameObject {
        int OnDraw() override { rec.push_back(Name); return 0; }
    };
    struct Scr : TAppScreen {
        int OnDraw() override { rec.push_back("screen"); return 0; }
    };
    auto s = New<Scr>();
    auto mk = [&](const std::string& n, int layer) {
        auto o = New<Obj>();
        o->Name = n;
        o->DrawLayer = layer;
        s->AddChild(o);
        return o;
    };
    mk("A", 2);
    mk("B", -1);
    mk("C", 2);
    mk("D", 0);
    s->Start();
    s->DrawScreen();
    // Layers other than 0 come first, in rising order and by order of adding within a layer: B at
    // -1, then A and C at 2. The screen's own hook follows, and D on layer 0 is drawn last.
    EXPECT_EQ(rec, (std::vector<std::string>{"B", "A", "C", "screen", "D"}));
    EXPECT_EQ(s->GetFlagsString(), "1 0 0 0 1 0");
    // A string shorter than the flag list changes just the flags it gives, here the first. With
    // that one at 0 the screen draws nothing.
    s->SetFlagsFromString("0");
    EXPECT_EQ(s->GetFlagsString(), "0 0 0 0 1 0");
    EXPECT_EQ(s->GetNewId(), 1);
    rec.clear();
    s->DrawScreen();
    EXPECT_TRUE(rec.empty());
}

TEST_F(SwitchTest, SearchesByIdSkipObjectsThatAreNotGameObjects) {
    auto root = New<TGameObject>();
    auto plain = New<TAppObj>();
    plain->Id = 5;
    auto under = New<TGameObject>();
    under->Id = 6;
    plain->AddChild(under);
    auto g = New<TGameObject>();
    g->Id = 7;
    auto deep = New<TGameObject>();
    deep->Id = 8;
    g->AddChild(deep);
    root->AddChild(plain);
    root->AddChild(g);
    EXPECT_EQ(root->FindGameObjectId(7), g);
    EXPECT_EQ(root->FindGameObjectId(8), deep);
    EXPECT_EQ(root->FindGameObjectId(5), nullptr);
    // The search does not descend through the plain object, so its game object child stays hidden,
    // while FindObjectId reaches it.
    EXPECT_EQ(root->FindGameObjectId(6), nullptr);
    EXPECT_EQ(root->FindObjectId(6), under);
}

}  // namespace

namespace {

TEST_F(SwitchTest, SetupRunsOnceMakesTheFoldersAndReadsTheNumberedTexts) {
    struct SetupScreen : TAppScreen {
        int setups = 0;
        int OnSetup() override { return ++setups; }
    };
    // The setting is global and is put back at the end. The checks are EXPECTs, which do not end
    // the test early, so the restoring line is reached.
    int saved = sceneState.AutoSaveScreensTextFiles;
    sceneState.AutoSaveScreensTextFiles = 1;
    auto fresh = New<SetupScreen>();
    fresh->Name = "Fresh";
    EXPECT_EQ(fresh->GetTxt(1), "");
    EXPECT_EQ(fresh->GetTxtArray(), (std::vector<std::string>{""}));
    fresh->Setup();
    fresh->Setup();
    EXPECT_EQ(fresh->setups, 1);
    EXPECT_EQ(FileType(baseState.BDir + "Fresh"), FILETYPE_DIR);
    EXPECT_EQ(fresh->FileUrl, baseState.BDir + "Fresh/Fresh.AppScreen");
    EXPECT_EQ(FileType(baseState.AppLocalFolder + "txt/Fresh.txt"), FILETYPE_FILE);

    // The file has to be there before Setup, which reads it.
    SaveText("first\nsecond\n", baseState.AppLocalFolder + "txt/Texts.txt");
    auto texts = New<SetupScreen>();
    texts->Name = "Texts";
    texts->Setup();
    EXPECT_EQ(texts->GetTxt(2), "second");
    // Lines count from 1, and entry 0 is the empty one a screen has before setup. An index past
    // the end also gives an empty text.
    EXPECT_EQ(texts->GetTxt(0), "");
    EXPECT_EQ(texts->GetTxt(9), "");
    sceneState.AutoSaveScreensTextFiles = saved;
}

}  // namespace
