#pragma once
// TAdvAnim: a controller animation, up to nine scalar curves sampled at one progress: x, y,
// rotation, scale x, scale y, red, green, blue and alpha (the channel numbers 0 to 8).
#include <array>
#include <string>

#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TAppController;
class TBlockFile;

class TAdvAnim : public Object {
    EG_REFLECT(TAdvAnim)

    static constexpr int kChannels = 9;

    std::string Name;
    int Id = 0;
    std::array<Ref<TAppController>, kChannels> Cv;  // an empty slot leaves its channel alone
    int StandardPlayTime = 1000;                    // milliseconds; not kept in files

    // Same name, number and play time, copies of the channel curves.
    virtual Ref<TAdvAnim> Copy() const;
    virtual int Save(const Ref<TBlockFile>& block) const;
    virtual int Load(const Ref<TBlockFile>& block);
    // 0 for an empty channel or one outside 0 to 8.
    virtual float GetValue(int channel, float progress) const;
    // Sets the target only when the channel has a curve.
    virtual int PutValue(int channel, float progress, float& target) const;
};

Ref<TAdvAnim> CreateAdvAnim(int number, const std::string& name);

void RegisterAdvAnimClass();

}  // namespace eg
