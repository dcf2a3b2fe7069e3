// Writing block files: the text form, what reads back the same, the scrambled form and the
// encodings of the written file.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "data_fixture.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "platform/files/files.h"
#include "core/text.h"
#include "engine/data/data_state.h"

namespace eg {
namespace {

using test::DataDir;

TEST(BlockFileWrite, TextForms) {
    DataDir dir;
    auto root = CreateBlockFile(dir / "out.txt");
    AddIntToBlock(root, "name", -5, 0);
    AddFloatToBlock(root, "name", 0.5f, 1);
    AddBoolToBlock(root, "flag", 1);
    AddFloatToBlock(root, "big", 1e10f);
    AddFloatToBlock(root, "tiny", 0.00001f);
    AddStringToBlock(root, "s", "007");
    root->isBlock("s")->typ[0] = 9;  // an unknown type code prints nothing, the separator stays
    AddStringToBlock(root, "s", "x", 1);
    CreateNewStringEntry(root, "empty");  // an entry without values is not written at all
    auto odd = CreateBlockFile("Odd", root);
    odd->MyType = 5;  // neither block nor entry: nothing
    auto b = CreateBlockFile("Inner", root);
    AddStringToBlock(b, "txt", "Main menu");
    EXPECT_EQ(BlockFileText(root),
              "name = -5, 0.500000000\n"
              "flag = true\n"
              "big = 1.00000000e+10\n"
              "tiny = 9.99999975e-06\n"
              "s = , \"x\"\n"
              "Inner{\n"
              "\ttxt = \"Main menu\"\n"
              "}\n"
              "\n");
    EXPECT_EQ(b->ToString2("\t"), "\tInner{\n\t\ttxt = \"Main menu\"\n\t}\n");

    // Read back: the raw word true is type 3, the tiny float comes back as a string of the same reading.
    ASSERT_EQ(SaveBlockFile(root, 0), 0);
    testing::internal::CaptureStdout();
    auto back = LoadBlockFile(dir / "out.txt");
    // The value with an unknown type code left a comma without data before it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR (Line 5 Char 5): Coma (',') before data entry!!\n");
    EXPECT_EQ(back->isBlock("flag")->typ[0], 3);
    EXPECT_EQ(GetBFBool(back, "flag"), 1);
    EXPECT_EQ(back->isBlock("tiny")->typ[0], 0);
    EXPECT_FLOAT_EQ(GetBfFloat(back, "tiny"), 0.00001f);
    EXPECT_FALSE(back->isBlock("empty"));
}

TEST(BlockFileWrite, StringValuesReadBackAsWritten) {
    // Quotes and line feeds inside a value are escaped; every other text is written as it is.
    const std::string values[] = {"say \"hi\"", "line1\nline2", "\"", "\"\"", "a\"\nb\"", "x\n", "\"\nfoo",
                                  "tab\tin", "back\\slash", "{};=,x", "ünïcödé", "日本語", "C:\\new\\dir",
                                  "=", "{", "}x", "\"\"\"\n\n\"", ",", ";"};
    DataDir dir;
    for (int scrambled = 0; scrambled < 2; ++scrambled) {
        auto root = CreateBlockFile(dir / "s.txt");
        auto blk = CreateBlockFile("B", root);
        int i = 0;
        for (auto& v : values) {
            AddStringToBlock(blk, "v" + std::to_string(i), v, 0);
            AddStringToBlock(blk, "v" + std::to_string(i), "after", 1);
            ++i;
        }
        AddIntToBlock(root, "last", 7);
        ASSERT_EQ(SaveBlockFile(root, scrambled), 0);
        testing::internal::CaptureStdout();
        auto back = LoadBlockFile(dir / "s.txt");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        i = 0;
        for (auto& v : values) {
            auto e = GetBlockEntryNO_NEW(back, "B::v" + std::to_string(i++));
            ASSERT_TRUE(e) << v;
            EXPECT_EQ(e->Value, (std::vector<std::string>{v, "after"})) << "<" << v << "> scrambled " << scrambled;
        }
        EXPECT_EQ(GetBFInt(back, "last"), 7);
    }
    // Texts without quotes and line feeds keep the plain format.
    auto e = New<TBlockFile>();
    e->name = "v";
    e->MyType = 1;
    e->AddEntry("C:\\a b, {c}", 0, 0);
    EXPECT_EQ(e->ToString2(""), "v = \"C:\\a b, {c}\"\n");
}

TEST(BlockFileWrite, RawValuesWithBlankEndsReadBackAsWritten) {
    // Bare, a raw text would lose a blank, tab or line feed at its ends: such a text is quoted.
    const std::string raws[] = {" true ", "\tFALSE", "true\n", " x y", "false\r"};
    DataDir dir;
    auto root = CreateBlockFile(dir / "raw.txt");
    for (size_t i = 0; i < std::size(raws); ++i) {
        auto e = CreateNewStringEntry(root, "r" + std::to_string(i));
        e->AddEntry(raws[i], 0, 3);
        e->AddEntry("after", 1, 0);
    }
    EXPECT_EQ(BlockFileText(root),
              "r0 = \" true \", \"after\"\n"
              "r1 = \"\tFALSE\", \"after\"\n"
              "r2 = \"true\"\\n\"\", \"after\"\n"
              "r3 = \" x y\", \"after\"\n"
              "r4 = false\r, \"after\"\n"
              "\n");
    ASSERT_EQ(SaveBlockFile(root, 0), 0);
    auto back = LoadBlockFile(dir / "raw.txt");
    for (size_t i = 0; i < std::size(raws); ++i) {
        auto e = back->isBlock("r" + std::to_string(i));
        ASSERT_TRUE(e) << raws[i];
        EXPECT_EQ(e->Value, (std::vector<std::string>{raws[i], "after"})) << "<" << raws[i] << ">";
    }
    EXPECT_EQ(back->isBlock("r0")->typ[0], 3);
}

TEST(BlockFileWrite, RawValuesThatWouldNotReadBackBareAreQuoted) {
    // A control character beside a blank, or a separator, quote or backslash anywhere: bare, the
    // reader would split the text or drop its blank part and hand back a plain true.
    struct Row {
        std::string raw;
        bool bare;
    };
    const Row rows[] = {{"\x01 true", false}, {"true \x01", false}, {"\x01\ttrue", false}, {"x y", false},
                        {"true,false", false}, {"a=b", false},     {"{x}", false},         {"a;b", false},
                        {"a\"b", false},       {"C:\\x", false},  {"true", true},         {"FALSE\x01", true},
                        {"\x02x", true},       {"caf\u00e9", true}};
    DataDir dir;
    auto root = CreateBlockFile(dir / "raw2.txt");
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto e = CreateNewStringEntry(root, "r" + std::to_string(i));
        e->AddEntry(rows[i].raw, 0, 3);
        e->AddEntry("after", 1, 0);
        const std::string line = e->ToString2("");
        EXPECT_EQ(line.rfind("r" + std::to_string(i) + " = " + rows[i].raw + ",", 0) == 0, rows[i].bare)
            << "<" << rows[i].raw << "> " << line;
    }
    ASSERT_EQ(SaveBlockFile(root, 0), 0);
    auto back = LoadBlockFile(dir / "raw2.txt");
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto e = back->isBlock("r" + std::to_string(i));
        ASSERT_TRUE(e) << rows[i].raw;
        EXPECT_EQ(e->Value, (std::vector<std::string>{rows[i].raw, "after"})) << "<" << rows[i].raw << ">";
    }
}

TEST(BlockFileWrite, TextsThatLookScrambledOrMarkedReadBackAsWritten) {
    // A first node whose name starts the text with "%%" or with the bytes of a byte-order mark:
    // the file is written so that the reader takes neither for what it is not.
    struct Row { std::string name; int kind; };
    const Row rows[] = {{"%%x", 1}, {"%%", 0}, {"\u00FF\u00FEname", 1}, {"\u00FE\u00FF", 0},
                        {"\u00EF\u00BB\u00BFa", 1}, {"\u00FF\u00FE\u0141", 1}};
    DataDir dir;
    for (const Row& r : rows)
        for (int scrambled = 0; scrambled < 2; ++scrambled) {
            SCOPED_TRACE(r.name + (scrambled ? " scrambled" : " plain"));
            auto root = CreateBlockFile(dir / "m.txt");
            auto first = r.kind == 0 ? CreateBlockFile(r.name, root) : CreateNewStringEntry(root, r.name);
            AddIntToBlock(r.kind == 0 ? first : root, r.kind == 0 ? "inside" : r.name, 5);
            AddStringToBlock(root, "last", "ok");
            ASSERT_EQ(SaveBlockFile(root, scrambled), 0);
            testing::internal::CaptureStdout();
            auto back = LoadBlockFile(dir / "m.txt");
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
            ASSERT_EQ(back->SubFiles.Count(), 2);
            EXPECT_EQ(back->SubFiles.First()->name, r.kind == 0 ? ToUpper(r.name) : ToLower(r.name));
            EXPECT_EQ(GetBFInt(back, r.kind == 0 ? r.name + "::inside" : r.name), 5);
            EXPECT_EQ(GetBFString(back, "last"), "ok");
        }
    // Any other first name keeps the plain one-byte form.
    auto root = CreateBlockFile(dir / "p.txt");
    AddIntToBlock(root, "%x", 1);
    ASSERT_EQ(SaveBlockFile(root, 0), 0);
    EXPECT_EQ(DataDir::Read(dir / "p.txt"), "%x = 1\n\n");
}

TEST(BlockFileWrite, ScramblingGivesBackEveryByteCharacter) {
    std::vector<char32_t> all;
    for (char32_t c = 0; c < 256; ++c) all.push_back(c);
    for (char32_t c = 0; c < 256; ++c) all.push_back(255 - c);
    std::string text = CodepointsToUtf8(all);
    std::string scrambled = EncriptText(text);
    EXPECT_EQ(TextLength(scrambled), TextLength(text));
    for (char32_t c : Utf8ToCodepoints(scrambled)) EXPECT_LE(c, 255u);
    EXPECT_EQ(DecriptText(scrambled), text);
    // Characters above 255 survive as well.
    EXPECT_EQ(DecriptText(EncriptText("Zoë 日本 🙂")), "Zoë 日本 🙂");

    // The key starts again at the eighth character and uses the key words as given.
    ASSERT_EQ(dataState.EncriptionKeyWord.size(), 7u);
    std::string eight = EncriptText(std::string(8, 'A'));
    EXPECT_EQ(eight[7], eight[0]);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(static_cast<unsigned char>(eight[i]), ('A' + dataState.EncriptionKeyWord[i]) & 0xFF);

    // A different key is a setting; a key of the wrong length is refused.
    EXPECT_EQ(SetEncriptionKeyWord({1, 2, 3}), -1);
    ASSERT_EQ(SetEncriptionKeyWord({1, 2, 3, 4, 5, 6, -300}), 0);
    EXPECT_EQ(EncriptText("AAAAAAA"), "BCDEFG\x15");  // 65 - 300 modulo 256 = 21
    EXPECT_EQ(DecriptText("BCDEFG\x15"), "AAAAAAA");
    SetEncriptionKeyWord(DefaultEncriptionKeyWord);
}

TEST(BlockFileWrite, ScrambledFilesKeepOneBytePerCharacter) {
    DataDir dir;
    auto root = CreateBlockFile(dir / "sc.txt");
    std::vector<char32_t> all;
    for (char32_t c = 32; c < 256; ++c)
        if (c != '"') all.push_back(c);
    AddStringToBlock(root, "all", CodepointsToUtf8(all));
    ASSERT_EQ(SaveBlockFile(root, 1), 0);
    std::string bytes = DataDir::Read(dir / "sc.txt");
    EXPECT_EQ(bytes.substr(0, 2), "%%");
    std::string plain = TextToLatin1(BlockFileText(root));
    EXPECT_EQ(bytes.size(), plain.size() + 2);
    // Byte for byte what adding the key words gives, modulo 256.
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(bytes[i + 2]),
                  (static_cast<unsigned char>(plain[i]) + dataState.EncriptionKeyWord[i % 7]) & 0xFF);
    EXPECT_EQ(GetBFString(LoadBlockFile(dir / "sc.txt"), "all"), CodepointsToUtf8(all));

    // A root without children: one line feed; scrambled, three characters that read as plain text.
    auto empty = CreateBlockFile(dir / "e.txt");
    ASSERT_EQ(SaveBlockFile(empty, 0), 0);
    EXPECT_EQ(DataDir::Read(dir / "e.txt"), "\n");
    ASSERT_EQ(SaveBlockFile(empty, 1), 0);
    EXPECT_EQ(DataDir::Read(dir / "e.txt").size(), 3u);
    EXPECT_EQ(LoadBlockFile(dir / "e.txt")->SubFiles.Count(), 0);
}

TEST(BlockFileWrite, WideCharactersAreWrittenAsUtf16) {
    DataDir dir;
    auto root = CreateBlockFile(dir / "w.txt");
    AddStringToBlock(root, "player", "Łucja");
    ASSERT_EQ(SaveBlockFile(root, 0), 0);
    std::string bytes = DataDir::Read(dir / "w.txt");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE" "p\0", 4));
    EXPECT_EQ(GetBFString(LoadBlockFile(dir / "w.txt"), "player"), "Łucja");
    ASSERT_EQ(SaveBlockFile(root, 1), 0);
    EXPECT_EQ(GetBFString(LoadBlockFile(dir / "w.txt"), "player"), "Łucja");

    // All characters at most 255: one byte each, no mark.
    auto latin = CreateBlockFile(dir / "l.txt");
    AddStringToBlock(latin, "player", "Zoë");
    ASSERT_EQ(SaveBlockFile(latin, 0), 0);
    EXPECT_EQ(DataDir::Read(dir / "l.txt"), "player = \"Zo\xEB\"\n\n");
}

// Nested "G" blocks, each holding an entry when asked, indented by one tab per open block up to
// the writer's bound.
std::string NestedText(size_t depth, bool entries, bool indented) {
    auto tabs = [&](size_t d) { return std::string(indented ? std::min(d, kMaxIndentTabs) : 0, '\t'); };
    std::string text;
    for (size_t d = 0; d < depth; ++d) {
        text += tabs(d) + "G{\n";
        if (entries) text += tabs(d + 1) + "v = 1\n";
    }
    for (size_t d = depth; d-- > 0;) text += tabs(d) + "}\n";
    return text;
}

// How many "G" blocks nest from the root down.
size_t NestedDepth(Ref<TBlockFile> node) {
    size_t depth = 0;
    while ((node = node->GetBlockNO_NEW("G"))) ++depth;
    return depth;
}

TEST(BlockFileWrite, DeepNestingIsWrittenInBoundedSize) {
    // Indentation stops growing past a depth the game's files never reach: shallower files are
    // written as always, and a deep file is written back within a small multiple of its size
    // (one tab per level would make it grow with the square of its depth).
    struct Case {
        const char* what;
        size_t depth;
        bool entries;
        bool fromFile;  // read from a file (the reader's compact form), else built in code
    };
    const Case cases[] = {
        {"a file as deep as the game's", 6, true, true},
        {"a file nested to the bound", kMaxIndentTabs + 1, true, true},
        {"a tree built in code, to the bound", kMaxIndentTabs + 1, true, false},
        {"7,000 nested groups", 7000, false, true},
        {"7,000 nested groups with an entry each", 7000, true, true},
        {"3,000 nested groups built in code", 3000, true, false},
    };
    DataDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string read = NestedText(c.depth, c.entries, false);
        Ref<TBlockFile> root;
        if (c.fromFile) {
            root = LoadBlockFile(dir.Write("in.txt", read));
        } else {
            root = CreateBlockFile("");
            Ref<TBlockFile> at = root;
            for (size_t d = 0; d < c.depth; ++d) {
                at = CreateBlockFile("G", at);
                if (c.entries) AddIntToBlock(at, "v", 1);
            }
        }
        root->name = dir / "out.txt";
        const std::string want = NestedText(c.depth, c.entries, true) + "\n";
        const std::string text = BlockFileText(root);
        // Not EXPECT_EQ: a failure would print megabytes.
        EXPECT_TRUE(text == want) << "written " << text.size() << " bytes, want " << want.size() << "; first difference at "
                                  << std::mismatch(text.begin(), text.end(), want.begin(), want.end()).first - text.begin();
        ASSERT_EQ(SaveBlockFile(root, 0), 0);
        const std::string written = DataDir::Read(dir / "out.txt");
        EXPECT_LE(written.size(), 8 * read.size());
        EXPECT_EQ(NestedDepth(LoadBlockFile(dir / "out.txt")), c.depth);
    }
    // A caller's own indent comes in front of the bounded tabs.
    auto outer = CreateBlockFile("");
    Ref<TBlockFile> at = outer;
    for (size_t d = 0; d < kMaxIndentTabs + 2; ++d) at = CreateBlockFile("G", at);
    std::string want;
    std::istringstream lines(NestedText(kMaxIndentTabs + 2, false, true));
    for (std::string line; std::getline(lines, line);) want += ">" + line + "\n";
    EXPECT_EQ(outer->isBlock("G")->ToString2(">"), want);
}

TEST(BlockFileWrite, ByteStreamForm) {
    DataDir dir;
    auto root = CreateBlockFile("R");
    AddIntToBlock(root, "n", 5);
    CreateBlockFile("C", root);
    {
        auto out = WriteStream(dir / "dump.bin");
        ASSERT_TRUE(out);
        root->SaveData(*out);
    }
    std::string want = std::string("R\0\0\0\0", 5) + std::string("n\1\0\0\0", 5) + std::string("\1\0\0\0", 4) + "5" +
                       "\xFE\xFD\xFF\xFF" + "#}#" + std::string("C\0\0\0\0", 5) + "#}#" + "#}#";
    EXPECT_EQ(DataDir::Read(dir / "dump.bin"), want);
}

}  // namespace
}  // namespace eg
