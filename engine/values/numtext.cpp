#include "engine/values/numtext.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace eg::valtext {

std::string Float9g(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.9g", static_cast<double>(v));
    return buf;
}

std::string Float(float v) {
    // Beyond the 32-bit range a value never counts as integral (and the cast would be undefined).
    double d = v;
    if (d > -2147483649.0 && d < 2147483648.0) {
        int32_t i = static_cast<int32_t>(v);
        if (static_cast<float>(i) == v) return std::to_string(i);
    }
    return Float9g(v);
}

int ToInt(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool neg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) { neg = s[i] == '-'; ++i; }
    uint32_t v = 0;
    if (i < n && s[i] == '$') {
        for (++i; i < n; ++i) {
            char c = s[i];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) break;
            v = v * 16 + static_cast<uint32_t>(d);
        }
    } else if (i < n && s[i] == '%') {
        for (++i; i < n && (s[i] == '0' || s[i] == '1'); ++i) v = v * 2 + static_cast<uint32_t>(s[i] - '0');
    } else {
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + static_cast<uint32_t>(s[i] - '0');
    }
    if (neg) v = 0u - v;
    return static_cast<int32_t>(v);
}

float ToFloat(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n && static_cast<unsigned char>(s[i]) <= 32) ++i;
    bool neg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) { neg = s[i] == '-'; ++i; }
    size_t start = i, digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    }
    if (digits == 0) return 0.0f;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < n && s[j] >= '0' && s[j] <= '9') {
            while (j < n && s[j] >= '0' && s[j] <= '9') ++j;
            i = j;
        }
    }
    std::string num = s.substr(start, i - start);
    if (num.front() == '.') num.insert(num.begin(), '0');
    if (num.back() == '.') num.pop_back();
    float v = 0.0f;
    auto r = std::from_chars(num.data(), num.data() + num.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a float: the nearest float of the double reading (inf or 0).
        double d = 0.0;
        std::from_chars(num.data(), num.data() + num.size(), d);
        v = static_cast<float>(d);
    }
    return neg ? -v : v;
}

std::vector<std::string> Split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    if (sep.empty()) { out.push_back(text); return out; }
    size_t pos = 0;
    for (;;) {
        size_t f = text.find(sep, pos);
        if (f == std::string::npos) {
            if (pos < text.size()) out.push_back(text.substr(pos));
            break;
        }
        out.push_back(text.substr(pos, f - pos));
        pos = f + sep.size();
    }
    return out;
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= 32) ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 32) --b;
    return s.substr(a, b - a);
}

}  // namespace eg::valtext
