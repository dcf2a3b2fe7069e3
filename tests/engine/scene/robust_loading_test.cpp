// Hostile object files: import cycles, nesting far past any real screen, unknown classes and
// type numbers, and file values that would make the arithmetic undefined. Each is refused or
// saturated with an error naming the file, and the loading goes on.
#include "tests/engine/scene/scene_fixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/blockfile.h"
#include "engine/services/display.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/prefab.h"
#include "engine/scene/registry.h"
#include "engine/scene/screen.h"
#include "platform/files/files.h"
#include "tests/support/temp_dir.h"
#include "engine/scene/scene_state.h"

using namespace eg;

namespace {

// An object file's text: a plain game object named after the file, then the given children.
std::string ObjectText(const std::string& name, const std::string& children = "") {
    return "Type = 0, \"TGameObject\"\nBase = \"" + name + "\", 0\n" + children;
}
// The file is given by its bare name, while errors are expected to name the full path in the
// test's folder.
std::string LoadLine(const std::string& file) { return "Object{\n\tLoad = \"" + file + "\"\n}\n"; }

// Objects nested `depth` levels below the root, one per level; the object of level k opens its
// block on line 2k.
std::string NestedText(int depth) {
    std::string text = "Type = 0, \"TGameObject\"\n";
    for (int k = 1; k <= depth; ++k) text += "Object{\nType = 0, \"TGameObject\"\n";
    for (int k = 1; k <= depth; ++k) text += "}\n";
    return text;
}

// Levels of objects below the root, counted without recursion.
int Height(const Ref<TAppObj>& root) {
    // Follows first children only, which is enough for trees with one object per level. A null
    // root gives 0, and a loop keeps very deep trees off the call stack.
    int h = 0;
    for (Ref<TAppObj> o = root; o && !o->Children.IsEmpty(); o = o->Children.First()) ++h;
    return h;
}

class RobustLoading : public scenetest::SceneTest {
protected:
    // Returns the full path, which the tests then look for in the error text. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    std::string Write(const std::string& file, const std::string& text) {
        std::string path = dir.Str(file);
        EXPECT_TRUE(SaveText(text, path));
        return path;
    }
    // The one error holding every part, or "" when there is none.
    std::string ErrorWith(const std::vector<std::string>& parts) const {
        for (auto& l : reports.Lines()) {
            // Searching backwards from position 0 can match only at the start, so this skips lines
            // that do not begin with "ERROR: ".
            if (l.rfind("ERROR: ", 0) != 0) continue;
            bool all = true;
            // A line counts only if it holds every part; parts spread over two errors do not
            // match.
            for (auto& p : parts) all = all && l.find(p) != std::string::npos;
            if (all) return l;
        }
        return "";
    }
    egtest::TempDir dir{"robust-load"};
};

TEST_F(RobustLoading, ImportCyclesAreRefusedWithTheFilesNamedAndTheObjectLeftEmpty) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // the first is imported
        std::vector<std::string> named;                          // files the error names
        // Counts the imports that succeed before the ring closes. A takes in B, then B's import of
        // A is refused and adds no child, so the height is 1; a file importing itself stays at 0.
        int height;                                              // of the imported tree
    } cases[] = {
        {"a file importing itself", {{"Self.GameObject", LoadLine("Self.GameObject")}}, {"Self.GameObject"}, 0},
        {"itself in other letters", {{"Case.GameObject", LoadLine("CASE.GAMEOBJECT")}}, {"Case.GameObject"}, 0},
        {"two importing each other",
         {{"A.GameObject", LoadLine("B.GameObject")}, {"B.GameObject", LoadLine("A.GameObject")}},
         {"A.GameObject", "B.GameObject"},
         1},
        {"a ring of three",
         {{"P.GameObject", LoadLine("Q.GameObject")},
          {"Q.GameObject", LoadLine("R.GameObject")},
          {"R.GameObject", LoadLine("P.GameObject")}},
         {"P.GameObject", "Q.GameObject", "R.GameObject"},
         2},
    };
    for (const Case& c : cases) {
        reports.Clear();
        // The whole ring must be on disk before the import, which follows the Load lines from file
        // to file.
        for (auto& [file, children] : c.files) Write(file, ObjectText(file, children));
        Ref<TGameObject> g = ImportGameObject(dir.Str(c.files[0].first), nullptr);
        ASSERT_TRUE(g) << c.what;
        // The root is still loaded and named from its Base line; only the import that closes the
        // ring is dropped.
        EXPECT_EQ(g->Name, c.files[0].first) << c.what;
        EXPECT_EQ(Height(g), c.height) << c.what;
        // One error must hold the word "Cycle" and the full path of each file in the ring.
        std::vector<std::string> parts{"Cycle"};
        for (auto& f : c.named) parts.push_back(dir.Str(f));
        EXPECT_NE(ErrorWith(parts), "") << c.what;
        // The same file imports again once the first import is over: nothing stays open.
        reports.Clear();
        ASSERT_TRUE(ImportGameObject(dir.Str(c.files[0].first), nullptr)) << c.what;
        // Exactly one error again: the cycle is found anew, and no file is still counted as open
        // from the first import.
        EXPECT_EQ(reports.Lines().size(), 1u) << c.what;
    }
}

TEST_F(RobustLoading, APrefabThatImportsItselfIsLoadedOnceAndReported) {
    auto p = New<TGameObjectPrefab>();
    p->Url = Write("Loop.GameObject", ObjectText("Loop", LoadLine("Loop.GameObject")));
    p->LoadPrefab();
    ASSERT_TRUE(p->Obj);
    // The inner import of the same file is refused, so the block adds no child.
    EXPECT_TRUE(p->Obj->Children.IsEmpty());
    EXPECT_NE(ErrorWith({"Cycle", p->Url}), "");
    // The refused import leaves the prefab usable: it can still be copied, and the copy has the
    // name from the file.
    auto copy = p->Instantiate();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name, "Loop");
}

TEST_F(RobustLoading, ObjectsNestPastTheLimitOnlyWithAnErrorNamingTheFileAndLine) {
    struct Case {
        int depth;
        bool reported;
    } cases[] = {{1, false}, {40, false}, {kMaxObjectNesting, false}, {kMaxObjectNesting + 1, true}, {7000, true}};
    for (const Case& c : cases) {
        reports.Clear();
        std::string path = Write("Deep" + std::to_string(c.depth) + ".GameObject", NestedText(c.depth));
        Ref<TGameObject> g = ImportGameObject(path, nullptr);
        ASSERT_TRUE(g) << c.depth;
        // Levels past the limit are dropped and those above them kept, so the height stops at
        // kMaxObjectNesting.
        EXPECT_EQ(Height(g), std::min(c.depth, kMaxObjectNesting)) << c.depth;
        const std::string line = "line " + std::to_string(2 * (kMaxObjectNesting + 1));
        EXPECT_EQ(ErrorWith({"nested deeper", path, line}) != "", c.reported) << c.depth;
        // One error for the whole file, even where thousands of levels are dropped.
        EXPECT_EQ(reports.Lines().size(), c.reported ? 1u : 0u) << c.depth;
    }
}

TEST_F(RobustLoading, NestingIsCountedThroughImports) {
    // A chain of files, each importing the next: no file is deep, the chain is.
    const int files = kMaxObjectNesting + 20;
    for (int k = 0; k < files; ++k) {
        // The last file gets no Load line, which ends the chain.
        std::string next = k + 1 < files ? LoadLine("Link" + std::to_string(k + 1) + ".GameObject") : "";
        Write("Link" + std::to_string(k) + ".GameObject", ObjectText("Link" + std::to_string(k), next));
    }
    Ref<TGameObject> g = ImportGameObject(dir.Str("Link0.GameObject"), nullptr);
    ASSERT_TRUE(g);
    EXPECT_EQ(Height(g), kMaxObjectNesting);
    const std::string last = dir.Str("Link" + std::to_string(kMaxObjectNesting) + ".GameObject");
    EXPECT_NE(ErrorWith({"nested deeper", last, "line 3"}), "");
}

TEST_F(RobustLoading, NestingIsCountedThroughPrefabCopies) {
    // A master `height` levels tall, copied at level `level` of another file: the copy's levels
    // count on from there.
    struct Case {
        // The copy's top object stands on `level`, so its deepest object is on level + height.
        // With 100 and kMaxObjectNesting - 100 the sum is exactly the limit and passes; one more
        // is reported. At kMaxObjectNesting the copy itself still fits, but none of its children
        // do.
        int level, height;
        bool reported;
    } cases[] = {
        {10, 20, false},
        {100, kMaxObjectNesting - 100, false},
        {100, kMaxObjectNesting - 99, true},
        {kMaxObjectNesting, 5, true},
        {kMaxObjectNesting - 1, kMaxObjectNesting, true},
    };
    auto prefab = New<TGameObjectPrefab>();
    // The holder file written below refers to this prefab by its Url, so it has to be in the
    // scene's list. The same prefab is given a new file and loaded again for each case.
    sceneState.Prefabs.AddLast(prefab);
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.level) + " + " + std::to_string(c.height);
        prefab->Url = Write("Tall" + std::to_string(c.height) + ".GameObject", NestedText(c.height));
        prefab->LoadPrefab();
        // The master must have its full height first, or a short copy would prove nothing about
        // the limit.
        ASSERT_EQ(Height(prefab->Obj), c.height) << what;
        // Levels 1 to level - 1 hold plain objects, level `level` the copy (its block on line 2 * level).
        std::string text = "Type = 0, \"TGameObject\"\n";
        for (int k = 1; k < c.level; ++k) text += "Object{\nType = 0, \"TGameObject\"\n";
        text += "Object{\n\tPrefab = \"" + prefab->Url + "\"\n}\n";
        for (int k = 1; k < c.level; ++k) text += "}\n";
        // Drops whatever loading the master reported, so that the count below covers only the
        // holder's import.
        reports.Clear();
        const std::string path = Write("Holder.GameObject", text);
        Ref<TGameObject> g = ImportGameObject(path, nullptr);
        ASSERT_TRUE(g) << what;
        EXPECT_EQ(Height(g), std::min(c.level + c.height, kMaxObjectNesting)) << what;
        // The error names the holder file and the line of the copy's block, not the master's file.
        EXPECT_EQ(ErrorWith({"nested deeper", path, "line " + std::to_string(2 * c.level)}) != "", c.reported) << what;
        EXPECT_EQ(reports.Lines().size(), c.reported ? 1u : 0u) << what;
        // The master itself is whole.
        EXPECT_EQ(Height(prefab->Obj), c.height) << what;
    }
}

TEST_F(RobustLoading, UnknownClassesAndTypeNumbersAreReportedWithTheirFile) {
    struct Case {
        const char* type;
        std::vector<std::string> parts;
        // An unknown class gives no object, while an unknown number is reported and the object
        // kept. The import of Missing.GameObject after it adds no child in either case.
        int children;
    } cases[] = {
        {"0, \"TNoSuchClass\"", {"Unknown GameObject class 'TNoSuchClass'", "line 3"}, 0},
        {"0, \"TBlockFile\"", {"Unknown GameObject class 'TBlockFile'", "line 3"}, 0},  // a class, not an object
        {"999", {"Unknown GameObject type '999'"}, 1},
        {"-7", {"Unknown GameObject type '-7'"}, 1},
        {"123456", {"No user defined GameObject Type '123456'"}, 1},
    };
    // An empty hook takes the display notices during the loop; it is removed again after the last
    // case.
    SetDisplayNoticeHook([](const std::string&) {});
    int k = 0;
    for (const Case& c : cases) {
        reports.Clear();
        std::string path = Write("Odd" + std::to_string(k++) + ".GameObject",
                                 ObjectText("Odd", std::string("Object{\n\tType = ") + c.type + "\n}\n" +
                                                       LoadLine("Missing.GameObject")));
        Ref<TGameObject> g = ImportGameObject(path, nullptr);
        ASSERT_TRUE(g) << c.type;
        EXPECT_EQ(g->Children.Count(), c.children) << c.type;
        auto parts = c.parts;
        parts.push_back(path);
        EXPECT_NE(ErrorWith(parts), "") << c.type;
    }
    SetDisplayNoticeHook(nullptr);
}

TEST_F(RobustLoading, StateValuesThatWouldBeUndefinedAreSaturated) {
    struct Case {
        const char* state;
        // The State groups are x, y, w, h, then sx, sy, rotation, then the colour with alpha last.
        // Not-a-number becomes 0 for position, size and rotation but 1 for scale and alpha.
        // Infinite or huge values stop at plus or minus 1.0e9, so "1e30" gives 1.0e9 and "-inf"
        // gives -1.0e9. The last row shows that ordinary values pass unchanged.
        float x, w, sx, rotation, alpha;
    } cases[] = {
        {"\"nan,nan,nan,nan\", \"nan,nan,nan\", \"255,255,255,nan\"", 0, 0, 1, 0, 1},
        {"\"-nan,4,inf,-inf\", \"inf,nan,-inf\", \"1,2,3,-inf\"", 0, 1.0e9f, 1.0e9f, -1.0e9f, -1.0e9f},
        {"\"1e30,0,-1e30,0\", \"1e38,1,1e38\", \"255,255,255,1e38\"", 1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f, 1.0e9f},
        {"\"12.5,0,64,0\", \"2,2,90\", \"255,255,255,0.5\"", 12.5f, 64, 2, 90, 0.5f},
    };
    for (const Case& c : cases) {
        reports.Clear();
        // The State line follows the header outside any Object block, so it applies to the root.
        std::string path = Write("State.GameObject", ObjectText("S") + "State = " + c.state + "\n");
        Ref<TGameObject> g = ImportGameObject(path, nullptr);
        ASSERT_TRUE(g) << c.state;
        EXPECT_EQ(g->Dim->x, c.x) << c.state;
        EXPECT_EQ(g->Dim->w, c.w) << c.state;
        EXPECT_EQ(g->TFR->sx, c.sx) << c.state;
        EXPECT_EQ(g->TFR->Rotation, c.rotation) << c.state;
        EXPECT_EQ(g->RGB->a, c.alpha) << c.state;
        // The table has no column for these three, so they are only checked to be finite; the
        // second row feeds h "-inf" and sy "nan".
        for (float v : {g->Dim->y, g->Dim->h, g->TFR->sy}) EXPECT_TRUE(std::isfinite(v)) << c.state;
    }
}

TEST_F(RobustLoading, LayersAtEitherEndOfIntSortInOrder) {
    auto screen = New<TAppScreen>();
    // Comparing by subtraction would overflow on pairs such as INT_MAX and INT_MIN, which is
    // undefined for int. The neighbours of both ends show that close values there are still told
    // apart.
    const std::vector<int> layers{INT_MAX, INT_MIN, 5, -5, INT_MAX - 1, INT_MIN + 1, 1, -1};
    for (int layer : layers) {
        auto g = New<TGameObject>();
        g->Name = std::to_string(layer);
        // Both layers get the same number, so one expected order serves the draw and the update
        // list.
        g->DrawLayer = g->UpdateLayer = layer;
        screen->AddChild(g);
    }
    // The lists are built from the children, so this comes after all of them are added.
    screen->BuildDrawObjectsList();
    screen->BuildUpdateObjectsList();
    for (TAppObjList* list : {&screen->Objects_Draw, &screen->Objects_Update}) {
        std::vector<int> got;
        // Reads the layer that the list at hand is sorted by, chosen by comparing the list's
        // address.
        for (auto& o : *list) got.push_back(list == &screen->Objects_Draw ? o->DrawLayer : o->UpdateLayer);
        EXPECT_EQ(got, (std::vector<int>{INT_MIN, INT_MIN + 1, -5, -1, 1, 5, INT_MAX - 1, INT_MAX}));
    }
}

}  // namespace
