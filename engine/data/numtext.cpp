#include "engine/data/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/text.h"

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
    std::string bytes;
    bool ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    if (ascii) bytes = text;
    else
        for (char32_t c : Utf8ToCodepoints(text)) bytes += static_cast<char>(c & 0xFF);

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
    size_t digits = 0;
    while (i < n && IsDigit(static_cast<unsigned char>(bytes[i]))) ++i, ++digits;
    if (i < n && bytes[i] == '.') {
        ++i;
        while (i < n && IsDigit(static_cast<unsigned char>(bytes[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0.0f;
    bool negExp = false;
    if (i < n && (bytes[i] == 'e' || bytes[i] == 'E')) {
        size_t k = i + 1;
        bool ne = false;
        if (k < n && (bytes[k] == '+' || bytes[k] == '-')) ne = bytes[k++] == '-';
        if (k < n && IsDigit(static_cast<unsigned char>(bytes[k]))) {
            while (k < n && IsDigit(static_cast<unsigned char>(bytes[k]))) ++k;
            i = k;
            negExp = ne;
        }
    }
    double v = 0;
    auto r = std::from_chars(bytes.data() + start, bytes.data() + i, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinity, or zero for a tiny value.
        v = negExp ? 0.0 : std::numeric_limits<double>::infinity();
    }
    float f = static_cast<float>(v);
    return neg ? -f : f;
}

std::string IntToText(int value) { return std::to_string(value); }

std::string FloatToText(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.9g", static_cast<double>(value));
    for (char* p = buf; *p; ++p)
        if (*p == ',') *p = '.';  // never a locale's decimal comma
    return buf;
}

}  // namespace eg
