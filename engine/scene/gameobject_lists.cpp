/*
 * Turns ids back into game objects by searching from a root, and tells the header's template which
 * elements count.
 */
#include "engine/scene/gameobject_lists.h"

#include "engine/scene/appobj.h"
#include "engine/scene/gameobject.h"

namespace eg {

int listdetail::GameObjectIdOf(const Ref<Object>& o, bool& isGameObject) {
    auto g = Cast<TGameObject>(o);
    isGameObject = g != nullptr;
    return g ? g->Id : 0;
}

TList<Ref<TGameObject>> GameObjectListFromString(const std::string& text, const Ref<TAppObj>& root) {
    TList<Ref<TGameObject>> out;
    if (!root) return out;
    // Ids the root cannot find are dropped without notice.
    for (int id : StringToIntArray(text))
        if (auto g = root->FindGameObjectId(id)) out.AddLast(g);
    return out;
}

}  // namespace eg
