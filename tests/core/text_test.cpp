/*
 * Pins down the text helpers on UTF-8 strings: case mapping, trimming, counting and slicing by
 * character, and conversion between file bytes and UTF-8. Characters outside ASCII are written as
 * byte escapes, so the expected results do not depend on how the source is encoded. Positions
 * count characters from 0, not bytes.
 */
#include <gtest/gtest.h>

#include "core/text.h"

namespace eg {
namespace {

TEST(TextCase, SimpleUnicodeMappingBothWays) {
    struct Case { const char* lower; const char* upper; };
    const Case cases[] = {
        {"abc xyz 09", "ABC XYZ 09"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\x84\xC3\x96\xC3\x9C"},          // äöü
        {"\xC5\xBC\xC3\xB3\xC5\x82w", "\xC5\xBB\xC3\x93\xC5\x81W"},          // żółw
        {"\xCE\xB1\xCE\xB2\xCE\xB3", "\xCE\x91\xCE\x92\xCE\x93"},            // αβγ
        {"\xD0\xB6\xD1\x83\xD0\xBA", "\xD0\x96\xD0\xA3\xD0\x9A"},            // жук
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUpper(c.lower), c.upper) << c.lower;
        EXPECT_EQ(ToLower(c.upper), c.lower) << c.upper;
        EXPECT_TRUE(EqualsNoCase(c.lower, c.upper));
    }
    // Simple mapping: sharp s has no single-character capital, so it stays.
    EXPECT_EQ(ToUpper("stra\xC3\x9F" "e"), "STRA\xC3\x9F" "E");
    // The capital of U+00FF lies outside Latin-1, so the result does not fit in one byte.
    EXPECT_EQ(UpperChar(0xFF), char32_t(0x178));
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
}

TEST(TextCase, TrimRemovesCodesUpTo32Only) {
    // The length 13 takes in the literal's closing zero byte, so code 0 has to be trimmed as well.
    EXPECT_EQ(Trim(std::string("\x01\t \n x y \r\x1F ", 13)), "x y");
    EXPECT_EQ(Trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // no-break space is above 32
    EXPECT_EQ(Trim("   "), "");
}

TEST(TextCodepoints, CountingAndSlicingByCharacter) {
    const std::string s = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a ä € 😀 z
    EXPECT_EQ(TextLength(s), 5);
    EXPECT_EQ(TextMid(s, 1, 2), "\xC3\xA4\xE2\x82\xAC");
    EXPECT_EQ(TextMid(s, 3), "\xF0\x9F\x98\x80z");
    // Positions -1 and 0 are asked for and only 0 exists, so one character comes back.
    EXPECT_EQ(TextMid(s, -1, 2), "a");
    EXPECT_EQ(TextCharAt(s, 3), char32_t(0x1F600));
    EXPECT_EQ(TextCharAt(s, 9), char32_t(0));
    EXPECT_EQ(TextFind(s, "z"), 4);
    EXPECT_EQ(TextFind(s, "a", 1), -1);
    // A stray byte is one Latin-1 character.
    EXPECT_EQ(Utf8ToCodepoints("x\xE9y"), (std::vector<char32_t>{'x', 0xE9, 'y'}));
}

TEST(TextEncoding, DecodeByByteOrderMark) {
    struct Case { std::string bytes; std::string text; };
    // The UTF-16 rows give their length because their zero bytes would otherwise end the string.
    const Case cases[] = {
        {"caf\xE9", "caf\xC3\xA9"},                                             // Latin-1
        {"\xEF\xBB\xBF" "caf\xC3\xA9", "caf\xC3\xA9"},                          // UTF-8 BOM
        {std::string("\xFF\xFE" "a\0\xAC\x20", 6), "a\xE2\x82\xAC"},            // UTF-16LE a€
        {std::string("\xFE\xFF\0a\x20\xAC", 6), "a\xE2\x82\xAC"},               // UTF-16BE a€
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},       // LE surrogate pair
        {std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},       // BE surrogate pair
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeTextBytes(c.bytes), c.text);
}

TEST(TextEncoding, EncodeNarrowAsBytesWideAsUtf16AndRoundTrip) {
    EXPECT_EQ(EncodeTextBytes("caf\xC3\xA9 \xC3\xBF"), "caf\xE9 \xFF");
    // One character above 255 turns the whole text into UTF-16LE with a byte order mark, so the
    // plain a takes two bytes too.
    EXPECT_EQ(EncodeTextBytes("a\xE2\x82\xAC"), std::string("\xFF\xFE" "a\0\xAC\x20", 6));
    const std::string texts[] = {"plain", "\xC3\xA4\xC3\xB6", "\xC5\xBC\xC3\xB3\xC5\x82w",
                                 "mix \xE2\x82\xAC \xF0\x9F\x98\x80 end", ""};
    for (const std::string& t : texts) EXPECT_EQ(DecodeTextBytes(EncodeTextBytes(t)), t) << t;
    // U+0141 does not fit in a byte and is cut to 0x41.
    EXPECT_EQ(TextToLatin1("\xC3\xA9\xC5\x81"), "\xE9\x41");  // low 8 bits of each character
}

}  // namespace
}  // namespace eg
