#include "engine/particles/particle_package.h"

#include "engine/assets/image.h"
#include "engine/scene/gameobject.h"

namespace eg {

TParticlePackage::~TParticlePackage() {
    // Particles handed out to callers must not reach back into a pool that is gone.
    for (auto& p : particles_) p->Package = nullptr;
}

void TParticlePackage::Append(ListId id, TParticle* p) {
    Chain& c = lists_[id];
    p->prev_ = c.tail;
    p->next_ = nullptr;
    if (c.tail)
        c.tail->next_ = p;
    else
        c.head = p;
    c.tail = p;
    ++c.count;
    p->list_ = id;
}

void TParticlePackage::Unlink(TParticle* p) {
    if (p->list_ == kNone) return;
    Chain& c = lists_[p->list_];
    if (p->prev_)
        p->prev_->next_ = p->next_;
    else
        c.head = p->next_;
    if (p->next_)
        p->next_->prev_ = p->prev_;
    else
        c.tail = p->prev_;
    p->prev_ = p->next_ = nullptr;
    p->list_ = kNone;
    --c.count;
}

template <class Visit> void TParticlePackage::Walk(ListId id, Visit visit) {
    // A visited particle may leave its list (its life ends); the next one is taken beforehand, and
    // nothing joins an active list while the loop runs.
    for (TParticle* p = lists_[id].head; p;) {
        TParticle* next = p->next_;
        visit(p);
        p = next;
    }
}

std::vector<TParticle*> TParticlePackage::ListOf(ListId id) const {
    std::vector<TParticle*> out;
    for (TParticle* p = lists_[id].head; p; p = p->next_) out.push_back(p);
    return out;
}

int TParticlePackage::Init(int count, const Ref<TParticle>& prototype, const Ref<TGameObject>& lockObject) {
    if (prototype) {
        particles_.reserve(particles_.size() + static_cast<size_t>(count > 0 ? count : 0));
        for (int i = 0; i < count; ++i) {
            Ref<TParticle> p = prototype->MakeNewInstance();
            if (!p) break;
            p->Package = this;
            particles_.push_back(p);
            Append(kFree, p.get());
        }
    }
    return SetLockObject(lockObject);
}

Ref<TParticle> TParticlePackage::GetEmptyParticle(int blend) {
    TParticle* p = lists_[kFree].head;
    if (!p) return nullptr;
    Unlink(p);
    Append(ListForBlend(blend), p);
    p->Reset();
    return p->Self<TParticle>();
}

int TParticlePackage::AddParticle(const Ref<TParticle>& particle) {
    if (!particle || particle->Package != this || particle->list_ != kNone) return 0;
    Append(ListForBlend(particle->Blend), particle.get());
    return 0;
}

int TParticlePackage::DestroyParticle(TParticle* particle) {
    if (!particle || particle->Package != this || particle->list_ == kFree) return 0;
    Unlink(particle);
    Append(kFree, particle);
    return 0;
}

int TParticlePackage::isEmpty() { return AlphaCount() == 0 && LightCount() == 0 ? 1 : 0; }

int TParticlePackage::Count() { return AlphaCount() + LightCount(); }

int TParticlePackage::Draw() {
    DrawPass(false);
    return 0;
}

int TParticlePackage::DrawAt() {
    DrawPass(true);
    return 0;
}

namespace {
// A long run goes to the drawing layer in parts as its particles step, so that the layer can send
// the first ones to be drawn while the rest are still stepping.
constexpr size_t kSpritesPerCall = 256;
}  // namespace

void TParticlePackage::DrawPass(bool drawWaiting) {
    // The lock object cannot change while particles update, so it is looked up once.
    const Ref<TGameObject> lock = GetLockObject();
    const TAppImage* runImage = nullptr;
    int runBlend = 0;
    SpriteSource source;
    bool batchable = false;
    batch_.clear();
    // The drawing state the last particle drawn in a batch would have left, put back at the end.
    struct Last {
        bool set = false;
        int blend = 0, r = 0, g = 0, b = 0;
        float alpha = 0, rotation = 0, scaleX = 0, scaleY = 0;
    } last;
    auto flush = [&] {
        if (!batch_.empty()) DrawSprites(source, runBlend, batch_.data(), batch_.size());
        batch_.clear();
    };
    auto step = [&](TParticle* p) {
        if (p->Update() == 0 && !drawWaiting) return;
        TAppImage* img = p->Img.get();
        const int blend = p->DrawnBlend();
        if (img && (img != runImage || blend != runBlend)) {
            flush();
            runImage = img;
            runBlend = blend;
            batchable = img->GetSpriteSource(source);
        }
        if (!img || !batchable) {
            // Drawn alone; the next particle starts a new run, so that its picture's texture swap
            // and handle are set again as the image path would.
            flush();
            runImage = nullptr;
            last.set = false;
            p->Draw();
            return;
        }
        const ParticlePlacement pl = p->PlacementUnder(lock.get());
        batch_.push_back(Sprite{pl.x, pl.y, p->Rotation, pl.scaleX * img->DrawScaleX, pl.scaleY * img->DrawScaleY,
                                SpriteColor(p->Red, p->Green, p->Blue, pl.alpha)});
        last = Last{true, blend, p->Red, p->Green, p->Blue, pl.alpha, p->Rotation, pl.scaleX, pl.scaleY};
        if (batch_.size() >= kSpritesPerCall) flush();
    };
    Walk(kAlphaList, step);
    Walk(kLightList, step);
    flush();
    if (last.set) {
        SetBlend(last.blend);
        SetAlpha(last.alpha);
        SetRotation(last.rotation);
        SetScale(last.scaleX, last.scaleY);
        SetColor(last.r, last.g, last.b);
    }
}

int TParticlePackage::SetLockObject(const Ref<TGameObject>& object) {
    LockObject = object;
    return 0;
}

int TParticlePackage::ClearParticles() {
    Walk(kAlphaList, [](TParticle* p) { p->Destroy(); });
    Walk(kLightList, [](TParticle* p) { p->Destroy(); });
    return 0;
}

int TParticlePackage::Free() {
    for (ListId id : {kFree, kAlphaList, kLightList}) {
        Walk(id, [this](TParticle* p) {
            Unlink(p);
            p->Free();
        });
    }
    for (auto& p : particles_) p->Package = nullptr;
    particles_.clear();
    LockObject.reset();
    return 0;
}

const FieldInfo* TParticlePackage::FindField(const std::string& name) {
    const ClassInfo* c = GetClass();
    return c ? c->FindField(name) : nullptr;
}

void RegisterParticlePackageClass() {
    ClassInfo& c = RegisterClassOf<TParticlePackage>("TParticlePackage", "");
    EG_FIELD(c, TParticlePackage, Alpha);
}

}  // namespace eg
