// The BGK settings file: its written forms, its reader's rules and round trips through disk.
#include "game/online/bgk_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "core/text.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace eg;

// Builds settings in memory or reads them from given bytes, then compares the written text
// character for character and looks values up by path. A path such as "A::B::Deep" names the
// groups from the outside in with the entry last, and the number after it picks one of the entry's
// values. The written form is mostly checked through ToString, while round trips go through save
// and loadBGKFile in a temporary folder. Several expected texts hold odd blanks or glued names on
// purpose, because they pin down what the reader does with loose input.
class BGKFileTest : public ::testing::Test {
protected:
    // The file read from that text as written on disk (bytes as given).
    Ref<TBGKFile> Read(const std::string& bytes) {
        // Each call in a test writes to the same name, so a later Read replaces the file of an
        // earlier one; the objects already loaded are still used afterwards.
        const std::string path = dir.Str("read.dat");
        EXPECT_TRUE(SaveBytes(bytes, path));
        return loadBGKFile(path);
    }
    egtest::TempDir dir{"bgk"};
};

// The layout indents one tab per depth, and the closing brace of a named group is followed by an
// empty line. That is why the inner brace shows as "\t}\n\n" before the outer "}\n\n".
TEST_F(BGKFileTest, TheNewsletterStateIsWrittenInItsExactForm) {
    auto f = createBGKFile();
    f->setFloat("NewsLetter::Subscribed", 0, 0);
    f->setFloat("NewsLetter::EmberGlassPuzzles::Seconds", 12, 0);
    f->setFloat("NewsLetter::EmberGlassPuzzles::Minutes", 3, 0);
    f->setFloat("NewsLetter::EmberGlassPuzzles::HowManyTimes", 1, 0);
    EXPECT_EQ(f->ToString(),
              "NewsLetter {\n\tSubscribed = 0\n\tEmberGlassPuzzles {\n\t\tSeconds = 12\n\t\tMinutes = 3\n"
              "\t\tHowManyTimes = 1\n\t}\n\n}\n\n");
}

TEST_F(BGKFileTest, NumbersAreWrittenWholeWhenWholeElseAsStored) {
    struct Case { float value; const char* text; };
    // 2.5 gets eight decimals. 1e10 is whole too, but it lies beyond a 32-bit integer and is
    // expected in exponent form, not as plain digits.
    for (Case c : {Case{3.0f, "3"}, Case{2.5f, "2.50000000"}, Case{-7.0f, "-7"}, Case{0.0f, "0"}, Case{1e10f, "1.00000000e+10"}}) {
        auto f = createBGKFile();
        f->setFloat("G::K", c.value, 0);
        EXPECT_EQ(f->ToString(), std::string("G {\n\tK = ") + c.text + "\n}\n\n") << c.value;
    }
}

TEST_F(BGKFileTest, ARoundTripKeepsGroupsEntriesValuesAndTypes) {
    auto f = createBGKFile();
    f->setFloat("A::Whole", 30, 0);
    f->setFloat("A::Half", 2.5f, 0);
    f->setString("A::Words", "hello, world", 0);
    // Index 1 adds a second value to the same entry, and the writer puts it after a comma. The
    // comma inside the first value must not split it, which the quotes take care of.
    f->setString("A::Words", "second", 1);
    f->setFloat("A::B::Deep", -4, 0);
    f->setString("Root", "lost", 0);  // an entry of the root itself is never written
    ASSERT_TRUE(f->save(dir.Str("a.dat")));
    auto g = loadBGKFile(dir.Str("a.dat"));
    EXPECT_EQ(g->ToString(), "A {\n\tWhole = 30\n\tHalf =  2.50000000\n\tWords = \"hello, world\", \"second\"\n"
                             "\tB {\n\t\tDeep = -4\n\t}\n\n}\n\n");
    EXPECT_FLOAT_EQ(g->getFloat("A::Whole", 0, 0), 30);
    EXPECT_FLOAT_EQ(g->getFloat("A::Half", 0, 0), 2.5f);
    EXPECT_EQ(g->getString("A::Words", 0), "hello, world");
    EXPECT_EQ(g->getString("A::Words", 1), "second");
    EXPECT_FLOAT_EQ(g->getFloat("A::B::Deep", 0, 0), -4);
    // The list is the full path with the entry's name last. getGroup gives the group around that
    // entry, and the entry is then looked up in it, here in another case than it was written.
    EXPECT_EQ(g->getGroup(std::vector<std::string>{"A", "Half"})->getEntry("half")->_type, _BGK_number);
    EXPECT_EQ(g->getGroup(std::vector<std::string>{"A", "Words"})->getEntry("Words")->_type, _BGK_string);
    EXPECT_EQ(g->getString("Root", 0), "");
    // Read again, the whole numbers and the texts come out the same; the number that is not whole
    // keeps the blank it was read with in front of the one the writer puts, and still reads alike.
    ASSERT_TRUE(g->save(dir.Str("b.dat")));
    auto h = loadBGKFile(dir.Str("b.dat"));
    // Half gains one blank per save and load: one when first written, two after the first reading,
    // three after the second. Whole stays at one.
    EXPECT_EQ(h->ToString(), "A {\n\tWhole = 30\n\tHalf =   2.50000000\n\tWords = \"hello, world\", \"second\"\n"
                             "\tB {\n\t\tDeep = -4\n\t}\n\n}\n\n");
    EXPECT_FLOAT_EQ(h->getFloat("A::Half", 0, 0), 2.5f);
}

TEST_F(BGKFileTest, PathsFindNamesWithoutRegardToCaseAndCreateNothingThen) {
    auto f = Read("NewsLetter {\n\tSubscribed = 0\n}\n");
    EXPECT_FLOAT_EQ(f->getFloat("newsletter::SUBSCRIBED", 0, 0), 0);
    // Setting through another spelling must change the existing entry. The text below keeps the
    // names as the file first had them.
    f->setFloat("NEWSLETTER::subscribed", 1, 0);
    EXPECT_EQ(f->ToString(), "NewsLetter {\n\tSubscribed = 1\n}\n\n");
    EXPECT_EQ(f->getString("Missing::Key", 0), "");
    EXPECT_EQ(f->getFloat("NewsLetter::Missing", 0, 0), 0.0f);
    // Looking up "Missing::Key" above must not have added a group, so NewsLetter is still the only
    // one.
    EXPECT_EQ(f->_grupa->_listaGrup.size(), 1u);
}

TEST_F(BGKFileTest, TextFormsOfTheFileAreRead) {
    // The ë fits in Latin-1, so the same text can be stored in all three forms. Whatever the form
    // on disk, getString is expected to give UTF-8.
    const std::string text = "G {\n\tName = \"Zoë\"\n\tN = 5\n}\n";
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"8-bit", TextToLatin1(text)},
        {"UTF-16LE", Utf16LEBytes(Utf8ToCodepoints(text))},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text},
    };
    for (const Case& c : cases) {
        auto f = Read(c.bytes);
        EXPECT_EQ(f->getString("G::Name", 0), "Zoë") << c.what;
        EXPECT_FLOAT_EQ(f->getFloat("G::N", 0, 0), 5) << c.what;
    }
}

TEST_F(BGKFileTest, TextBeyondLatin1IsWrittenAsUtf16LittleEndian) {
    auto f = createBGKFile();
    f->setString("G::Name", "Ünal", 0);
    ASSERT_TRUE(f->save(dir.Str("latin.dat")));
    EXPECT_EQ(*LoadBytes(dir.Str("latin.dat")), TextToLatin1("G {\n\tName = \"Ünal\"\n}\n\n"));
    // Cyrillic letters have no Latin-1 byte, so this one value turns the whole file to UTF-16,
    // starting with the mark FF FE. Ü above is the single byte DC and left the file 8-bit.
    f->setString("G::Name", "Ясна", 0);
    ASSERT_TRUE(f->save(dir.Str("wide.dat")));
    const std::string bytes = *LoadBytes(dir.Str("wide.dat"));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(loadBGKFile(dir.Str("wide.dat"))->getString("G::Name", 0), "Ясна");
}

TEST_F(BGKFileTest, TheReadersRules) {
    struct Case { const char* what; const char* text; const char* path; const char* value; };
    // A bare number read as text keeps the blank after its equals sign, hence " 1". Text that is
    // no number loses its first and last character as if they were quotes, so abcd gives bc. An
    // entry is complete only at its line feed, so a brace on the same line drops it.
    const Case cases[] = {
        {"a name on the line before its brace", "Group\n{\n\tK = 1\n}\n", "Group::K", " 1"},
        {"letters without = glue onto the next key", "G {\n\tabc\n\tK = 1\n}\n", "G::abc\tK", " 1"},
        {"an entry after a subgroup", "G {\n\tS {\n\t\tA = 1\n\t}\n\tB = 2\n}\n", "G::B", " 2"},
        {"a comma inside quotes", "G {\n\tK = \"a,b\", \"c\"\n}\n", "G::K", "a,b"},
        {"four bare letters read as the middle two", "G {\n\tK = abcd\n}\n", "G::K", "bc"},
        {"an entry before its closing brace is not read", "G {\n\tK = 1 }\n", "G::K", ""},
        {"a file ending in } without a line feed", "G {\n\tK = 7\n}", "G::K", " 7"},
        {"a } outside every group ends the reading", "}\nG {\n\tK = 1\n", "G::K", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text)->getString(c.path, 0), c.value) << c.what;
    // The line feed between abc and K disappears but the tab stays, giving one entry named
    // "abc\tK" and none named abc.
    auto glued = Read("G {\n\tabc\n\tK = 1\n}\n");
    ASSERT_EQ(glued->_grupa->_listaGrup.size(), 1u);
    ASSERT_EQ(glued->_grupa->_listaGrup[0]->_listaWpisow.size(), 1u);
    EXPECT_EQ(glued->_grupa->_listaGrup[0]->_listaWpisow[0]->_id, "abc\tK");
}

TEST_F(BGKFileTest, ANumberNotWholeKeepsItsBlankAndATextEntryStaysText) {
    auto f = Read("G {\n\tHalf = 2.5\n\tWord = \"x\"\n}\n");
    // The entry was read as text and remains so: 3 is written in quotes and with all its decimals,
    // though a number entry would show a plain 3.
    f->setFloat("G::Word", 3, 0);
    EXPECT_EQ(f->ToString(), "G {\n\tHalf =  2.5\n\tWord = \"3.00000000\"\n}\n\n");
    EXPECT_FLOAT_EQ(Read(f->ToString())->getFloat("G::Half", 0, 0), 2.5f);
}

TEST_F(BGKFileTest, UnreadableTextsLeaveTheEmptyRoot) {
    // One level more than the limit, with its braces balanced, so that only the depth can be the
    // reason for the refusal.
    const std::string deep = std::string(TBGKFile::kMaxDepth + 1, '{') + std::string(TBGKFile::kMaxDepth + 1, '}');
    // A missing brace and a surplus one both drop everything, including groups that were complete
    // before the error.
    for (const std::string& text : {std::string(""), std::string("G {\n\tK = 1\n"), std::string("G {\n}\n}\n"), deep}) {
        auto f = Read(text);
        EXPECT_TRUE(f->_grupa->_listaGrup.empty()) << text.substr(0, 20);
        EXPECT_EQ(f->getFloat("G::K", 0, 0), 0.0f);
    }
    // A missing file still gives a usable object, so callers can ask for values without checking
    // for null first.
    auto missing = loadBGKFile(dir.Str("nothing-here.dat"));
    EXPECT_EQ(missing->getFloat("NewsLetter::Subscribed", 0, 0), 0.0f);
    EXPECT_EQ(missing->ToString(), "");
    // Nesting up to the limit is read.
    const std::string ok = std::string(TBGKFile::kMaxDepth, '{') + std::string(TBGKFile::kMaxDepth, '}');
    EXPECT_FALSE(Read(ok)->_grupa->_listaGrup.empty());
}

TEST_F(BGKFileTest, AGroupNamedEmptyHasNoHeaderAndItsEntriesJoinTheParentWhenRead) {
    auto f = createBGKFile();
    f->setFloat("P::K", 1, 0);
    auto unnamed = New<TBGKGroup>();
    unnamed->setFloatEntry("Inner", 2, 0);
    f->_grupa->_listaGrup[0]->_listaGrup.push_back(unnamed);
    // The unnamed group writes neither name nor braces, yet its entry keeps the indent of depth
    // two. Nothing marks the group in the text, so reading it back finds Inner directly in P.
    EXPECT_EQ(f->ToString(), "P {\n\tK = 1\n\t\tInner = 2\n}\n\n");
    EXPECT_FLOAT_EQ(Read(f->ToString())->getFloat("P::Inner", 0, 0), 2);
}

}  // namespace
