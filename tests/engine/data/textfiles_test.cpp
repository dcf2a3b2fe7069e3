// Name=value arrays, line text files with their line references, and tagged texts.
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/base/folders.h"
#include "engine/data/arrays.h"
#include "engine/data/tagtexts.h"
#include "engine/data/txtfile.h"
#include "engine/base/base_state.h"
#include "engine/data/data_state.h"

namespace eg {
namespace {

using test::DataDir;
using Strings = std::vector<std::string>;

TEST(KeyValueArrays, Values) {
    struct Row { std::string text; Strings want; };
    // The value is everything after the first "=", with blanks and a carriage return kept, and the
    // name is thrown away. A line without "=" adds no entry, so an index counts values, not lines.
    const Row rows[] = {
        {"a=1\nb=2\nc=3\n", {"1", "2", "3"}},
        // The end of the file ends the last line.
        {"a=1\nb=2\nc=3", {"1", "2", "3"}},
        {"x=a=b\n", {"a=b"}},
        {"=5\n", {"5"}},
        {"a=1\nno value here\nb=2\n", {"1", "2"}},
        {"x= 5\n", {" 5"}},
        {"a=1\r\n", {"1\r"}},
        {"", {}},
        {"tail without equals", {}},
    };
    DataDir dir;
    for (const Row& r : rows) EXPECT_EQ(LoadArray(dir.Write("a.txt", r.text)), r.want) << r.text;
    // The same text reads differently by type: -$A is -10 as an int but 0 as a float, because only
    // the int reading knows the $ mark. The carriage return after 2.5 harms neither.
    dir.Write("n.txt", "x= 5\ny=-$A\nz=abc\nw=2.5\r\n");
    EXPECT_EQ(LoadIntArray(dir / "n.txt"), (std::vector<int>{5, -10, 0, 2}));
    EXPECT_EQ(LoadFloatArray(dir / "n.txt"), (std::vector<float>{5, 0, 0, 2.5f}));
    EXPECT_TRUE(LoadArray(dir / "missing.txt").empty());
    EXPECT_TRUE(LoadIntArray("").empty());
    EXPECT_TRUE(LoadFloatArray(dir / "missing.txt").empty());
}

TEST(LineTextFiles, Lines) {
    struct Row { std::string text; Strings lines; Strings bare; };
    // The columns differ only in carriage returns: LoadTxtFile removes them even inside a line,
    // LoadTextArray keeps them. Both skip the UTF-8 byte order mark, and a final line feed adds no
    // empty line.
    const Row rows[] = {
        {"one\r\ntwo", {"one", "two"}, {"one\r", "two"}},
        {"\n\n", {"", ""}, {"", ""}},
        {"x\n", {"x"}, {"x"}},
        {"a\rb\n", {"ab"}, {"a\rb"}},
        {"a\n\nb", {"a", "", "b"}, {"a", "", "b"}},
        {"", {}, {}},
        {"\xEF\xBB\xBFz\n", {"z"}, {"z"}},
    };
    DataDir dir;
    for (const Row& r : rows) {
        std::string p = dir.Write("t.txt", r.text);
        auto f = LoadTxtFile(p);
        EXPECT_EQ(f->txt, r.lines) << r.text;
        EXPECT_EQ(f->Lines(), static_cast<int>(r.lines.size()));
        EXPECT_EQ(LoadTextArray(p), r.bare) << r.text;
    }
    auto f = LoadTxtFile(dir.Write("t.txt", "a\nb\n"));
    // Lines are counted from 1, so 0, negative numbers and anything past the end give the empty
    // text.
    EXPECT_EQ(ReadTxtData(f, 1), "a");
    EXPECT_EQ(ReadTxtData(f, 2), "b");
    EXPECT_EQ(ReadTxtData(f, 0), "");
    EXPECT_EQ(ReadTxtData(f, 3), "");
    EXPECT_EQ(ReadTxtData(f, -1), "");
    EXPECT_EQ(CreateEmptyTextFile()->Lines(), 0);
    EXPECT_EQ(LoadTxtFile(dir / "missing.txt")->Lines(), 0);
}

TEST(LineTextFiles, SavingAndEncodings) {
    DataDir dir;
    auto f = CreateEmptyTextFile();
    f->txt = {"a", "b"};
    ASSERT_EQ(SaveTxtFile(f, dir / "s.txt"), 0);
    // Every line gets a line feed, the last one too; reading back still gives two lines because a
    // final line feed does not start another.
    EXPECT_EQ(DataDir::Read(dir / "s.txt"), "a\nb\n");
    EXPECT_EQ(LoadTxtFile(dir / "s.txt")->txt, f->txt);

    f->txt = {"Łódź", "ok"};
    ASSERT_EQ(SaveTxtFile(f, dir / "w.txt"), 0);
    // These two bytes are the UTF-16 little-endian mark. The plain ASCII lines above were saved
    // without one, so the loader has to tell both forms apart.
    EXPECT_EQ(DataDir::Read(dir / "w.txt").substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(LoadTxtFile(dir / "w.txt")->txt, f->txt);
}

TEST(LineTextFiles, LineReferences) {
    DataDir dir;
    dir.Write("Lists/Names.txt", "Ann\nBob\nCyd\n");
    std::string ref = "[" + dir.path + "/Lists/Names.txt|3]";
    EXPECT_EQ(ReadTextData(ref), "Cyd");
    EXPECT_EQ(ReadTextData("[" + dir.path + "/Lists/Names.txt|4]"), "");
    // The second argument goes directly in front of the path, so it has to bring its own trailing
    // slash.
    EXPECT_EQ(ReadTextFromFile("[Lists/Names.txt|2]", dir.path + "/"), "Bob");
    // A reference to a missing file, or without a line number, reads as the empty text.
    EXPECT_EQ(ReadTextData("[" + dir.path + "/Lists/Missing.txt|1]"), "");
    EXPECT_EQ(ReadTextData("[" + dir.path + "/Lists/Names.txt]"), "");
    // Only a text that both starts with "[" and ends with "]" is taken as a reference. "press [A]"
    // merely ends with a bracket, so it comes back unchanged, as does a lone "]".
    for (const char* plain : {"", "hello", "press [A]", "[open", "]"}) EXPECT_EQ(ReadTextData(plain), plain);
}

// Points the shared application folder at a temporary directory, so that AppInit_TextTags loads
// the file a test has just written with WriteTags.
class TaggedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        savedFolder = baseState.AppLocalFolder;
        baseState.AppLocalFolder = dir.path + "/Local/en/";
    }
    void TearDown() override {
        baseState.AppLocalFolder = savedFolder;
        // The flag and the loaded texts are global. If they stayed set, the lookup before loading
        // in BadLinesAndMissingFile would no longer give its "not initiated" message when run
        // after another test.
        dataState.isTagTextsInitiated = 0;
        dataState.TaggedTextFile.Clear();
    }
    // The path has to match AppLocalFolder from SetUp followed by txt/TaggedTexts.txt, or loading
    // finds no file.
    void WriteTags(const std::string& text) { dir.Write("Local/en/txt/TaggedTexts.txt", text); }
    DataDir dir;
    std::string savedFolder;
};

TEST_F(TaggedTexts, LookupInAnyCase) {
    WriteTags(
        "\xEF\xBB\xBF{Title} Hello\r\n"
        "{Name}  Bob\n"
        "{A}\n"
        "{B}x\n"
        "{ C } spaced\n"
        "// note\n"
        "   \n"
        "{Title} Second\n"
        "{NoClose text\n"
        "{Brace} a}b\n"
        "{Łza} łza\n");
    ASSERT_EQ(AppInit_TextTags(), 0);
    EXPECT_EQ(dataState.isTagTextsInitiated, 1);
    struct Row { const char* tag; const char* text; };
    // The first of two equal tags wins, so title gives "Hello". One blank after the closing brace
    // is dropped and further ones stay, hence " Bob". Blanks inside the braces belong to the tag:
    // " C " is found, "C" is not. Case is ignored for letters outside ASCII as well, and an
    // unknown tag gives the empty text.
    const Row rows[] = {{"title", "Hello"}, {"Title", "Hello"}, {"TITLE", "Hello"}, {"name", " Bob"},
                        {"a", ""},          {"b", "x"},         {" C ", "spaced"},  {"C", ""},
                        {"NOCLOSE TEXT", ""}, {"brace", "a}b"}, {"ŁZA", "łza"},     {"unknown", ""}};
    for (const Row& r : rows) EXPECT_EQ(GetAppTagText(r.tag), r.text) << r.tag;
}

TEST_F(TaggedTexts, BadLinesAndMissingFile) {
    EXPECT_EQ(GetAppTagText("x"), "(Text Tags File not initiated!)");
    // No file has been written yet: loading leaves the flag at 0, and lookups go on returning the
    // message instead of an empty text.
    AppInit_TextTags();
    EXPECT_EQ(dataState.isTagTextsInitiated, 0);
    EXPECT_EQ(GetAppTagText("x"), "(Text Tags File not initiated!)");

    WriteTags("{Up} above\nx\n {Indented} no\n{Down} below\n");
    AppInit_TextTags();
    // The flag is set although loading ended early, so it does not prove that every entry was
    // read; tags from before the stop remain usable.
    EXPECT_EQ(dataState.isTagTextsInitiated, 1);
    EXPECT_EQ(GetAppTagText("up"), "above");
    EXPECT_EQ(GetAppTagText("indented"), "");
    EXPECT_EQ(GetAppTagText("down"), "") << "loading stops at the indented entry";
}

}  // namespace
}  // namespace eg
