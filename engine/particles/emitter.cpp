/*
 * Runs an emitter's life around its particle pool and stores its data as block-file entries.
 * OnStart fills the pool from a prototype, UpdateType passes on the locked object, and DrawType
 * runs the pool, which also advances the particles. After OnFree the pool is gone, so the methods
 * check it for null. Loading keeps the locked object as an id, which a deferred field request or
 * OnFinishLoading turns into the weak link. Images travel as numbers, so the particle image list
 * must be loaded before emitters are.
 */
#include "engine/particles/emitter.h"

#include "engine/base/errors.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/particles/particle_images.h"
#include "engine/scene/field_request.h"
#include "platform/os/system.h"

namespace eg {

int TEmitter::OnStart() {
    int count = Counter;
    if (count > kMaxPoolSize) {
        Warning("Emitter '" + Name + "': a pool of " + std::to_string(count) + " particles is cut to " +
                std::to_string(kMaxPoolSize) + ".");
        // Only the local count is cut: a Counter of 250000 makes 100000 particles yet is still
        // saved as 250000.
        count = kMaxPoolSize;
    }
    // Init adds to the particles the pool already holds, and makes this emitter the lock object
    // until UpdateType replaces it.
    if (Package) Package->Init(count, GetParticleInstance(), Self<TGameObject>());
    return OnStartEmitter();
}

int TEmitter::UpdateType() {
    if (Package) Package->SetLockObject(GetLockedObject());
    return 0;
}

int TEmitter::DrawType() {
    if (!Package) return 0;
    // While a locked object exists the pool's factor keeps its last value; locked particles take
    // that object's alpha instead.
    if (!GetLockedObject()) Package->Alpha = Alpha;
    return Package->Draw();
}

int TEmitter::OnFree() {
    if (Package) Package->Free();
    Package.reset();
    LockedObject.reset();
    Images.clear();
    EmittShape.reset();
    return FreeEmitter();
}

int TEmitter::SetLockObject(const Ref<TGameObject>& object) {
    LockedObject = object;
    return 0;
}

Ref<TParticle> TEmitter::GetParticleInstance() { return New<TParticle>(); }

Ref<TAppImage> TEmitter::GetParticleImage() {
    if (Images.empty()) return nullptr;
    return Images[static_cast<size_t>(Rand(0, static_cast<int>(Images.size()) - 1))];
}

int TEmitter::GetCounter() { return Package ? Package->Count() : 0; }

int TEmitter::ClearParticles() {
    if (Package) Package->ClearParticles();
    return 0;
}

int TEmitter::RemoveImage(const Ref<TAppImage>& image) {
    for (auto it = Images.begin(); it != Images.end(); ++it)
        if (*it == image) {
            Images.erase(it);
            break;
        }
    return 0;
}

int TEmitter::RemoveImageIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Images.size())) return 0;
    // The argument refers into Images itself, which works because RemoveImage stops at the first
    // match and does not read it after the erase. With images A, B, A, index 2 removes the first A
    // and leaves B, A.
    return RemoveImage(Images[static_cast<size_t>(index)]);
}

int TEmitter::CopyEmitterData(TEmitter& target) {
    target.Counter = Counter;
    target.LockedObject = LockedObject;
    // A shape of its own keeps later size changes from reaching the other emitter; a missing one
    // becomes the 0 × 0 rectangle.
    target.EmittShape = EmittShape ? EmittShape->Copy() : New<TEmittShape>();
    return 0;
}

int TEmitter::OnFinishLoading() {
    LockedObject = LockedObjectId != 0 ? FindGameObjectId(LockedObjectId) : nullptr;
    return 0;
}

int TEmitter::SaveEmitterData(const Ref<TBlockFile>& bf) {
    AddIntToBlock(bf, "Counter", Counter, 0);
    if (auto lock = GetLockedObject()) AddIntToBlock(bf, "LockedObject", lock->Id, 0);
    std::string text;
    int unlisted = 0;
    for (const auto& img : Images) {
        // Saved as number 0 such an image would come back as another one.
        int n = FindParticleImageNumber(img);
        if (n < 0) {
            ++unlisted;
            continue;
        }
        text += " " + std::to_string(n);
    }
    if (unlisted)
        Warning("Emitter '" + Name + "': " + std::to_string(unlisted) +
                " image(s) not in the particle image list are not saved.");
    // Images numbered 3 and 7 give " 3 7"; the leading blank is dropped to leave "3 7".
    if (!text.empty()) AddStringToBlock(bf, "Images", text.substr(1), 0);
    AddStringToBlock(bf, "Shape", EmittShape ? EmittShape->ToString() : TEmittShape().ToString(), 0);
    return 0;
}

int TEmitter::LoadEmitterData(const Ref<TBlockFile>& bf) {
    Counter = GetBFInt(bf, "Counter", 0);
    LockedObjectId = GetBFInt(bf, "LockedObject", 0);
    // The request goes through the LockedObject field that RegisterEmitterClass adds by hand;
    // without that field only the id is kept.
    if (LockedObjectId != 0)
        if (const FieldInfo* f = FindField("LockedObject")) CreateRequest_FieldObject(nullptr, *f, Self(), LockedObjectId, 0);
    std::string images = GetBFString(bf, "Images", 0);
    if (!images.empty()) {
        // Numbers without an image are left out: with five images listed, "3 9" brings back only
        // number 3. An empty text leaves Images as it was.
        std::vector<Ref<TAppImage>> found;
        for (const auto& piece : ExplodeText(images, " "))
            if (auto img = FindAppParticleImageByIndex(TextToInt(piece))) found.push_back(img);
        Images = std::move(found);
    }
    EmittShape = LoadEmittShapeFromString(GetBFString(bf, "Shape", 0));
    return 0;
}

int TEmitter::SaveOwn(const Ref<TBlockFile>& bf) {
    SaveEmitterData(bf);
    return SaveEmitterClass(bf);
}

int TEmitter::LoadOwn(const Ref<TBlockFile>& bf) {
    LoadEmitterData(bf);
    return LoadEmitterClass(bf);
}

void RegisterEmitterClass() {
    ClassInfo& c = RegisterClassOf<TEmitter>("TEmitter", "TGameObject");
    EG_FIELD(c, TEmitter, Package);
    EG_FIELD(c, TEmitter, Counter);
    // The locked object is a weak link, which the field helpers do not know: spelled out here so
    // that the deferred field request of a loading screen can set it.
    if (!c.FindField("LockedObject")) {
        FieldInfo f;
        f.name = "LockedObject";
        f.typeName = "TGameObject";
        f.getObject = [](Object& o) -> Ref<Object> { return reflect_detail::Target<TEmitter>(o).GetLockedObject(); };
        // Null clears the link; only an object that is not a game object throws.
        f.setObject = [](Object& o, const Ref<Object>& v) {
            auto g = Cast<TGameObject>(v);
            if (v && !g) throw ReflectionError("LockedObject takes a game object");
            reflect_detail::Target<TEmitter>(o).LockedObject = g;
        };
        c.ownFields.push_back(std::move(f));
    }
    EG_FIELD(c, TEmitter, LockedObjectId);
    EG_FIELD(c, TEmitter, Images);
    EG_FIELD(c, TEmitter, EmittShape);
}

}  // namespace eg
