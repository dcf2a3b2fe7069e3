// Game-object lists as texts of their ids.
#include <gtest/gtest.h>

#include "engine/scene/gameobject.h"
#include "engine/scene/gameobject_lists.h"

namespace eg {
namespace {

// Turns a list of game objects into a text of ids and back. Writing keeps list order and leaves
// out the plain object, so 5 is missing from "7 1 2".
TEST(ConversionHelpers, GameObjectListsRoundTrip) {
    auto root = New<TGameObject>();
    auto g1 = New<TGameObject>(), g2 = New<TGameObject>(), g3 = New<TGameObject>();
    auto plain = New<TAppObj>();
    g1->Id = 1;
    g2->Id = 2;
    g3->Id = 7;
    plain->Id = 5;
    root->AddChild(g1);
    root->AddChild(plain);
    g1->AddChild(g2);
    root->AddChild(g3);
    TList<Ref<TAppObj>> list;
    for (Ref<TAppObj> o : {Ref<TAppObj>(g3), plain, Ref<TAppObj>(g1), Ref<TAppObj>(g2)}) list.AddLast(o);
    std::string text = GameObjectListToString(list);
    EXPECT_EQ(text, "7 1 2");
    // Reading finds g2 below g1, and drops 99, which no object carries.
    auto back = GameObjectListFromString(text + " 99", root);
    EXPECT_EQ((std::vector<Ref<TGameObject>>(back.begin(), back.end())), (std::vector<Ref<TGameObject>>{g3, g1, g2}));
}

}  // namespace
}  // namespace eg
