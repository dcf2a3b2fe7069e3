#pragma once
// The scheme shared by the key-framed curves: keys ordered by position through the engine list's
// stable merge sort, and the search of the pair of keys around a position.
#include <cstdint>
#include <string>
#include <vector>

#include "core/list.h"
#include "core/object.h"

namespace eg::keycurve {

// The key comparison: the whole part of 1000 × b − 1000 × a in single precision. Keys closer than
// 1/1000 compare equal, so the order is not a strict weak ordering and only a stable list merge sort
// gives the orders the data relies on.
inline int ComparePositions(float a, float b) {
    float d = 1000.0f * b - 1000.0f * a;
    if (!(d > -2147483648.0f && d < 2147483648.0f)) return d > 0 ? INT32_MAX : d < 0 ? INT32_MIN : 0;
    return static_cast<int>(d);
}

// Runs the list sort in its descending mode under the comparison: ascending positions, a key moving
// before an earlier one only when it is lower by at least 1/1000. Empty slots are dropped.
template <class K, class Cmp> std::vector<Ref<K>> SortedKeys(const std::vector<Ref<K>>& keys, Cmp cmp) {
    TList<Ref<K>> list;
    for (auto& k : keys)
        if (k) list.AddLast(k);
    list.Sort([&](const Ref<K>& a, const Ref<K>& b) { return cmp(a, b); }, false);
    return std::vector<Ref<K>>(list.begin(), list.end());
}

// The pair search: the first i with key[i] <= p < key[i+1]; otherwise both keys are the last one and
// the fraction is 1. Keys at equal positions never form a pair.
template <class K> void FindTwo(const std::vector<Ref<K>>& keys, float K::*pos, float p, Ref<K>& first,
                                Ref<K>& second, float& per) {
    size_t n = keys.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        float a = (*keys[i]).*pos, b = (*keys[i + 1]).*pos;
        if (a <= p && p < b) {
            first = keys[i];
            second = keys[i + 1];
            per = (p - a) / (b - a);
            return;
        }
    }
    if (n == 0) {
        first.reset();
        second.reset();
    } else {
        first = keys[n - 1];
        second = keys[n - 1];
    }
    per = 1.0f;
}

// Index of that key object; 0 when absent.
template <class K> int IndexOf(const std::vector<Ref<K>>& keys, const Ref<K>& key) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<int>(i);
    return 0;
}

// The keys' texts joined by the separator.
template <class K> std::string JoinKeys(const std::vector<Ref<K>>& keys, const char* sep) {
    std::string s;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i) s += sep;
        if (keys[i]) s += keys[i]->ToString();
    }
    return s;
}

}  // namespace eg::keycurve
