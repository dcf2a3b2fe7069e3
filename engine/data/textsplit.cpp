/*
 * Cuts texts into pieces and strips or collects marked stretches, with a few string helpers beside
 * them. The public splitters are thin fronts for two workers: Explode handles separators of
 * several characters, markers and quotes, while SimpleSplit cuts at single characters. Both, like
 * WalkMarked, decode UTF-8 to code points first, so a separator or marker outside ASCII still
 * counts as one character, and encode the pieces again on the way out.
 */
#include "engine/data/textsplit.h"

#include <cmath>
#include <cstdio>

#include "engine/data/strconv.h"
#include "core/text.h"

namespace eg {

namespace {
using Chars = std::vector<char32_t>;

// A marker is one character, or none at all ("" or a longer text, which never matches).
bool IsMarker(char32_t c, const Chars& marker) { return marker.size() == 1 && marker[0] == c; }

// Walks the text once, collecting characters in piece and flushing it at a separator that may cut.
// With "," as separator and "(" and ")" as markers, "a,(b,c),d" gives "a", "b,c", "d": the inner
// comma is protected and the brackets vanish.
std::vector<std::string> Explode(const std::string& text, const std::string& separator, const std::string& open,
                                 const std::string& close, bool quotes) {
    std::vector<std::string> out;
    Chars t = Utf8ToCodepoints(text), sep = Utf8ToCodepoints(separator);
    Chars om = Utf8ToCodepoints(open), cm = Utf8ToCodepoints(close);
    // An empty separator would match everywhere without moving i forward, so the loop would never
    // end; the text comes back as one piece instead.
    if (sep.empty()) {
        if (!text.empty()) out.push_back(text);
        return out;
    }
    Chars piece;
    bool inside = false, inQuotes = false;
    const bool noMarkers = open.empty() || close.empty();
    size_t i = 0;
    while (i < t.size()) {
        // Toggled before the cut test, so the protection already holds at the opening quote. The
        // quote itself is then copied like other characters.
        if (quotes && t[i] == U'"') inQuotes = !inQuotes;
        bool mayCut = (!inside || noMarkers) && !(quotes && inQuotes);
        if (mayCut && i + sep.size() <= t.size() && std::equal(sep.begin(), sep.end(), t.begin() + i)) {
            out.push_back(CodepointsToUtf8(piece));
            // Cleared after the push even when it was empty, which is how "a,,b" yields an empty
            // middle piece.
            piece.clear();
            i += sep.size();
            continue;
        }
        char32_t c = t[i++];
        // Without an open marker nothing is treated as a marker, so a close character stays in the
        // piece as ordinary text.
        if (open.empty()) piece.push_back(c);
        else if (!inside && IsMarker(c, om)) inside = true;
        else if (IsMarker(c, cm)) inside = false;
        else piece.push_back(c);
    }
    // Only a non-empty rest is added: "a," gives just "a", and an empty text gives no pieces.
    if (!piece.empty()) out.push_back(CodepointsToUtf8(piece));
    return out;
}

// The separators text is a set: a character found in it cuts on its own. Two separators in a row
// give an empty piece between them, while an empty last piece is dropped.
TStringList SimpleSplit(const std::string& text, const std::string& separators) {
    TStringList out;
    Chars t = Utf8ToCodepoints(text), seps = Utf8ToCodepoints(separators);
    Chars piece;
    for (char32_t c : t) {
        bool cut = false;
        for (char32_t s : seps) cut = cut || s == c;
        if (cut) {
            out.AddLast(CodepointsToUtf8(piece));
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (!piece.empty()) out.AddLast(CodepointsToUtf8(piece));
    return out;
}

std::vector<std::string> ToArray(const TStringList& list) { return {list.begin(), list.end()}; }

// One walk for both marker functions: extract collects the stretches, else the kept characters.
void WalkMarked(const std::string& text, const std::string& open, const std::string& close, int mode, bool extract,
                std::vector<std::string>& stretches, std::string& kept) {
    Chars t = Utf8ToCodepoints(text), om = Utf8ToCodepoints(open), cm = Utf8ToCodepoints(close);
    bool inside = false, inQuotes = false;
    Chars cur, keep;
    for (char32_t c : t) {
        // Decides whether a marker takes effect here; in mode 1 one inside quotes does not. Such a
        // marker still lands in the marker branches below and is not copied. With "<" and ">" in
        // mode 1, a"<b>"<c>d yields the stretch "c" when extracting and the text "abd" when
        // removing.
        bool recognised = mode == 0 || (mode == 1 && !inQuotes);
        if (IsMarker(c, om)) {
            if (recognised && !inside) inside = true;
        } else if (IsMarker(c, cm)) {
            if (recognised && inside) {
                inside = false;
                // A stretch is stored only when its close marker arrives, so one still open at the
                // end of the text is left out.
                if (extract) stretches.push_back(CodepointsToUtf8(cur));
                cur.clear();
            }
        } else if (c == U'"') {
            if (mode != 0) inQuotes = !inQuotes;
        } else if (extract) {
            if (inside) cur.push_back(c);
        } else if (!inside) {
            keep.push_back(c);
        }
    }
    kept = CodepointsToUtf8(keep);
}
}  // namespace

std::vector<std::string> ExplodeText(const std::string& text, const std::string& separator, const std::string& open,
                                     const std::string& close) {
    return Explode(text, separator, open, close, false);
}

std::vector<std::string> rozbijTekst(const std::string& text, const std::string& separator, const std::string& open,
                                     const std::string& close) {
    return Explode(text, separator, open, close, false);
}

// With "," as separator, a,"b,c" gives two pieces, the second still carrying its quotes.
std::vector<std::string> rozbijTekstQ(const std::string& text, const std::string& separator, const std::string& open,
                                      const std::string& close) {
    return Explode(text, separator, open, close, true);
}

TStringList SplitTextToList(const std::string& text, const std::string& separator) {
    // Only a separator of exactly one character splits.
    if (TextLength(separator) != 1) {
        TStringList out;
        if (!text.empty()) out.AddLast(text);
        return out;
    }
    return SimpleSplit(text, separator);
}

std::vector<std::string> SplitTextToArray(const std::string& text, const std::string& separator) {
    return ToArray(SplitTextToList(text, separator));
}

TStringList splitString(const std::string& text) { return SimpleSplit(text, "\n"); }
TStringList splitStringSpaces(const std::string& text) { return SimpleSplit(text, " "); }
std::vector<std::string> SplitStringToArray(const std::string& text) { return ToArray(splitStringSpaces(text)); }
// Spaces and line feeds both cut, so a line ending in a space gives an empty token before the next
// line.
TStringList CreateSimpleTokensList(const std::string& text) { return SimpleSplit(text, " \n"); }

std::vector<std::string> wyciagnijZnaczniki(const std::string& text, const std::string& open,
                                            const std::string& close, int mode) {
    std::vector<std::string> out;
    std::string kept;
    WalkMarked(text, open, close, mode, true, out, kept);
    return out;
}

std::string usunZnaczniki(const std::string& text, const std::string& open, const std::string& close, int mode) {
    std::vector<std::string> unused;
    std::string kept;
    WalkMarked(text, open, close, mode, false, unused, kept);
    return kept;
}

// Works on bytes without decoding: in UTF-8 the byte of '"' never occurs inside a longer
// character.
std::string usunCytat(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '"') out += c;
    return out;
}

// Trimming serves only the test; the items kept retain their own surrounding spaces.
std::vector<std::string> usunPuste(const std::vector<std::string>& items) {
    std::vector<std::string> out;
    for (auto& s : items)
        if (!Trim(s).empty()) out.push_back(s);
    return out;
}

// Stricter than isStringInt: there is no trimming and no minus, so " 5" and "-5" both give 0.
int jestCalkowita(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    return 1;
}

std::string GetStringLineFromList(const TStringList& list, const std::string& separator) {
    std::string out;
    // A flag rather than a test for an empty out, because an empty first item must still be
    // followed by a separator.
    bool first = true;
    for (auto& s : list) {
        if (!first) out += separator;
        out += s;
        first = false;
    }
    return out;
}

std::string CutFloatString(float x, int digits) {
    // The integer part, then the first decimals cut, not rounded; in single precision like the
    // rest of the engine's float texts. A negative value carries its sign once, and decimals
    // that begin with zeros keep them (3.05 -> "3.05").
    if (!std::isfinite(x)) return FloatToString(x);
    bool neg = x < 0;
    float a = std::fabs(x);
    float ip = std::trunc(a);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(ip));
    std::string whole = buf;
    if (digits < 1) return (neg ? "-" : "") + whole + ".0";
    if (digits > 9) digits = 9;  // a float holds no more decimals than that
    float factor = std::pow(10.0f, static_cast<float>(digits));
    // Shifts the wanted decimals in front of the point and removes the integer part: 3.05 with 2
    // digits gives 305, then 5, which the padding below turns into "05".
    float frac = std::fmod(a * factor, factor);
    // For a very large x the product overflows to infinity and fmod gives NaN; the decimals then
    // count as 0 instead of being cast from an invalid value.
    long long dec = std::isfinite(frac) ? static_cast<long long>(std::trunc(frac)) : 0;
    std::string d = std::to_string(dec);
    if (static_cast<int>(d.size()) < digits) d = std::string(digits - d.size(), '0') + d;
    // The sign is left off when only zeros remain after the cut: -0.04 with 1 digit gives "0.0".
    return (neg && (ip != 0 || dec != 0) ? "-" : "") + whole + "." + d;
}

// Decodes first so that an initial letter of several bytes is changed as a whole.
std::string UpperFirst(const std::string& text) {
    if (text.empty()) return text;
    Chars t = Utf8ToCodepoints(text);
    t[0] = UpperChar(t[0]);
    return CodepointsToUtf8(t);
}

int GetStringConvert(const std::string& text) {
    // The float test needs a point and the integer test refuses one, so no text passes both: "1.5"
    // gives 1, "15" gives 0 and "1.5x" gives 2.
    if (isStringFloat(text)) return 1;
    if (isStringInt(text) || isStringBool(text)) return 0;
    return 2;
}

}  // namespace eg
