#pragma once
// TAppAdvAnimator: plays a game object's controller animations. It works like the animator, but
// each present channel sets its value into the owner's world state (scaled by the parent's world
// scale and alpha) instead of offsetting it; rotation alone is added. The owner runs it only when it
// has no animator.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace eg {

class TAdvAnim;
class TAppPerTimer;

class TAppAdvAnimator : public TAppComponent {
    EG_REFLECT(TAppAdvAnimator)
    TAppAdvAnimator();

    std::vector<Ref<TAdvAnim>> Anims;
    Ref<TAdvAnim> CurrAnim;
    Ref<TAdvAnim> DefaultAnim;
    int isDefaultAnimLooped = 0;
    int isDefaultAnimRandom = 0;
    Ref<TAppPerTimer> AnimTimer;
    int isLooped = 0;
    // The owner's world state when the current animation was played.
    float StartX = 0, StartY = 0, StartRotation = 0, StartScaleX = 0, StartScaleY = 0, StartAlpha = 0;

    int Free() override;
    virtual int Reset();
    int Start() override;
    virtual int Stop();
    virtual int Pause();
    virtual int AddAnim(const Ref<TAdvAnim>& anim);
    virtual int RemoveAnim(const Ref<TAdvAnim>& anim);
    // Copies of the animations (numbers kept), the default being the copy of the source's default.
    virtual Ref<TAppAdvAnimator> Copy() const;
    int Save(const Ref<TBlockFile>& block) override;
    int Load(const Ref<TBlockFile>& block) override;
    virtual int CalculateAnimation(const Ref<TAdvAnim>& anim, float progress);
    // The point turned about the origin by the angle; CountRotatedY must follow with the same point.
    virtual float CountRotatedX(float x, float y, float angle);
    virtual float CountRotatedY(float x, float y, float angle);
    virtual int Update();
    virtual int isAnimEnd();
    virtual int isAnimatingNow();
    virtual int PlayTheAnim(const Ref<TAdvAnim>& anim, int ms, int looped);
    virtual int PlayAnim(const std::string& name, int ms, int looped);
    virtual int PlayAnimId(int number, int ms, int looped);
    virtual int PlayAnimInd(int index, int ms, int looped);
    virtual int SetAnimAndPer(const Ref<TAdvAnim>&, float) { return 0; }
    virtual Ref<TAdvAnim> GetAnimByName(const std::string& name) const;
    virtual Ref<TAdvAnim> GetAnimById(int number) const;
    virtual Ref<TAdvAnim> GetAnimByInd(int index) const;
};

Ref<TAppAdvAnimator> CreateAppAdvAnimator(const Ref<TGameObject>& owner);

void RegisterAdvAnimatorClass();

}  // namespace eg
