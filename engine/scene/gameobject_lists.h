#pragma once
// Game-object lists as texts of their ids and back.
#include <string>
#include <vector>

#include "engine/data/helpers.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppObj;
class TGameObject;

namespace listdetail {
int GameObjectIdOf(const Ref<Object>& o, bool& isGameObject);
}

// The ids of the list's game objects joined by single blanks; other elements are skipped.
template <class T> std::string GameObjectListToString(const TList<Ref<T>>& list) {
    std::vector<int> ids;
    for (auto& e : list) {
        bool ok = false;
        int id = listdetail::GameObjectIdOf(e, ok);
        if (ok) ids.push_back(id);
    }
    return IntArrayToString(ids);
}
// The game objects below the root named by the ids of the text (each number is the object's id).
TList<Ref<TGameObject>> GameObjectListFromString(const std::string& text, const Ref<TAppObj>& root);

}  // namespace eg
