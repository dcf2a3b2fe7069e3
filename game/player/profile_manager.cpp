/*
 * Runs the pop-up where players are added, picked and deleted, and keeps the list file that names
 * them. Loading reads that list, adds players whose files stand in the folder without being
 * listed, and settles who is current; saving does nothing until a load has run. The list and the
 * current profile live in profileState, so changes are made there first and the slots are then
 * redrawn from it. Questions to the player go through other pop-ups, whose answers return through
 * static callbacks that find the manager in profileState again.
 */
#include "game/player/profile_manager.h"

#include <algorithm>
#include <string_view>

#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/savedfile.h"
#include "engine/runtime/callbacks.h"
#include "engine/scene/registry.h"
#include "game/player/enter_name.h"
#include "game/frame/info_popup.h"
#include "game/player/save_report.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {
// Lines of the pop-up's text file.
constexpr int kTxtDeleteQuestion = 2;
constexpr int kTxtListFull = 7;
}  // namespace

const ClassInfo* ProfileManagerSettings::GetClass() const { return FindClass("ProfileManagerSettings"); }

int ProfileManagerSettings::RegisterVariables() {
    // The limit is kept in profileState rather than in the pop-up; it sets the number of slots and
    // is checked again whenever a player is added.
    Register_IntVar(&profileState.ProfileManagerSettings.MaxProfiles, "MaxProfiles");
    return 0;
}

const ClassInfo* TProfileManager::GetClass() const { return FindClass("TProfileManager"); }

std::string TProfileManager::ListUrl() { return baseState.AppFolder + "Profiles.dat"; }

int TProfileManager::OnSetup() {
    Button_Ok = Cast<TUILightButton>(FindObject("Button_Ok"));
    Button_Add = Cast<TUILightButton>(FindObject("Button_Add"));
    Button_Rename = Cast<TUILightButton>(FindObject("Button_Rename"));
    Button_Delete = Cast<TUILightButton>(FindObject("Button_Delete"));
    // A negative limit becomes zero, as assign would otherwise take it for a huge size.
    const int slots = std::max(0, profileState.ProfileManagerSettings.MaxProfiles);
    Button_Profile.assign(slots, nullptr);
    Profile_Picked.assign(slots, nullptr);
    for (int i = 0; i < slots; ++i) {
        // Objects are numbered from 1 and the arrays from 0, so slot 0 holds "Profile_1" and
        // "Picked_1". Later code checks each entry for null before using it.
        Button_Profile[i] = Cast<TUIButton>(FindObject("Profile_" + std::to_string(i + 1)));
        Profile_Picked[i] = Cast<TUIImage>(FindObject("Picked_" + std::to_string(i + 1)));
    }
    return 0;
}

int TProfileManager::OnPrepare() { return BuildProfilesUI(); }

int TProfileManager::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (clicked == Button_Ok) return HidePop(Self<TPopUp>());
    if (clicked == Button_Add) return AddNewProfile();
    if (clicked == Button_Delete) return DeleteProfile();
    // BuildProfilesUI fills the slots in list order, so a slot's index is also the profile's index
    // in the list.
    for (size_t i = 0; i < Button_Profile.size(); ++i)
        if (Button_Profile[i] && clicked == Button_Profile[i]) return PickProfileByIndex(static_cast<int>(i));
    return 0;
}

int TProfileManager::LoadProfiles() {
    // Set before anything is read, so that saving is allowed even when there is no list yet, as on
    // a first start.
    ProfilesLoaded = 1;
    SavedRead read = SavedRead::Missing;
    auto root = LoadSavedBlockFile(ListUrl(), &read);
    if (read == SavedRead::Missing) return 0;
    // A damaged list is kept aside before any save can replace it.
    if (read == SavedRead::Unreadable) CopyFile(ListUrl(), DamagedPath(ListUrl()));
    // With an unreadable list root may be null. The id and the blocks then stay empty, and the
    // players come from the folder alone.
    const std::string current = root ? GetBFString(root, "CurrProfile") : "";
    TBlockFileList blocks;
    if (root) blocks = GetBlockFilesList(root, "Profile");
    for (auto& block : blocks) {
        const std::string name = GetBFString(block, "Name");
        // Ids are compared because they name the files: two entries with one id would load and
        // save the same pair.
        if (Listed(NameIdOf(name))) Warning("'" + ListUrl() + "' names " + name + " twice; the player is listed once.");
        else ListPlayer(name);
    }
    KeepUnlistedPlayers(read == SavedRead::File);
    // A player listed again from their files may be the current one.
    for (auto& profile : profileState.ProfilesList)
        if (profile->GetNameId() == current) profileState.Profile = profile;
    // When no player has the stored id, the first in the list becomes current.
    if (!profileState.Profile && !profileState.ProfilesList.empty()) profileState.Profile = profileState.ProfilesList.front();
    return 0;
}

bool TProfileManager::Listed(const std::string& nameId) {
    for (auto& p : profileState.ProfilesList)
        if (p->GetNameId() == nameId) return true;
    return false;
}

// The name goes in before Load, which builds the file paths from it.
Ref<TProfile> TProfileManager::ListPlayer(const std::string& name) {
    auto profile = New<TProfile>();
    profile->Name = name;
    // A player whose files cannot be read stays listed (and marked), so the list keeps them.
    profile->Load();
    profileState.ProfilesList.push_back(profile);
    return profile;
}

// Collects the ids of unlisted files, turns them into names, first from the list's backup and then
// from the ids themselves, and lists those players. It warns and tells the player only when
// someone was added.
void TProfileManager::KeepUnlistedPlayers(bool listWasRead) {
    // The players whose ".Profile" stands in the folder, by name id.
    std::vector<std::string> unlisted;
    const std::string suffix = ".Profile";
    for (const std::string& file : ReadDir(baseState.AppFolder)) {
        // The size test leaves out a file called just ".Profile", which would give an empty id.
        if (file.size() <= suffix.size() || !std::string_view(file).ends_with(suffix)) continue;
        const std::string id = file.substr(0, file.size() - suffix.size());
        if (!Listed(id)) unlisted.push_back(id);
    }
    if (unlisted.empty()) return;
    // In the backup's order where it names them, then by name id (a file named by no name id
    // belongs to no player).
    std::vector<std::string> names, ids;
    // Accepts a name only if its file is among the unlisted ones and it was not taken before. A
    // backup entry whose file is gone is therefore not brought back, and the second pass adds only
    // those the backup did not name.
    auto take = [&](const std::string& name) {
        const std::string id = NameIdOf(name);
        if (name.empty() || std::find(unlisted.begin(), unlisted.end(), id) == unlisted.end() ||
            std::find(ids.begin(), ids.end(), id) != ids.end())
            return;
        names.push_back(name);
        ids.push_back(id);
    };
    const std::string backup = BackupPath(ListUrl());
    if (const SavedState kept = SavedFileState(backup); kept == SavedState::Whole || kept == SavedState::Unchecked)
        for (auto& block : GetBlockFilesList(LoadBlockFile(backup), "Profile")) take(GetBFString(block, "Name"));
    // An id that is no name's id comes back as "" and is dropped by take: "notes.Profile" gives
    // "notes", which is not made of numbers.
    for (const std::string& id : unlisted) take(NameOfNameId(id));
    if (names.empty()) return;
    std::string listed;
    for (const std::string& name : names) {
        ListPlayer(name);
        listed += (listed.empty() ? "" : ", ") + name;
    }
    // The short list must not become the backup at the next save, over the whole one.
    if (listWasRead) KeepDamaged(ListUrl());
    Warning("'" + ListUrl() + "' does not name every player of the folder; listed again from their files: " + listed +
            ".");
    TellPlayer("Not every player was in the list of players. Listed again: " + listed + ".");
}

int TProfileManager::SaveProfiles() {
    // A save before the load would replace the stored list with an empty one.
    if (!ProfilesLoaded) return 0;
    auto root = CreateBlockFile(ListUrl());
    // The current player is stored by id, which is what LoadProfiles compares with.
    if (profileState.Profile) AddStringToBlock(root, "CurrProfile", profileState.Profile->GetNameId(), 0, 0);
    std::string failure;
    bool saved = true;
    for (auto& profile : profileState.ProfilesList) {
        auto block = CreateBlockFile("Profile", root);
        AddStringToBlock(block, "Name", profile->Name, 0, 0);
        AddStringToBlock(block, "Id", profile->GetNameId(), 0, 0);
        // The call stands left of the && so that a failure with one player does not keep the
        // others from being saved. Later calls get no failure text, so the first reason is the one
        // reported.
        saved = profile->SaveFiles(saved ? &failure : nullptr) && saved;
    }
    saved = SaveSavedBlockFile(root, saved ? &failure : nullptr) && saved;
    ReportSave(saved, failure);
    return 0;
}

int TProfileManager::BuildProfilesUI() {
    // Every slot is hidden first; otherwise the last slot would still show a player after a
    // deletion shortened the list.
    for (size_t i = 0; i < Button_Profile.size(); ++i) {
        if (Button_Profile[i]) Button_Profile[i]->Disable();
        if (Profile_Picked[i]) Profile_Picked[i]->Disable();
    }
    // A list longer than the slots shows what fits.
    for (size_t i = 0; i < profileState.ProfilesList.size() && i < Button_Profile.size(); ++i) {
        if (Button_Profile[i]) {
            Button_Profile[i]->SetSubText(profileState.ProfilesList[i]->Name);
            Button_Profile[i]->Enable();
        }
        if (Profile_Picked[i] && profileState.ProfilesList[i] == profileState.Profile) Profile_Picked[i]->Enable();
    }
    CalculateChildren();
    UpdateChildren();
    DrawChildren();
    return 0;
}

int TProfileManager::AddNewProfile() {
    // Checked before the name entry opens, so the player does not type a name that cannot be
    // added.
    if (static_cast<int>(profileState.ProfilesList.size()) >= profileState.ProfileManagerSettings.MaxProfiles) {
        ShowInfo(GetTxt(kTxtListFull), EmptyFunction, nullptr);
        return 0;
    }
    ShowEnterName("", OnYes, EmptyFunction);
    return 0;
}

// The callback takes no argument, so the typed name is read from the shared name entry.
int TProfileManager::OnYes() {
    if (profileState.Profiles && profileState.EnterName) profileState.Profiles->Addprofile(profileState.EnterName->TheEntryText);
    return 0;
}

int TProfileManager::Addprofile(const std::string& name) {
    // The list has room for as many players as there are slots.
    if (static_cast<int>(profileState.ProfilesList.size()) >= profileState.ProfileManagerSettings.MaxProfiles) return 0;
    auto profile = New<TProfile>();
    profileState.ProfilesList.push_back(profile);
    profileState.Profile = profile;
    // The name is stored in capitals, and the id and file names follow from that: "ab" is saved
    // under "65-66", not "97-98".
    profile->Name = ToUpper(name);
    profile->CurrChar = profileState.EnterName ? profileState.EnterName->CurrChar : 0;
    BuildProfilesUI();
    // Saving at once creates the new player's file together with the list entry.
    SaveProfiles();
    return 0;
}

int TProfileManager::DeleteProfile() {
    if (!profileState.Profile) return 0;
    std::string question = GetTxt(kTxtDeleteQuestion);
    // Only the first "#NAME#" is replaced, and 6 is its length. A text without the mark is shown
    // as it is.
    if (const size_t at = question.find("#NAME#"); at != std::string::npos) question.replace(at, 6, profileState.Profile->Name);
    ShowInfo(question, OnDelete, EmptyFunction);
    return 0;
}

int TProfileManager::OnDelete() {
    if (profileState.Profiles) profileState.Profiles->DeleteCurrProfile();
    return 0;
}

int TProfileManager::DeleteCurrProfile() {
    if (!profileState.Profile) return 0;
    // This reference keeps the profile alive after it leaves the list, since it is still used
    // below.
    Ref<TProfile> gone = profileState.Profile;
    // If the ".Profile" file stayed behind, KeepUnlistedPlayers would list the deleted player
    // again at a later start.
    for (const std::string& file : {gone->GetProfileUrl(), gone->GetProfileLevelUrl()}) DeleteSavedFile(file);
    profileState.ProfilesList.erase(std::remove(profileState.ProfilesList.begin(), profileState.ProfilesList.end(), gone), profileState.ProfilesList.end());
    gone->Free();
    // The first remaining player takes over. With nobody left the current profile is null, and
    // SaveProfiles then writes no "CurrProfile".
    profileState.Profile = profileState.ProfilesList.empty() ? nullptr : profileState.ProfilesList.front();
    BuildProfilesUI();
    SaveProfiles();
    return 0;
}

// Only the choice and the slots change here; the list file learns of it at the next SaveProfiles.
int TProfileManager::SetProfile(const Ref<TProfile>& profile) {
    profileState.Profile = profile;
    BuildProfilesUI();
    return 0;
}

int TProfileManager::PickProfileByIndex(int index) {
    // An index outside the list is ignored, as there can be more slots than players.
    if (index < 0 || index >= static_cast<int>(profileState.ProfilesList.size())) return 0;
    return SetProfile(profileState.ProfilesList[index]);
}

Ref<TProfileManager> CreateProfileManager() {
    auto popUp = New<TProfileManager>();
    popUp->Init(104, "Profiles");
    return popUp;
}

void RegisterProfileManagerClasses() {
    RegisterClassOf<ProfileManagerSettings>("ProfileManagerSettings", "TPopUp");
    ClassInfo& c = RegisterClassOf<TProfileManager>("TProfileManager", "ProfileManagerSettings");
    EG_FIELD(c, TProfileManager, Button_Ok);
    EG_FIELD(c, TProfileManager, Button_Add);
    EG_FIELD(c, TProfileManager, Button_Rename);
    EG_FIELD(c, TProfileManager, Button_Delete);
    EG_FIELD(c, TProfileManager, ProfilesLoaded);
}

}  // namespace eg
