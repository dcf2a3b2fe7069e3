// Screens: drawing and updating through the layer lists, objects leaving the tree, the input lock,
// ids and layers, moving objects, and the pop-up stack.
#include "tests/engine/scene/screen_fixture.h"

#include <algorithm>

#include "engine/base/folders.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

using namespace eg;
using namespace scenetest;
using eg::testing::Near;
using eg::testing::PixelAt;
using eg::testing::Rgb;

namespace {

// Only the entries of one kind (".draw", ".update", ...), in order.
std::vector<std::string> Only(const std::string& suffix) {
    // Returns the names without the suffix: "Early.update" filtered by ".update" gives "Early". An
    // entry has to be longer than the suffix, so one without a name in front is left out.
    std::vector<std::string> out;
    for (auto& e : g_log)
        if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e.substr(0, e.size() - suffix.size()));
    return out;
}

std::vector<std::string> Names(const TAppObjList& list) {
    std::vector<std::string> out;
    // The layer lists can be looked at after objects have left them, so an empty slot is shown as
    // "<blank>" instead of being read through.
    for (auto& o : list) out.push_back(o ? o->Name : "<blank>");
    return out;
}

TEST_F(ScreenTest, LayeredObjectsAreDrawnBeneathTheScreenAndItsTreeLowerLayersFirst) {
    OpenFrame();
    auto s = LogScreen("S");
    // The default of -1 switches the screen's own bar off; any value from 0 up draws it.
    s->barX = 30;
    s->r = 255;  // the screen's own bar: red from x 30
    // Each object paints from its x to the right edge, so the one painted last shows at its x.
    struct Bar {
        const char* name;
        int layer;
        float x;
        Rgb colour;
    } bars[] = {{"A", 2, 10, {0, 255, 0}}, {"B", -1, 0, {0, 0, 255}}, {"C", 2, 20, {255, 255, 0}},
                {"D", 0, 40, {255, 0, 255}}};
    // Added in the order A, B, C, D, which is not the order of painting, so a draw list that
    // ignored the layers would fail.
    for (auto& b : bars) {
        auto o = LogObj(b.name, b.layer);
        o->Dim->x = b.x;
        o->r = b.colour.r;
        o->g = b.colour.g;
        o->b = b.colour.b;
        s->AddChild(o);
    }
    // Start builds the layer lists that DrawScreen walks.
    s->Start();
    s->DrawScreen();
    // The list comes first, by layer: B (-1), then A and C, which share layer 2 and keep the order
    // they were added in. The screen follows, and D with layer 0 is drawn last, by the walk of the
    // tree.
    EXPECT_EQ(Only(".draw"), (std::vector<std::string>{"B", "A", "C", "S", "D"}));
    auto frame = Frame();
    struct {
        int x;
        Rgb want;
    } seen[] = {{5, {0, 0, 255}}, {15, {0, 255, 0}}, {25, {255, 255, 0}}, {35, {255, 0, 0}}, {45, {255, 0, 255}}};
    for (auto& p : seen) EXPECT_TRUE(Near(PixelAt(*frame, p.x, 32), p.want)) << "at x " << p.x;
}

TEST_F(ScreenTest, ALayerStoredDirectlyWaitsForTheNextRebuild) {
    OpenFrame();
    auto s = LogScreen("S");
    auto o = LogObj("O");
    s->AddChild(o);
    s->Start();
    o->DrawLayer = 1;  // not through SetDrawLayer: the parent skips it, the list does not hold it yet
    s->DrawScreen();
    // The object falls between the two ways of drawing: its layer is no longer 0 and the list was
    // built before the change.
    EXPECT_EQ(Only(".draw"), std::vector<std::string>{"S"});
    g_log.clear();
    // Prepare rebuilds the lists, and the object now comes out beneath the screen.
    s->Prepare();
    s->DrawScreen();
    EXPECT_EQ(Only(".draw"), (std::vector<std::string>{"O", "S"}));
}

TEST_F(ScreenTest, UpdateRunsTheScreenThenItsUpdateListThenItsLayerZeroTree) {
    auto s = LogScreen("S");
    auto deep = LogObj("Deep", 0, 1);
    auto parent = LogObj("P");
    parent->AddChild(deep);
    // Added before the others on purpose: layer 5 must still put it last in the update list.
    s->AddChild(LogObj("Late", 0, 5));
    s->AddChild(parent);
    s->AddChild(LogObj("Early", 0, -3));
    s->Start();
    s->UpdateScreen();
    // After the screen come the listed objects by layer, -3, 1 and 5, then P through the tree.
    // Deep is a child of P but was already updated from the list, so the tree walk must not visit
    // it again.
    EXPECT_EQ(Only(".update"), (std::vector<std::string>{"S", "Early", "Deep", "Late", "P"}));
    g_log.clear();
    s->Disable();
    s->UpdateScreen();
    // A disabled screen skips its own update hook too, not just its objects.
    EXPECT_TRUE(g_log.empty());
}

// Every way an object with layers leaves the screen's tree takes it out of both lists at once.
TEST_F(ScreenTest, ObjectsLeavingTheTreeLeaveTheLayerLists) {
    struct Case {
        const char* how;
        std::function<void(TAppObj& parent, const Ref<TLogObj>& o)> leave;
    } cases[] = {
        {"removed", [](TAppObj& p, const Ref<TLogObj>& o) { p.RemoveChild(o); }},
        {"freed in place", [](TAppObj&, const Ref<TLogObj>& o) { o->Free(); }},
        {"removed and freed", [](TAppObj& p, const Ref<TLogObj>&) { p.RemoveChildren(1); }},
        {"parent freed", [](TAppObj& p, const Ref<TLogObj>&) { p.Free(); }},
    };
    OpenFrame();
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        g_log.clear();
        auto s = LogScreen("S");
        auto holder = LogObj("Holder");
        auto o = LogObj("O", 2, 2);
        // Under is in the draw list only, and two levels below the holder, so whatever takes O or
        // the holder away has to clean up the whole branch.
        auto under = LogObj("Under", -1, 0);
        o->AddChild(under);
        holder->AddChild(o);
        s->AddChild(holder);
        // Must survive every case, which rules out passing by simply emptying the lists.
        s->AddChild(LogObj("Keep", 1, 1));
        s->Start();
        ASSERT_EQ(Names(s->Objects_Draw), (std::vector<std::string>{"Under", "Keep", "O"}));
        c.leave(*holder, o);
        // Checked before any rebuild, because the entries have to go at the moment the object
        // leaves.
        EXPECT_EQ(Names(s->Objects_Draw), std::vector<std::string>{"Keep"});
        EXPECT_EQ(Names(s->Objects_Update), std::vector<std::string>{"Keep"});
        g_log.clear();
        s->UpdateScreen();
        s->DrawScreen();
        for (const char* gone : {"O.update", "O.draw", "Under.update", "Under.draw"})
            EXPECT_EQ(std::count(g_log.begin(), g_log.end(), gone), 0) << gone;
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Keep.update"), 1);
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Keep.draw"), 1);
        // A freed object that its parent still lists does not come back with the next rebuild.
        s->BuildDrawObjectsList();
        // Matters most for the object freed in place, which was never taken out of its parent's
        // children.
        s->BuildUpdateObjectsList();
        EXPECT_EQ(Names(s->Objects_Draw), std::vector<std::string>{"Keep"});
        EXPECT_EQ(Names(s->Objects_Update), std::vector<std::string>{"Keep"});
    }
}

TEST_F(ScreenTest, AnObjectFreedDuringTheWalkOfItsListIsNotVisited) {
    auto s = LogScreen("S");
    auto first = LogObj("First", 0, 1);
    auto second = LogObj("Second", 0, 2);
    auto third = LogObj("Third", 0, 3);
    s->AddChild(first);
    s->AddChild(second);
    s->AddChild(third);
    s->Start();
    // Runs in the middle of the walk, when First is being updated and both others are still ahead.
    first->onUpdate = [&] {
        s->RemoveChild(second);
        second->Free();
        // Layer -1 sorts Third in front of First, a place the walk has already passed. Reordering
        // the list right away could make the walk miss Third, yet it has to be updated in this
        // round.
        third->SetUpdateLayer(-1);  // a rebuild of the walked list waits for the walk's end
    };
    s->UpdateScreen();
    EXPECT_EQ(Only(".update"), (std::vector<std::string>{"S", "First", "Third"}));
    // Once the walk is over the list is rebuilt: Third (-1) now precedes First (1), and Second is
    // gone.
    EXPECT_EQ(Names(s->Objects_Update), (std::vector<std::string>{"Third", "First"}));
    // The callback must not remove and free Second again in the next update.
    first->onUpdate = nullptr;
    g_log.clear();
    s->UpdateScreen();
    EXPECT_EQ(Only(".update"), (std::vector<std::string>{"S", "Third", "First"}));
}

// Freed whole, the screen empties its lists at once instead of searching them for every object.
TEST_F(ScreenTest, AScreenFreedWholeLeavesNothingInItsLayerLists) {
    // Freeing the screen from inside its own update is the harder case, since the list being
    // walked is emptied underneath the walk.
    for (bool inWalk : {false, true}) {
        SCOPED_TRACE(inWalk ? "from the walk of its update list" : "from outside");
        g_log.clear();
        auto s = LogScreen("S");
        auto first = LogObj("First", 1, 1);
        auto holder = LogObj("Holder", 0, 0);
        // Holder itself is in neither list but Under is in both, so the lists reach deeper than
        // the screen's direct children.
        holder->AddChild(LogObj("Under", 2, 3));
        s->AddChild(first);
        s->AddChild(LogObj("Second", 3, 2));
        s->AddChild(holder);
        s->Start();
        ASSERT_EQ(Names(s->Objects_Update), (std::vector<std::string>{"First", "Second", "Under"}));
        if (inWalk) {
            // First is at the front of the update list, so Second and Under are still waiting when
            // the screen goes.
            first->onUpdate = [&] { s->Free(); };
            s->UpdateScreen();
        } else {
            s->Free();
        }
        EXPECT_TRUE(s->Objects_Draw.IsEmpty());
        EXPECT_TRUE(s->Objects_Update.IsEmpty());
        EXPECT_TRUE(s->Children.IsEmpty());
        // First is left out of the check, as in the walk it is the one whose update frees the
        // screen.
        for (const char* gone : {"Second.update", "Under.update"})
            EXPECT_EQ(std::count(g_log.begin(), g_log.end(), gone), 0) << gone;
        // The callback refers to the local s, so it is dropped before s goes out of scope.
        first->onUpdate = nullptr;
    }
}

TEST_F(ScreenTest, MovingAnObjectKeepsItInTheListsOfItsScreen) {
    // Static, so that the hook below can write to it without capturing anything.
    static std::string notice;
    SetDisplayNoticeHook([](const std::string& t) { notice = t; });
    auto s = LogScreen("S");
    auto a = LogObj("A"), b = LogObj("B"), o = LogObj("O", 3, 0), child = LogObj("Child"), grand = LogObj("Grand");
    s->AddChild(a);
    s->AddChild(b);
    a->AddChild(o);
    o->AddChild(child);
    child->AddChild(grand);
    s->Start();
    s->MoveObject(o, b);
    EXPECT_EQ(o->GetParent(), b);
    // Exactly one entry: the move must neither lose the object nor list it a second time.
    EXPECT_EQ(Names(s->Objects_Draw), std::vector<std::string>{"O"});

    notice.clear();
    // Grand is a child of a child of O, so the move would turn the branch into a loop. It is
    // refused with a notice, and both parents stay as they were.
    s->MoveObject(o, grand);
    EXPECT_EQ(notice, "Object 'O' can't be moved into one of it's children!");
    EXPECT_EQ(o->GetParent(), b);
    EXPECT_EQ(grand->GetParent(), child);

    auto elsewhere = LogObj("Elsewhere");  // not in a screen
    s->MoveObject(o, elsewhere);
    // The new parent belongs to no screen, so O has to leave the lists of its old one.
    EXPECT_TRUE(s->Objects_Draw.IsEmpty());
    SetDisplayNoticeHook(nullptr);
}

TEST_F(ScreenTest, AutoIdsSkipTheIdsInUse) {
    struct Case {
        // Each 0 gets the lowest id that is still free, in tree order: with 3 and 1 in use, the
        // zeros of {3, 0, 1, 0} become 2 and 4. Ids that are already set stay, even the doubled 5.
        std::vector<int> before, after;
    } cases[] = {
        {{0, 1, 0}, {2, 1, 3}},
        {{0, 0, 0}, {1, 2, 3}},
        {{3, 0, 1, 0}, {3, 2, 1, 4}},
        {{5, 5, 0}, {5, 5, 1}},
    };
    for (auto& c : cases) {
        auto s = LogScreen("S");
        std::vector<Ref<TLogObj>> objs;
        Ref<TAppObj> parent = s;
        for (int id : c.before) {
            auto o = LogObj("O");
            o->Id = id;
            parent->AddChild(o);  // nested, so that tree order is depth-first
            parent = o;
            objs.push_back(o);
        }
        auto plain = New<TAppObj>();  // not a game object: neither counted nor numbered
        s->AddChild(plain);
        s->AutoIds();
        std::vector<int> got;
        for (auto& o : objs) got.push_back(o->Id);
        EXPECT_EQ(got, c.after);
        EXPECT_EQ(plain->Id, 0);
        int highest = *std::max_element(c.after.begin(), c.after.end());
        // GetNewId does not fill gaps as AutoIds does: after {5, 5, 1} it gives 6, not 2.
        EXPECT_EQ(s->GetNewId(), highest + 1);
        s->ClearIds();
        EXPECT_EQ(s->GetNewId(), 1);
    }
}

TEST_F(ScreenTest, AutoLayersNumberTheTreeAndClearLayersEmptiesTheDrawList) {
    auto s = LogScreen("S");
    // B starts with draw layer 7 to show that AutoLayers overwrites layers already set, and A has
    // an update layer to show that those are left alone.
    auto a = LogObj("A", 0, 4), b = LogObj("B", 7), c = LogObj("C");
    s->AddChild(a);
    a->AddChild(b);
    s->AddChild(c);
    s->AutoLayers();
    // Numbered depth first, so B, a child of A, comes before C.
    EXPECT_EQ(std::vector<int>({a->DrawLayer, b->DrawLayer, c->DrawLayer}), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(Names(s->Objects_Draw), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(a->UpdateLayer, 4);
    s->ClearLayers();
    EXPECT_TRUE(s->Objects_Draw.IsEmpty());
    EXPECT_EQ(b->DrawLayer, 0);
}

TEST_F(ScreenTest, ATimedLockEndsInTheFirstUpdatePastItsTime) {
    auto s = LogScreen("S");
    auto w = New<TUIObject>();
    s->AddChild(w);
    Advance(1000);
    ASSERT_EQ(AppMilliSecs(), 1000);
    // Each frame: the update empties the slots, then the widget records its click.
    auto frame = [&](int clock) {
        g_now = 10000 + clock;
        s->UpdateScreen();
        s->Clicked_UIObject = w;
        s->Hold_UIObject = w;
        return s->GetClickedUI() == w;
    };
    s->Lock(500);
    // Locked at 1000 for 500, so until 1500.
    EXPECT_EQ(s->LockedTime, 1500);
    struct {
        // At 1500 the screen is still locked; the first update later than that, at 1501, ends it.
        int clock;
        bool clicked;
    } timed[] = {{1000, false}, {1499, false}, {1500, false}, {1501, true}, {1600, true}};
    for (auto& t : timed) EXPECT_EQ(frame(t.clock), t.clicked) << "at " << t.clock;
    EXPECT_EQ(s->GetHoldedUI(), w);

    // A length of 0 sets no end time, so even the update at 100000 leaves the screen locked.
    s->Lock(0);
    EXPECT_EQ(s->LockedTime, 0);
    EXPECT_FALSE(frame(100000));
    EXPECT_EQ(s->GetHoldedUI(), nullptr);
    s->Unlock();
    // No new frame was needed: the slot still held the widget, and the lock only kept the getter
    // from returning it.
    EXPECT_EQ(s->GetClickedUI(), w);
    EXPECT_EQ(Only(".lock").size(), 2u);
    // One unlock from the timed lock running out and one from the call above; the update at 1600
    // must not add another.
    EXPECT_EQ(Only(".unlock").size(), 2u);
    s->ResetUI();
    EXPECT_EQ(s->GetClickedUI(), nullptr);
}

TEST_F(ScreenTest, ANewScreen) {
    auto s = New<TAppScreen>();
    EXPECT_EQ(s->GetFlagsString(), "1 0 0 0 1 0");
    // A text that does not exist gives an empty string, and the array below has one empty entry
    // instead of none.
    EXPECT_EQ(s->GetTxt(1), "");
    EXPECT_EQ(s->GetTxtArray(), std::vector<std::string>{""});
    EXPECT_EQ(s->GetNewId(), 1);
    for (auto get : {&TAppScreen::GetClickedUI, &TAppScreen::GetOverUI, &TAppScreen::GetHoldedUI,
                     &TAppScreen::GetReleasedUI, &TAppScreen::GetLeftUI})
        EXPECT_EQ(((*s).*get)(), nullptr);
    // A short string changes only the digits it has; the fifth flag keeps its 1.
    s->SetFlagsFromString("0");
    EXPECT_EQ(s->GetFlagsString(), "0 0 0 0 1 0");
    // A seventh value is ignored, as there are six flags.
    s->SetFlagsFromString("1 1 1 1 0 1 7");
    EXPECT_EQ(s->GetFlagsString(), "1 1 1 1 0 1");
}

TEST_F(ScreenTest, ThePreparationRunsItsStepsInOrder) {
    auto s = LogScreen("S");
    auto o = LogObj("O");
    auto under = LogObj("Under");
    o->AddChild(under);
    s->AddChild(o);
    o->Dim->x = 7;
    s->Dim->x = 5;
    s->Prepare();
    EXPECT_EQ(Log(), (std::vector<std::string>{"S.prepare", "O.prepare", "Under.prepare"}));
    // The screen's 5 plus the object's own 7.
    EXPECT_FLOAT_EQ(o->x, 12);  // placed after the preparation
    s->Prepare();
    // Three hooks in each of two calls: preparing is repeated every time, not done once.
    EXPECT_EQ(Only(".prepare").size(), 6u);
}

TEST_F(ScreenTest, SetupNowLoadsThePicturesOfItsImageWidgetsAtOnce) {
    struct Once : TAppScreen {
        int setups = 0;
        // Counts its calls, so that a second set-up would show.
        int OnSetup() override { return ++setups; }
    };
    auto s = New<Once>();
    s->Name = "Now";
    auto parent = New<TUIObject>();
    auto image = New<TUIImage>();
    // The image sits below another widget, so looking only at the screen's direct children would
    // miss it.
    parent->AddChild(image);
    s->AddChild(parent);
    int saved = sceneState.AutoSaveScreensTextFiles;
    sceneState.AutoSaveScreensTextFiles = 0;
    std::string folders = baseState.AppScreensFolder;
    // The set-up makes a folder for the screen, so it is pointed at a temporary place.
    egtest::TempDir dir("now");
    baseState.AppScreensFolder = dir.Str() + "/";
    s->SetupNow();
    // The screen was set up by SetupNow, so this call must not run the hook again.
    s->Setup();
    // The settings are put back before the checks, so that they are restored whatever the checks
    // find.
    baseState.AppScreensFolder = folders;
    sceneState.AutoSaveScreensTextFiles = saved;
    EXPECT_EQ(s->setups, 1);
    EXPECT_EQ(image->isLoadNowOn, 1);
    // The fixture registers isLoadNowOn and Reload with the class, and each image is loaded once,
    // not again by the second call.
    EXPECT_EQ(image->reloads, 1);
}

// ---- Pop-ups ----

class TLogPopUp : public TAppPopUp {
public:
    int OnUpdate() override { return Log("update"); }
    int OnStart() override { return Log("start"); }
    int OnPrepare() override { return Log("prepare"); }
    int OnShow() override { return Log("show"); }
    int OnLeave() override { return Log("leave"); }
    int OnDraw() override { return Log("draw"); }

private:
    // Logs in the same form as the screens and objects, so all of them share one ordered log.
    int Log(const char* what) {
        g_log.push_back(Name + "." + what);
        return 0;
    }
};

Ref<TLogPopUp> PopUp(const std::string& name) {
    auto p = New<TLogPopUp>();
    p->Name = name;
    return p;
}

TEST_F(ScreenTest, PopUpsAreModalAndDrawnBottomUp) {
    auto s = LogScreen("S");
    // Pop-ups are shown on the current screen, so one has to be set first.
    ScreenList::SetScreen(s);
    auto lower = PopUp("Lower"), upper = PopUp("Upper");
    auto onList = LogObj("Listed", 0, 1);
    upper->AddChild(onList);
    ShowPopUp(lower);
    ShowPopUp(upper);
    // Shown a second time, it is prepared and shown again but not started again, and neither are
    // its children.
    ShowPopUp(upper);
    EXPECT_EQ(Log(), (std::vector<std::string>{"S.start", "Lower.start", "Lower.prepare", "Lower.show", "Upper.start",
                                               "Listed.start", "Upper.prepare", "Listed.prepare", "Upper.show",
                                               "Upper.prepare", "Listed.prepare", "Upper.show"}));
    HidePopUp(upper);
    // Upper was shown twice, so a single hide still leaves it on the stack above Lower.
    EXPECT_EQ(s->PopUps.Count(), 2);
    EXPECT_EQ(s->isPopUp(upper), 1);

    g_log.clear();
    ASSERT_EQ(s->isPopUpShowed(), 1);
    s->UpdatePopUps();  // the topmost one alone, without its update list
    EXPECT_EQ(Log(), std::vector<std::string>{"Upper.update"});
    g_log.clear();
    OpenFrame();
    s->DrawPopUps();
    // Lower pop-ups come first so that the topmost is painted over them, and the screen itself is
    // not drawn here.
    EXPECT_EQ(Only(".draw"), (std::vector<std::string>{"Lower", "Upper", "Listed"}));

    EXPECT_EQ(s->isAnyPopUpHidingScreen(), 0);
    // One pop-up that does not want the screen behind it is enough, even when it is not the
    // topmost.
    lower->isScreenAtBackDrawed = 0;
    EXPECT_EQ(s->isAnyPopUpHidingScreen(), 1);

    g_log.clear();
    // Fills a slot, so that the check below can tell whether hiding really resets it.
    s->Clicked_UIObject = New<TUIObject>();
    s->HideAllPopUps();
    // They leave from the bottom of the stack up, each followed by its children.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Lower.leave", "Upper.leave", "Listed.leave"}));
    EXPECT_EQ(s->isPopUpShowed(), 0);
    EXPECT_EQ(s->GetClickedUI(), nullptr);  // hiding resets the current screen's slots
    // Lower still has its flag at 0, but only pop-ups on the stack count.
    EXPECT_EQ(s->isAnyPopUpHidingScreen(), 0);
}

}  // namespace
