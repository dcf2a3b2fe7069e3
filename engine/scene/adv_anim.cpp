/*
 * Keeps an animation as nine optional curves, samples them and carries them to and from block
 * files. The slot number ties it together: it picks the curve, the file key and the value the
 * curve drives. An empty slot is skipped when copying and saving.
 */
#include "engine/scene/adv_anim.h"

#include "engine/data/blockpath.h"
#include "engine/values/controller.h"

namespace eg {

namespace {
// Channel 3 gives "Ctrl3". Save and Load share this key, so changing it would make curves in
// existing files unreadable.
std::string ChannelKey(int channel) { return "Ctrl" + std::to_string(channel); }
}  // namespace

Ref<TAdvAnim> TAdvAnim::Copy() const {
    auto a = New<TAdvAnim>();
    a->Name = Name;
    a->Id = Id;
    a->StandardPlayTime = StandardPlayTime;
    // The curves are copied, not shared, so editing one animation leaves the other alone.
    for (int i = 0; i < kChannels; ++i)
        if (Cv[i]) a->Cv[i] = Cv[i]->Copy();
    return a;
}

int TAdvAnim::Save(const Ref<TBlockFile>& block) const {
    if (!block) return 0;
    // Name and number share the "Base" entry at positions 0 and 1; Load must read the same
    // positions.
    AddStringToBlock(block, "Base", Name, 0);
    AddIntToBlock(block, "Base", Id, 1);
    for (int i = 0; i < kChannels; ++i)
        if (Cv[i]) AddStringToBlock(block, ChannelKey(i), Cv[i]->Save(), 0);
    return 0;
}

int TAdvAnim::Load(const Ref<TBlockFile>& block) {
    if (!block) return 0;
    Name = GetBFString(block, "Base", 0);
    Id = GetBFInt(block, "Base", 1);
    for (int i = 0; i < kChannels; ++i) {
        std::string text = GetBFString(block, ChannelKey(i), 0);
        // An empty text leaves the slot as it was, which in a new animation means without a curve.
        if (text.empty()) continue;
        auto c = New<TAppController>();
        c->Load(text);
        Cv[i] = c;
    }
    return 0;
}

// The 0 for an empty channel looks the same as a curve at 0; callers that must tell them apart
// check Cv first or use PutValue.
float TAdvAnim::GetValue(int channel, float progress) const {
    if (channel < 0 || channel >= kChannels || !Cv[channel]) return 0.0f;
    return Cv[channel]->GetValue(progress);
}

int TAdvAnim::PutValue(int channel, float progress, float& target) const {
    if (channel >= 0 && channel < kChannels && Cv[channel]) target = Cv[channel]->GetValue(progress);
    return 0;
}

Ref<TAdvAnim> CreateAdvAnim(int number, const std::string& name) {
    auto a = New<TAdvAnim>();
    a->Id = number;
    a->Name = name;
    return a;
}

void RegisterAdvAnimClass() {
    ClassInfo& c = RegisterClassOf<TAdvAnim>("TAdvAnim", "");
    EG_FIELD(c, TAdvAnim, Name);
    EG_FIELD(c, TAdvAnim, Id);
    EG_FIELD(c, TAdvAnim, StandardPlayTime);
}

}  // namespace eg
