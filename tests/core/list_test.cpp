#include <gtest/gtest.h>

#include <string>

#include "core/list.h"

namespace eg {
namespace {

// Elements are "key:tag"; the comparison looks at the key only, so the tags show stability.
int ByKey(const std::string& a, const std::string& b) { return a[0] - b[0]; }

TList<std::string> Make(std::initializer_list<const char*> xs) {
    TList<std::string> l;
    for (const char* x : xs) l.AddLast(x);
    return l;
}

std::string Join(const TList<std::string>& l) {
    std::string s;
    for (auto& x : l) s += (s.empty() ? "" : " ") + x;
    return s;
}

TEST(TList, SortIsStableInBothDirections) {
    struct Case { std::initializer_list<const char*> in; bool ascending; const char* out; };
    const Case cases[] = {
        {{}, true, ""},
        {{"b1"}, false, "b1"},
        {{"c1", "a1", "b1", "a2", "c2", "b2", "a3"}, true, "a1 a2 a3 b1 b2 c1 c2"},
        {{"c1", "a1", "b1", "a2", "c2", "b2", "a3"}, false, "c1 c2 b1 b2 a1 a2 a3"},
        {{"a1", "a2", "a3", "a4", "a5"}, true, "a1 a2 a3 a4 a5"},
        {{"a1", "a2", "a3", "a4", "a5"}, false, "a1 a2 a3 a4 a5"},
        {{"e1", "d1", "c1", "b1", "a1", "a2"}, true, "a1 a2 b1 c1 d1 e1"},
    };
    for (const Case& c : cases) {
        auto l = Make(c.in);
        l.Sort(ByKey, c.ascending);
        EXPECT_EQ(Join(l), c.out) << (c.ascending ? "ascending" : "descending");
    }
}

TEST(TList, KeepRuleFollowsTheComparisonSign) {
    // A comparison that answers "after" for every pair in one mode keeps the order in the other.
    auto always = [](int r) { return [r](const std::string&, const std::string&) { return r; }; };
    auto l = Make({"x1", "x2", "x3", "x4"});
    l.Sort(always(-1), true);  // a before b: keep
    EXPECT_EQ(Join(l), "x1 x2 x3 x4");
    l.Sort(always(1), false);  // descending keeps a before b when cmp(a, b) >= 0
    EXPECT_EQ(Join(l), "x1 x2 x3 x4");
    l.Sort(always(0), true);
    EXPECT_EQ(Join(l), "x1 x2 x3 x4");
}

TEST(TList, BasicOperations) {
    auto l = Make({"a", "b", "c"});
    l.AddFirst("z");
    EXPECT_EQ(Join(l), "z a b c");
    l.Remove("b");
    EXPECT_TRUE(l.Contains("c"));
    EXPECT_FALSE(l.Contains("b"));
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.ValueAtIndex(1), "a");
    EXPECT_EQ(l.First(), "z");
    EXPECT_EQ(l.Last(), "c");
    l.Clear();
    EXPECT_TRUE(l.IsEmpty());
}

}  // namespace
}  // namespace eg
