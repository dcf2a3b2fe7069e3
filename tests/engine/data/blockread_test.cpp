// Reading block files: the worked example, the parse messages with their positions, the edge
// cases of the format, value typing, and the round trip through the writer.
#include <gtest/gtest.h>

#include <functional>

#include "data_fixture.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "core/text.h"

namespace eg {
namespace {

using test::DataDir;

// Reads the text as a file and returns the tree and what the parser printed.
Ref<TBlockFile> Read(const DataDir& dir, const std::string& text, std::string* printed = nullptr) {
    // Each call overwrites the same file, so a tree must be loaded before the next text is
    // written.
    std::string p = dir.Write("in.txt", text);
    // The capture wraps the load alone, so the text returned holds what the reader printed and
    // nothing else.
    testing::internal::CaptureStdout();
    auto root = LoadBlockFile(p);
    std::string out = testing::internal::GetCapturedStdout();
    if (printed) *printed = out;
    return root;
}

const char* kWorked =
    "Screen {\n"
    "\tName = \"Main menu\", 3\n"
    "\tScale = 1.5, -2; Visible = TRUE\n"
    "\tTags = \"12\", abc\n"
    "\tChild {\n"
    "\t}\n"
    "}\n";

// The writer normalizes: block names go to upper case and entry names to lower, the semicolon
// becomes a line break, and quotes follow the value's type. So "12" loses its quotes as a whole
// number, while abc gains them as text.
const char* kWorkedWritten =
    "SCREEN{\n"
    "\tname = \"Main menu\", 3\n"
    "\tscale = 1.50000000, -2\n"
    "\tvisible = TRUE\n"
    "\ttags = 12, \"abc\"\n"
    "\tCHILD{\n"
    "\t}\n"
    "}\n"
    "\n";

TEST(BlockFileRead, WorkedExampleReadsAndWritesBackByteForByte) {
    DataDir dir;
    std::string path = dir.Write("screen.txt", kWorked);
    auto root = LoadBlockFile(path);
    // The root is named after the file's path in upper case, and that name is also where saving
    // writes.
    EXPECT_EQ(root->name, ToUpper(path));
    ASSERT_EQ(root->SubFiles.Count(), 1);
    auto screen = root->SubFiles.First();
    EXPECT_EQ(screen->name, "SCREEN");
    EXPECT_EQ(screen->MyType, 0);
    struct Want { const char* name; std::vector<std::string> values; std::vector<int> types; };
    const Want want[] = {{"name", {"Main menu", "3"}, {0, 1}},
                         {"scale", {"1.5", "-2"}, {2, 1}},
                         {"visible", {"TRUE"}, {3}},
                         {"tags", {"12", "abc"}, {1, 0}}};
    auto it = screen->SubFiles.begin();
    // Entries are checked in file order, with types beside values: "12" was quoted in the text and
    // is still typed 1.
    for (const Want& w : want) {
        ASSERT_NE(it, screen->SubFiles.end());
        EXPECT_EQ((*it)->name, w.name);
        EXPECT_EQ((*it)->MyType, 1);
        EXPECT_EQ((*it)->Value, w.values) << w.name;
        EXPECT_EQ((*it)->typ, w.types) << w.name;
        ++it;
    }
    // The iterator now stands just past the four entries, so the child block must come after them,
    // in its place in the file.
    ASSERT_NE(it, screen->SubFiles.end());
    EXPECT_EQ((*it)->name, "CHILD");
    EXPECT_EQ((*it)->SubFiles.Count(), 0);
    EXPECT_EQ(GetBfFloat(root, "screen::scale"), 1.5f);
    EXPECT_EQ(GetBFInt(root, " SCREEN :: Scale ", 1), -2);

    // Saving writes to the upper-cased path, which the file layer finds without regard to case.
    ASSERT_EQ(SaveBlockFile(root, 0), 0);
    EXPECT_EQ(DataDir::Read(path), kWorkedWritten);
}

TEST(BlockFileRead, ParseMessagesAndEdgeCases) {
    using Check = std::function<void(const Ref<TBlockFile>&)>;
    // Builds a check that one entry holds exactly these values. The capture is by copy because the
    // returned function outlives this call and its arguments.
    auto values = [](const char* path, std::vector<std::string> v) -> Check {
        return [=](const Ref<TBlockFile>& r) {
            auto e = GetBlockEntryNO_NEW(r, path);
            ASSERT_TRUE(e) << path;
            EXPECT_EQ(e->Value, v) << path;
        };
    };
    struct Row { std::string text; std::string printed; Check check; };
    // Positions in the messages count from 1, and a tab is one column: in "\tb = 1,, 2" the second
    // comma is character 8. A faulty entry still stays in the tree with the values read before the
    // fault, here "1".
    const Row rows[] = {
        {"", "", [](auto& r) { EXPECT_EQ(r->SubFiles.Count(), 0); }},
        // The end of the text ends the last line: its last word is kept.
        {"a = 1", "", values("a", {"1"})},
        {"a = \"x y\"", "", values("a", {"x y"})},
        {"a=1;b=2\n", "", [&](auto& r) { values("a", {"1"})(r); values("b", {"2"})(r); }},
        {"a = 1 2\n", "", values("a", {"1"})},
        {"a == 1\n", "ERROR (Line 1 Char 3): No '=' character!\n", values("a", {})},
        {"a = \"x\" = 2\n", "ERROR (Line 1 Char 9): Character '=' found again in the same entry!\n", values("a", {"x"})},
        {"a = , 1\n", "ERROR (Line 1 Char 5): Coma (',') before data entry!!\n", values("a", {})},
        {"x = 1\n\tb = 1,, 2\n", "ERROR (Line 2 Char 8): Coma (',') before data entry!!\n", values("b", {"1"})},
        {"a = \"\", \"x\"\n", "", [](auto& r) {
             // An empty value survives when another value follows it. Alone or at the end it is
             // dropped, as the next two rows show.
             auto e = r->isBlock("a");
             EXPECT_EQ(e->Value, (std::vector<std::string>{"", "x"}));
             EXPECT_EQ(e->typ, (std::vector<int>{0, 0}));
         }},
        {"a = \"\"\n", "", values("a", {})},
        {"a = \"x\", \"\"\n", "", values("a", {"x"})},
        // A quoted lone comma or semicolon is a value like any quoted text, not a separator.
        {"a = \",\", \";\", x\n", "", values("a", {",", ";", "x"})},
        {"a = \";\"\nb = \",\n", "", [&](auto& r) { values("a", {";"})(r); values("b", {","})(r); }},
        {"a = 1 \",\", 2\n", "", values("a", {"1"})},
        {"Block { a = 1 }\n", "", values("BLOCK::a", {"1"})},
        // A "}" stored as a value leaves its block open: c still belongs to B.
        {"B {\na = }\nc = 1\n}\nd = 2\n", "", [&](auto& r) {
             // The first "}" is the value of a, so it takes the second one to close B, and d lands
             // at the root.
             values("B::a", {"}"})(r);
             values("B::c", {"1"})(r);
             values("d", {"2"})(r);
         }},
        {"a = x\\y\n", "", [&](auto& r) { values("a", {"x"})(r); EXPECT_EQ(r->SubFiles.Count(), 1); }},
        {"Name\n{\n}\n", "", [](auto& r) {
             // The token right before "{" names the block, and here that is the line break, not
             // Name.
             ASSERT_EQ(r->SubFiles.Count(), 1);
             EXPECT_EQ(r->SubFiles.First()->name, "\n");
         }},
        {"a = \"open\nb = 2\n", "", [&](auto& r) { values("a", {"open"})(r); EXPECT_FALSE(r->isBlock("b")); }},
        {"\nname = 1\n", "", [](auto& r) {
             // A line break before the first name becomes part of that name, so the plain name
             // finds nothing.
             EXPECT_FALSE(r->isBlock("name"));
             EXPECT_TRUE(r->isBlock("\nname"));
         }},
        {"a = 1\n}\nb = 2\n", "", [](auto& r) { EXPECT_TRUE(r->isBlock("a")); EXPECT_FALSE(r->isBlock("b")); }},
        {"Open {\na = 1\n", "", values("OPEN::a", {"1"})},
        {"a = 1\r\nb = \"x\"\r\n", "", [&](auto& r) {
             // An unquoted value keeps the carriage return, yet is still typed and read as the
             // number 1. A quoted value ends at its closing quote, so b has none.
             values("a", {"1\r"})(r);
             EXPECT_EQ(GetBFInt(r, "a"), 1);
             EXPECT_EQ(r->isBlock("a")->typ[0], 1);
             values("b", {"x"})(r);
         }},
        {"%%a", "", [](auto& r) { EXPECT_EQ(r->SubFiles.Count(), 0); }},
        {"%%" + EncriptText("k = 5\n"), "", values("k", {"5"})},
    };
    DataDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE("text: " + row.text);
        std::string printed;
        auto root = Read(dir, row.text, &printed);
        // Compared in full, so a row with an empty message also requires that the reader stays
        // silent.
        EXPECT_EQ(printed, row.printed);
        row.check(root);
    }
}

TEST(BlockFileRead, ValueTypes) {
    // The types are 0 for text, 1 for a whole number, 2 for a number with a point and 3 for a
    // truth value. Typing goes by the characters, not by whether the number makes sense: "." and
    // "1.2.3" are 2 and "-" is 1. A minus counts only in front, so "1-2" is text.
    struct Row { const char* text; int type; };
    const Row rows[] = {{"12", 1},   {"-3", 1},  {"1.5", 2},  {"-.5", 2},   {".", 2},    {"1.2.3", 2},
                        {"-", 1},    {"1e5", 0}, {"+2", 0},   {"1-2", 0},   {"12 3", 0}, {"TRUE", 3},
                        {"false", 3}, {" True ", 3}, {"", 0}, {" ", 0},    {"7\r", 1},  {"\t5", 1},
                        {"abc", 0},  {"1,5", 0},
                        // Typed as GetBool reads it: "falſe" upper-cases to FALSE (in 6 bytes);
                        // a Cyrillic "е" only looks like an E.
                        {"fal\u017Fe", 3}, {" FAL\u017FE\t", 3}, {"TRU\u0415", 0}, {"fal\u017Fe!", 0}};
    for (const Row& r : rows) {
        TToken t;
        t.T = r.text;
        EXPECT_EQ(t.GetEntryType(), r.type) << "<" << r.text << ">";
    }
}

TEST(BlockFileRead, TokensCarryTheirPositionAndKind) {
    // A word's kind depends on what follows it: ab before "=" is 1, cd before "{" is 2, and a
    // value is 0. Blanks make no token but do move the column, so cd sits at column 3.
    auto tokens = TokenCreator::CreateTokens("ab = 1\n  cd{\n\"q r\",");
    struct Want { const char* text; int line, col, kind; };
    const Want want[] = {{"ab", 1, 1, 1}, {"=", 1, 4, 6}, {"1", 1, 6, 0},  {"\n", 1, 7, 5}, {"cd", 2, 3, 2},
                         {"{", 2, 5, 3},  {"\n", 2, 6, 5}, {"\"", 3, 1, 7}, {"q r", 3, 2, 0}, {"\"", 3, 5, 7},
                         {",", 3, 6, 8}};
    // Must hold before the loop, which steps through both lists together and would otherwise run
    // past the end of the shorter one.
    ASSERT_EQ(tokens.Count(), static_cast<int>(std::size(want)));
    auto it = tokens.begin();
    for (const Want& w : want) {
        const TToken& t = **it++;
        EXPECT_EQ(t.T, w.text);
        EXPECT_EQ(t.Line, w.line) << w.text;
        EXPECT_EQ(t.Char, w.col) << w.text;
        EXPECT_EQ(t.MyType, w.kind) << w.text;
    }
    EXPECT_EQ(tokens.First()->ToString(), "<LINE 1 CHAR 1 TYPE = 1 > ab");
}

TEST(BlockFileRead, DeepNestingAndGarbageDoNotCrash) {
    DataDir dir;
    std::string deep;
    // None of these blocks is closed, so the end of the text has to end all 100000 levels.
    for (int i = 0; i < 100000; ++i) deep += "b{";
    auto root = Read(dir, deep + "x = 1");
    auto cur = root;
    // Walks down through first children as long as they are blocks, and stops at the innermost
    // one, whose first child is the entry x.
    int depth = 0;
    while (!cur->SubFiles.IsEmpty() && cur->SubFiles.First()->MyType == 0) cur = cur->SubFiles.First(), ++depth;
    EXPECT_EQ(depth, 100000);
    EXPECT_EQ(GetBFInt(cur, "x"), 1);
    // With cur gone, root is the last handle the test holds, so releasing it takes down the whole
    // chain. A release that recursed once per level could exhaust the stack.
    cur.reset();
    root.reset();

    std::string garbage;
    // 7919 is odd, so each run of 256 steps yields every byte value once, zero included; 4000
    // bytes cover that cycle more than 15 times.
    for (int i = 0; i < 4000; ++i) garbage += static_cast<char>((i * 7919) % 256);
    std::string printed;
    // The tail adds separators, an unclosed quote and stray braces. Neither tree nor messages are
    // checked: returning at all is the test.
    Read(dir, garbage + "= , \" } { ;\\\n==\"\"", &printed);
}

TEST(BlockFileRead, MissingFileGivesAnEmptyTree) {
    DataDir dir;
    auto root = LoadBlockFile(dir / "missing.txt");
    // A missing file still gives a root, so callers can read from it without a null check.
    ASSERT_TRUE(root);
    EXPECT_EQ(root->SubFiles.Count(), 0);
}

}  // namespace
}  // namespace eg
