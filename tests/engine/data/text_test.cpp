// Splitters, marked stretches, string tests and conversions, boxed values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/folders.h"
#include "engine/data/boxed.h"
#include "engine/data/numtext.h"
#include "engine/data/strconv.h"
#include "engine/data/textsplit.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {
namespace {

using Strings = std::vector<std::string>;
// Lets the functions that return a list be compared with the same Strings literals as those that
// return a vector.
Strings ToVec(const TStringList& l) { return {l.begin(), l.end()}; }

TEST(TextSplit, ExplodeText) {
    struct Row { std::string text, sep, open, close; Strings want; };
    // A separator closes a piece, so one at the end adds no empty piece: "," gives one empty text,
    // ",," gives two, and an empty text gives none. Between the open and close marks the separator
    // is ordinary text, and the marks themselves are dropped, even a stray "]". With only one of
    // the marks given there is no protection: "(a,b),c" still splits at both commas. An empty
    // separator returns the text whole.
    const Row rows[] = {
        {"1,2,3", ",", "", "", {"1", "2", "3"}},
        {"a,,b,", ",", "", "", {"a", "", "b"}},
        {",a", ",", "", "", {"", "a"}},
        {"", ",", "", "", {}},
        {"a,b,", ",", "", "", {"a", "b"}},
        {",", ",", "", "", {""}},
        {",,", ",", "", "", {"", ""}},
        {"a::b", "::", "", "", {"a", "b"}},
        {"a::", "::", "", "", {"a"}},
        {"a:", "::", "", "", {"a:"}},
        {"ab", "abc", "", "", {"ab"}},
        {"x 'p q' y", " ", "'", "'", {"x", "p q", "y"}},
        {"a]b", ",", "[", "]", {"ab"}},
        {"[a,b],c", ",", "[", "]", {"a,b", "c"}},
        {"[a[b],c", ",", "[", "]", {"a[b", "c"}},
        {"a],b", ",", "", "]", {"a]", "b"}},
        {"(a,b),c", ",", "(", "", {"a", "b)", "c"}},
        {"a,b", ",", "<<", ">>", {"a", "b"}},
        {"żółw|kot", "|", "", "", {"żółw", "kot"}},
        {"abc", "", "", "", {"abc"}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ExplodeText(r.text, r.sep, r.open, r.close), r.want) << r.text << " at " << r.sep;
        // Both splitters are held to the same table, so a change in one must be made in the other.
        EXPECT_EQ(rozbijTekst(r.text, r.sep, r.open, r.close), r.want) << r.text;
    }
    // In this variant double quotes also protect separators, but they stay in the piece, while the
    // open and close marks are still removed.
    EXPECT_EQ(rozbijTekstQ("1,\"a,b\",2", ",", "", ""), (Strings{"1", "\"a,b\"", "2"}));
    EXPECT_EQ(rozbijTekstQ("x,'\"a,b\"',y", ",", "'", "'"), (Strings{"x", "\"a,b\"", "y"}));
}

TEST(TextSplit, SimpleSplits) {
    EXPECT_EQ(ToVec(splitStringSpaces("a  b ")), (Strings{"a", "", "b"}));
    EXPECT_EQ(ToVec(splitStringSpaces(" a")), (Strings{"", "a"}));
    EXPECT_EQ(ToVec(splitStringSpaces("a ")), (Strings{"a"}));
    EXPECT_EQ(SplitStringToArray("a  b "), (Strings{"a", "", "b"}));
    // Only the line feed splits, so a carriage return stays at the end of its line.
    EXPECT_EQ(ToVec(splitString("l1\r\nl2\n\nl3")), (Strings{"l1\r", "l2", "", "l3"}));
    EXPECT_EQ(ToVec(CreateSimpleTokensList("a b\nc  d")), (Strings{"a", "b", "c", "", "d"}));
    EXPECT_EQ(ToVec(SplitTextToList("a;b;;c", ";")), (Strings{"a", "b", "", "c"}));
    // A separator of two characters is not matched here and the text comes back whole, whereas
    // ExplodeText does split "a::b" at "::".
    EXPECT_EQ(ToVec(SplitTextToList("a;;b", ";;")), (Strings{"a;;b"}));
    EXPECT_EQ(ToVec(SplitTextToList("", ";")), Strings{});
    EXPECT_EQ(ToVec(SplitTextToList("ab", "")), (Strings{"ab"}));
    EXPECT_EQ(SplitTextToArray("1.2", "."), (Strings{"1", "2"}));
}

TEST(TextSplit, MarkedStretches) {
    const std::string q = "\"";
    struct Row { std::string text; int mode; Strings extracted; std::string removed; };
    // In mode 1 brackets inside double quotes do not count as marks, so only z is extracted and y
    // stays in the remaining text; mode 0 extracts both. Quotes and brackets vanish from the
    // remaining text in either mode. An opening mark without its partner extracts nothing, yet the
    // text after it is lost: "a[b" leaves "a".
    const Row rows[] = {
        {"a[b]c[d]", 0, {"b", "d"}, "ac"},
        {q + "x[y]" + q + "[z]", 1, {"z"}, "xy"},
        {q + "x[y]" + q + "[z]", 0, {"y", "z"}, "x"},
        {"a[b", 0, {}, "a"},
        {"a[]b", 0, {""}, "ab"},
        {"a[b]c" + q, 2, {}, "abc"},
        {"]a[b]]", 0, {"b"}, "a"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(wyciagnijZnaczniki(r.text, "[", "]", r.mode), r.extracted) << r.text << " mode " << r.mode;
        EXPECT_EQ(usunZnaczniki(r.text, "[", "]", r.mode), r.removed) << r.text << " mode " << r.mode;
    }
    EXPECT_EQ(usunCytat("\"a\"b\""), "ab");
    // An entry of nothing but blanks and tabs counts as empty, but the ones kept are not trimmed:
    // " c " stays as it is.
    EXPECT_EQ(usunPuste({"a", "", " \t", "b", " c "}), (Strings{"a", "b", " c "}));
}

TEST(TextSplit, SmallHelpers) {
    struct IntRow { const char* text; int want; };
    // Only digits pass, so a sign, a point or a blank fails; the empty text passes because it
    // holds no character that could fail.
    for (IntRow r : {IntRow{"-5", 0}, {"007", 1}, {"", 1}, {"1.0", 0}, {" 1", 0}}) EXPECT_EQ(jestCalkowita(r.text), r.want) << r.text;

    TStringList l;
    for (const char* s : {"a", "", "b", ""}) l.AddLast(s);
    // The separator goes between items only: four items give three commas, and the last comma
    // stands before the final empty item.
    EXPECT_EQ(GetStringLineFromList(l, ","), "a,,b,");
    EXPECT_EQ(GetStringLineFromList(TStringList(), ","), "");

    EXPECT_EQ(UpperFirst(""), "");
    EXPECT_EQ(UpperFirst("abc"), "Abc");
    // The first letter takes two bytes in UTF-8, so the change must work on characters; raising
    // only the first byte would not give this result.
    EXPECT_EQ(UpperFirst("łódź"), "Łódź");

    // The codes as the rows show them: 1 for digits with a point, also a point alone; 2 for other
    // text; 0 for whole numbers, "true" and the empty text. The letter in "1e5" makes it text.
    for (IntRow r : {IntRow{"1.5", 1}, {"12", 0}, {"true", 0}, {"abc", 2}, {".", 1}, {"", 0}, {"1e5", 2}})
        EXPECT_EQ(GetStringConvert(r.text), r.want) << r.text;

    // baseState is shared with the other tests, so the folder is put back at the end. EXPECT_EQ
    // does not leave the function when it fails, so the restoring line is still reached.
    std::string saved = baseState.BDir;
    baseState.BDir = "/data/";
    // Plain text replacement at each place: "img/" followed by "/data/" keeps its double slash,
    // and the lower-case mark is left alone.
    EXPECT_EQ(ReplaceURLStuff("[BDIR]img/[BDIR]x.png [bdir]"), "/data/img//data/x.png [bdir]");
    baseState.BDir = saved;
}

TEST(TextSplit, CutFloatString) {
    struct Row { float x; int digits; const char* want; };
    // Digits are cut, not rounded: 3.14159 with 3 gives 3.141 and 0.999 with 2 gives 0.99. Yet
    // 3.05f, stored slightly below 3.05, must still give 3.05, so cutting the raw binary value
    // would fail. A result of zero loses its minus sign, and asking for 0 digits still writes
    // ".0".
    const Row rows[] = {{3.05f, 2, "3.05"}, {-3.14f, 2, "-3.14"}, {3.14159f, 3, "3.141"}, {2.0f, 2, "2.00"},
                        {-0.5f, 1, "-0.5"}, {0.999f, 2, "0.99"},  {12.5f, 0, "12.0"},   {0.0f, 2, "0.00"},
                        {-0.001f, 2, "0.00"}, {123456.7f, 1, "123456.7"}};
    for (const Row& r : rows) EXPECT_EQ(CutFloatString(r.x, r.digits), r.want) << r.x << " " << r.digits;
    // 3e20 is beyond the range of a 64-bit integer, so only a non-empty result is required, not
    // particular digits.
    EXPECT_FALSE(CutFloatString(3e20f, 2).empty());
}

TEST(StringConversions, TestsAndReadings) {
    struct Row { const char* text; int b, blend, isFloat, isInt, isBool; };
    // The two readers take the number a text begins with, while the three tests judge the whole
    // text: "1.2.3" reads as 1 but is neither float nor int. ReadBoolString passes numbers
    // through, so "7" gives 7 and not 1. The empty text and a lone "-" count as int, a lone "." as
    // float.
    const Row rows[] = {
        {"true", 1, 0, 0, 0, 1},  {"True", 1, 0, 0, 0, 1},   {"1", 1, 1, 0, 1, 0},        {"false", 0, 0, 0, 0, 1},
        {"0", 0, 0, 0, 1, 0},     {"7", 7, 7, 0, 1, 0},      {"yes", 0, 0, 0, 0, 0},     {"lightblend", 0, 4, 0, 0, 0},
        {"3", 3, 3, 0, 1, 0},     {"MaskBlend", 0, 1, 0, 0, 0}, {"SOLIDBLEND", 0, 2, 0, 0, 0}, {"alphablend", 0, 3, 0, 0, 0},
        {"shadeblend", 0, 5, 0, 0, 0}, {" 2.5 ", 2, 2, 1, 0, 0}, {"1.5", 1, 1, 1, 0, 0},    {"-0.25", 0, 0, 1, 0, 0},
        {".5", 0, 0, 1, 0, 0},    {"3.", 3, 3, 1, 0, 0},     {".", 0, 0, 1, 0, 0},       {"", 0, 0, 0, 1, 0},
        {"1.2.3", 1, 1, 0, 0, 0}, {"1e5", 1, 1, 0, 0, 0},    {"+1.5", 1, 1, 0, 0, 0},    {"-", 0, 0, 0, 1, 0},
        {"1.0", 1, 1, 1, 0, 0},   {"+3", 3, 3, 0, 0, 0},     {"1 2", 1, 1, 0, 0, 0},     {" true", 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ReadBoolString(r.text), r.b) << r.text;
        EXPECT_EQ(ReadBlendString(r.text), r.blend) << r.text;
        EXPECT_EQ(isStringFloat(r.text), r.isFloat) << r.text;
        EXPECT_EQ(isStringInt(r.text), r.isInt) << r.text;
        EXPECT_EQ(isStringBool(r.text), r.isBool) << r.text;
    }
    for (int c = 0; c < 128; ++c) {
        bool digit = c >= '0' && c <= '9';
        // The conditional binds more loosely than ||, so this reads as (digit or minus) ? 1 : 0.
        // Neither a plus nor an "e" is accepted, in line with "+3" and "1e5" failing the
        // whole-text tests above.
        EXPECT_EQ(isASCIIInt(c), digit || c == '-' ? 1 : 0) << c;
        EXPECT_EQ(isASCIIFloat(c), digit || c == '-' || c == '.' ? 1 : 0) << c;
    }
}

TEST(StringConversions, NumberTexts) {
    struct Row { float x; const char* floatToString; const char* floatToText; };
    // FloatToString writes whole values without decimals only while they fit an int: 16777216
    // stays plain, but 2147483648 is one past the largest int and falls back to the nine-digit
    // form of FloatToText.
    const Row rows[] = {{3.0f, "3", "3.00000000"},        {-2.0f, "-2", "-2.00000000"},
                        {0.0f, "0", "0.00000000"},        {100.0f, "100", "100.000000"},
                        {2.5f, "2.50000000", "2.50000000"}, {0.1f, "0.100000001", "0.100000001"},
                        {0.5f, "0.500000000", "0.500000000"}, {1e10f, "1.00000000e+10", "1.00000000e+10"},
                        {2147483648.0f, "2.14748365e+09", "2.14748365e+09"}, {-3e9f, "-3.00000000e+09", "-3.00000000e+09"},
                        {16777216.0f, "16777216", "16777216.0"}, {1e-5f, "9.99999975e-06", "9.99999975e-06"}};
    for (const Row& r : rows) {
        EXPECT_EQ(FloatToString(r.x), r.floatToString) << r.x;
        EXPECT_EQ(FloatToText(r.x), r.floatToText) << r.x;
    }
    EXPECT_EQ(IntArrayToSingleString({1, 20, -3}, " "), "1 20 -3");
    EXPECT_EQ(IntArrayToSingleString({}, " "), "");
    EXPECT_EQ(IntArrayFromSingleString("4  5", " "), (std::vector<int>{4, 0, 5}));
    EXPECT_EQ(IntArrayFromSingleString("4 5 ", " "), (std::vector<int>{4, 5}));
    EXPECT_TRUE(IntArrayFromSingleString("", " ").empty());
    for (const char* sep : {" ", ",", ";"}) {
        // Covers both ends of the int range. The smallest value is written as a subtraction
        // because 2147483648 does not fit an int, so negating it would give a wider type.
        std::vector<int> v{0, -7, 2147483647, -2147483647 - 1, 42};
        EXPECT_EQ(IntArrayFromSingleString(IntArrayToSingleString(v, sep), sep), v) << sep;
    }
}

TEST(StringConversions, FloatTextIsPrintfsForm) {
    // FloatToText lays out the digits itself; it must give what "%#.9g" gives, rounding and all.
    std::vector<float> values = {0.0f, -0.0f, 1.0f, 0.1f, 1234567.125f, 8388607.5f, 999999968.0f, 1e9f, 0.0001f,
                                 0.00009999999f, 1e-45f, 1.17549435e-38f, 3.4028235e38f, 123456789.0f,
                                 INFINITY, -INFINITY, NAN, -NAN};
    // Each power of ten is tried with its nearest neighbours on both sides, where rounding can
    // carry into a new digit and shift the exponent.
    for (float e = 1e-38f; e < 1e38f; e *= 10.0f)
        for (float f : {e, std::nextafter(e, 0.0f), std::nextafter(e, INFINITY), -e}) values.push_back(f);
    SeedRnd(7);
    for (int i = 0; i < 100000; ++i) {
        // Two 16-bit halves form the bit pattern, so the samples spread over all exponents, which
        // random decimal values would not do. Denormals and NaN can turn up too.
        uint32_t bits = static_cast<uint32_t>(Rand(0, 65535)) << 16 | static_cast<uint32_t>(Rand(0, 65535));
        float f;
        // Copying the bytes reinterprets the bits as a float without breaking the aliasing rules,
        // as a pointer cast would.
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
    }
    for (float f : values) {
        char want[64];
        // The # flag keeps trailing zeros, so 2 is "2.00000000"; the widening to double is exact
        // and adds no rounding of its own.
        std::snprintf(want, sizeof want, "%#.9g", static_cast<double>(f));
        // ASSERT stops at the first mismatch instead of reporting thousands, and hexfloat shows
        // the value exactly.
        ASSERT_EQ(FloatToText(f), want) << std::hexfloat << f;
    }
}

TEST(BoxedValues, StringObjects) {
    auto s = NewStringObject("");
    EXPECT_EQ(s->Get(), "");
    s->Set("first");
    s->Set("");
    EXPECT_EQ(s->Txt, "first") << "an empty text leaves the old one";
    // Neither a boxed number nor nullptr is turned into text: both leave "first" in place.
    s->Set(CreateAppIntObj(3));
    s->Set(nullptr);
    EXPECT_EQ(s->ToString(), "first");
    s->Set(NewStringObject(""));
    EXPECT_EQ(s->Txt, "") << "another StringObject's text is copied even when empty";
    s->SetFloat(2.0f);
    EXPECT_EQ(s->Txt, "2.00000000");
    s->SetInt(-9);
    EXPECT_EQ(s->Txt, "-9");
    EXPECT_EQ(StringObjectSum("ab", NewStringObject("cd"))->Txt, "abcd");
    EXPECT_EQ(StringObjectSum(CreateAppIntObj(1), CreateAppFloatObj(2))->Txt, "");
}

TEST(BoxedValues, NumbersAndSorting) {
    // Conversion to int drops the fraction towards zero, so -2.75 gives -2, not -3.
    EXPECT_EQ(CreateAppFloatObj(2.75f)->ToInt(), 2);
    EXPECT_EQ(CreateAppFloatObj(-2.75f)->ToInt(), -2);
    EXPECT_EQ(CreateAppFloatObj(-2.75f)->ToIntObj()->v, -2);
    auto f = CreateAppIntObj(7)->ToFloatOjb();
    EXPECT_EQ(f->v, 7.0f);
    EXPECT_EQ(f->ToString(), "7.00000000");
    EXPECT_EQ(CreateAppIntObj(7)->ToString(), "7");
    EXPECT_EQ(CreateAppIntObj(7)->ToFloat(), 7.0f);

    TList<Ref<TFloatObj>> list;
    for (float v : {0.2f, 0.9f, 0.5f, 0.300001f, 0.300004f}) list.AddLast(CreateAppFloatObj(v));
    // Taken before sorting, so that the order of these two objects can be checked afterwards.
    // Their values differ by about 0.000003, which the comparison treats as equal.
    auto a = *std::next(list.begin(), 3), b = *std::next(list.begin(), 4);
    EXPECT_EQ(FloatObjectsSortFunction(a, b), 0);
    // With true the largest value comes first. b is slightly larger than a, so a comparison
    // without tolerance would put b ahead.
    list.Sort(FloatObjectsSortFunction, true);
    std::vector<Ref<TFloatObj>> sorted(list.begin(), list.end());
    EXPECT_EQ(sorted[0]->v, 0.9f);
    EXPECT_EQ(sorted[1]->v, 0.5f);
    EXPECT_EQ(sorted[2], a) << "equal values keep their order";
    EXPECT_EQ(sorted[3], b);
    EXPECT_EQ(sorted[4]->v, 0.2f);
}

}  // namespace
}  // namespace eg
