// INI files: sections, keys, the reader's quirks, and writing what reads back the same.
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/data/inifile.h"

namespace eg {
namespace {

using test::DataDir;

using Section = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

// Turns the blocks into plain nested pairs, so one comparison covers names, keys, values and their
// order. Ids and data are taken as stored, without folding case, and a section without parameters
// stays as an empty entry.
std::vector<Section> Flatten(const TIniBlockList& blocks) {
    std::vector<Section> out;
    for (auto& b : blocks) {
        Section s{b->name, {}};
        for (auto& p : b->params) s.second.push_back({p->id, p->data});
        out.push_back(s);
    }
    return out;
}

TEST(IniFile, Reading) {
    struct Row { std::string text; std::vector<Section> want; };
    // Keys and values are expected in upper case while section names keep theirs. The odd rows
    // follow from reading key, one skipped piece, value: in "B 2 C = 3" the 2 stands where "="
    // should, so B gets "C". An unquoted blank splits a section name too: "[My" loses its first
    // and last character and leaves "M", then "Section]" is taken as a key, x is skipped and "="
    // becomes its value. An incomplete entry at the end is dropped.
    const Row rows[] = {
        {"[App]\nMaxSoundsCount = 50\n", {{"App", {{"MAXSOUNDSCOUNT", "50"}}}}},
        {"[App]\nMaxSoundsCount=50", {{"App", {{"MAXSOUNDSCOUNT", "50"}}}}},
        {"key=value\n", {}},
        {"", {}},
        {"[App]\nA = 1\nB 2\n", {{"App", {{"A", "1"}}}}},
        {"[App]\nA = 1\nB 2\nC = 3\n", {{"App", {{"A", "1"}, {"B", "C"}}}}},
        {"[My Section]\nx = 1\n", {{"M", {{"SECTION]", "="}}}}},
        {"[A]\nA = x\n[B]\nC = y\n", {{"A", {{"A", "X"}}}, {"B", {{"C", "Y"}}}}},
        {"[A]\nk = [B]\nq = 1\n", {{"A", {}}, {"B", {{"Q", "1"}}}}},
        {"[A]\r\n\tk\t=\tv w\r\n", {{"A", {{"K", "V"}}}}},
        {"[A]\nk = a\tb\n", {{"A", {{"K", "A\tB"}}}}},
        {"[A]\nflag = true\n", {{"A", {{"FLAG", "TRUE"}}}}},
        {"[A]\nname = \"Two words\"\nempty = \"\"\nq = \"say \"\"hi\"\"\"\n", {{"A", {{"NAME", "TWO WORDS"}, {"EMPTY", ""}, {"Q", "SAY \"HI\""}}}}},
        {"[A]\nk = a\"b\n", {{"A", {{"K", "A\"B"}}}}},
        {"[\"My Section\"]\nx = 1\n[\"=\"\"\"]\n", {{"My Section", {{"X", "1"}}}, {"=\"", {}}}},
    };
    DataDir dir;
    for (const Row& r : rows) {
        EXPECT_EQ(Flatten(LoadIniFile(dir.Write("t.ini", r.text))), r.want) << r.text;
    }
    EXPECT_TRUE(LoadIniFile(dir / "missing.ini").IsEmpty());
}

TEST(IniFile, ParametersAndSections) {
    DataDir dir;
    auto blocks = LoadIniFile(dir.Write("p.ini", "[S]\nflag = true\none = 1\nf = 2.5\nn = -$10\n"));
    ASSERT_EQ(blocks.Count(), 1);
    auto s = blocks.First();
    auto it = s->params.begin();
    // The iterator walks the parameters in file order: flag, one, f, n. The next line reads
    // without advancing, so "one" is checked both as a bool and as an int.
    EXPECT_EQ((*it++)->GetBool(), 1);
    EXPECT_EQ((*it)->GetBool(), 0) << "1 is not TRUE";
    EXPECT_EQ((*it++)->GetInt(), 1);
    EXPECT_EQ((*it++)->GetFloat(), 2.5f);
    // The minus may stand before the hexadecimal mark: -$10 is -16. The stored text is not
    // normalised, as the ToString check shows.
    EXPECT_EQ((*it)->GetInt(), -16);
    EXPECT_EQ((*it)->ToString(), "N = -$10");
    EXPECT_EQ(s->GetParam("Flag"), "TRUE");
    EXPECT_EQ(s->GetParam("nothing"), "");
    EXPECT_EQ(s->GetParamInt("ONE"), 1);
    EXPECT_EQ(s->GetParamFloat("f"), 2.5f);
    EXPECT_EQ(s->GetParamInt("nothing"), 0);

    // An existing key is found in any case and keeps its stored spelling, FLAG; only the value
    // changes, and it is kept as given, not upper-cased. An unknown key is added at the end with
    // the spelling of the call.
    s->SetParam("FlAg", "false");
    EXPECT_EQ(s->params.First()->id, "FLAG");
    EXPECT_EQ(s->params.First()->data, "false");
    s->SetParam("newKey", "v");
    EXPECT_EQ(s->params.Last()->id, "newKey");
    s->SetParamInt("count", 12);
    s->SetParamFloat("ratio", 0.5f);
    EXPECT_EQ(s->GetParam("COUNT"), "12");
    EXPECT_EQ(s->GetParam("ratio"), "0.500000000");
    EXPECT_EQ(CreateIniBlock("X")->ToString(), "[X]\n");

    auto b = CreateIniBlock("Two");
    b->SetParam("a", "1");
    b->SetParam("b", "x");
    // ToString ends after the last parameter; the blank line between sections appears only in the
    // saved file, as the last test checks.
    EXPECT_EQ(b->ToString(), "[Two]\na = 1\nb = x\n");
}

// Keys and values are upper case here because the reader folds them; mixed case would come back
// different even from a correct file. Section names may keep lower case.
TEST(IniFile, SavedSectionsReadBackTheSame) {
    DataDir dir;
    TIniBlockList blocks;
    auto a = CreateIniBlock("App");
    a->SetParam("MAXSOUNDSCOUNT", "50");
    a->SetParam("EMPTY", "");
    a->SetParam("AFTER", "1");
    a->SetParam("SPACED", "TWO WORDS");
    a->SetParam("EQ", "A=B");
    a->SetParam("QUOTE", "SAY \"HI\"");
    a->SetParam("BRACKET", "[NOT A SECTION]");
    a->SetParam("LINES", "ONE\nTWO");
    a->SetParam("TAB", "\tX");
    a->SetParam("KEY WITH BLANK", "V");
    a->SetParam("UNICODE", "ŁÓDŹ");
    blocks.AddLast(a);
    blocks.AddLast(CreateIniBlock("Empty"));
    auto spaced = CreateIniBlock("My Section = \"two\"\nlines");
    spaced->SetParam("K", "V");
    blocks.AddLast(spaced);
    // An empty name and one holding a bracket come before "Last", so a name that ended its section
    // too early would also show up as a wrong or lost entry behind it.
    blocks.AddLast(CreateIniBlock(""));
    blocks.AddLast(CreateIniBlock("a]b"));
    auto c = CreateIniBlock("Last");
    c->SetParam("K", "V");
    blocks.AddLast(c);
    // 0 means the file was written; ASSERT stops here otherwise, since the comparison would then
    // have nothing to read.
    ASSERT_EQ(SaveIniFile(blocks, dir / "s.ini"), 0);
    EXPECT_EQ(Flatten(LoadIniFile(dir / "s.ini")), Flatten(blocks));

    // Plain keys and values are written as before.
    TIniBlockList plain;
    auto p = CreateIniBlock("App");
    p->SetParam("MaxSoundsCount", "50");
    plain.AddLast(p);
    ASSERT_EQ(SaveIniFile(plain, dir / "p.ini"), 0);
    EXPECT_EQ(DataDir::Read(dir / "p.ini"), "[App]\nMaxSoundsCount = 50\n\n");
    // The round trip is not exact for mixed-case keys: the file holds MaxSoundsCount, but reading
    // gives MAXSOUNDSCOUNT.
    EXPECT_EQ(Flatten(LoadIniFile(dir / "p.ini")), (std::vector<Section>{{"App", {{"MAXSOUNDSCOUNT", "50"}}}}));
}

}  // namespace
}  // namespace eg
