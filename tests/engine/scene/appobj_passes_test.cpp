// The passes over a small tree, in their exact order, recorded by a drawing layer that logs each
// call with the drawing state it sees; layers, enabling and drawing from the update.
#include "tests/engine/scene/scene_fixture.h"

#include <algorithm>
#include <sstream>

using namespace eg;

namespace {

// Stands in for the 2D drawing layer: each object's drawing steps report to it, and it notes the
// call with the colour, alpha and rotation current at that moment.
struct RecordingCanvas {
    // One list for the whole tree, so the order between objects is kept as well as the order
    // within one.
    std::vector<std::string> calls;
    // The state is read at the moment of the call, so the text shows what a real drawing step
    // would have drawn with, as in "P.OnDraw(255,128,0 a0.5 r0)".
    void Note(const std::string& who, const char* step, bool withState = false) {
        std::ostringstream s;
        s << who << "." << step;
        if (withState) {
            int r, g, b;
            GetColor(r, g, b);
            s << "(" << r << "," << g << "," << b << " a" << GetAlpha() << " r" << GetRotation() << ")";
        }
        calls.push_back(s.str());
    }
};

// Points at the fixture's canvas from SetUp to TearDown. The hooks use it without a null check, so
// a pass must run between those two.
RecordingCanvas* g_canvas = nullptr;

// Overrides the hooks and not the passes, so Setup, Start, Update, Draw and the rest keep their
// own walk over the tree and the log shows the order that walk gives. Nearly all hooks log and
// return 0 without calling the base version.
class TLogObj : public TGameObject {
public:
    void N(const char* step, bool withState = false) { g_canvas->Note(Name, step, withState); }
    int SetupScript() override { N("SetupScript"); return 0; }
    int OnSetup() override { N("OnSetup"); return 0; }
    int OnStart() override { N("OnStart"); return 0; }
    // Goes on to the base version after logging, unlike the other hooks here.
    int StartComponents() override { N("StartComponents"); return TGameObject::StartComponents(); }
    int StartType() override { N("StartType"); return 0; }
    int StartScript() override { N("StartScript"); return 0; }
    int OnStartEnd() override { N("OnStartEnd"); return 0; }
    int OnPrepareFirst() override { N("OnPrepareFirst"); return 0; }
    int PrepareAsset() override { N("PrepareAsset"); return 0; }
    int OnPrepare() override { N("OnPrepare"); return 0; }
    int OnFinishLoad() override { N("OnFinishLoad"); return 0; }
    int OnUpdateStart() override { N("OnUpdateStart"); return 0; }
    int UpdateType() override { N("UpdateType"); return 0; }
    int UpdateComponents() override { N("UpdateComponents"); return 0; }
    int UpdateOwn() override { N("UpdateOwn"); return 0; }
    int OnUpdate() override { N("OnUpdate"); return 0; }
    int OnUpdateEnd() override { N("OnUpdateEnd"); return 0; }
    int DrawObjectBegin() override { N("DrawObjectBegin", true); return 0; }
    int OnDraw() override {
        N("OnDraw", true);
        SetColor(1, 2, 3);  // the type drawing starts again from the object's own state
        return 0;
    }
    int DrawType() override { N("DrawType", true); return 0; }
    int OnDrawEnd() override { N("OnDrawEnd"); return 0; }
    int DrawObjectEnd() override { N("DrawObjectEnd"); return 0; }
    int OnLeave() override { N("OnLeave"); return 0; }
    int OnLeaveEnd() override { N("OnLeaveEnd"); return 0; }
    int OnFree() override { N("OnFree"); return 0; }
    int FreeAsset() override { N("FreeAsset"); return 0; }
    int OnFreeEnd() override { N("OnFreeEnd"); return 0; }
    int OnAppEnd() override { N("OnAppEnd"); return 0; }
};

Ref<TLogObj> Obj(const std::string& name) {
    auto o = New<TLogObj>();
    o->Name = name;
    return o;
}

class Passes : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Set before the objects are made, because their hooks write through it.
        g_canvas = &canvas;
        root = Obj("P");
        a = Obj("A");
        b = Obj("B");
        a1 = Obj("A1");
        // The tree is P with the children A and B, in that order, and A1 below A. The expected
        // logs depend on this order of adding.
        root->AddChild(a);
        root->AddChild(b);
        a->AddChild(a1);
        root->RGB = CreateRGB(255, 128, 0, 0.5f);
        a->TFR->Rotation = 30;
        // Works out the world state that drawing uses. P's colour and alpha reach all four
        // objects, while A's rotation of 30 reaches A and A1 and leaves P and B at 0.
        root->CalculateChildren();
    }
    void TearDown() override {
        // The canvas is a member of the fixture, so the global pointer must not outlast it.
        g_canvas = nullptr;
        SceneTest::TearDown();
    }
    // Hands over the log and empties it, so each check covers just the steps since the one before.
    std::vector<std::string> Take() {
        auto c = canvas.calls;
        canvas.calls.clear();
        return c;
    }
    RecordingCanvas canvas;
    Ref<TLogObj> root, a, b, a1;
};

using Log = std::vector<std::string>;

TEST_F(Passes, SetupRunsChildrenFirst) {
    root->Setup();
    // A parent's setup can count on its whole subtree being set up: A1 comes before A, and P is
    // last.
    EXPECT_EQ(Take(), (Log{"A1.SetupScript", "A1.OnSetup", "A.SetupScript", "A.OnSetup", "B.SetupScript", "B.OnSetup",
                           "P.SetupScript", "P.OnSetup"}));
}

TEST_F(Passes, StartRunsOnceParentFirstAndScriptsAfterTheChildren) {
    root->Start();
    // An object runs its first three steps, then starts each child completely, then runs its
    // script. A1's script therefore comes before A's, and P's is the last.
    EXPECT_EQ(Take(), (Log{"P.OnStart",       "P.StartComponents", "P.StartType",   "A.OnStart",      "A.StartComponents",
                           "A.StartType",     "A1.OnStart",        "A1.StartComponents", "A1.StartType", "A1.StartScript",
                           "A1.OnStartEnd",   "A.StartScript",     "A.OnStartEnd",  "B.OnStart",      "B.StartComponents",
                           "B.StartType",     "B.StartScript",     "B.OnStartEnd",  "P.StartScript",  "P.OnStartEnd"}));
    // The first call marked the objects as started, so a second one must not run a single hook
    // again.
    root->Start();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(a1->isStarted, 1);
}

TEST_F(Passes, PreparationAndEndOfLoadingRunParentFirst) {
    root->PrepareChildrenFirst();
    // These are three separate walks, each parent first. The whole tree finishes OnPrepareFirst
    // before the first asset is prepared, since Prepare is a call of its own.
    EXPECT_EQ(Take(), (Log{"P.OnPrepareFirst", "A.OnPrepareFirst", "A1.OnPrepareFirst", "B.OnPrepareFirst"}));
    root->Prepare();
    EXPECT_EQ(Take(), (Log{"P.PrepareAsset", "P.OnPrepare", "A.PrepareAsset", "A.OnPrepare", "A1.PrepareAsset",
                           "A1.OnPrepare", "B.PrepareAsset", "B.OnPrepare"}));
    root->FinishLoading();
    EXPECT_EQ(Take(), (Log{"P.OnFinishLoad", "A.OnFinishLoad", "A1.OnFinishLoad", "B.OnFinishLoad"}));
}

TEST_F(Passes, UpdateRunsTypeAndComponentsBeforeOnUpdateAndTheChildren) {
    root->Update();
    // The five steps an object runs before its children are updated. OnUpdateEnd is left out
    // because it comes after them.
    auto head = [](const std::string& n) {
        Log l;
        for (const char* s : {"OnUpdateStart", "UpdateType", "UpdateComponents", "UpdateOwn", "OnUpdate"})
            l.push_back(n + "." + s);
        return l;
    };
    Log want;
    // A1's end and then A's come before B begins, so a child's subtree is finished before its next
    // sibling starts.
    for (const Log& part : {head("P"), head("A"), head("A1"), Log{"A1.OnUpdateEnd", "A.OnUpdateEnd"}, head("B"),
                            Log{"B.OnUpdateEnd", "P.OnUpdateEnd"}})
        want.insert(want.end(), part.begin(), part.end());
    EXPECT_EQ(Take(), want);
}

TEST_F(Passes, DrawBracketsTheObjectAndSetsItsStateAroundOnDraw) {
    root->Draw();
    // Children are drawn between their parent's DrawType and OnDrawEnd. OnDraw changes the colour
    // to 1,2,3, yet DrawType logs 255,128,0 again, so the state is set anew between the two.
    EXPECT_EQ(Take(), (Log{"P.DrawObjectBegin(255,128,0 a0.5 r0)", "P.OnDraw(255,128,0 a0.5 r0)",
                           "P.DrawType(255,128,0 a0.5 r0)",
                           "A.DrawObjectBegin(255,128,0 a0.5 r30)", "A.OnDraw(255,128,0 a0.5 r30)",
                           "A.DrawType(255,128,0 a0.5 r30)",
                           "A1.DrawObjectBegin(255,128,0 a0.5 r30)", "A1.OnDraw(255,128,0 a0.5 r30)",
                           "A1.DrawType(255,128,0 a0.5 r30)", "A1.OnDrawEnd", "A1.DrawObjectEnd", "A.OnDrawEnd",
                           "A.DrawObjectEnd", "B.DrawObjectBegin(255,128,0 a0.5 r0)", "B.OnDraw(255,128,0 a0.5 r0)",
                           "B.DrawType(255,128,0 a0.5 r0)", "B.OnDrawEnd", "B.DrawObjectEnd", "P.OnDrawEnd",
                           "P.DrawObjectEnd"}));
}

TEST_F(Passes, LeaveFreeAndAppEnd) {
    root->Leave();
    // OnLeave runs on the way down and OnLeaveEnd on the way up, so a parent's end hook finds its
    // children already left.
    EXPECT_EQ(Take(), (Log{"P.OnLeave", "A.OnLeave", "A1.OnLeave", "A1.OnLeaveEnd", "A.OnLeaveEnd", "B.OnLeave",
                           "B.OnLeaveEnd", "P.OnLeaveEnd"}));
    root->AppEndObj();
    EXPECT_EQ(Take(), (Log{"P.OnAppEnd", "A.OnAppEnd", "A1.OnAppEnd", "B.OnAppEnd"}));
    // Each level's FreeAssets visits its descendants again; the object's own asset is its parent's.
    root->Free();
    // A1.FreeAsset shows up twice, once from P's walk and once from A's, so a FreeAsset override
    // must bear repeated calls. P.FreeAsset doesn't show up, as P has no parent here to ask for
    // it.
    EXPECT_EQ(Take(), (Log{"P.OnFree", "A.FreeAsset", "A1.FreeAsset", "B.FreeAsset", "A.OnFree", "A1.FreeAsset",
                           "A1.OnFree", "A1.OnFreeEnd", "A.OnFreeEnd", "B.OnFree", "B.OnFreeEnd", "P.OnFreeEnd"}));
    EXPECT_TRUE(root->Children.IsEmpty());
    // The fixture's own reference keeps A alive after the tree has let go of it, so its cleared
    // parent link can be read.
    EXPECT_FALSE(a->GetParent());
    root->Leave();  // a freed object only runs its two hooks
    EXPECT_EQ(Take(), (Log{"P.OnLeave", "P.OnLeaveEnd"}));
}

TEST_F(Passes, DisabledAndLayeredObjects) {
    a->Disable();
    root->Update();
    root->Draw();
    // rfind with position 0 tests for a prefix. "A" matches both A and A1, so disabling A must
    // silence its child in both passes.
    for (const std::string& c : Take()) EXPECT_EQ(c.rfind("A", 0), std::string::npos) << c;

    // A layered child is left to the screen's list; below a disabled ancestor it is not drawn.
    a->Enable();
    a1->DrawLayer = 2;
    root->Draw();
    for (const std::string& c : Take()) EXPECT_EQ(c.rfind("A1.", 0), std::string::npos) << c;
    // A direct call does draw the layered object; it is the parent's walk that passes it over.
    a1->Draw();
    EXPECT_FALSE(Take().empty());
    a->Disable();
    a1->Draw();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Passes, AnObjectUpdatedWithItsDrawingIsUpdatedOnlyThere) {
    b->isUpdatedWithDraw = 1;
    root->Update();
    // The parent's update walk skips B, so B isn't updated twice in a frame in which it is also
    // drawn.
    for (const std::string& c : Take()) EXPECT_EQ(c.rfind("B.", 0), std::string::npos) << c;
    b->Draw();
    Log got = Take();
    ASSERT_FALSE(got.empty());
    // The update runs ahead of the drawing steps, so B is drawn from values of the same frame.
    EXPECT_EQ(got.front(), "B.OnUpdateStart");
    EXPECT_EQ(std::count(got.begin(), got.end(), "B.OnUpdate"), 1);
}

}  // namespace
