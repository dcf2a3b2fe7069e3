#pragma once
// An award a player can win; the definitions live for the whole run in AwardsList and profiles
// hold references to them.
#include "game/profile/profile_state.h"

namespace eg {

class TAward : public Object {
public:
    int id = 0;
    const ClassInfo* GetClass() const override;
};

inline std::vector<Ref<TAward>>& AwardsList = profileState.AwardsList;

// The definition with that id; none when there is none.
Ref<TAward> GetAward(int id);

void RegisterAwardClass();

}  // namespace eg
