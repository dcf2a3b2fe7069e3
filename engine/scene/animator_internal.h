#pragma once
// What the two animators (offsetting and controller) share over their list of animations: the
// lookups, the not-found reports of the Play* calls, the play length, saving and one playing step.
// The animators differ in their animation type and in how a sample is laid over the owner, so
// these take the animator or the list as a template argument and call back into it.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/data/blockpath.h"
#include "core/object.h"
#include "core/text.h"

namespace eg::animator {

template <class A> Ref<A> FindByName(const std::vector<Ref<A>>& anims, const std::string& name) {
    const std::string key = ToUpper(name);
    for (auto& a : anims)
        if (a && ToUpper(a->Name) == key) return a;
    return nullptr;
}

template <class A> Ref<A> FindById(const std::vector<Ref<A>>& anims, int number) {
    for (auto& a : anims)
        if (a && a->Id == number) return a;
    return nullptr;
}

template <class A> Ref<A> FindByInd(const std::vector<Ref<A>>& anims, int index) {
    if (index < 0 || static_cast<size_t>(index) >= anims.size()) return nullptr;
    return anims[static_cast<size_t>(index)];
}

template <class A> void RemoveFirst(std::vector<Ref<A>>& anims, const Ref<A>& anim) {
    auto it = std::find(anims.begin(), anims.end(), anim);
    if (it != anims.end()) anims.erase(it);
}

// The Play* calls by name, number and place; a miss is reported through `report` (each animator
// keeps its own severity). The lookups and PlayTheAnim go through the animator's virtuals.
template <class Animator, class Report>
int PlayByName(Animator& self, const std::string& name, int ms, int looped, Report report) {
    if (auto a = self.GetAnimByName(name)) return self.PlayTheAnim(a, ms, looped);
    report("Animation '" + name + "' not founed!");
    return 0;
}

template <class Animator, class Report>
int PlayById(Animator& self, int number, int ms, int looped, Report report) {
    if (auto a = self.GetAnimById(number)) return self.PlayTheAnim(a, ms, looped);
    report("Animation with id '" + std::to_string(number) + "' not found!");
    return 0;
}

template <class Animator, class Report>
int PlayByInd(Animator& self, int index, int ms, int looped, Report report) {
    if (auto a = self.GetAnimByInd(index)) return self.PlayTheAnim(a, ms, looped);
    report("Animation at index '" + std::to_string(index) + "' not found!");
    return 0;
}

// A time of 0 stands for the animation's own length. No length to divide: the timer reports the
// end at its first count, and a loop of no length would end in every frame, so it never loops.
inline void NormalizePlayTime(int& ms, int& looped, int standard) {
    if (ms == 0) ms = standard;
    if (ms <= 0) {
        ms = 0;
        looped = 0;
    }
}

// Makes `anim` current from the start of its time, then takes the first step.
template <class Animator, class A> void BeginPlaying(Animator& self, const Ref<A>& anim, int ms, int looped) {
    NormalizePlayTime(ms, looped, anim->StandardPlayTime);
    self.CurrAnim = anim;
    self.isLooped = looped;
    self.AnimTimer->Reset(ms);
    self.Update();
}

// Plays the default animation, from a random point of its cycle when asked.
template <class Animator> void StartDefault(Animator& self) {
    if (!self.DefaultAnim || !self.AnimTimer) return;
    self.PlayTheAnim(self.DefaultAnim, self.DefaultAnim->StandardPlayTime, self.isDefaultAnimLooped);
    if (self.isDefaultAnimRandom) self.AnimTimer->Randomize();
}

// One playing step: the owner hears of an end, then the timer advances and the sample is laid.
template <class Animator> void Step(Animator& self) {
    if (!self.CurrAnim || !self.AnimTimer) return;
    if (self.isAnimEnd())
        if (auto o = self.GetObj()) o->OnAnimEnd();
    // The hook may have stopped or replaced the animation.
    if (!self.CurrAnim || !self.AnimTimer) return;
    self.AnimTimer->Count(self.isLooped);
    self.CalculateAnimation(self.CurrAnim, self.AnimTimer->Per);
}

template <class Animator> void Save(const Animator& self, const Ref<TBlockFile>& block) {
    if (!block) return;
    if (self.DefaultAnim) AddStringToBlock(block, "DefaultAnim", self.DefaultAnim->Name);
    AddIntToBlock(block, "isDefaultAnimLooped", self.isDefaultAnimLooped);
    AddIntToBlock(block, "isDefaultAnimRandom", self.isDefaultAnimRandom);
    for (auto& a : self.Anims)
        if (a) a->Save(CreateBlockFile("Anim", block));
}

}  // namespace eg::animator
