/*
 * Converts between texts and plain values in both directions. The word readers compare an
 * upper-cased copy with a fixed set of words and hand anything else to TextToInt, so numeric
 * spellings work too. The tests look only at the characters and convert nothing, which lets a
 * caller choose a conversion first. The functions keep no state between calls.
 */
#include "engine/data/strconv.h"

#include <cmath>
#include <cstdio>

#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "core/text.h"

namespace eg {

// The result is not limited to 0 and 1: a text outside the four spellings goes through TextToInt,
// so "5" is not reduced to 1.
int ReadBoolString(const std::string& text) {
    std::string u = ToUpper(text);
    if (u == "0") return 0;
    if (u == "1") return 1;
    if (u == "TRUE") return 1;
    if (u == "FALSE") return 0;
    return TextToInt(text);
}

int ReadBlendString(const std::string& text) {
    std::string u = ToUpper(text);
    if (u == "MASKBLEND") return 1;
    if (u == "SOLIDBLEND") return 2;
    if (u == "ALPHABLEND") return 3;
    if (u == "LIGHTBLEND") return 4;
    if (u == "SHADEBLEND") return 5;
    return TextToInt(text);
}

// Needs exactly one point, so "12" is no float here and "1.2.3" fails at its second point.
// Exponent forms fail as well, because 'e' is not accepted.
int isStringFloat(const std::string& text) {
    std::string t = Trim(text);
    int points = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '-' && i == 0) continue;
        if (c == '.' && ++points == 1) continue;
        return 0;
    }
    return points == 1 ? 1 : 0;
}

int isStringInt(const std::string& text) {
    std::string t = Trim(text);
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') continue;
        // A minus counts only as the first character after trimming; "1-2" is refused.
        if (c == '-' && i == 0) continue;
        return 0;
    }
    return 1;
}

int isStringBool(const std::string& text) {
    std::string u = ToUpper(text);
    return u == "TRUE" || u == "FALSE" ? 1 : 0;
}

int isASCIIInt(int code) { return (code >= 48 && code <= 57) || code == 45 ? 1 : 0; }

int isASCIIFloat(int code) { return isASCIIInt(code) || code == 46 ? 1 : 0; }

std::string FloatToString(float x) {
    // A value beyond the 32-bit range never counts as integral: it takes the exponent form instead
    // of wrapping around.
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 2147483648.0f)
        return std::to_string(static_cast<int>(x));
    return FloatToText(x);
}

std::string IntArrayToSingleString(const std::vector<int>& values, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += separator;
        out += std::to_string(values[i]);
    }
    return out;
}

// Undoes IntArrayToSingleString when given the same separator: "4,-1,7" with "," gives 4, -1, 7.
std::vector<int> IntArrayFromSingleString(const std::string& text, const std::string& separator) {
    std::vector<int> out;
    for (auto& piece : ExplodeText(text, separator, "", "")) out.push_back(TextToInt(piece));
    return out;
}

}  // namespace eg
