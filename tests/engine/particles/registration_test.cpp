// Emitters as game objects: made by class name or saved type number, and saved with their type.
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "tests/engine/particles/particles_fixture.h"
#include "engine/scene/scene_state.h"

namespace particletest {
namespace {

// Emitters are created through the general object factory, saved to a block and loaded again.
// Loading takes two steps: the saved type number makes an empty object of the right class, then
// Load fills it. Two things come later still: the pool is made by Start, and a lock id becomes an
// object when the screen resolves its requests.
class RegistrationTest : public ParticleTest {};

TEST_F(RegistrationTest, EmittersAreMadeByTypeNumberOrClassName) {
    struct Case {
        int type;
        const char* className;
    } cases[] = {{10, "TStandardEmitter"}, {11, "TRoutedEmitter"}, {12, "TParticleSystemEmitter"}};
    for (const auto& c : cases) {
        // A name is used with type 0, and a number with an empty name; both ways must give the
        // same class.
        for (auto made : {eg::GetAppObjectType(c.type, ""), eg::GetAppObjectType(0, c.className)}) {
            ASSERT_NE(made, nullptr) << c.className;
            EXPECT_EQ(made->GetClass()->name, c.className);
            EXPECT_EQ(made->GetType(), c.type);
            EXPECT_EQ(made->Name, c.className);
            auto copy = made->Instantiate();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->GetType(), c.type);
        }
    }
}

TEST_F(RegistrationTest, ASavedEmitterComesBackAsItWas) {
    auto e = eg::CreateParticleSystemEmitter(33, nullptr);
    e->EmittShape = eg::LoadEmittShapeFromString("1|5|6");
    auto bf = eg::CreateBlockFile("Object");
    e->Save(bf);
    EXPECT_EQ(eg::GetBFInt(bf, "Type", 0), 12);
    auto back = eg::Cast<eg::TParticleSystemEmitter>(eg::GetAppObjectType(eg::GetBFInt(bf, "Type", 0), ""));
    ASSERT_NE(back, nullptr);
    back->Load(bf);
    EXPECT_EQ(back->Counter, 33);
    EXPECT_EQ(back->EmittShape->ToString(), "1|5.00000000|6.00000000");
    back->Start();
    // The pool takes its size from Counter at Start, so 33 particles show that the loaded count is
    // really used.
    EXPECT_EQ(back->Package->Size(), 33);
}

TEST_F(RegistrationTest, ALockIdIsResolvedOnceTheScreenHasLoaded) {
    auto screen = eg::New<eg::TAppScreen>();
    // The screen is made current before the emitter loads, so that ResolveRequests on it can
    // complete the lock.
    eg::sceneState.CurrLoadedScreen = screen;
    auto target = eg::New<eg::TGameObject>();
    target->Id = 42;
    screen->AddChild(target);
    auto e = eg::CreateStandardEmitter();
    auto bf = eg::CreateBlockFile("Object");
    eg::AddIntToBlock(bf, "LockedObject", 42);
    e->LoadEmitterData(bf);
    EXPECT_EQ(e->LockedObjectId, 42);
    // Loading only notes the id; the object it names might not be loaded yet.
    EXPECT_EQ(e->GetLockedObject(), nullptr);
    screen->ResolveRequests();
    EXPECT_EQ(e->GetLockedObject(), target);
    // The global reference would otherwise keep this screen current after the test.
    eg::sceneState.CurrLoadedScreen.reset();

    auto saved = eg::CreateBlockFile("Object");
    e->SaveEmitterData(saved);
    EXPECT_EQ(eg::GetBFInt(saved, "LockedObject"), 42);
}

// The count is limited when Start builds the pool, and the cut is reported rather than made
// silently.
TEST_F(RegistrationTest, AHugePoolFromDataIsCut) {
    auto e = eg::New<eg::TEmitter>();
    e->Counter = 2000000000;
    e->Start();
    EXPECT_EQ(e->Package->Size(), eg::TEmitter::kMaxPoolSize);
    EXPECT_TRUE(reports.Has("is cut to"));
}

}  // namespace
}  // namespace particletest
