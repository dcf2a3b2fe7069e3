#pragma once
// The player library's one state record: the names of the statistics counters, the current player
// and every profile, the name entry and profile list pop-ups, the award definitions and the hooks
// the screens above register. Reset() gives the start values.
#include <functional>
#include <string>
#include <vector>

#include "core/object.h"

namespace eg {

class TProfile;
class TMosaicsLevel;
class TAppImage;
class TAppScreen;
class TEnterName;
class TProfileManager;
class TAward;
class TGiveAwardObject;

// What the flow needs of the screens above this library, registered by them: the play screen
// takes a level and tells the level it plays, the diary is told which picture to reveal and where
// its Exit goes, the map hands out the traveller's pictures. A hook not registered does nothing.
struct FlowHooks {
    std::function<void(const Ref<TMosaicsLevel>& level)> SetLevel;
    std::function<Ref<TMosaicsLevel>()> PlayedLevel;
    std::function<void(int level, int stage, const Ref<TAppScreen>& goTo)> SetDiaryNewLevel;
    std::function<Ref<TAppImage>(int index)> MapCharImage;
    // The award banner of the moment (the play screen's, or the level-complete pop-up's while that
    // is on top); none elsewhere.
    std::function<Ref<TGiveAwardObject>()> CurrGiveAwardObject;
};

struct ProfileState {
    // The names of the named statistics counters of a profile, in their order (kStatistics).
    std::vector<std::string> ProfileVariables;
    // The current player; none until the profile list has loaded or made one.
    Ref<TProfile> Profile;
    FlowHooks Flow;
    // The single name entry and profile list pop-ups.
    Ref<TEnterName> EnterName;
    Ref<TProfileManager> Profiles;
    // Every player profile, in the order of "Profiles.dat" and then as added.
    std::vector<Ref<TProfile>> ProfilesList;
    // The tunable numbers of the name entry and the profile list ("EnterName_MaxCharacters",
    // "MaxProfiles"), by class.
    struct EnterNameSettingsState {
        int MaxCharacters = 12;
    };
    EnterNameSettingsState EnterNameSettings;
    struct ProfileManagerSettingsState {
        int MaxProfiles = 6;
    };
    ProfileManagerSettingsState ProfileManagerSettings;
    // The award definitions.
    std::vector<Ref<TAward>> AwardsList;
    // A failed save is told to the player once, until a save succeeds again.
    bool SaveFailureTold = false;
    // What the player is to be told of their files: it waits for the message box to be free, since
    // a save may run from one of its buttons.
    std::string WaitingNotice;
    bool NoticeHooked = false;

    void Reset();
};

extern ProfileState profileState;

// The start value of ProfileVariables, set once the game's classes are registered.
void SetProfileVariablesStartValue();

}  // namespace eg
