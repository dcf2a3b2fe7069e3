#pragma once
// List and conversion helpers shared by the engine and the game: random choices from object lists,
// moving and swapping elements, integer lists as texts, and objects made by class name.
#include <string>
#include <vector>

#include "core/list.h"
#include "core/object.h"
#include "platform/os/system.h"

namespace eg {

// ---- Lists ----
// Null elements are skipped where a list is walked (not counted as positions) and dropped where
// a list is rebuilt.

template <class T> int RemoveAllFromList(TList<Ref<T>>& list, const Ref<T>& object) {
    auto& items = list.Items();
    for (auto it = items.begin(); it != items.end();) it = *it == object ? items.erase(it) : std::next(it);
    return 0;
}

template <class T = Object> std::vector<TList<Ref<T>>> CreateListsArray(int n) {
    return std::vector<TList<Ref<T>>>(n > 0 ? n : 0);
}

// One element at random (null for an empty list); taken out of the list when remove is set.
template <class T> Ref<T> GetRandomElementFromList(TList<Ref<T>>& list, int remove) {
    if (list.IsEmpty()) return nullptr;
    int k = Rand(1, list.Count());
    int n = 0;
    auto& items = list.Items();
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (!*it) continue;
        if (++n == k) {
            Ref<T> e = *it;
            if (remove) list.Remove(e);
            return e;
        }
    }
    return nullptr;
}

namespace listdetail {
template <class T> bool HasElement(const TList<Ref<T>>& list) {
    for (auto& e : list)
        if (e) return true;
    return false;
}
}  // namespace listdetail

template <class T> int RandomizeList(TList<Ref<T>>& list) {
    if (list.IsEmpty()) return 0;
    // Nulls are dropped first: taking elements out at random would never empty a list that holds them.
    RemoveAllFromList(list, Ref<T>());
    TList<Ref<T>> temp;
    while (!list.IsEmpty())
        if (auto e = GetRandomElementFromList(list, 1)) temp.AddLast(e);
    for (auto& e : temp) list.AddLast(e);
    return 0;
}

template <class T> TList<Ref<T>> CopyList(const TList<Ref<T>>& list) { return list; }

template <class T> TList<Ref<T>> CreateSumList(const TList<Ref<T>>& a, const TList<Ref<T>>& b) {
    TList<Ref<T>> out;
    for (auto& e : a)
        if (e) out.AddLast(e);
    for (auto& e : b)
        if (e) out.AddLast(e);
    return out;
}

// Up to n elements moved out of the list at random; none for an n of 0 or less.
template <class T> TList<Ref<T>> GetRandomElementsFromList(TList<Ref<T>>& list, int n) {
    TList<Ref<T>> out;
    while (out.Count() < n && listdetail::HasElement(list))
        if (auto e = GetRandomElementFromList(list, 1)) out.AddLast(e);
    return out;
}

template <class T> TList<Ref<T>> GetRandomPercentObjectsList(TList<Ref<T>>& list, float fraction) {
    TList<Ref<T>> out;
    int n = static_cast<int>(static_cast<float>(list.Count()) * fraction);
    for (int i = 0; i < n; ++i)
        if (auto e = GetRandomElementFromList(list, 1)) out.AddLast(e);
    return out;
}

template <class T> int GetObjectIndexAtList(const TList<Ref<T>>& list, const Ref<T>& object) {
    int i = 0;
    for (auto& e : list) {
        if (!e) continue;
        if (e == object) return i;
        ++i;
    }
    return -1;
}

template <class T> int SwapObjectsOnList(TList<Ref<T>>& list, const Ref<T>& a, const Ref<T>& b) {
    TList<Ref<T>> temp;
    for (auto& e : list) {
        if (!e) continue;
        temp.AddLast(e == a ? b : e == b ? a : e);
    }
    list.Clear();
    for (auto& e : temp)
        if (e) list.AddLast(e);
    return 0;
}

namespace listdetail {
template <class T> Ref<T> ElementAt(const TList<Ref<T>>& list, int pos) {
    int i = 0;
    for (auto& e : list) {
        if (!e) continue;
        if (i++ == pos) return e;
    }
    return nullptr;
}
template <class T> int Count(const TList<Ref<T>>& list) {
    int n = 0;
    for (auto& e : list) n += e ? 1 : 0;
    return n;
}
}  // namespace listdetail

template <class T> int MoveObjectAtListUp(TList<Ref<T>>& list, const Ref<T>& object) {
    int i = GetObjectIndexAtList(list, object);
    if (i <= 0) return 0;
    Ref<T> x = listdetail::ElementAt(list, i), y = listdetail::ElementAt(list, i - 1);
    if (x && y) SwapObjectsOnList(list, x, y);
    return 0;
}

template <class T> int MoveObjectAtListDown(TList<Ref<T>>& list, const Ref<T>& object) {
    int i = GetObjectIndexAtList(list, object);
    if (i == -1 || i >= listdetail::Count(list) - 1) return 0;
    Ref<T> x = listdetail::ElementAt(list, i), y = listdetail::ElementAt(list, i + 1);
    if (x && y) SwapObjectsOnList(list, x, y);
    return 0;
}

// ---- Texts of numbers and objects ----
std::vector<int> StringArrayToIntArray(const std::vector<std::string>& texts);
std::vector<int> StringToIntArray(const std::string& text);
std::string IntArrayToString(const std::vector<int>& numbers);


// ---- Reflection ----
Ref<Object> InstantiateClassObject(const Ref<Object>& object);
Ref<Object> InstantiateObjectByClassName(const std::string& name);

}  // namespace eg
