#pragma once
// TAppAnimator: plays a game object's named animations. After the owner's world state has been
// computed each frame, the current animation's sample at the timer's progress is laid over it
// (position offset, scale factors, rotation offset, colour and alpha); the owner's OnAnimEnd hears
// of each end.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace eg {

class TAppAnim;
class TAppPerTimer;

class TAppAnimator : public TAppComponent {
    EG_REFLECT(TAppAnimator)
    TAppAnimator();

    std::vector<Ref<TAppAnim>> Anims;  // an animation's index is its place here
    Ref<TAppAnim> DefaultAnim;         // what Start plays
    int isDefaultAnimLooped = 0;
    int isDefaultAnimRandom = 0;       // Start begins at a random point of the cycle
    Ref<TAppAnim> CurrAnim;            // none: stopped
    Ref<TAppPerTimer> AnimTimer;
    int isLooped = 0;
    int isAnimDisabled = 0;            // Update does nothing at all

    int Free() override;
    // Copies of the animations in order, the default being the copy of the source's default;
    // nothing playing and no owner.
    virtual Ref<TAppAnimator> Copy() const;
    virtual int Reset();
    int Start() override;
    virtual int Stop();
    // Toggles: the first call freezes the progress, the second resumes from there.
    virtual int Pause();
    int Save(const Ref<TBlockFile>& block) override;
    int Load(const Ref<TBlockFile>& block) override;
    virtual int AddAnim(const Ref<TAppAnim>& anim);
    virtual int RemoveAnim(const Ref<TAppAnim>& anim);
    // Lays the animation's sample at the progress over the owner's world state.
    virtual int CalculateAnimation(const Ref<TAppAnim>& anim, float progress);
    // One step of playing; the owner's calculation calls it last.
    virtual int Update();
    virtual int isAnimEnd();
    virtual int isAnimatingNow();
    // A time of 0 plays the animation for its own StandardPlayTime; an animation of no length is
    // over at once.
    virtual int PlayTheAnim(const Ref<TAppAnim>& anim, int ms, int looped);
    virtual int PlayAnim(const std::string& name, int ms, int looped);
    virtual int PlayAnimId(int number, int ms, int looped);
    virtual int PlayAnimInd(int index, int ms, int looped);
    virtual int SetAnimAndPer(const Ref<TAppAnim>&, float) { return 0; }
    virtual Ref<TAppAnim> GetAnimByName(const std::string& name) const;
    virtual Ref<TAppAnim> GetAnimById(int number) const;
    virtual Ref<TAppAnim> GetAnimByInd(int index) const;
    // Animations are not scaled with their object.
    virtual int ScaleObject(float, float) { return 0; }
};

Ref<TAppAnimator> CreateAppAnimator(const Ref<TGameObject>& owner);

void RegisterAnimatorClass();

}  // namespace eg
