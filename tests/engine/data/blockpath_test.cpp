// "::" paths, the typed readers and writers, and the listing functions.
#include <gtest/gtest.h>

#include "engine/data/blockpath.h"

namespace eg {
namespace {

// Two colons cut the path, while a lone colon just drops out of its part: "a:b::c" begins with
// "ab". A path that opens with the separator yields ":" as its first part, not an empty one.
TEST(BlockPath, Cutting) {
    struct Row { const char* path; const char* first; const char* rest; size_t parts; };
    const Row rows[] = {{"A::B::c", "A", "B::c", 2}, {"a:b::c", "ab", "c", 2}, {"abc", "abc", "", 2},
                        {"::x", ":", "x", 2},         {"a", "a", "", 1},        {"", "", "", 1},
                        {"ż::y", "ż", "y", 2},        {"a::", "a", "", 2}};
    for (const Row& r : rows) {
        // The count tells apart paths whose rest is empty either way: "abc" is 1 part, "a::" is 2,
        // and the empty path still counts as 1.
        EXPECT_EQ(CutBFPath(r.path).size(), r.parts) << r.path;
        EXPECT_EQ(CutBFPathFirst(r.path), r.first) << r.path;
        EXPECT_EQ(CutBFPathRest(r.path), r.rest) << r.path;
    }
}

TEST(BlockPath, ResolvingAndReading) {
    auto root = CreateBlockFile("file.txt");
    auto screen = CreateBlockFile("SCREEN", root);
    auto objects = CreateBlockFile("OBJECTS", screen);
    // Both calls fill the same entry, since the name matches and only the index differs: pos holds
    // 2.5 at index 0 and 7 at index 1.
    AddFloatToBlock(objects, "pos", 2.5f, 0);
    AddIntToBlock(objects, "pos", 7, 1);
    AddStringToBlock(objects, "label", "hi");
    AddBoolToBlock(objects, "on", 5);

    // Blanks around a step and the case of its letters do not matter, so all three spellings reach
    // the same entry.
    for (const char* p : {"SCREEN::Objects::pos", " screen :: OBJECTS ::  POS ", "Screen::objects::Pos"}) {
        EXPECT_EQ(GetBfFloat(root, p), 2.5f) << p;
        EXPECT_EQ(GetBFNumber(root, p), 2.5f) << p;
        EXPECT_EQ(GetBFInt(root, p, 1), 7) << p;
        EXPECT_EQ(isBFEntry(root, p), 1) << p;
    }
    EXPECT_EQ(GetBFString(root, "screen::objects::label"), "hi");
    EXPECT_EQ(GetBFString(root, "screen::objects::label", 3), "");
    EXPECT_EQ(GetBFBool(root, "screen::objects::on"), 1);
    EXPECT_EQ(GetBFString(root, "screen::objects::on"), "true");
    EXPECT_EQ(GetBlockFileNO_NEW(root, "screen::objects"), objects);
    EXPECT_EQ(GetBlockFile(root, "screen"), screen);

    // A missing middle step reads 0 and changes nothing.
    EXPECT_EQ(GetBFInt(root, "screen::nothing::pos"), 0);
    EXPECT_EQ(isBFEntry(root, "screen::nothing::pos"), 0);
    EXPECT_EQ(GetBlockFileNO_NEW(root, "screen::nothing"), nullptr);
    // Unlike GetBlockFileNO_NEW, this returns an empty block instead of null, and screen still has
    // its one child afterwards.
    auto detached = GetBlockFile(root, "screen::nothing::pos");
    ASSERT_TRUE(detached);
    EXPECT_EQ(detached->GetSize(), 0);
    EXPECT_EQ(screen->SubFiles.Count(), 1);

    // The start values differ from the expected results, so each reader must really write its
    // output. A missing entry overwrites s with "" too.
    int i = -1;
    float f = -1;
    std::string s = "x";
    GetBlockInt(root, "screen::objects::pos", i, 1);
    GetBlockFloat(root, "screen::objects::pos", f);
    GetBlockString(root, "screen::missing", s);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(s, "");

    // isBFBlock looks at one direct child of exactly that name.
    auto odd = CreateBlockFile("a::b", root);
    // The "::" here is part of the child's own name and is not cut. Case is ignored, but blanks
    // are not trimmed, so " screen" fails.
    EXPECT_EQ(isBFBlock(root, "A::B"), 1);
    EXPECT_EQ(isBFBlock(root, "screen::objects"), 0);
    EXPECT_EQ(isBFBlock(root, " screen"), 0);
    EXPECT_EQ(GetBFInt(nullptr, "x"), 0);
}

TEST(BlockPath, Writers) {
    auto root = CreateBlockFile("f");
    AddIntToBlock(root, "n", 1);
    AddIntToBlock(root, "N", 2);
    ASSERT_EQ(root->SubFiles.Count(), 1);
    EXPECT_EQ(GetBFInt(root, "n"), 2);
    // The last argument forces a new entry, where the call above overwrote the value of the
    // existing one.
    AddIntToBlock(root, "n", 3, 0, 1);
    EXPECT_EQ(root->SubFiles.Count(), 2);
    auto both = GetBlockFileEntrysList(root, "n");
    ASSERT_EQ(both.Count(), 2);
    EXPECT_EQ(both.Last()->GetInt(0), 3);

    // Writing at index 2 of a new entry pads indexes 0 and 1 with empty text values of type 0.
    AddIntToBlock(root, "third", 9, 2);
    auto e = root->isBlock("third");
    EXPECT_EQ(e->Value, (std::vector<std::string>{"", "", "9"}));
    EXPECT_EQ(e->typ, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(e->MyType, 1);

    SetBlockFloat(root, "f", 0.5f);
    SetBlockString(root, "s", "text");
    SetBlockInt(root, "i", -4);
    EXPECT_EQ(root->isBlock("f")->Value[0], "0.500000000");
    EXPECT_EQ(root->isBlock("f")->typ[0], 2);
    EXPECT_EQ(root->isBlock("s")->typ[0], 0);
    EXPECT_EQ(root->isBlock("i")->Value[0], "-4");

    // An existing block of the name becomes an entry.
    auto blk = CreateBlockFile("Mixed", root);
    CreateBlockFile("Kid", blk);
    // The lookup ignores case, so the block object itself is converted and the handle blk sees the
    // change.
    AddBoolToBlock(root, "mixed", 0);
    EXPECT_EQ(blk->MyType, 1);
    EXPECT_EQ(blk->Value[0], "false");
}

TEST(BlockPath, Listing) {
    auto root = CreateBlockFile("f");
    auto a = CreateBlockFile("Item", root);
    CreateNewStringEntry(root, "item")->AddEntry("1", 0, 1);
    auto b = CreateBlockFile("ITEM", root);
    auto other = CreateBlockFile("Other", root);
    auto unnamed = CreateBlockFile("", root);
    AddIntToBlock(root, "x", 2);

    auto items = GetBlockFilesList(root, "item");
    EXPECT_EQ(std::vector<Ref<TBlockFile>>(items.begin(), items.end()), (std::vector<Ref<TBlockFile>>{a, b}));
    // For blocks an empty name matches just the unnamed block, while for entries, below, it
    // matches them all: item and x.
    auto none = GetBlockFilesList(root, "");
    EXPECT_EQ(std::vector<Ref<TBlockFile>>(none.begin(), none.end()), (std::vector<Ref<TBlockFile>>{unnamed}));
    EXPECT_EQ(GetBlockFilesOnly(root).Count(), 4);
    EXPECT_EQ(GetBlockFileEntrysList(root, "").Count(), 2);
    EXPECT_EQ(GetBlockFileEntrysList(root, "X").Count(), 1);

    auto parentless = CreateBlockFile("Alone");
    AddBlockFile(root, parentless);
    EXPECT_EQ(root->SubFiles.Last(), parentless);
    // The name keeps the case it was given.
    auto entry = CreateNewStringEntry(root, "Keep");
    EXPECT_EQ(entry->name, "Keep");
    EXPECT_EQ(entry->MyType, 1);
}

}  // namespace
}  // namespace eg
