// The scene-object tree: world placement, searches, removal, scaling, flags texts, wait timers
// and duplicate ids.
#include "tests/engine/scene/scene_fixture.h"

#include <climits>

#include "engine/data/blockpath.h"
#include "engine/values/dim.h"
#include "engine/scene/scene_state.h"

using namespace eg;

namespace {

// Builds small trees by hand, runs one operation on them and compares the resulting fields, lists
// and reports with expected values. Local placement goes into Dim, TFR and RGB; AddChild or
// Calculate turns it into the world values such as x, Rotation, ScaleX and Alpha, so these are
// read only after such a call. Problems the tree finds are looked up in the fixture's reports.
// Some tests first move the fixture's clock or the shared drawing state, since timers and root
// objects depend on them.
class Tree : public scenetest::SceneTest {};

// An id of 0 stands for no id: CheckId leaves such objects alone even when two of them share it.
Ref<TGameObject> Named(const std::string& name, int id = 0) {
    auto g = New<TGameObject>();
    g->Name = name;
    g->Id = id;
    return g;
}

TEST_F(Tree, WorldPlacementUnderARotatedScaledParent) {
    struct Case {
        const char* what;
        float px, py, prot, psx, psy;  // parent's local placement (a root, so these are its world values)
        float cx, cy;                  // child's local offset
        float wx, wy;
    } cases[] = {
        // The offset is turned by the parent's rotation first, then stretched along the world axes.
        {"rotated 90, scale 2 x 1", 100, 50, 90, 2, 1, 10, 0, 100, 60},
        {"rotated 90, scale 1 x 3", 100, 50, 90, 1, 3, 10, 0, 100, 80},
        {"unrotated, scale 2 x 1", 100, 50, 0, 2, 1, 10, 5, 120, 55},
        {"rotated 180", 0, 0, 180, 1, 1, 10, 0, -10, 0},
    };
    // First case: (10, 0) turned by 90 is (0, 10), and stretching by 2 x 1 keeps it, so the child
    // lands at (100, 60). Stretching before turning would give (0, 20) and a y of 70.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = New<TAppObj>(), child = New<TAppObj>();
        parent->Dim->x = c.px;
        parent->Dim->y = c.py;
        parent->TFR->Rotation = c.prot;
        parent->TFR->sx = c.psx;
        parent->TFR->sy = c.psy;
        child->Dim->x = c.cx;
        child->Dim->y = c.cy;
        // The child's own scale and rotation must not move it. They show only in its world scale
        // (2 * 0.5 = 1 in the first case) and world rotation (90 + 15 = 105).
        child->TFR->sx = 0.5f;
        child->TFR->Rotation = 15;
        child->RGB->a = 0.5f;
        parent->RGB->a = 0.5f;
        parent->AddChild(child);  // computes the subtree
        EXPECT_NEAR(child->x, c.wx, 1e-3);
        EXPECT_NEAR(child->y, c.wy, 1e-3);
        EXPECT_FLOAT_EQ(child->ScaleX, c.psx * 0.5f);
        EXPECT_FLOAT_EQ(child->ScaleY, c.psy);
        EXPECT_FLOAT_EQ(child->Rotation, c.prot + 15);
        EXPECT_FLOAT_EQ(child->Alpha, 0.25f);
        float wx = 0, wy = 0;
        parent->CalculateLocalXY(c.cx, c.cy, wx, wy);  // the same rule one level down
        EXPECT_NEAR(wx, c.wx, 1e-3);
        EXPECT_NEAR(wy, c.wy, 1e-3);
    }
}

TEST_F(Tree, WorldColourIsTheExactProductOfTheChannels) {
    struct Case {
        int parent[3], local[3], world[3];
    } cases[] = {
        {{255, 100, 255}, {128, 255, 0}, {128, 100, 0}},
        {{255, 255, 255}, {128, 128, 128}, {128, 128, 128}},  // never 127
        {{100, 3, 254}, {254, 254, 1}, {99, 2, 0}},           // truncated
        // Channels a file sets out of range hold at the ends of int instead of wrapping.
        {{INT_MAX, INT_MIN, -70000}, {70000, 70000, 70000}, {INT_MAX, INT_MIN, -19215686}},
    };
    // Each channel is parent * local / 255, cut toward zero: 100 * 254 / 255 = 99.6 gives 99. The
    // product -70000 * 70000 does not fit in 32 bits, yet its quotient -19215686 does, so the
    // multiplication needs a wider type and only the result is held to the range of int.
    for (const Case& c : cases) {
        auto root = New<TAppObj>(), parent = New<TAppObj>(), child = New<TAppObj>();
        root->AddChild(parent);
        // The world channels are written directly, after AddChild has computed the parent, so that
        // values such as INT_MAX reach the child unchanged.
        parent->ColorRed = c.parent[0];
        parent->ColorGreen = c.parent[1];
        parent->ColorBlue = c.parent[2];
        child->RGB = CreateRGB(c.local[0], c.local[1], c.local[2]);
        // Setting Parent without AddChild avoids computing the parent's subtree, which could
        // replace the channels set by hand above.
        child->Parent = parent;
        child->Calculate();
        EXPECT_EQ((std::vector<int>{child->ColorRed, child->ColorGreen, child->ColorBlue}),
                  (std::vector<int>(c.world, c.world + 3)));
    }
}

TEST_F(Tree, ARootTakesTheDrawingStateAndKeepsItsOwnColour) {
    auto o = New<TAppObj>();
    // The first number is isEnabled, the second isUpdatedWithDraw, so a new object is enabled and
    // not updated with drawing.
    EXPECT_EQ(o->GetFlagsString(), "1 0");
    EXPECT_EQ(o->GetType(), 0);
    EXPECT_EQ((std::vector<float>{o->x, o->y, o->Rotation, o->ScaleX, o->ScaleY, o->Alpha}),
              (std::vector<float>{0, 0, 0, 1, 1, 1}));
    o->Dim->x = 10;
    o->RGB = CreateRGB(10, 20, 30, 0.5f);
    // With no parent, the drawing state takes the parent's part: (10, 0) turned by 90 is (0, 10),
    // stretched by 2 x 3 it is (0, 30), and alpha is 0.5 * 0.5. Colour is the exception, as the
    // object's own channels stay unmultiplied.
    SetRotation(90);
    SetScale(2, 3);
    SetAlpha(0.5f);
    o->Calculate();
    EXPECT_NEAR(o->x, 0, 1e-3);
    EXPECT_NEAR(o->y, 30, 1e-3);
    EXPECT_FLOAT_EQ(o->Rotation, 90);
    EXPECT_FLOAT_EQ(o->ScaleX, 2);
    EXPECT_FLOAT_EQ(o->Alpha, 0.25f);
    EXPECT_EQ(o->ColorBlue, 30);
    EXPECT_FLOAT_EQ(sceneState.TAppObj.BR, 90);
}

TEST_F(Tree, SearchesArePreOrderExactAndSkipTheirOwnObject) {
    auto root = Named("root");
    auto a = Named("a", 1), a1 = Named("Button", 2), b = Named("button", 3);
    auto plain = New<TAppObj>();
    plain->Name = "plain";
    auto belowPlain = Named("deep", 4);
    root->AddChild(a);
    a->AddChild(a1);
    root->AddChild(b);
    root->AddChild(plain);
    plain->AddChild(belowPlain);
    // The names differ only in case. A search ignoring case would return a1 for both, because a1
    // comes first in pre-order.
    EXPECT_EQ(root->FindObject("Button"), a1);
    EXPECT_EQ(root->FindObject("button"), b);
    EXPECT_FALSE(root->FindObject("root"));
    // The plain searches go through any object, so they reach the one below "plain"; the
    // game-object searches further down stop there.
    EXPECT_EQ(root->FindObjectId(4), belowPlain);
    EXPECT_EQ(root->FindGameObjectId(3), b);
    EXPECT_FALSE(root->FindGameObject("deep"));  // not below a non-game object
    EXPECT_FALSE(root->FindGameObjectId(4));
    // The five are a, a1, b, plain and belowPlain; the root itself is not counted.
    EXPECT_EQ(root->FindAllObjects2().Count(), 5);
    EXPECT_TRUE(root->isChild(belowPlain));
    EXPECT_FALSE(a->isChild(b));
    EXPECT_FALSE(root->isChild(root));
    EXPECT_EQ(a1->GetRoot(), root);
    // Field names, unlike object names, are matched without regard to case.
    EXPECT_EQ(root->FindField("name"), root->GetClass()->FindField("Name"));
    EXPECT_TRUE(root->FindUIObjects2().IsEmpty());
}

TEST_F(Tree, RemovingChildren) {
    auto root = New<TAppObj>();
    auto g1 = Named("g1"), g2 = Named("g2");
    auto plain = New<TAppObj>();
    root->AddChild(g1);
    root->AddChild(plain);
    root->AddChild(g2);

    auto stranger = Named("stranger", 9);
    // Removing an object that is not a child only reports its name and id; the list stays as it
    // was.
    root->RemoveChild(stranger);
    EXPECT_TRUE(reports.Has("Can't remove child \"stranger\" (9) \\2- not on the children list!"));
    EXPECT_EQ(root->Children.Count(), 3);

    auto grandchild = Named("gc");
    g1->AddChild(grandchild);
    root->RemoveChildren(1);
    ASSERT_EQ(root->Children.Count(), 1);
    EXPECT_EQ(root->Children.First(), plain);  // only game objects are taken out
    EXPECT_FALSE(g1->GetParent());
    EXPECT_FALSE(g2->GetParent());
    EXPECT_TRUE(g1->Children.IsEmpty());  // freed with its subtree
    // The local references keep the removed objects alive, but a freed one has lost its Dim, so
    // its placement can no longer be read.
    EXPECT_FALSE(g1->Dim);
    EXPECT_FALSE(grandchild->GetParent());
}

TEST_F(Tree, AddingAChildTwiceLeavesItInBothLists) {
    auto p1 = New<TAppObj>(), p2 = New<TAppObj>(), c = New<TAppObj>();
    p1->AddChild(c);
    // AddChildFirst does not take the object out of its former parent's list. A walk down from p1
    // still meets c while c itself points up to p2, so moving an object takes a removal first.
    p2->AddChildFirst(c);
    EXPECT_TRUE(p1->Children.Contains(c));
    EXPECT_EQ(c->GetParent(), p2);
}

TEST_F(Tree, ScalingChangesLocalGeometryOfTheSubtree) {
    auto p = New<TAppObj>(), c = New<TAppObj>();
    p->Dim = CreateDim(10, 20, 30, 40);
    c->Dim = CreateDim(1, 2, 3, 4);
    p->AddChild(c);
    // Position and size are both multiplied, for the parent (10 * 2 = 20, 40 * 0.5 = 20) and for
    // the child, while the scale in TFR stays 1.
    p->ScaleAppObject(2, 0.5f);
    EXPECT_EQ(p->Dim->ToString(), "20,10,60,20");
    EXPECT_EQ(c->Dim->ToString(), "2,1,6,2");
    EXPECT_FLOAT_EQ(p->TFR->sx, 1);
}

TEST_F(Tree, FlagsTexts) {
    struct Case {
        const char* text;
        int enabled, withDraw;  // starting from 1 and 1
    } cases[] = {
        {"0", 0, 1},       {"1 1 7", 1, 1}, {"1  1", 1, 0},  // two blanks: an empty second piece
        {"0 0", 0, 0},     {"x 1", 0, 1},   {"", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto o = New<TAppObj>();
        // The default is 0, so starting from 1 shows whether a missing second piece leaves the
        // flag alone or clears it. Text that is no number, as in "x 1", reads as 0, and a third
        // piece is ignored.
        o->isUpdatedWithDraw = 1;
        o->SetFlagsFromString(c.text);
        EXPECT_EQ(o->isEnabled, c.enabled);
        EXPECT_EQ(o->isUpdatedWithDraw, c.withDraw);
    }
}

TEST_F(Tree, EnableAndDisableRunTheSwitchHooksOnlyOnAChange) {
    struct Logged : TGameObject {
        std::string log;
        int OnEnable() override { log += "E"; return 0; }
        int OnDisable() override { log += "D"; return 0; }
        int OnSwitchEnabled() override { log += "+"; return 0; }
        int OnSwitchDisable() override { log += "-"; return 0; }
    };
    auto o = New<Logged>();
    o->Enable();
    o->Disable();
    o->Disable();
    o->Enable();
    // Enabling an enabled object gives only E. The first Disable is a change and gives -D with the
    // switch hook first, the second gives D, and the last Enable gives +E.
    EXPECT_EQ(o->log, "E-DD+E");
    auto child = New<TAppObj>();
    o->AddChild(child);
    o->Disable();
    // Only ancestors count: the child sees its disabled parent, while the disabled object itself,
    // having no parent, answers 0.
    EXPECT_EQ(child->isAnyParentDisabled(), 1);
    EXPECT_EQ(o->isAnyParentDisabled(), 0);
}

TEST_F(Tree, WaitTimersAdvanceByWholePeriods) {
    Advance(2000);  // an entry of 0 means "not started", so the clock must have run
    auto o = New<TAppObj>();
    // The first check only stores the current time, growing the array to index + 1 entries, and
    // answers 0.
    EXPECT_EQ(o->CheckWaitTime(3, 500), 0);
    EXPECT_EQ(o->ArrWaitTime.size(), 4u);
    EXPECT_EQ(o->ArrWaitTime[3], 2000);
    Advance(500);
    EXPECT_EQ(o->CheckWaitTime(3, 500), 0);  // strictly more than the period
    Advance(1);
    // At 2501 the entry moves from 2000 to 2500, by the period and not to the current time, so the
    // extra millisecond is not lost.
    EXPECT_EQ(o->CheckWaitTime(3, 500), 1);
    EXPECT_EQ(o->CheckWaitTime(3, 500), 0);
    // Fallen behind by three periods: answers 1 on three calls in a row.
    Advance(1600);
    // At 4101 the entry steps 2500, 3000, 3500, 4000, and the remaining 101 answers 0. The braces
    // guarantee that the calls run from left to right.
    EXPECT_EQ((std::vector<int>{o->CheckWaitTime(3, 500), o->CheckWaitTime(3, 500), o->CheckWaitTime(3, 500),
                                o->CheckWaitTime(3, 500)}),
              (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(o->CheckWaitTime(-1, 10), 0);
    o->ResizeArrWaitTime(2);
    EXPECT_EQ(o->ArrWaitTime, (std::vector<int>{0, 0}));
}

TEST_F(Tree, DuplicateIdsInAScreenAreRenumbered) {
    auto screen = New<TAppScreen>();
    auto a = Named("a", 7), b = Named("b", 12), c = Named("c", 7);
    screen->AddChild(a);
    screen->AddChild(b);
    screen->AddChild(c);
    c->CheckId();
    // The new id is one above the highest in the screen, 12 + 1, and not the lowest free one, 8.
    // The object that asked is changed and the other keeps its id.
    EXPECT_EQ(c->Id, 13);
    EXPECT_EQ(a->Id, 7);
    EXPECT_TRUE(reports.Has("Duplicate Object Id '7'!"));
    reports.Clear();

    // Outside a screen, or without an id, nothing happens.
    auto root = New<TAppObj>();
    auto d = Named("d", 5), e = Named("e", 5), z1 = Named("z1"), z2 = Named("z2");
    root->AddChild(d);
    root->AddChild(e);
    e->CheckId();
    screen->AddChild(z1);
    screen->AddChild(z2);
    z2->CheckId();
    EXPECT_EQ(e->Id, 5);
    EXPECT_EQ(z2->Id, 0);
    EXPECT_TRUE(reports.Lines().empty());
}

// A screen with fields of a game-object and a plain type: objects bind to the same-named fields.
class TBindScreen : public TAppScreen {
    EG_REFLECT(TBindScreen)
    Ref<TGameObject> Panel;
    int Score = 0;
};

TEST_F(Tree, NamedObjectsBindToSameNamedFields) {
    ClassInfo& c = RegisterClassOf<TBindScreen>("TBindScreen", "TAppScreen");
    EG_FIELD(c, TBindScreen, Panel);
    EG_FIELD(c, TBindScreen, Score);
    auto screen = New<TBindScreen>();
    screen->Name = "Bind";
    // Two names differ only in case and second sits below first, so stopping at the first match
    // that ignores case would leave the wrong object in Panel.
    auto first = Named("panel"), second = Named("Panel"), score = Named("Score");
    screen->AddChild(first);
    first->AddChild(second);
    screen->AddChild(score);
    screen->AutoRegisterFields();
    EXPECT_EQ(screen->Panel, second);  // the last in pre-order stays
    // The object named "Score" matches an int field, which cannot hold it; the field keeps its
    // value and the mismatch is reported.
    EXPECT_EQ(screen->Score, 0);
    EXPECT_TRUE(reports.Has("Field of 'Bind' is not registered type!"));
}

}  // namespace
