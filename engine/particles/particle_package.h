#pragma once
// TParticlePackage: the fixed particle pool of one emitter. It is filled once, when the emitter
// starts, with particles cloned from a prototype; afterwards particles only move between the free
// list and the two active lists, one for alpha-blended particles (drawn first) and one for
// light-blended ones (drawn over them). Draw advances and draws every active particle once.
#include <vector>

#include "engine/particles/particle.h"
#include "platform/gfx/gfx.h"
#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TGameObject;
struct FieldInfo;

class TParticlePackage : public Object {
    EG_REFLECT(TParticlePackage)
    // Which list a particle stands in.
    enum ListId { kNone = 0, kFree = 1, kAlphaList = 2, kLightList = 3 };

    TParticlePackage() = default;
    ~TParticlePackage() override;
    TParticlePackage(const TParticlePackage&) = delete;
    TParticlePackage& operator=(const TParticlePackage&) = delete;

    // Factor on the alpha of every particle drawn without its lock object.
    float Alpha = 1.0f;

    virtual int Free();
    virtual int ClearParticles();
    // count particles made by the prototype, all free; then the lock object.
    virtual int Init(int count, const Ref<TParticle>& prototype, const Ref<TGameObject>& lockObject);
    // 1 when no particle is active.
    virtual int isEmpty();
    // Active particles, waiting ones included.
    virtual int Count();
    virtual int Draw();
    // As Draw, but waiting particles are drawn too.
    virtual int DrawAt();
    virtual int SetLockObject(const Ref<TGameObject>& object);
    // A free particle moved to the active list of the blend and reset; none when all are in use.
    // Blend 4 takes the light list; every other blend the alpha list.
    virtual Ref<TParticle> GetEmptyParticle(int blend);
    // Appends a particle of this pool that stands in no list to the active list of its blend.
    virtual int AddParticle(const Ref<TParticle>& particle);
    // Back to the free list, from whichever active list holds it.
    virtual int DestroyParticle(TParticle* particle);
    virtual const FieldInfo* FindField(const std::string& name);

    Ref<TGameObject> GetLockObject() const { return LockObject.lock(); }
    int FreeCount() const { return lists_[kFree].count; }
    int AlphaCount() const { return lists_[kAlphaList].count; }
    int LightCount() const { return lists_[kLightList].count; }
    int Size() const { return static_cast<int>(particles_.size()); }
    // The particles of one list in list order (for inspection; the loops walk the links).
    std::vector<TParticle*> ListOf(ListId id) const;

private:
    struct Chain {
        TParticle* head = nullptr;
        TParticle* tail = nullptr;
        int count = 0;
    };
    void Append(ListId id, TParticle* p);
    void Unlink(TParticle* p);
    static ListId ListForBlend(int blend) { return blend == 4 ? kLightList : kAlphaList; }
    template <class Visit> void Walk(ListId id, Visit visit);
    // Advances the particles of both lists and draws them in order, a run of particles with one
    // picture and blend as one batch; waiting ones too when drawWaiting.
    void DrawPass(bool drawWaiting);

    // The lock object is usually the emitter that owns this pool: a weak link, so no cycle.
    WeakRef<TGameObject> LockObject;
    std::vector<Ref<TParticle>> particles_;  // every particle of the pool, in creation order
    Chain lists_[4];
    std::vector<Sprite> batch_;  // the run being gathered, kept between frames
};

void RegisterParticlePackageClass();

}  // namespace eg
