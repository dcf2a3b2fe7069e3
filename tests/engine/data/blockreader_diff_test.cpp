// The block-file reader against the reader it replaced (blockreader_reference.*): generated files
// of every encoding, full of the format's separators, escapes and faults, must give the same tree,
// the same messages and the same tokens. The one intended difference: a quoted lone comma or
// semicolon is now a value (the rest of such a file is still compared token by token).
#include <gtest/gtest.h>

#include <vector>

#include "blockreader_reference.h"
#include "data_fixture.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "platform/files/files.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "tests/engine/data/block_dump.h"

namespace eg {
namespace {

using test::DataDir;

const auto Dump = test::DumpBlockTree;

template <class Token> std::string DumpToken(const Token& t) {
    return "<" + t.T + "> " + std::to_string(t.Line) + ":" + std::to_string(t.Char) + " kind " +
           std::to_string(t.MyType) + (t.Literal ? " literal" : "") + "\n";
}

template <class List> std::string DumpTokens(const List& tokens) {
    std::string out;
    for (auto& t : tokens) out += DumpToken(*t);
    return out;
}

// The reference's tokens as the engine's token objects, for feeding both parsers the same list.
TTokenList Copy(const reference::TTokenList& from) {
    TTokenList to;
    for (auto& r : from) {
        auto t = New<TToken>();
        t->T = r->T;
        t->Line = r->Line;
        t->Char = r->Char;
        t->MyType = r->MyType;
        t->Literal = r->Literal;
        to.AddLast(t);
    }
    return to;
}

// Text made of pieces that stress the tokenizer and the parser. No piece holds U+017F, whose
// upper case is S, so that no text reads as TRUE or FALSE in the new way only.
std::string GenerateText() {
    static const char* const kPieces[] = {
        "a", "b", "Name", "x_1", "TRUE", "False", " true ", "12", "-3", "1.5", "-.5", ".", "-", "007", "1e5",
        "+2", " ", "  ", "\t", ",", "=", "{", "}", ";", "\\", "\n", "\r\n", "\r", "\"", "\"\"", "\"\\n\"",
        "\"}\"", "\"{\"", "\"=\"", "Block {\n", "}\n", "k = 1\n", "v = \"x y\", 2\n",
        "w = }\n", "w = }, }, }\n", "q = \"a\"\"b\"\n", "e = ,\n", "n = \"\", \"\"\n", "m = 1,, 2\n",
        "r = \"l1\"\\n\"l2\"\n", "\xC3\xA9", "\xC3\xBF\xC3\xBE", "\xC3\xAF\xC2\xBB\xC2\xBF", "\xE6\x97\xA5",
        "\xF0\x9F\x99\x82", "\x01", "%%",
    };
    std::string text;
    int pieces = Rand(0, 60);
    for (int i = 0; i < pieces; ++i) text += kPieces[Rand(0, static_cast<int>(std::size(kPieces)) - 1)];
    return text;
}

std::string Utf16(const std::string& text, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    auto put = [&](char32_t w) {
        char lo = static_cast<char>(w & 0xFF), hi = static_cast<char>((w >> 8) & 0xFF);
        out += littleEndian ? lo : hi;
        out += littleEndian ? hi : lo;
    };
    for (char32_t c : Utf8ToCodepoints(text)) {
        if (c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

// The bytes of a file holding the text, in one of the forms a block file can take; now and then
// bytes of no form at all.
std::string FileBytes(const std::string& text) {
    bool narrow = true;
    for (char32_t c : Utf8ToCodepoints(text)) narrow = narrow && c <= 255;
    switch (Rand(0, 9)) {
        case 0: return "\xEF\xBB\xBF" + text;
        case 1: return Utf16(text, true);
        case 2: return Utf16(text, false);
        case 3:
            if (narrow) return "%%" + TextToLatin1(EncriptText(text));
            break;
        case 4: {
            // Any bytes but a byte-order mark at the start (which could spell U+017F).
            std::string bytes;
            for (int i = Rand(0, 40); i > 0; --i) bytes += static_cast<char>(Rand(0, 255));
            if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) >= 0xEF) bytes[0] = 'x';
            return bytes;
        }
        default: break;
    }
    return narrow ? TextToLatin1(text) : "\xEF\xBB\xBF" + text;
}

template <class F> auto Printed(std::string& printed, F read) {
    testing::internal::CaptureStdout();
    auto result = read();
    printed = testing::internal::GetCapturedStdout();
    return result;
}

TEST(BlockFileReadDifferential, GeneratedFilesReadAsTheReferenceReadsThem) {
    SeedRnd(20251216);
    DataDir dir;
    const int kFiles = 3000;
    int compared = 0;
    for (int file = 0; file < kFiles; ++file) {
        std::string bytes = FileBytes(GenerateText());
        std::string path = dir.Write("in.txt", bytes);
        std::string trace = "file " + std::to_string(file) + ":";
        for (unsigned char b : bytes) trace += " " + std::to_string(b);
        SCOPED_TRACE(trace);

        // The tokens of the text the file decodes to, and of its bytes taken as text (which need
        // not be well-formed UTF-8).
        std::string text = *LoadText(path);
        if (text.size() > 3 && text[0] == '%' && text[1] == '%' && TextLength(text) > 3) text = DecriptText(text.substr(2));
        bool mended = false;
        reference::TTokenList refTokens;
        for (const std::string* t : {&bytes, &text}) {
            refTokens = reference::TokenCreator::CreateTokens(*t);
            std::string dumped;
            for (auto& token : TokenCreator::CreateTokens(*t)) {
                if (token->Literal && (token->T == "," || token->T == ";")) {
                    // As the reference had it: a separator.
                    if (t == &text) mended = true;
                    TToken was = *token;
                    was.Literal = false;
                    was.MyType = token->T == "," ? 8 : 5;
                    dumped += DumpToken(was);
                } else {
                    dumped += DumpToken(*token);
                }
            }
            ASSERT_EQ(dumped, DumpTokens(refTokens));
        }

        // Whole files.
        std::string printed, refPrinted;
        auto root = Printed(printed, [&] { return LoadBlockFile(path); });
        auto refRoot = Printed(refPrinted, [&] { return reference::LoadBlockFile(path); });
        if (!mended) {
            ASSERT_EQ(Dump(root), Dump(refRoot));
            ASSERT_EQ(printed, refPrinted);
            ++compared;
        }

        // The parser over a token list, block by block and entry by entry, with what it leaves.
        TTokenList list = Copy(refTokens), entryList = Copy(refTokens);
        reference::TTokenList refList = refTokens, refEntryList = refTokens;
        auto entryParser = New<TBlockParser>();
        auto refEntryParser = New<reference::TBlockParser>();
        auto parsed = Printed(printed, [&] {
            entryParser->AddEntry("e", entryList);
            return New<TBlockParser>()->Parse("x", list);
        });
        auto refParsed = Printed(refPrinted, [&] {
            refEntryParser->AddEntry("e", refEntryList);
            return New<reference::TBlockParser>()->Parse("x", refList);
        });
        ASSERT_EQ(printed, refPrinted);
        ASSERT_EQ(Dump(parsed), Dump(refParsed));
        ASSERT_EQ(DumpTokens(list), DumpTokens(refList));
        ASSERT_EQ(Dump(entryParser->BlockFile), Dump(refEntryParser->BlockFile));
        ASSERT_EQ(DumpTokens(entryList), DumpTokens(refEntryList));
    }
    // Most files hold no quoted lone separator, so the trees were compared for most of them.
    EXPECT_GT(compared, kFiles * 3 / 4);
}

// Lines of entries, mostly of the plain kind the reader takes a whole entry at a time, with the
// separators, quotes, blanks, escapes and faults around them that send an entry (or the token
// after it) down the token by token path; now and then a block, or a fault on the next line. No
// quoted lone comma or semicolon: there the reference differs on purpose (see the case table of
// the reader's own tests).
std::string GenerateEntries() {
    static const char* const kValues[] = {
        "1", "-3", "0.25", "-1.50000000", "007", ".", "-", "--1", "1.2.3", "1e5", "+2", "x", "Name", "a_b",
        "TRUE", "false", "True ", "\"red, green\"", "\"x y\"", "\"\"", "\" \"", "\"\t\"",
        "\"{\"", "\"}\"", "\"=\"", "\"a\"\"b\"", "\"l1\"\\n\"l2\"", "\"1.5\"", "\" TRUE \"", "\"a;b\"",
        "\"a\\b\"", "\\", "\r", "1\r", "\x01", "\"open", "{", "}", "=", "x\"y\"",
    };
    static const char* const kApart[] = {", ", ",", " , ", "\t,\t", ",, ", " ", ""};
    static const char* const kEnds[] = {"\n", "\n", "\n\n", ";", "; = 2\n", "; ", "\r\n", " \n", ",\n", "\n{", "\n=", ""};
    static const char* const kNames[] = {"k", "Pos", "tags", "x_1", "\"q\"", "a b"};
    static const char* const kBlockLines[] = {
        "Block {\n", "\tAnim{\n", "B {  \n", "B { x\n", "B {{\n", "B { }\n", "B\n{\n", "{\n", "B {", "\n", " \t\n",
        "\r\n", "\n{\n", "\n=\n", "B {;\n", "B { = 1\n",
    };
    static const char* const kCloseLines[] = {"}\n", "\t}\n", "} \n", "}}\n", "} x\n", "}{\n", "} = 1\n", "}", "};\n"};
    std::string text;
    for (int line = Rand(1, 12); line > 0; --line) {
        switch (Rand(0, 9)) {
            case 0: text += kBlockLines[Rand(0, static_cast<int>(std::size(kBlockLines)) - 1)]; continue;
            case 1: text += kCloseLines[Rand(0, static_cast<int>(std::size(kCloseLines)) - 1)]; continue;
            case 2: text += Rand(0, 1) ? "= 5\n" : ", x\n"; continue;
            default: break;
        }
        text += kNames[Rand(0, static_cast<int>(std::size(kNames)) - 1)];
        text += Rand(0, 3) ? " = " : "=";
        const bool plain = Rand(0, 2) > 0;  // only plain values and separators
        // Now and then more values than the reader takes at once.
        for (int v = Rand(0, Rand(0, 9) ? 4 : 40); v >= 0; --v) {
            text += kValues[Rand(0, plain ? 16 : static_cast<int>(std::size(kValues)) - 1)];
            if (v) text += kApart[Rand(0, plain ? 2 : static_cast<int>(std::size(kApart)) - 1)];
        }
        text += kEnds[Rand(0, plain ? 2 : static_cast<int>(std::size(kEnds)) - 1)];
    }
    return text;
}

// Whether the text holds a quoted lone comma or semicolon, which the reference took for a
// separator.
bool HoldsQuotedSeparator(const std::string& text) {
    for (auto& token : TokenCreator::CreateTokens(text))
        if (token->Literal && (token->T == "," || token->T == ";")) return true;
    return false;
}

// The line each block opened on, depth first (the reference keeps none).
std::string BlockLines(const Ref<TBlockFile>& root) {
    std::string out;
    std::vector<const TBlockFile*> todo{root.get()};
    while (!todo.empty()) {
        const TBlockFile* n = todo.back();
        todo.pop_back();
        if (n->MyType == 0) out += n->name + " L" + std::to_string(n->line) + "\n";
        std::vector<const TBlockFile*> children;
        for (auto& c : n->SubFiles) children.push_back(c.get());
        for (size_t i = children.size(); i-- > 0;) todo.push_back(children[i]);
    }
    return out;
}

TEST(BlockFileReadDifferential, GeneratedEntriesReadAsTheReferenceReadsThem) {
    SeedRnd(20261216);
    DataDir dir;
    const int kFiles = 1500;
    int compared = 0;
    for (int file = 0; file < kFiles; ++file) {
        std::string text = GenerateEntries();
        // Plain or scrambled: the reader takes the scrambled form's text after unscrambling it.
        std::string bytes = Rand(0, 4) ? text : "%%" + TextToLatin1(EncriptText(text));
        std::string path = dir.Write("in.txt", bytes);
        SCOPED_TRACE("file " + std::to_string(file) + ": " + text);
        std::string printed, listPrinted, refPrinted;
        auto root = Printed(printed, [&] { return LoadBlockFile(path); });
        // The parser over the text's token list takes every token one by one, and keeps block
        // lines, which the reference does not.
        TTokenList tokens = TokenCreator::CreateTokens(text);
        auto parsed = Printed(listPrinted, [&] { return New<TBlockParser>()->Parse(root->name, tokens); });
        ASSERT_EQ(Dump(root), Dump(parsed));
        ASSERT_EQ(BlockLines(root), BlockLines(parsed));
        ASSERT_EQ(printed, listPrinted);
        if (HoldsQuotedSeparator(text)) continue;
        auto refRoot = Printed(refPrinted, [&] { return reference::LoadBlockFile(path); });
        ASSERT_EQ(Dump(root), Dump(refRoot));
        ASSERT_EQ(printed, refPrinted);
        ++compared;
    }
    EXPECT_GT(compared, kFiles * 3 / 4);
}

TEST(BlockFileReadDifferential, ATreeOfManyArenaBlocksReadsAsTheReferenceReadsIt) {
    // Enough nodes that the tree's arena goes on past its first large blocks.
    SeedRnd(7);
    DataDir dir;
    std::string text;
    for (int i = 0; i < 6000; ++i) {
        text += "Object {\n\tname = \"Object " + std::to_string(i) + "\"\n\tid = " + std::to_string(i) + "\n";
        text += "\tpos = " + std::to_string(Rand(-999, 999)) + ".25, -" + std::to_string(Rand(0, 99)) + "\n";
        text += "\ttags = \"a long tag that needs its own memory\", \"\", x" + std::to_string(Rand(0, 9)) + "\n";
        text += "\tAnim {\n\t\tkey = 1, 2, 3\n\t\tFRAME {\n\t\t\tt = " + std::to_string(i % 17) + "\n\t\t}\n\t}\n}\n";
    }
    std::string path = dir.Write("big.txt", text);
    std::string printed, refPrinted;
    auto root = Printed(printed, [&] { return LoadBlockFile(path); });
    auto refRoot = Printed(refPrinted, [&] { return reference::LoadBlockFile(path); });
    ASSERT_EQ(root->SubFiles.Count(), 6000);
    ASSERT_EQ(Dump(root), Dump(refRoot));
    EXPECT_EQ(printed, refPrinted);
    // A node kept from the end of the tree outlives the tree, with what it held.
    Ref<TBlockFile> last = root->SubFiles.Last(), refLast = refRoot->SubFiles.Last();
    root.reset();
    refRoot.reset();
    EXPECT_EQ(Dump(last), Dump(refLast));
}

}  // namespace
}  // namespace eg
