#pragma once
// The profile list: the pop-up in which the player picks, adds and deletes players, and the owner
// of every profile and of "Profiles.dat", which names them and the current one.
#include <vector>

#include "engine/ui/uibutton.h"
#include "engine/ui/uiimage.h"
#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"
#include "game/player/profile.h"

namespace eg {

class ProfileManagerSettings : public TPopUp {
public:
    const ClassInfo* GetClass() const override;
    int RegisterVariables() override;
};

class TProfileManager : public ProfileManagerSettings {
public:
    Ref<TUILightButton> Button_Ok;
    Ref<TUILightButton> Button_Add;
    Ref<TUILightButton> Button_Rename;
    Ref<TUILightButton> Button_Delete;
    std::vector<Ref<TUIButton>> Button_Profile;
    std::vector<Ref<TUIImage>> Profile_Picked;
    int ProfilesLoaded = 0;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnUpdate() override { return 0; }
    int OnPrepare() override;
    int OnShowStart() override { return 0; }
    int OnInterface() override;

    virtual int LoadProfiles();
    virtual int SaveProfiles();
    virtual int BuildProfilesUI();
    virtual int AddNewProfile();
    virtual int RenameProfile() { return 0; }
    virtual int DeleteProfile();
    virtual int DeleteCurrProfile();
    virtual int Addprofile(const std::string& name);
    virtual int SetProfile(const Ref<TProfile>& profile);
    virtual int PickProfileByIndex(int index);

    static int OnYes();
    static int OnDelete();
    static int OnRenameYes() { return 0; }

    // "Profiles.dat" in the player's folder.
    static std::string ListUrl();

private:
    bool Listed(const std::string& nameId);
    // Appends the player of that name, read from their files.
    Ref<TProfile> ListPlayer(const std::string& name);
    // Lists again, with a warning, every player whose ".Profile" stands in the folder but whom the
    // list read lost; `listWasRead` says the list itself was read, which is then kept aside.
    void KeepUnlistedPlayers(bool listWasRead);
};

Ref<TProfileManager> CreateProfileManager();
void RegisterProfileManagerClasses();

}  // namespace eg
