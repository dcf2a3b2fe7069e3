/*
 * Lays the current animation's sample over the owner's world values, frame by frame. The Play
 * calls look an animation up and end in PlayTheAnim, which sets CurrAnim, isLooped and the timer
 * and takes a first step at once through Update. Each step reports an end, counts the timer and
 * calls CalculateAnimation. The sample is added onto fields the owner has just worked out, so the
 * owner has to be calculated anew before each step, or the offsets would pile up.
 */
#include "engine/scene/animator.h"

#include "engine/base/errors.h"
#include "engine/services/timers.h"
#include "engine/data/blockpath.h"
#include "engine/scene/animator_internal.h"
#include "engine/scene/gameobject.h"
#include "engine/values/appanim.h"

namespace eg {

// The 1000 is only a starting length: PlayTheAnim resets the timer to the real one before the
// first step.
TAppAnimator::TAppAnimator() : AnimTimer(CreateAppPerTimer(1000)) {}

// Start, PlayTheAnim and Update test the timer, so they do nothing once it is gone.
int TAppAnimator::Free() {
    Obj.reset();
    Anims.clear();
    DefaultAnim.reset();
    CurrAnim.reset();
    AnimTimer.reset();
    return 0;
}

Ref<TAppAnimator> TAppAnimator::Copy() const {
    auto c = New<TAppAnimator>();
    for (auto& a : Anims) {
        Ref<TAppAnim> copy = a ? a->Copy() : nullptr;
        // A null entry is pushed as null, so an index finds the same animation in the copy as in
        // the source.
        c->Anims.push_back(copy);
        if (a && a == DefaultAnim && !c->DefaultAnim) c->DefaultAnim = copy;
    }
    // A default that is not among the animations still plays in the copy, as its own copy.
    if (DefaultAnim && !c->DefaultAnim) c->DefaultAnim = DefaultAnim->Copy();
    c->isDefaultAnimLooped = isDefaultAnimLooped;
    c->isDefaultAnimRandom = isDefaultAnimRandom;
    return c;
}

int TAppAnimator::Reset() { return Stop(); }

int TAppAnimator::Start() {
    animator::StartDefault(*this);
    return 0;
}

int TAppAnimator::Stop() {
    // The timer is left as it stands, so isAnimEnd can still answer 1 after a stop.
    CurrAnim.reset();
    return 0;
}

int TAppAnimator::Pause() {
    if (CurrAnim && GetObj() && AnimTimer) AnimTimer->Pause();
    return 0;
}

int TAppAnimator::Save(const Ref<TBlockFile>& block) {
    animator::Save(*this, block);
    return 0;
}

int TAppAnimator::Load(const Ref<TBlockFile>& block) {
    if (!block) return 0;
    Anims.clear();
    for (auto& b : GetBlockFilesList(block, "Anim")) {
        auto a = New<TAppAnim>();
        a->Load(b);
        Anims.push_back(a);
    }
    // The file holds only the default's name, so the list has to be filled first. Names are
    // compared without case and the first match wins.
    DefaultAnim = GetAnimByName(GetBFString(block, "DefaultAnim"));
    isDefaultAnimLooped = GetBFInt(block, "isDefaultAnimLooped");
    isDefaultAnimRandom = GetBFInt(block, "isDefaultAnimRandom");
    return 0;
}

int TAppAnimator::AddAnim(const Ref<TAppAnim>& anim) {
    Anims.push_back(anim);
    return 0;
}

int TAppAnimator::RemoveAnim(const Ref<TAppAnim>& anim) {
    // Only the first occurrence goes. DefaultAnim and CurrAnim keep their references, so a removed
    // animation can play on.
    animator::RemoveFirst(Anims, anim);
    return 0;
}

int TAppAnimator::CalculateAnimation(const Ref<TAppAnim>& anim, float progress) {
    Ref<TGameObject> o = GetObj();
    if (!anim || !o) return 0;
    anim->PutXY(o->x, o->y, progress);
    anim->PutScaleAndRotation(o->ScaleX, o->ScaleY, o->Rotation, progress);
    if (anim->Gradient) {
        float alpha = 0;
        anim->PutRGB(o->ColorRed, o->ColorGreen, o->ColorBlue, alpha, progress);
        // The sample's alpha takes the place of the owner's own: 0.5 under a parent at 0.8 gives
        // 0.4. An owner with no parent keeps its Alpha.
        if (auto p = o->GetParent()) o->Alpha = alpha * p->Alpha;
    }
    return 0;
}

int TAppAnimator::Update() {
    // While disabled the timer is not counted either, so playing goes on later from the same
    // point.
    if (!isAnimDisabled) animator::Step(*this);
    return 0;
}

int TAppAnimator::isAnimEnd() { return AnimTimer && AnimTimer->PerFinished ? 1 : 0; }

int TAppAnimator::isAnimatingNow() {
    // CurrAnim stays set after the end, so the timer has to be asked first.
    if (isAnimEnd()) return 0;
    return CurrAnim ? 1 : 0;
}

int TAppAnimator::PlayTheAnim(const Ref<TAppAnim>& anim, int ms, int looped) {
    if (!anim || !AnimTimer) return 0;
    // A negative time counts as no length: it becomes 0 and looping is dropped.
    animator::BeginPlaying(*this, anim, ms, looped);
    return 0;
}

int TAppAnimator::PlayAnim(const std::string& name, int ms, int looped) {
    // A miss only warns; the result is 0 either way.
    return animator::PlayByName(*this, name, ms, looped, Warning);
}

int TAppAnimator::PlayAnimId(int number, int ms, int looped) {
    return animator::PlayById(*this, number, ms, looped, Warning);
}

int TAppAnimator::PlayAnimInd(int index, int ms, int looped) {
    return animator::PlayByInd(*this, index, ms, looped, Warning);
}

Ref<TAppAnim> TAppAnimator::GetAnimByName(const std::string& name) const {
    return animator::FindByName(Anims, name);
}

Ref<TAppAnim> TAppAnimator::GetAnimById(int number) const {
    return animator::FindById(Anims, number);
}

Ref<TAppAnim> TAppAnimator::GetAnimByInd(int index) const {
    return animator::FindByInd(Anims, index);
}

Ref<TAppAnimator> CreateAppAnimator(const Ref<TGameObject>& owner) {
    auto a = New<TAppAnimator>();
    // Only the link to the owner is set; the owner's own side is not touched here.
    a->Obj = owner;
    return a;
}

void RegisterAnimatorClass() {
    ClassInfo& c = RegisterClassOf<TAppAnimator>("TAppAnimator", "TAppComponent");
    EG_FIELD(c, TAppAnimator, Anims);
    EG_FIELD(c, TAppAnimator, DefaultAnim);
    EG_FIELD(c, TAppAnimator, isDefaultAnimLooped);
    EG_FIELD(c, TAppAnimator, isDefaultAnimRandom);
    EG_FIELD(c, TAppAnimator, CurrAnim);
    EG_FIELD(c, TAppAnimator, AnimTimer);
    EG_FIELD(c, TAppAnimator, isLooped);
    EG_FIELD(c, TAppAnimator, isAnimDisabled);
    EG_METHOD(c, TAppAnimator, Start);
    EG_METHOD(c, TAppAnimator, Stop);
    EG_METHOD(c, TAppAnimator, Pause);
}

}  // namespace eg
