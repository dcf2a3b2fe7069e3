/*
 * Emits particles that travel along tracks. EmitParticle draws a birth point into the shared
 * scratch point, picks a look, a route and a life, and hands them to CreateRoutedParticle, which
 * takes a particle from the package. Copying, saving and loading run the base emitters' parts
 * first and then the routes.
 */
#include "engine/particles/routed_emitter.h"

#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "platform/os/system.h"
#include "engine/particles/particles_state.h"

namespace eg {

TRoutedEmitter::TRoutedEmitter() {
    // Gives a new emitter one route, since EmitParticle returns none while Routes is empty.
    Routes.push_back(CreateDefaultTrack());
    // The base named the object while it was only a TGameObject.
    Name.clear();
    CreateNewGameObject(*this);
}

Ref<TRoutedEmitter> CreateRoutedEmitter() {
    auto e = New<TRoutedEmitter>();
    return e;
}

Ref<TGameObject> TRoutedEmitter::Instantiate() { return New<TRoutedEmitter>(); }

Ref<TParticle> TRoutedEmitter::GetParticleInstance() { return New<TRoutedParticle>(); }

// The scratch point is shared by the emitters, so it is filled anew for each particle and read
// before the call returns.
Ref<TParticle> TRoutedEmitter::EmitParticle(int delay) {
    if (Routes.empty() || !Package) return nullptr;
    TDim& p = *particlesState.RandomDim;
    if (EmittShape) EmittShape->GetRandomDim2(p);
    else p.x = p.y = 0;
    Ref<TTransform> transform = PickTransform();
    Ref<TGradient> gradient = PickGradient();
    float ox = x, oy = y;
    int locked = 0;
    if (auto lock = GetLockedObject()) {
        ox = lock->x;
        oy = lock->y;
        locked = 1;
    }
    // The upper bound is the last index: three routes draw from 0 to 2, a single route from 0 to
    // 0.
    Ref<TTrack> route = Routes[static_cast<size_t>(Rand(0, static_cast<int>(Routes.size()) - 1))];
    const int life = RandomLife();
    Ref<TAppImage> image = GetParticleImage();
    // Tested before the pool is touched, so a null or keyless route does not use up a particle.
    if (!route || route->dim.empty()) return nullptr;
    return CreateRoutedParticle(ox, oy, *Package, image, SaturatingInt(p.x), SaturatingInt(p.y), delay, life,
                                ParticleBlend, route, transform, gradient, locked);
}

int TRoutedEmitter::AddRoute(const Ref<TTrack>& track) {
    Routes.push_back(track);
    return 0;
}

int TRoutedEmitter::RemoveRoute(const Ref<TTrack>& track) {
    for (auto it = Routes.begin(); it != Routes.end(); ++it)
        if (*it == track) {
            Routes.erase(it);
            break;
        }
    return 0;
}

// Each track is copied rather than shared, so freeing one emitter's routes leaves the other's
// alone. Null elements stay in place, which keeps the indices equal.
int TRoutedEmitter::CopyRoutedEmitterData(TRoutedEmitter& other) {
    other.Routes.clear();
    for (const auto& r : Routes) other.Routes.push_back(r ? r->Copy() : nullptr);
    return 0;
}

// Copies from this emitter into other, not the reverse; an object of another class is left
// unchanged.
int TRoutedEmitter::CopyOwn(const Ref<TGameObject>& other) {
    auto o = Cast<TRoutedEmitter>(other);
    if (!o) return 0;
    CopyEmitterData(*o);
    CopyBasicEmitterData(*o);
    CopyTransGradData(*o);
    return CopyRoutedEmitterData(*o);
}

int TRoutedEmitter::SaveRoutedEmitterData(const Ref<TBlockFile>& bf) {
    for (const auto& r : Routes)
        if (r) AddStringToBlock(bf, "Track", r->ToString(), 0, 1);
    return 0;
}

// Clearing first drops the constructor's default track. A block without "Track" entries therefore
// leaves no routes, and nothing is emitted until one is added.
int TRoutedEmitter::LoadRoutedEmitterData(const Ref<TBlockFile>& bf) {
    Routes.clear();
    for (const auto& e : GetBlockFileEntrysList(bf, "Track")) Routes.push_back(LoadTrackFromString(e->GetString(0)));
    return 0;
}

int TRoutedEmitter::SaveEmitterClass(const Ref<TBlockFile>& bf) {
    SaveBasicEmitterData(bf);
    SaveTransGradEmitter(bf);
    return SaveRoutedEmitterData(bf);
}

int TRoutedEmitter::LoadEmitterClass(const Ref<TBlockFile>& bf) {
    LoadBasicEmitterData(bf);
    LoadTransGradEmitter(bf);
    return LoadRoutedEmitterData(bf);
}

// The routes go first, then the base frees its own part; clearing the list makes later
// EmitParticle calls return none.
int TRoutedEmitter::FreeEmitter() {
    for (auto& r : Routes)
        if (r) r->Free();
    Routes.clear();
    return TTransGradEmitter::FreeEmitter();
}

void RegisterRoutedEmitterClass() {
    ClassInfo& c = RegisterClassOf<TRoutedEmitter>("TRoutedEmitter", "TTransGradEmitter");
    EG_FIELD(c, TRoutedEmitter, IsLocked);
    EG_FIELD(c, TRoutedEmitter, Routes);
}

}  // namespace eg
