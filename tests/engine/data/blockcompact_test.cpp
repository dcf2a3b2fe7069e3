// A tree read from a file keeps its children compact until they are looked at: whatever is or is
// not looked at yet, the tree reads, changes and writes as one made of nodes throughout.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "data_fixture.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"

namespace eg {
namespace {

using test::DataDir;

const char* const kScreen =
    "Screen{\n"
    "\tname = \"Kiln\", \"\", \"say \"\"hi\"\"\", 3, -1.5, TRUE\n"
    "\tEmpty{\n"
    "\t}\n"
    "\tPanel{\n"
    "\t\tpos = 1, 2\n"
    "\t\tblank =\n"
    "\t\tText{\n"
    "\t\t\tline = \"a\"\\n\"b\"\n"
    "\t\t}\n"
    "\t}\n"
    "\tPanel{\n"
    "\t\tpos = 3, 4\n"
    "\t}\n"
    "}\n"
    "tail = x\n";

// Makes every node of the tree (depth first).
void TouchAll(const Ref<TBlockFile>& node) {
    // A list of nodes still to visit replaces recursion, as the deep tree has 3000 levels. Walking
    // SubFiles is what makes the child nodes.
    std::vector<Ref<TBlockFile>> todo{node};
    while (!todo.empty()) {
        auto n = todo.back();
        todo.pop_back();
        for (auto& c : n->SubFiles) todo.push_back(c);
    }
}

// What one reads of a tree: names, kinds, lines, values and types, as nested text.
std::string Dump(const Ref<TBlockFile>& n, int depth = 0) {
    // Unlike the written text, this includes the line numbers. It calls itself once per level, so
    // it suits the shallow kScreen tree and not the deep one.
    std::string out(depth, ' ');
    out += n->name + " " + std::to_string(n->MyType) + " L" + std::to_string(n->line);
    for (size_t i = 0; i < n->Value.size(); ++i) out += " <" + n->Value[i] + ">" + std::to_string(n->typ[i]);
    out += "\n";
    for (auto& c : n->SubFiles) out += Dump(c, depth + 1);
    return out;
}

TEST(BlockFileCompact, WritesTheSameWhateverHasBeenLookedAt) {
    DataDir dir;
    const std::string path = dir.Write("screen.txt", kScreen);
    std::string deep;
    for (int i = 0; i < 3000; ++i) deep += "b{";  // its text grows with the square of the depth
    // None of the 3000 blocks is closed, so the loader has to accept a file that ends inside them.
    const std::string deepPath = dir.Write("deep.txt", deep + "x = 1");

    struct Case {
        const char* what;
        std::function<void(const Ref<TBlockFile>&)> look;
    };
    // The rows go from no nodes made to all of them. Each look also runs on the deep file, which
    // has no Screen, so the look-up in the third row must give a node there too.
    const Case cases[] = {
        {"nothing", [](auto&) {}},
        {"the top level", [](auto& r) { (void)r->SubFiles.Count(); }},
        {"one panel", [](auto& r) { (void)GetBlockFile(r, "Screen::Panel")->SubFiles.Count(); }},
        {"everything", [](auto& r) { TouchAll(r); }},
    };
    std::string fullText, fullDeep;
    {
        auto full = LoadBlockFile(path);
        TouchAll(full);
        fullText = BlockFileText(full);
        auto d = LoadBlockFile(deepPath);
        TouchAll(d);
        fullDeep = BlockFileText(d);
    }
    // The text of a tree of nodes made as the parser object makes them.
    auto tokens = TokenCreator::CreateTokens(kScreen);
    auto parsed = TBlockParser().Parse("", tokens);
    // Ties the reference text to the parser's own tree; otherwise the cases below would only show
    // that loaded trees agree with each other.
    EXPECT_EQ(fullText, BlockFileText(parsed));
    for (const Case& c : cases) {
        // Loaded anew for each case, because a look makes nodes that stay for the life of the
        // tree.
        auto tree = LoadBlockFile(path);
        c.look(tree);
        EXPECT_EQ(BlockFileText(tree), fullText) << c.what;
        // Comes after the whole text is checked, since finding Screen is itself a look at the top
        // level.
        auto screen = tree->isBlock("Screen");
        EXPECT_EQ(screen->ToString2("\t"), parsed->isBlock("Screen")->ToString2("\t")) << c.what;
        auto d = LoadBlockFile(deepPath);
        c.look(d);
        EXPECT_EQ(BlockFileText(d), fullDeep) << c.what;
    }
    auto tree = LoadBlockFile(path);
    // Dump prints the root's name as well, so a new root borrows the loaded tree's name and takes
    // over the parser's children.
    auto nodesParsed = New<TBlockFile>();
    for (auto& c : parsed->SubFiles) nodesParsed->AddBlock(c);
    nodesParsed->name = tree->name;
    EXPECT_EQ(Dump(tree), Dump(nodesParsed)) << "the nodes made hold what the parser's nodes hold";
}

TEST(BlockFileCompact, ANodeKeptOutlivesItsTree) {
    DataDir dir;
    const std::string path = dir.Write("screen.txt", kScreen);
    Ref<TBlockFile> panel;
    {
        // The tree goes at the end of this scope and only panel is kept. Its children have not
        // been looked at yet, so they are made after the tree is gone.
        auto tree = LoadBlockFile(path);
        panel = tree->isBlock("Screen")->isBlock("Panel");
    }
    ASSERT_TRUE(panel);
    EXPECT_EQ(GetBlockFile(panel, "Text")->line, 8);
    // In the file this value is two quoted parts joined by \n; it is read as one string with a
    // line break.
    EXPECT_EQ(GetBlockEntry(panel, "Text::line")->Value, (std::vector<std::string>{"a\nb"}));
    // Index 1 is the second value of "pos = 1, 2", which also shows that the first of the two
    // Panel blocks was found.
    EXPECT_EQ(panel->isBlock("pos")->GetInt(1), 2);
}

TEST(BlockFileCompact, ChangingChildrenNotLookedAtYet) {
    DataDir dir;
    const std::string path = dir.Write("screen.txt", kScreen);

    auto tree = LoadBlockFile(path);
    EXPECT_FALSE(tree->SubFiles.IsEmpty());
    auto extra = CreateBlockFile("Extra");
    tree->AddBlock(extra);  // after the children read
    // Screen and tail from the file, then the added block.
    ASSERT_EQ(tree->SubFiles.Count(), 3);
    EXPECT_EQ(tree->SubFiles.First()->name, "SCREEN");
    EXPECT_EQ(tree->SubFiles.Last(), extra);

    auto other = LoadBlockFile(path);
    auto screen = other->isBlock("Screen");
    // The children are removed before anyone has looked at them, and must not come back when the
    // block is read or written.
    screen->SubFiles.Clear();
    EXPECT_TRUE(screen->SubFiles.IsEmpty());
    EXPECT_EQ(BlockFileText(other), "SCREEN{\n}\ntail = \"x\"\n\n");
    auto first = LoadBlockFile(path);
    // The children from the file have to move behind the new one, so SCREEN is found at index 1
    // and not 0.
    first->SubFiles.AddFirst(extra);
    EXPECT_EQ(first->SubFiles.ValueAtIndex(1)->name, "SCREEN");
}

TEST(BlockFileCompact, ThreadsLookingAtOnceSeeTheSameNodes) {
    DataDir dir;
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "B" + std::to_string(i) + "{\n\tv = " + std::to_string(i) + "\n}\n";
    const std::string path = dir.Write("many.txt", text);
    for (int round = 0; round < 20; ++round) {
        // A fresh tree for each round, because the children are made at the first look only and
        // that is where the threads can meet.
        auto tree = LoadBlockFile(path);
        std::vector<const TBlockFile*> seen[2];
        // Each thread fills its own vector, so the tree is the only thing they share.
        std::thread a([&] { for (auto& c : tree->SubFiles) seen[0].push_back(c.get()); });
        std::thread b([&] { for (auto& c : tree->SubFiles) seen[1].push_back(c.get()); });
        a.join();
        b.join();
        ASSERT_EQ(seen[0].size(), 2000u);
        // Compares addresses, not contents: two threads that each made their own nodes would
        // differ here. The tree is still alive, so the pointers are valid.
        ASSERT_EQ(seen[0], seen[1]);
    }
}

}  // namespace
}  // namespace eg
