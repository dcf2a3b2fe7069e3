// The block-file node: value readings, growing entries, child look-ups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"

namespace eg {
namespace {

Ref<TBlockFile> EntryWith(const std::string& v) {
    auto e = New<TBlockFile>();
    e->MyType = 1;
    e->AddEntry(v, 0, 0);
    return e;
}

TEST(BlockFileNode, ValueReadings) {
    struct Row { std::string value; int asInt; float asFloat; int asBool; };
    const Row rows[] = {
        {"12abc", 12, 12.0f, 12},  {"-$1F", -31, -0.0f, -31}, {"%101", 5, 0.0f, 5},
        {"", 0, 0.0f, 0},          {"1.5e2", 1, 150.0f, 1},   {"abc", 0, 0.0f, 0},
        {" true ", 0, 0.0f, 1},    {"False", 0, 0.0f, 0},     {"2", 2, 2.0f, 2},
        {"  +7", 7, 7.0f, 7},      {"$ff", 255, 0.0f, 255},   {"4294967297", 1, 4294967297.0f, 1},
        {"-.5", 0, -0.5f, 0},      {"3.", 3, 3.0f, 3},        {"\t\n 42x", 42, 42.0f, 42},
        // A float is read from the low byte of each character (U+0131 gives '1').
        {"\u0131.5", 0, 1.5f, 0},
        // Past a double's range, with or without an exponent: 0 when too small, infinity when
        // too large.
        {"0." + std::string(323, '0') + "1", 0, 0.0f, 0},
        {"-0." + std::string(400, '0') + "7", 0, -0.0f, 0},
        {"1e-400", 1, 0.0f, 1},
        {"1" + std::string(400, '0'), 0, INFINITY, 0},
        {"1" + std::string(400, '0') + "e-5", 0, INFINITY, 0},
        {"0.001e400", 0, INFINITY, 0},
        {"fal\u017Fe", 0, 0.0f, 0},
    };
    for (const Row& r : rows) {
        auto e = EntryWith(r.value);
        EXPECT_EQ(e->GetInt(0), r.asInt) << r.value;
        EXPECT_FLOAT_EQ(e->GetFloat(0), r.asFloat) << r.value;
        EXPECT_EQ(e->GetBool(0), r.asBool) << r.value;
        EXPECT_EQ(e->GetString(0), r.value);
        // Past the end every reading gives its empty value.
        EXPECT_EQ(e->GetString(1), "");
        EXPECT_EQ(e->GetInt(1), 0);
        EXPECT_EQ(e->GetFloat(1), 0.0f);
        EXPECT_EQ(e->GetBool(1), 0);
    }
}

TEST(BlockFileNode, AddEntryGrowsWithEmptyStrings) {
    auto n = New<TBlockFile>();
    EXPECT_EQ(n->isABlock(), 1);
    n->AddEntry("5", 0, 1);
    EXPECT_EQ(n->MyType, 0) << "the kind is the caller's business";
    EXPECT_EQ(n->isABlock(), 0);
    n->AddEntry("x", 3, 3);
    ASSERT_EQ(n->GetSize(), 4);
    EXPECT_EQ(n->Value, (std::vector<std::string>{"5", "", "", "x"}));
    EXPECT_EQ(n->typ, (std::vector<int>{1, 0, 0, 3}));
    n->AddEntry("6", 0, 2);
    EXPECT_EQ(n->GetString(0), "6");
    EXPECT_EQ(n->typ[0], 2);
    EXPECT_EQ(n->isIndex(3), 1);
    EXPECT_EQ(n->isIndex(4), 0);
}

TEST(BlockFileNode, LookupsTakeTheFirstMatchInAnyCase) {
    auto root = New<TBlockFile>();
    auto first = CreateBlockFile("Item", root);
    auto second = CreateBlockFile("ITEM", root);
    auto entry = CreateNewStringEntry(root, "value");
    for (const char* name : {"item", "ITEM", "iTeM"}) {
        EXPECT_EQ(root->isBlock(name), first);
        EXPECT_EQ(root->GetBlock(name), first);
        EXPECT_EQ(root->GetBlockNO_NEW(name), first);
    }
    EXPECT_EQ(root->isBlock("VALUE"), entry) << "entries are found like blocks";
    // Case mapping is full Unicode, not only a to z.
    auto zolw = CreateBlockFile("żółw", root);
    EXPECT_EQ(root->isBlock("ŻÓŁW"), zolw);

    auto missing = root->GetBlock("nothing");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->GetString(0), "");
    EXPECT_EQ(missing->GetInt(0), 0);
    EXPECT_EQ(missing->GetSize(), 0);
    EXPECT_EQ(root->SubFiles.Count(), 4) << "a missing child is not added";
    EXPECT_EQ(root->isBlock("nothing"), nullptr);
    EXPECT_EQ(root->GetBlockNO_NEW("nothing"), nullptr);
    EXPECT_EQ(root->isABlock(), 1);
}

TEST(BlockFileNode, VeryDeepTreesAreWrittenAndFreed) {
    auto root = New<TBlockFile>();
    auto cur = root;
    for (int i = 0; i < 3000; ++i) cur = CreateBlockFile("B", cur);
    AddIntToBlock(cur, "x", 1);
    cur.reset();
    std::string text = BlockFileText(root);
    EXPECT_EQ(text.substr(0, 7), "B{\n\tB{\n");
    // The innermost entry is written, its indent held at the bound.
    EXPECT_NE(text.find("\n" + std::string(kMaxIndentTabs, '\t') + "x = 1\n"), std::string::npos);
    root.reset();

    // Freeing a far deeper tree must not exhaust the call stack.
    auto deep = New<TBlockFile>();
    cur = deep;
    for (int i = 0; i < 300000; ++i) cur = CreateBlockFile("B", cur);
    cur.reset();
    deep.reset();
}

}  // namespace
}  // namespace eg
