/*
 * Keeps the transform and gradient curves of an emitter and hands out random ones for its
 * particles. The two lists are independent: each is copied, saved and loaded on its own, and an
 * empty source list never wipes the one at the receiving end. Entries may be null, and the walks
 * over the lists allow for that.
 */
#include "engine/particles/transgrad_emitter.h"

#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "platform/os/system.h"

namespace eg {

namespace {
template <class T> void RemoveFirst(std::vector<Ref<T>>& list, const Ref<T>& item) {
    // Erasing invalidates the iterator, so the function has to leave at once; later duplicates
    // stay. An item not in the list changes nothing.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == item) {
            list.erase(it);
            return;
        }
}

template <class T> Ref<T> Pick(const std::vector<Ref<T>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(Rand(0, static_cast<int>(list.size()) - 1))];
}
}  // namespace

int TTransGradEmitter::AddGradient(const Ref<TGradient>& gradient) {
    Gradients.push_back(gradient);
    return 0;
}

int TTransGradEmitter::AddTransform(const Ref<TTransform>& transform) {
    Transforms.push_back(transform);
    return 0;
}

int TTransGradEmitter::RemoveGradient(const Ref<TGradient>& gradient) {
    RemoveFirst(Gradients, gradient);
    return 0;
}

int TTransGradEmitter::RemoveTransform(const Ref<TTransform>& transform) {
    RemoveFirst(Transforms, transform);
    return 0;
}

Ref<TTransform> TTransGradEmitter::PickTransform() { return Pick(Transforms); }
Ref<TGradient> TTransGradEmitter::PickGradient() { return Pick(Gradients); }

// The target gets its own copies, so later edits to one emitter's curves do not reach the other.
// Null entries are copied as null, which keeps the positions and the odds of each pick. The target
// must be a different emitter, because its list is cleared before this one is read.
int TTransGradEmitter::CopyTransGradData(TTransGradEmitter& target) {
    if (!Transforms.empty()) {
        target.Transforms.clear();
        for (const auto& t : Transforms) target.Transforms.push_back(t ? t->Copy() : nullptr);
    }
    if (!Gradients.empty()) {
        target.Gradients.clear();
        for (const auto& g : Gradients) target.Gradients.push_back(g ? g->Copy() : nullptr);
    }
    return 0;
}

// The curves are freed while the lists still hold them, then the lists are emptied, so that
// PickTransform and PickGradient return none afterwards.
int TTransGradEmitter::FreeEmitter() {
    for (auto& t : Transforms)
        if (t) t->Free();
    for (auto& g : Gradients)
        if (g) g->Free();
    Transforms.clear();
    Gradients.clear();
    return 0;
}

// Null entries are left out, so a list with gaps comes back shorter after loading.
int TTransGradEmitter::SaveTransGradEmitter(const Ref<TBlockFile>& bf) {
    for (const auto& t : Transforms)
        if (t) AddStringToBlock(bf, "Transform", t->ToString(), 0, 1);
    for (const auto& g : Gradients)
        if (g) AddStringToBlock(bf, "Gradient", g->ToString(), 0, 1);
    return 0;
}

int TTransGradEmitter::LoadTransGradEmitter(const Ref<TBlockFile>& bf) {
    TBlockFileList transforms = GetBlockFileEntrysList(bf, "Transform");
    TBlockFileList gradients = GetBlockFileEntrysList(bf, "Gradient");
    // A block with only Gradient entries replaces the gradients and leaves the transforms alone.
    if (!transforms.IsEmpty()) {
        Transforms.clear();
        for (const auto& e : transforms) Transforms.push_back(LoadTransformFromString(e->GetString(0)));
    }
    if (!gradients.IsEmpty()) {
        Gradients.clear();
        for (const auto& e : gradients) Gradients.push_back(LoadGradientFromString(e->GetString(0)));
    }
    return 0;
}

void RegisterTransGradEmitterClass() {
    ClassInfo& c = RegisterClassOf<TTransGradEmitter>("TTransGradEmitter", "TBasicEmitter");
    EG_FIELD(c, TTransGradEmitter, Transforms);
    EG_FIELD(c, TTransGradEmitter, Gradients);
}

}  // namespace eg
