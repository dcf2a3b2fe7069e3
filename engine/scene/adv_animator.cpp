/*
 * Plays curve animations on a game object by writing sampled values into its position, rotation,
 * scale, colour and alpha. Choosing, timing and stepping are left to helpers in the animator
 * namespace, which work on this object's fields; PlayTheAnim notes the owner's state before
 * handing over to them, and CalculateAnimation turns a progress into owner values. The parent's
 * factors come from sceneState, which also holds the half-result that CountRotatedX leaves for
 * CountRotatedY.
 */
#include "engine/scene/adv_animator.h"

#include <cmath>

#include "engine/base/errors.h"
#include "engine/services/timers.h"
#include "engine/data/blockpath.h"
#include "engine/scene/adv_anim.h"
#include "engine/scene/animator_internal.h"
#include "engine/scene/gameobject.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/scene/scene_state.h"

namespace eg {

TAppAdvAnimator::TAppAdvAnimator() : AnimTimer(CreateAppPerTimer(1000)) {}

// The timer goes too, so afterwards PlayTheAnim does nothing and isAnimEnd answers 0.
int TAppAdvAnimator::Free() {
    Obj.reset();
    Anims.clear();
    DefaultAnim.reset();
    CurrAnim.reset();
    AnimTimer.reset();
    return 0;
}

int TAppAdvAnimator::Reset() { return Stop(); }

int TAppAdvAnimator::Start() {
    animator::StartDefault(*this);
    return 0;
}

// Only lets go of the animation: the owner keeps the values last written to it, and the timer is
// not touched.
int TAppAdvAnimator::Stop() {
    CurrAnim.reset();
    return 0;
}

int TAppAdvAnimator::Pause() {
    if (CurrAnim && GetObj() && AnimTimer) AnimTimer->Pause();
    return 0;
}

// Null is not refused, which is why the loops over Anims test each entry.
int TAppAdvAnimator::AddAnim(const Ref<TAdvAnim>& anim) {
    Anims.push_back(anim);
    return 0;
}

int TAppAdvAnimator::RemoveAnim(const Ref<TAdvAnim>& anim) {
    animator::RemoveFirst(Anims, anim);
    return 0;
}

// The copy has no owner and plays nothing: Obj, CurrAnim, isLooped and the Start values are not
// taken over, so the caller must set Obj before using it.
Ref<TAppAdvAnimator> TAppAdvAnimator::Copy() const {
    auto c = New<TAppAdvAnimator>();
    for (auto& a : Anims) {
        // A null entry is copied as null, so each animation keeps its index.
        Ref<TAdvAnim> copy = a ? a->Copy() : nullptr;
        c->Anims.push_back(copy);
        // Compared by identity, not by name; a default that is not in the list is not carried
        // over.
        if (a && a == DefaultAnim) c->DefaultAnim = copy;  // the last occurrence wins
    }
    c->isDefaultAnimLooped = isDefaultAnimLooped;
    c->isDefaultAnimRandom = isDefaultAnimRandom;
    return c;
}

int TAppAdvAnimator::Save(const Ref<TBlockFile>& block) {
    animator::Save(*this, block);
    return 0;
}

int TAppAdvAnimator::Load(const Ref<TBlockFile>& block) {
    if (!block) return 0;
    // Cleared only after the block is known to exist, so a null block leaves the animator
    // unchanged.
    Anims.clear();
    for (auto& b : GetBlockFilesList(block, "Anim")) {
        auto a = New<TAdvAnim>();
        a->Load(b);
        Anims.push_back(a);
    }
    isDefaultAnimLooped = GetBFInt(block, "isDefaultAnimLooped");
    isDefaultAnimRandom = GetBFInt(block, "isDefaultAnimRandom");
    // Case is ignored, and as the loop does not stop at a match, the later of "walk" and "WALK"
    // becomes the default.
    const std::string key = ToUpper(GetBFString(block, "DefaultAnim"));
    for (auto& a : Anims)
        if (a && ToUpper(a->Name) == key) DefaultAnim = a;
    return 0;
}

int TAppAdvAnimator::CalculateAnimation(const Ref<TAdvAnim>& anim, float progress) {
    Ref<TGameObject> o = GetObj();
    if (!anim || !o) return 0;
    for (int ch = 0; ch < TAdvAnim::kChannels; ++ch) {
        // GetValue answers 0 for an empty channel, which would put the owner at x 0 or make it
        // invisible; skipping the channel keeps the owner's own value.
        if (!anim->Cv[ch]) continue;
        float v = anim->GetValue(ch, progress);
        switch (ch) {
            // The value replaces the old one: a curve at 50 under a parent scale of 2 gives x =
            // 100, however often it is calculated.
            case 0: o->x = v * sceneState.TAppObj.BSX; break;
            case 1: o->y = v * sceneState.TAppObj.BSY; break;
            // Adds to the rotation already there, so the owner's rotation must be set afresh
            // before each calculation: two calls with a curve at 10 turn it by 20.
            case 2: o->Rotation += v; break;
            case 3: o->ScaleX = v * sceneState.TAppObj.BSX; break;
            case 4: o->ScaleY = v * sceneState.TAppObj.BSY; break;
            // Colours take no factor from the parent, unlike position, scale and alpha.
            case 5: o->ColorRed = SaturatingInt(v); break;
            case 6: o->ColorGreen = SaturatingInt(v); break;
            case 7: o->ColorBlue = SaturatingInt(v); break;
            case 8: o->Alpha = v * sceneState.TAppObj.BA; break;
            default: break;
        }
    }
    return 0;
}

// Turns the point into a distance and an angle, adds the turn and takes the cosine. For (3, 4) the
// distance is 5, and a quarter turn gives x = -4; CountRotatedY then gives 3. The squares are
// summed as doubles, so large coordinates do not overflow a float.
float TAppAdvAnimator::CountRotatedX(float x, float y, float angle) {
    sceneState.TAppAdvAnimator.CPomDist = static_cast<float>(std::sqrt(double(x) * x + double(y) * y));
    sceneState.TAppAdvAnimator.CPomAngle = static_cast<float>(ATan2(y, x));
    return static_cast<float>(Cos(sceneState.TAppAdvAnimator.CPomAngle + angle)) * sceneState.TAppAdvAnimator.CPomDist;
}

// Ignores its own point and uses the distance and angle last stored. They are shared by all
// animators, so no other CountRotatedX may come in between.
float TAppAdvAnimator::CountRotatedY(float, float, float angle) {
    return static_cast<float>(Sin(sceneState.TAppAdvAnimator.CPomAngle + angle)) * sceneState.TAppAdvAnimator.CPomDist;
}

int TAppAdvAnimator::Update() {
    animator::Step(*this);
    return 0;
}

// Asks the timer alone, so the answer does not depend on whether an animation is current.
int TAppAdvAnimator::isAnimEnd() { return AnimTimer && AnimTimer->PerFinished ? 1 : 0; }

// A finished animation does not count as animating, even while CurrAnim still holds it.
int TAppAdvAnimator::isAnimatingNow() {
    if (isAnimEnd()) return 0;
    return CurrAnim ? 1 : 0;
}

int TAppAdvAnimator::PlayTheAnim(const Ref<TAdvAnim>& anim, int ms, int looped) {
    if (!anim || !AnimTimer) return 0;
    // Taken before playing begins, so the values are those from before this animation writes any.
    // Without an owner the old Start values stay and the animation is begun all the same.
    if (auto o = GetObj()) {
        StartX = o->x;
        StartY = o->y;
        StartRotation = o->Rotation;
        StartScaleX = o->ScaleX;
        StartScaleY = o->ScaleY;
        StartAlpha = o->Alpha;
    }
    animator::BeginPlaying(*this, anim, ms, looped);
    return 0;
}

int TAppAdvAnimator::PlayAnim(const std::string& name, int ms, int looped) {
    return animator::PlayByName(*this, name, ms, looped, Error);
}

int TAppAdvAnimator::PlayAnimId(int number, int ms, int looped) {
    return animator::PlayById(*this, number, ms, looped, Error);
}

int TAppAdvAnimator::PlayAnimInd(int index, int ms, int looped) {
    return animator::PlayByInd(*this, index, ms, looped, Error);
}

Ref<TAdvAnim> TAppAdvAnimator::GetAnimByName(const std::string& name) const {
    return animator::FindByName(Anims, name);
}

Ref<TAdvAnim> TAppAdvAnimator::GetAnimById(int number) const {
    return animator::FindById(Anims, number);
}

Ref<TAdvAnim> TAppAdvAnimator::GetAnimByInd(int index) const {
    return animator::FindByInd(Anims, index);
}

// Links the animator to its owner only; storing the animator in the owner is left to the caller.
Ref<TAppAdvAnimator> CreateAppAdvAnimator(const Ref<TGameObject>& owner) {
    auto a = New<TAppAdvAnimator>();
    a->Obj = owner;
    return a;
}

// Of the methods, only the three without arguments, Start, Stop and Pause, are registered; the
// play calls are not.
void RegisterAdvAnimatorClass() {
    ClassInfo& c = RegisterClassOf<TAppAdvAnimator>("TAppAdvAnimator", "TAppComponent");
    EG_FIELD(c, TAppAdvAnimator, Anims);
    EG_FIELD(c, TAppAdvAnimator, CurrAnim);
    EG_FIELD(c, TAppAdvAnimator, DefaultAnim);
    EG_FIELD(c, TAppAdvAnimator, isDefaultAnimLooped);
    EG_FIELD(c, TAppAdvAnimator, isDefaultAnimRandom);
    EG_FIELD(c, TAppAdvAnimator, AnimTimer);
    EG_FIELD(c, TAppAdvAnimator, isLooped);
    EG_FIELD(c, TAppAdvAnimator, StartX);
    EG_FIELD(c, TAppAdvAnimator, StartY);
    EG_FIELD(c, TAppAdvAnimator, StartRotation);
    EG_FIELD(c, TAppAdvAnimator, StartScaleX);
    EG_FIELD(c, TAppAdvAnimator, StartScaleY);
    EG_FIELD(c, TAppAdvAnimator, StartAlpha);
    EG_METHOD(c, TAppAdvAnimator, Start);
    EG_METHOD(c, TAppAdvAnimator, Stop);
    EG_METHOD(c, TAppAdvAnimator, Pause);
}

}  // namespace eg
