/*
 * Reads UTF-8 text into code points and writes it back, with counting, slicing, searching, case
 * mapping and file encoding built on top. DecodeOne does the reading and AppendUtf8 most of the
 * writing, so these two settle how bad data looks: a malformed byte reads as the character of its
 * own value, and a code point that cannot be encoded is written as U+FFFD. Character positions are
 * found by walking from the start of the string, so an indexed call costs more the further in it
 * reaches. The locale in CaseFacet is made once and then only read.
 */
#include "core/text.h"

#include <locale>
#include <optional>
#include <stdexcept>

namespace eg {

namespace {

// Case mapping goes through a locale of its own so that the program's global locale (never set,
// normally "C") cannot turn it into ASCII-only mapping. None when no UTF-8 locale is installed.
const std::ctype<wchar_t>* CaseFacet() {
    // std::locale throws for a name the system lacks, so the first name that constructs wins. The
    // static keeps the locale alive, and with it the facet pointer handed out below.
    static const std::optional<std::locale> loc = []() -> std::optional<std::locale> {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            try {
                return std::locale(name);
            } catch (const std::runtime_error&) {
            }
        }
        return std::nullopt;
    }();
    return loc ? &std::use_facet<std::ctype<wchar_t>>(*loc) : nullptr;
}

void AppendUtf8(std::string& out, char32_t c) {
    // This must come before the length is chosen, or a surrogate would be written as an invalid
    // three-byte form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC, for example, gives E2 (top four bits), 82 (middle six) and AC (low six).
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one code point at s[i]; advances i. A malformed sequence yields its first byte as a
// Latin-1 character.
char32_t DecodeOne(const std::string& s, size_t& i) {
    // The caller must ensure i < s.size(). Every path moves i on by at least one, which is what
    // ends the callers' loops.
    unsigned char b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) { ++i; return b0; }
    int len = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) { len = 2; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; c = b0 & 0x07; }
    // Covers a stray continuation byte, an impossible lead byte and a sequence cut off by the end
    // of the string. Only one byte is consumed, so decoding resumes at the very next one.
    if (len == 0 || i + len > s.size()) { ++i; return b0; }
    for (int k = 1; k < len; ++k) {
        unsigned char b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) { ++i; return b0; }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are malformed too.
    static const char32_t minFor[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, so C0 is returned alone and 80 is
    // read by the next call.
    if (c < minFor[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) { ++i; return b0; }
    i += len;
    return c;
}

std::string MapCase(const std::string& s, char32_t (*f)(char32_t)) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {  // fast path for ASCII
            // The cast to one byte relies on f mapping ASCII to ASCII, as UpperChar and LowerChar
            // do.
            out += static_cast<char>(f(b));
            ++i;
        } else {
            AppendUtf8(out, f(DecodeOne(s, i)));
        }
    }
    return out;
}

// Byte offset of code point index idx (s.size() when past the end).
size_t ByteOffset(const std::string& s, int idx) {
    size_t i = 0;
    while (idx > 0 && i < s.size()) { DecodeOne(s, i); --idx; }
    return i;
}

}  // namespace

std::vector<char32_t> Utf8ToCodepoints(const std::string& s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) out.push_back(DecodeOne(s, i));
    return out;
}

std::string CodepointsToUtf8(const std::vector<char32_t>& cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) AppendUtf8(out, c);
    return out;
}

std::string CodepointToUtf8(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

int TextLength(const std::string& s) {
    int n = 0;
    size_t i = 0;
    while (i < s.size()) { DecodeOne(s, i); ++n; }
    return n;
}

std::string TextMid(const std::string& s, int start, int count) {
    // Positions before the text use up the count: start -2 with count 5 on "hello" becomes start 0
    // with count 3, "hel". A negative count means up to the end and is left alone.
    if (start < 0) {
        if (count >= 0) {
            count += start;
            if (count <= 0) return "";
        }
        start = 0;
    }
    size_t a = ByteOffset(s, start);
    // ByteOffset stops at s.size(), so a start past the end gives an empty string here and substr
    // does not throw.
    if (count < 0) return s.substr(a);
    size_t b = a;
    while (count > 0 && b < s.size()) { DecodeOne(s, b); --count; }
    return s.substr(a, b - a);
}

char32_t TextCharAt(const std::string& s, int index) {
    if (index < 0) return 0;
    size_t i = ByteOffset(s, index);
    if (i >= s.size()) return 0;
    return DecodeOne(s, i);
}

int TextFind(const std::string& s, const std::string& sub, int start) {
    if (start < 0) start = 0;
    size_t from = ByteOffset(s, start);
    if (from > s.size()) return -1;
    // The search runs on bytes; in well-formed UTF-8 a match can only begin on a character
    // boundary. An empty sub matches at once, so looking for it from 10 in "abc" returns 3.
    size_t pos = s.find(sub, from);
    if (pos == std::string::npos) return -1;
    // Count code points before the hit.
    int idx = 0;
    size_t i = 0;
    while (i < pos) { DecodeOne(s, i); ++idx; }
    return idx;
}

char32_t UpperChar(char32_t c) {
    // ASCII is mapped without the facet, so it works even when no UTF-8 locale is installed; other
    // characters then come back unchanged.
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    const std::ctype<wchar_t>* f = CaseFacet();
    return f ? static_cast<char32_t>(f->toupper(static_cast<wchar_t>(c))) : c;
}

char32_t LowerChar(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    const std::ctype<wchar_t>* f = CaseFacet();
    return f ? static_cast<char32_t>(f->tolower(static_cast<wchar_t>(c))) : c;
}

std::string ToUpper(const std::string& s) { return MapCase(s, UpperChar); }
std::string ToLower(const std::string& s) { return MapCase(s, LowerChar); }

bool EqualsNoCase(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Compared by code point, because the two cases of a letter may differ in byte length and
        // the string sizes prove nothing.
        if (UpperChar(DecodeOne(a, i)) != UpperChar(DecodeOne(b, j))) return false;
    }
    // Both strings must be used up, otherwise a prefix would count as equal.
    return i == a.size() && j == b.size();
}

// The unsigned casts matter: where char is signed, the bytes of non-ASCII characters would be
// negative and be trimmed as well. An all-blank string ends with a == b and gives "".
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= 32) ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 32) --b;
    return s.substr(a, b - a);
}

std::string DecodeTextBytes(const std::string& bytes) {
    auto u = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t n = bytes.size();
    if (n >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
        // Already UTF-8; malformed sequences become the Latin-1 characters of their bytes.
        std::string rest = bytes.substr(3);
        return CodepointsToUtf8(Utf8ToCodepoints(rest));
    }
    if (n >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF))) {
        bool le = u(0) == 0xFF;
        std::string out;
        out.reserve(n);
        size_t i = 2;
        auto unit = [&](size_t k) -> char32_t {
            return le ? (u(k) | (u(k + 1) << 8)) : ((u(k) << 8) | u(k + 1));
        };
        while (i + 1 < n) {
            char32_t c = unit(i);
            i += 2;
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
                char32_t lo = unit(i);
                // The second unit is consumed only if it completes the pair; otherwise the next
                // round reads it by itself.
                if (lo >= 0xDC00 && lo <= 0xDFFF) {
                    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                    i += 2;
                }
            }
            AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD
        }
        return out;  // a trailing odd byte is dropped
    }
    return Latin1ToText(bytes);
}

std::string EncodeTextBytes(const std::string& text) {
    std::vector<char32_t> cps = Utf8ToCodepoints(text);
    // A single character above 255 switches the whole text to UTF-16. Empty text stays narrow and
    // gives no bytes, not even the mark.
    bool narrow = true;
    for (char32_t c : cps)
        if (c > 255) { narrow = false; break; }
    std::string out;
    if (narrow) {
        out.reserve(cps.size());
        for (char32_t c : cps) out += static_cast<char>(c);
        return out;
    }
    return Utf16LEBytes(cps);
}

std::string Utf16LEBytes(const std::vector<char32_t>& cps) {
    std::string out;
    out.reserve(2 + cps.size() * 2);
    out += "\xFF\xFE";
    auto put = [&](char32_t w) {
        out += static_cast<char>(w & 0xFF);
        out += static_cast<char>((w >> 8) & 0xFF);
    };
    for (char32_t c : cps) {
        if (c >= 0x10000) {
            // The reverse of the pairing in DecodeTextBytes: 0x1F600 leaves 0xF600, whose upper
            // bits give D83D and lower ten DE00.
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

std::string TextToLatin1(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) out += static_cast<char>(DecodeOne(text, i) & 0xFF);
    return out;
}

std::string Latin1ToText(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Bytes from 80 up grow to two, E9 becoming C3 A9, so the result can be twice as long as the
    // input.
    for (unsigned char b : bytes) AppendUtf8(out, b);
    return out;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // An empty what would match at every position, and inserting text there would never end.
    if (what.empty()) return text;
    // Stepping over the inserted text keeps it from being searched again: "a" to "aa" turns "aba"
    // into "aabaa".
    for (size_t pos = 0; (pos = text.find(what, pos)) != std::string::npos; pos += with.size())
        text.replace(pos, what.size(), with);
    return text;
}

}  // namespace eg
