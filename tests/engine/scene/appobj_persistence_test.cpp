// Objects in block files: which entries an object writes, reading them back, children, and the
// whole range of ids and layers.
#include "tests/engine/scene/scene_fixture.h"

#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"

using namespace eg;

namespace {

// Saves objects into block files built in memory, checks which entries and values come out, and
// loads such blocks into fresh objects to compare the fields. An object's block holds a Type, a
// Base and whatever differs from the defaults, and a nested "Object" block becomes a child when it
// is loaded. Some tests write the blocks by hand to reach input that saving wouldn't produce, and
// the fixture's reports then show what loading complained about.
class Persistence : public scenetest::SceneTest {};

// Lists the names in stored order, so the comparisons below also fix the order in which entries
// are written.
std::vector<std::string> EntryNames(const Ref<TBlockFile>& bf) {
    std::vector<std::string> names;
    for (auto& n : bf->SubFiles) names.push_back(n->name);
    return names;
}

Ref<TBlockFile> Saved(const Ref<TAppObj>& o) {
    auto bf = CreateBlockFile("Object");
    o->Save(bf);
    return bf;
}

TEST_F(Persistence, ADefaultObjectWritesOnlyTypeAndBase) {
    auto g = New<TGameObject>();
    g->Name = "plain";
    g->Id = 4;
    auto bf = Saved(g);
    EXPECT_EQ(EntryNames(bf), (std::vector<std::string>{"Type", "Base"}));
    // Type holds a number and then a class name, and Base holds the name and then the id.
    EXPECT_EQ(GetBFInt(bf, "Type", 0), 0);
    EXPECT_EQ(GetBFString(bf, "Type", 1), "TGameObject");
    EXPECT_EQ(GetBFString(bf, "Base", 0), "plain");
    EXPECT_EQ(GetBFInt(bf, "Base", 1), 4);
}

TEST_F(Persistence, EntriesAreWrittenOnlyUnderTheirConditions) {
    struct Case {
        const char* what;
        void (*change)(TGameObject&);
        // The full list of names expected, so an entry written without need fails the case too.
        std::vector<std::string> entries;
        std::vector<std::string> state;  // the State values, when written
    } cases[] = {
        {"layer", [](TGameObject& g) { g.UpdateLayer = 2; }, {"Type", "Base", "Layers"}, {}},
        {"blend", [](TGameObject& g) { g.Blend = 4; }, {"Type", "Base", "Blend"}, {}},
        {"scale only", [](TGameObject& g) { g.TFR->sx = 2; }, {"Type", "Base", "State"}, {"", "2,1,0,0,0,0,0,0,0,0,0,0,"}},
        {"alpha only", [](TGameObject& g) { g.RGB->a = 0.5f; }, {"Type", "Base", "State"},
         {"", "", "255,255,255,0.500000000,1,0"}},
        {"position", [](TGameObject& g) { g.Dim->y = 3; }, {"Type", "Base", "State"}, {"0,3"}},
        {"disabled", [](TGameObject& g) { g.isEnabled = 0; }, {"Type", "Base", "Flags"}, {}},
        {"not saved", [](TGameObject& g) { g.isNotSaved = 1; }, {"Type", "Base"}, {}},
    };
    // A new object for each row keeps one change from showing up in the next. State holds
    // position, scale and rotation, and colour, in that order: a part still at its default is an
    // empty string when a later one is written, and is left off at the end. The "not saved" row
    // still writes its entries, since that flag matters when a parent saves its children.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = New<TGameObject>();
        c.change(*g);
        auto bf = Saved(g);
        EXPECT_EQ(EntryNames(bf), c.entries);
        if (!c.state.empty()) {
            EXPECT_EQ(GetBlockEntry(bf, "State")->Value, c.state);
        }
    }
    auto g = New<TGameObject>();
    g->isEnabled = 0;
    // The first flag is isEnabled and the second isUpdatedWithDraw. Either one away from its
    // default writes both, so an enabled object that updates with its drawing gives "1 1".
    EXPECT_EQ(GetBFString(Saved(g), "Flags"), "0 0");
    g->isEnabled = 1;
    g->isUpdatedWithDraw = 1;
    EXPECT_EQ(GetBFString(Saved(g), "Flags"), "1 1");
}

TEST_F(Persistence, ATreeReadsBackInOrderWithItsData) {
    auto root = New<TGameObject>();
    root->Name = "root";
    const char* names[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        auto c = New<TGameObject>();
        c->Name = names[i];
        c->Id = i + 1;
        c->Dim->x = 10.0f * i;
        c->DrawLayer = i;
        c->TFR->Rotation = 45;
        c->RGB = CreateRGB(1, 2, 3, 0.25f);
        c->Blend = 5;
        c->isUpdatedWithDraw = 1;
        root->AddChild(c);
    }
    auto hidden = New<TGameObject>();
    hidden->isNotSaved = 1;
    hidden->AddChild(New<TGameObject>());
    // Placed below "second", so the check that every loaded child is childless covers both the
    // hidden object and the one inside it.
    root->Children.ValueAtIndex(1)->AddChild(hidden);
    root->AddChild(New<TAppObj>());  // not a game object: not saved

    auto bf = Saved(root);
    auto back = New<TGameObject>();
    back->Load(bf);
    EXPECT_EQ(back->Name, "root");
    // Stops the test on a wrong count, because the loop below indexes names, which has three
    // entries.
    ASSERT_EQ(back->Children.Count(), 3);
    int i = 0;
    for (auto& c : back->Children) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Cast<TGameObject>(c));
        EXPECT_EQ(c->Name, names[i]);
        EXPECT_EQ(c->Id, i + 1);
        EXPECT_FLOAT_EQ(c->Dim->x, 10.0f * i);
        EXPECT_EQ(c->DrawLayer, i);
        EXPECT_FLOAT_EQ(c->TFR->Rotation, 45);
        EXPECT_EQ(c->RGB->ToString(), CreateRGB(1, 2, 3, 0.25f)->ToString());
        EXPECT_EQ(c->Blend, 5);
        EXPECT_EQ(c->isUpdatedWithDraw, 1);
        EXPECT_TRUE(c->Children.IsEmpty());  // the unsaved child stayed out with its subtree
        EXPECT_EQ(c->GetParent(), back);
        ++i;
    }
}

TEST_F(Persistence, IdsAndLayersKeepEveryIntegerValue) {
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float can't hold: read through a float
    // it would come back as 16777216. The lowest value here is -16777219, so v - 1 can't overflow.
    for (int v : {16777217, 2147483647, -16777219, 123456789}) {
        SCOPED_TRACE(v);
        auto g = New<TGameObject>();
        g->Id = v;
        g->DrawLayer = v;
        g->UpdateLayer = v - 1;
        auto back = New<TGameObject>();
        back->Load(Saved(g));
        EXPECT_EQ(back->Id, v);
        EXPECT_EQ(back->DrawLayer, v);
        EXPECT_EQ(back->UpdateLayer, v - 1);
    }
}

TEST_F(Persistence, AnEmptyStateValueLeavesTheRecordAsItWas) {
    auto bf = CreateBlockFile("Object");
    AddStringToBlock(bf, "State", "", 0);
    AddStringToBlock(bf, "State", "2,2,0", 1);
    auto g = New<TGameObject>();
    g->Dim->x = 7;
    // Holds the record itself, so the later comparison shows that loading kept the same one and
    // didn't put an equal one in its place.
    auto keep = g->Dim;
    g->Load(bf);
    EXPECT_EQ(g->Dim, keep);
    // The empty first value is skipped without shifting the others, so "2,2,0" is still read as
    // the scale and rotation.
    EXPECT_FLOAT_EQ(g->TFR->sx, 2);
    EXPECT_EQ(g->Name, "");  // a block without Base
}

TEST_F(Persistence, ChildrenAreMadeByClassNameOrNumber) {
    auto bf = CreateBlockFile("Object");
    struct Child {
        int number;
        const char* cls;
        // A class name decides when there is one, in any letter case, and otherwise the number
        // does. The numbers 3 and 1049 are reported but still give an object, while a class name
        // that yields no game object is reported and the child dropped.
        const char* name;
    } kids[] = {{0, "tgameobject", "byName"}, {0, "", "byZero"}, {3, "", "unknownNumber"},
                {0, "TAppObj", "notAGameObject"}, {0, "NoSuchClass", "noClass"}, {1049, "", "noUserType"}};
    for (const Child& k : kids) {
        auto c = CreateBlockFile("Object", bf);
        AddIntToBlock(c, "Type", k.number, 0);
        AddStringToBlock(c, "Type", k.cls, 1);
        AddStringToBlock(c, "Base", k.name, 0);
    }
    // Shares the name of a child block but is a plain entry, so it must make no child.
    AddStringToBlock(bf, "Object", "an entry, not a block", 0, 1);
    auto root = New<TGameObject>();
    root->Load(bf);
    std::vector<std::string> got;
    for (auto& c : root->Children) got.push_back(c->Name);
    EXPECT_EQ(got, (std::vector<std::string>{"byName", "byZero", "unknownNumber", "noUserType"}));
    EXPECT_TRUE(reports.Has("Unknown GameObject type '3'!"));
    EXPECT_TRUE(reports.Has("No user defined GameObject Type '1049'!"));
    // A class name that makes no game object is reported too, not dropped without a word.
    EXPECT_TRUE(reports.Has("Unknown GameObject class 'TAppObj'!"));
    EXPECT_TRUE(reports.Has("Unknown GameObject class 'NoSuchClass'!"));
    // Four reports for four bad children, so the plain entry was passed over in silence.
    EXPECT_EQ(reports.Lines().size(), 4u);
}

TEST_F(Persistence, LoadingIntoAScreenRenumbersTheLaterDuplicate) {
    auto bf = CreateBlockFile("Object");
    for (const char* n : {"one", "two"}) {
        auto c = CreateBlockFile("Object", bf);
        AddStringToBlock(c, "Type", "TGameObject", 1);
        AddStringToBlock(c, "Base", n, 0);
        AddIntToBlock(c, "Base", 7, 1);
    }
    auto screen = New<TAppScreen>();
    // Both blocks carry the id 7. The first child keeps it and the second becomes 8, so ids stay
    // unique within the screen.
    screen->LoadChildren(bf);
    ASSERT_EQ(screen->Children.Count(), 2);
    EXPECT_EQ(screen->Children.First()->Id, 7);
    EXPECT_EQ(screen->Children.Last()->Id, 8);
    EXPECT_TRUE(reports.Has("Duplicate Object Id '7'!"));
}

}  // namespace
