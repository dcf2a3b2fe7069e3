#pragma once
// TTransGradEmitter: the basic emitter with lists of transforms and gradients; every particle of
// the standard and routed emitters gets one of each, picked at random, which then shape its look
// over its life. Saved as one "Transform" and one "Gradient" entry per curve.
#include <vector>

#include "engine/particles/basic_emitter.h"
#include "engine/values/gradient.h"
#include "engine/values/transform.h"

namespace eg {

class TTransGradEmitter : public TBasicEmitter {
    EG_REFLECT(TTransGradEmitter)
    std::vector<Ref<TTransform>> Transforms;
    std::vector<Ref<TGradient>> Gradients;

    virtual int SaveTransGradEmitter(const Ref<TBlockFile>& bf);
    virtual int LoadTransGradEmitter(const Ref<TBlockFile>& bf);
    virtual int AddGradient(const Ref<TGradient>& gradient);
    virtual int AddTransform(const Ref<TTransform>& transform);
    // The first occurrence goes; the curve itself is not freed.
    virtual int RemoveGradient(const Ref<TGradient>& gradient);
    virtual int RemoveTransform(const Ref<TTransform>& transform);
    // Copies of the curves into the target; an empty list here leaves the target's as it is.
    virtual int CopyTransGradData(TTransGradEmitter& target);
    int FreeEmitter() override;

    // A random transform (gradient) of the list, or none when the list is empty (no draw then).
    Ref<TTransform> PickTransform();
    Ref<TGradient> PickGradient();
};

void RegisterTransGradEmitterClass();

}  // namespace eg
