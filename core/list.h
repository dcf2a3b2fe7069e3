#pragma once
// The engine's linked list of objects, with the stable merge sort the engine's orderings rely on.
// Sort(cmp, ascending): cmp(a, b) answers an integer; in ascending mode a stays before b when
// cmp(a, b) <= 0, in descending mode when cmp(a, b) >= 0. Equal elements keep their order.
#include <functional>
#include <list>

#include "core/assert.h"

namespace eg {

template <class T> class TList {
public:
    using Compare = std::function<int(const T&, const T&)>;
    using iterator = typename std::list<T>::iterator;
    using const_iterator = typename std::list<T>::const_iterator;

    iterator AddLast(T v) { items_.push_back(std::move(v)); return std::prev(items_.end()); }
    iterator AddFirst(T v) { items_.push_front(std::move(v)); return items_.begin(); }
    void Remove(const T& v) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (*it == v) { items_.erase(it); return; }
    }
    iterator Erase(iterator it) { return items_.erase(it); }
    void Clear() { items_.clear(); }
    bool Contains(const T& v) const {
        for (auto& x : items_) if (x == v) return true;
        return false;
    }
    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    T& First() { return items_.front(); }
    T& Last() { return items_.back(); }
    const T& First() const { return items_.front(); }
    const T& Last() const { return items_.back(); }
    // A position outside the list is the caller's fault; it gets an empty value.
    T ValueAtIndex(int i) const {
        EG_ASSERT(i >= 0 && i < Count());
        if (i < 0 || i >= Count()) return T{};
        auto it = items_.begin();
        std::advance(it, i);
        return *it;
    }

    void Sort(const Compare& cmp, bool ascending = true) {
        MergeSort(items_, cmp, ascending);
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::list<T>& Items() { return items_; }
    const std::list<T>& Items() const { return items_; }

private:
    static bool KeepOrder(const T& a, const T& b, const Compare& cmp, bool ascending) {
        int c = cmp(a, b);
        return ascending ? c <= 0 : c >= 0;
    }
    // Top-down merge sort by splicing the list's own links: no element is copied.
    static void MergeSort(std::list<T>& l, const Compare& cmp, bool ascending) {
        if (l.size() < 2) return;
        std::list<T> right;
        auto mid = l.begin();
        std::advance(mid, l.size() / 2);
        right.splice(right.begin(), l, mid, l.end());
        MergeSort(l, cmp, ascending);
        MergeSort(right, cmp, ascending);
        auto a = l.begin();
        while (a != l.end() && !right.empty()) {
            if (KeepOrder(*a, right.front(), cmp, ascending)) ++a;
            else l.splice(a, right, right.begin());
        }
        l.splice(l.end(), right);
    }

    std::list<T> items_;
};

}  // namespace eg
