#pragma once
// The text model: every string holds UTF-8. Helpers that count characters count code points.
#include <cstdint>
#include <string>
#include <vector>

namespace eg {

std::vector<char32_t> Utf8ToCodepoints(const std::string& s);  // malformed bytes read as Latin-1 characters
std::string CodepointsToUtf8(const std::vector<char32_t>& cps);
std::string CodepointToUtf8(char32_t c);
int TextLength(const std::string& s);                          // in code points
std::string TextMid(const std::string& s, int start, int count = -1);  // 0-based, in code points
char32_t TextCharAt(const std::string& s, int index);          // 0 when out of range
int TextFind(const std::string& s, const std::string& sub, int start = 0);  // code-point index or -1

// Full Unicode simple case mapping, independent of the locale.
std::string ToUpper(const std::string& s);
std::string ToLower(const std::string& s);
char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);
bool EqualsNoCase(const std::string& a, const std::string& b);
// Removes the characters with codes up to 32 at both ends.
std::string Trim(const std::string& s);

// Decoding of file bytes: a byte-order mark selects UTF-8 or UTF-16 of either byte order; without
// one each byte is one Latin-1 character.
std::string DecodeTextBytes(const std::string& bytes);
// Encoding for saving: one byte per character when every character is at most 255, else the bytes
// FF FE and UTF-16 little-endian.
std::string EncodeTextBytes(const std::string& text);
// The bytes FF FE and the code points as UTF-16 little-endian.
std::string Utf16LEBytes(const std::vector<char32_t>& cps);
// One byte per character (the low 8 bits of each code point); for writers that want that form.
std::string TextToLatin1(const std::string& text);
std::string Latin1ToText(const std::string& bytes);

// Every occurrence of what, left to right, without overlap; case matters; an empty what changes nothing.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with);

}  // namespace eg
