#include "engine/data/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "core/text.h"

namespace eg {

namespace {
bool IsSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
}  // namespace

int TextToInt(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n && IsSpace(static_cast<unsigned char>(text[i]))) ++i;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    uint32_t v = 0;
    if (i < n && text[i] == '$') {
        for (++i; i < n; ++i) {
            char c = text[i];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else break;
            v = v * 16u + static_cast<uint32_t>(d);
        }
    } else if (i < n && text[i] == '%') {
        for (++i; i < n && (text[i] == '0' || text[i] == '1'); ++i) v = v * 2u + static_cast<uint32_t>(text[i] - '0');
    } else {
        for (; i < n && IsDigit(static_cast<unsigned char>(text[i])); ++i) v = v * 10u + static_cast<uint32_t>(text[i] - '0');
    }
    if (neg) v = 0u - v;
    return static_cast<int>(v);
}

float TextToFloat(const std::string& text) {
    // Each character gives its low byte; plain ASCII text is already that byte string.
    std::string low;
    std::string_view bytes = text;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            for (char32_t cp : Utf8ToCodepoints(text)) low += static_cast<char>(cp & 0xFF);
            bytes = low;
            break;
        }

    size_t i = 0, n = bytes.size();
    while (i < n && IsSpace(static_cast<unsigned char>(bytes[i]))) ++i;
    bool neg = false;
    if (i < n && (bytes[i] == '+' || bytes[i] == '-')) neg = bytes[i++] == '-';
    size_t start = i;
    // Words: inf, infinity, nan (any case).
    auto lowerAt = [&](size_t k) { return k < n ? static_cast<char>(bytes[k] | 0x20) : '\0'; };
    if (lowerAt(i) == 'i' && lowerAt(i + 1) == 'n' && lowerAt(i + 2) == 'f') {
        float inf = std::numeric_limits<float>::infinity();
        return neg ? -inf : inf;
    }
    if (lowerAt(i) == 'n' && lowerAt(i + 1) == 'a' && lowerAt(i + 2) == 'n') return std::numeric_limits<float>::quiet_NaN();
    while (i < n && IsDigit(static_cast<unsigned char>(bytes[i]))) ++i;
    const size_t intEnd = i, fracStart = i + 1;
    if (i < n && bytes[i] == '.') {
        ++i;
        while (i < n && IsDigit(static_cast<unsigned char>(bytes[i]))) ++i;
    }
    const size_t fracEnd = i;
    size_t digits = (intEnd - start) + (fracEnd > intEnd ? fracEnd - fracStart : 0);
    if (digits == 0) return 0.0f;
    long long exponent = 0;  // held within +-10^12: far past where any double ends
    if (i < n && (bytes[i] == 'e' || bytes[i] == 'E')) {
        size_t k = i + 1;
        bool ne = false;
        if (k < n && (bytes[k] == '+' || bytes[k] == '-')) ne = bytes[k++] == '-';
        if (k < n && IsDigit(static_cast<unsigned char>(bytes[k]))) {
            for (; k < n && IsDigit(static_cast<unsigned char>(bytes[k])); ++k)
                if (exponent < 1000000000000LL) exponent = exponent * 10 + (bytes[k] - '0');
            i = k;
            if (ne) exponent = -exponent;
        }
    }
    double v = 0;
    auto r = std::from_chars(bytes.data() + start, bytes.data() + i, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinity or zero, by the decimal exponent of the
        // first digit that is not 0 (the digits cannot all be 0 here).
        long long lead = 0;
        size_t k = start;
        while (k < intEnd && bytes[k] == '0') ++k;
        if (k < intEnd) {
            lead = static_cast<long long>(intEnd - k) - 1;
        } else {
            k = fracStart;
            while (k < fracEnd && bytes[k] == '0') ++k;
            lead = -static_cast<long long>(k - fracStart + 1);
        }
        v = lead + exponent < 0 ? 0.0 : std::numeric_limits<double>::infinity();
    }
    float f = static_cast<float>(v);
    return neg ? -f : f;
}

std::string IntToText(int value) { return std::to_string(value); }

std::string FloatToText(float value) {
    double d = value;
    if (!std::isfinite(d)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%#.9g", d);
        return buf;
    }
    // "%#.9g" from the nine significant digits and the exponent that the exponent form with eight
    // decimals gives (the same rounding): that form itself below 1e-4 and from 1e9 on, else the
    // digits laid out around a point that is always written.
    char sci[32];
    char* end = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific, 8).ptr;
    const char* p = sci;
    std::string out;
    if (*p == '-') out += *p++;
    const char* e = p + 10;  // after d.dddddddd
    int exp = 0;
    for (const char* q = e + 2; q < end; ++q) exp = exp * 10 + (*q - '0');
    if (e[1] == '-') exp = -exp;
    if (exp < -4 || exp >= 9) return std::string(sci, end);
    char digits[9];
    digits[0] = p[0];
    std::memcpy(digits + 1, p + 2, 8);
    if (exp >= 0) {
        out.append(digits, static_cast<size_t>(exp) + 1);
        out += '.';
        out.append(digits + exp + 1, static_cast<size_t>(8 - exp));
    } else {
        out += "0.";
        out.append(static_cast<size_t>(-exp - 1), '0');
        out.append(digits, 9);
    }
    return out;
}

}  // namespace eg
