#pragma once
// An award a player can win: a statistics counter reaching a threshold. The definitions live for the
// whole run in AwardsList; a profile's owned and awaiting lists hold references to these same
// objects, so membership is identity.
#include <string>

#include "game/player/profile_state.h"

namespace eg {

class TAward : public Object {
public:
    int id = 0;
    std::string Name;
    std::string Descr;
    // Index of the counter in ProfileVariables and TProfile::Stats; -1: no valid condition.
    int Variable = -1;
    int Value = 0;
    // Nonzero: checked while the level-complete pop-up is open; 0: during play.
    int isCheckedAtSummary = 0;

    const ClassInfo* GetClass() const override;
    // 1 when the current profile's counter has reached the threshold.
    virtual int Check();
};

// Reads "Awards/Awards.BlockFile" and the award texts of the language folder into AwardsList anew.
// A file that cannot be read is reported by its reader and gives no awards / empty texts.
int SetupAwards();
// The first definition with that id; none when there is none.
Ref<TAward> GetAward(int id);
int isAwardAwaiting(const Ref<TAward>& award);
// Queue every award of that kind whose condition holds and that the profile neither owns nor awaits.
int CheckAwards_DuringGame();
int CheckAwards_AfterSummary();

void RegisterAwardClass();

}  // namespace eg
