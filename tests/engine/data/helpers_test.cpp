// List and conversion helpers.
#include <gtest/gtest.h>

#include <map>

#include "engine/data/helpers.h"
#include "engine/data/boxed.h"
#include "engine/data/data.h"
#include "core/reflect.h"
#include "platform/os/system.h"

namespace eg {
namespace {

using ObjList = TList<Ref<Object>>;

// Copies the list into a vector so a test can compare the whole order, duplicates included, in one
// EXPECT_EQ.
std::vector<Ref<Object>> Items(const ObjList& l) { return {l.begin(), l.end()}; }

// Filters nothing: repeated objects and nullptr go in as given and in the same order, which the
// duplicate and null cases below depend on.
ObjList ListOf(std::initializer_list<Ref<Object>> items) {
    ObjList l;
    for (auto& i : items) l.AddLast(i);
    return l;
}

Ref<Object> Box(int v) { return CreateAppIntObj(v); }

TEST(ListHelpers, RandomChoicesMoveElements) {
    // A fixed seed makes a failing run repeatable; the checks themselves hold for whichever
    // elements are drawn.
    SeedRnd(1234);
    auto a = Box(1), b = Box(2), c = Box(3);
    ObjList empty;
    EXPECT_EQ(GetRandomElementFromList(empty, 1), nullptr);

    ObjList l = ListOf({a, b, c});
    auto two = GetRandomElementsFromList(l, 2);
    EXPECT_EQ(two.Count(), 2);
    EXPECT_EQ(l.Count(), 1);
    // The draw above left one element, so the list is refilled. Asking for 5 of 3 hands over the 3
    // there are and empties the source.
    l = ListOf({a, b, c});
    EXPECT_EQ(GetRandomElementsFromList(l, 5).Count(), 3);
    EXPECT_TRUE(l.IsEmpty());
    for (int n : {0, -1}) {
        l = ListOf({a, b, c});
        EXPECT_TRUE(GetRandomElementsFromList(l, n).IsEmpty()) << n;
        EXPECT_EQ(l.Count(), 3) << "nothing is moved for n " << n;
    }
    // Half of 5 is 2.5, which comes out as 2 objects; those leave the source, so 5 - 2 = 3 remain.
    l = ListOf({Box(1), Box(2), Box(3), Box(4), Box(5)});
    EXPECT_EQ(GetRandomPercentObjectsList(l, 0.5f).Count(), 2);
    EXPECT_EQ(l.Count(), 3);

    // Every element can be chosen, and one without remove stays in the list.
    std::map<Object*, int> seen;
    l = ListOf({a, b, c});
    // The second argument 0 leaves the drawn element in place, so each round chooses among the
    // same three. Counting by raw pointer is fine because a, b and c hold the objects for the
    // whole test.
    for (int i = 0; i < 300; ++i) ++seen[GetRandomElementFromList(l, 0).get()];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(l.Count(), 3);
}

TEST(ListHelpers, RandomOrderKeepsTheListObject) {
    SeedRnd(99);
    auto a = Box(1), b = Box(2), c = Box(3), d = Box(4);
    ObjList l = ListOf({a, b, c, d});
    ObjList* same = &l;
    bool changed = false;
    // One shuffle of four may give back the starting order (1 chance in 24 if all orders are
    // equally likely), so a change in any of 20 rounds is enough. The list is not refilled, so
    // each round shuffles the previous result.
    for (int i = 0; i < 20; ++i) {
        RandomizeList(l);
        ASSERT_EQ(l.Count(), 4);
        for (auto& x : {a, b, c, d}) EXPECT_TRUE(l.Contains(x));
        changed = changed || Items(l) != std::vector<Ref<Object>>{a, b, c, d};
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(same, &l);

    // Nulls are dropped instead of keeping the shuffle going forever.
    ObjList withNulls = ListOf({a, nullptr, b, nullptr});
    RandomizeList(withNulls);
    EXPECT_EQ(withNulls.Count(), 2);
    ObjList onlyNulls = ListOf({nullptr, nullptr});
    RandomizeList(onlyNulls);
    EXPECT_TRUE(onlyNulls.IsEmpty());
    ObjList nullsLeft = ListOf({nullptr, a});
    EXPECT_EQ(GetRandomElementsFromList(nullsLeft, 3).Count(), 1);
}

TEST(ListHelpers, PositionsMovesAndSwaps) {
    auto a = Box(1), b = Box(2), c = Box(3), x = Box(9);
    ObjList l = ListOf({a, b, a});
    // Every occurrence is exchanged in one pass: a b a becomes b a b, not just the first pair.
    SwapObjectsOnList(l, a, b);
    EXPECT_EQ(Items(l), (std::vector<Ref<Object>>{b, a, b}));
    SwapObjectsOnList(l, a, a);
    EXPECT_EQ(Items(l), (std::vector<Ref<Object>>{b, a, b}));
    // c is not in the list, so the swap works as a replacement: the single a becomes c and both b
    // entries stay.
    SwapObjectsOnList(l, a, c);
    EXPECT_EQ(Items(l), (std::vector<Ref<Object>>{b, c, b}));

    l = ListOf({a, nullptr, b, c});
    EXPECT_EQ(GetObjectIndexAtList(l, b), 1) << "nulls are not positions";
    EXPECT_EQ(GetObjectIndexAtList(l, x), -1);
    l = ListOf({a, b, c});
    // Three moves that must change nothing: a is already first, x is not in the list, and c is
    // already last.
    MoveObjectAtListUp(l, a);
    MoveObjectAtListUp(l, x);
    MoveObjectAtListDown(l, c);
    EXPECT_EQ(Items(l), (std::vector<Ref<Object>>{a, b, c}));
    // Up is towards the front, by one place: a b c becomes a c b, and moving a down then gives c a
    // b.
    MoveObjectAtListUp(l, c);
    EXPECT_EQ(Items(l), (std::vector<Ref<Object>>{a, c, b}));
    MoveObjectAtListDown(l, a);
    EXPECT_EQ(Items(l), (std::vector<Ref<Object>>{c, a, b}));

    l = ListOf({a, b, a, c, a});
    RemoveAllFromList(l, a);
    EXPECT_EQ(Items(l), (std::vector<Ref<Object>>{b, c}));
    auto copy = CopyList(l);
    copy.AddLast(x);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(Items(CreateSumList(ListOf({a, nullptr}), ListOf({b}))), (std::vector<Ref<Object>>{a, b}));
    auto lists = CreateListsArray(3);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_TRUE(lists[2].IsEmpty());
}

TEST(ConversionHelpers, IntegerTexts) {
    EXPECT_EQ(StringToIntArray("1 2 3"), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(StringToIntArray("").empty());
    // The second blank closes an empty piece, which reads as 0 and takes a position; a blank at
    // the very end adds no number.
    EXPECT_EQ(StringToIntArray("1  2"), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(StringToIntArray("1 2 "), (std::vector<int>{1, 2}));
    // $ marks hexadecimal ($10 is 16) and % binary (%11 is 3). Leading blanks are skipped, reading
    // stops at the first character that does not fit, and a text without digits gives 0.
    EXPECT_EQ(StringArrayToIntArray({"$10", "%11", " -4x", "abc"}), (std::vector<int>{16, 3, -4, 0}));
    EXPECT_EQ(IntArrayToString({1, -2, 30}), "1 -2 30");
    EXPECT_EQ(IntArrayToString({}), "");
}

TEST(ConversionHelpers, ObjectsByClassName) {
    RegisterDataClasses();
    auto made = InstantiateObjectByClassName("stringobject");
    ASSERT_TRUE(made);
    EXPECT_TRUE(Cast<StringObject>(made));
    EXPECT_EQ(InstantiateObjectByClassName("NoSuchClassHere"), nullptr);
    // The result is a new object of the same class, not a copy of the contents: Txt is empty
    // although the source holds "x".
    auto copy = InstantiateClassObject(NewStringObject("x"));
    ASSERT_TRUE(Cast<StringObject>(copy));
    EXPECT_EQ(Cast<StringObject>(copy)->Txt, "");
    EXPECT_EQ(InstantiateClassObject(nullptr), nullptr);
    EXPECT_TRUE(Cast<TBlockFile>(InstantiateObjectByClassName("TBLOCKFILE")));
}

}  // namespace
}  // namespace eg
