// Copying game objects: every class the engine and the game register copies by the game object's
// one set of steps. A copy is a new object of its class that saves as its original does; whether it
// carries the original's values and whether it is started is its kind's, and a class not named
// below copies as its nearest named base.
#include <string>

#include "core/reflect.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "engine/scene/gameobject.h"
#include "engine/values/appvar.h"
#include "tests/game/shell/shell_fixture.h"

using namespace eg;
using namespace shelltest;

namespace {

std::string SavedText(const Ref<TGameObject>& o) {
    auto bf = CreateBlockFile("Object");
    o->Save(bf);
    return BlockFileText(bf);
}

// A value bound to the object's alpha, so that a copy of it must be bound to the copy.
Ref<TAppVar> AddAlphaVar(const Ref<TGameObject>& o) {
    auto v = CreateAppVar("glow");
    v->PointerType = 1;
    o->AddAppVar(v);
    v->UpdatePointerType(o);
    v->SetBoth(0.25f);
    return v;
}

struct CopyKind {
    const char* cls;
    bool carriesValues;
    bool started;
};

// The text widgets and the sound source copy their data only: their copies wait to be started with
// the tree they are put into, so a copied sound source never starts its sound by being copied.
const CopyKind kKinds[] = {
    {"TGameObject", true, true},
    {"TUILabel", false, false},
    {"TUITextBox", false, false},
    {"TAppSoundSource", false, false},
};

const CopyKind& KindOf(const ClassInfo* cls) {
    for (const ClassInfo* c = cls; c; c = c->base)
        for (const CopyKind& k : kKinds)
            if (c->name == k.cls) return k;
    return kKinds[0];
}

class CopyTest : public ShellTest {};

TEST_F(CopyTest, EveryRegisteredGameObjectCopiesAsANewObjectOfItsClassThatSavesTheSame) {
    for (const ClassInfo* cls : AllClasses()) {
        if (!cls->factory || !cls->Extends("TGameObject")) continue;
        SCOPED_TRACE(cls->name);
        const CopyKind& kind = KindOf(cls);
        const Ref<TGameObject> src = GetAppObjectType(0, cls->name);
        ASSERT_TRUE(src);
        src->Name = "Original";
        src->Dim->x = 12;
        src->Dim->y = 34;
        src->TFR->Rotation = 30;
        src->RGB->a = 0.5f;
        src->DrawLayer = 3;
        src->isEnabled = 0;
        auto child = New<TGameObject>();
        child->Name = "Inside";
        child->Dim->x = 5;
        src->AddChild(child);
        const Ref<TAppVar> glow = AddAlphaVar(src);
        src->Start();

        const Ref<TGameObject> copy = src->Copy();
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), src.get());
        EXPECT_EQ(ClassOf(copy.get()), cls);
        EXPECT_EQ(copy->Id, 0);
        EXPECT_EQ(copy->isStarted, kind.started ? 1 : 0);
        if (kind.carriesValues) {
            ASSERT_EQ(copy->GameObjectSpecialVars.Count(), 1);
            const Ref<TAppVar> bound = copy->GameObjectSpecialVars.First();
            EXPECT_NE(bound, glow);
            EXPECT_FLOAT_EQ(bound->Value(), 0.25f);
            EXPECT_EQ(bound->Pointer.get(), &copy->RGB->a);
        } else {
            EXPECT_TRUE(copy->GameObjectSpecialVars.IsEmpty());
            src->RemAppVar(glow);
        }
        EXPECT_EQ(SavedText(copy), SavedText(src));
    }
}

}  // namespace
