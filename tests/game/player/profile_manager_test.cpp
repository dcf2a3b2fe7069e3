// The profile list: "Profiles.dat" and the players it names, the current player, adding, picking
// and deleting, the slots of the pop-up, and the backups that keep the players through damage.
#include "engine/base/folders.h"
#include "game/frame/frame_state.h"
#include "game/player/profile_manager.h"
#include "engine/data/savedfile.h"
#include "core/text.h"
#include "tests/game/frame/profile_fixture.h"
#include "engine/base/base_state.h"

using namespace eg;
using namespace profiletest;

namespace {

// Runs the player list against real files in a temporary folder and checks the list in memory, the
// slots of the pop-up and the bytes on disk side by side. SetUp builds a manager with six slots
// made in code and publishes it through profileState; the tests then load, add, pick, delete and
// save, and read the outcome back from profileState, Names() and Slots(). LoadProfiles has to come
// before a save, because a save before the first load writes nothing. A test that loads again
// empties the list first.
class ProfileListTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterProfileClasses();
        RegisterProfileManagerClasses();
        folder = std::make_unique<egtest::TempDir>("players");
        // The slash at the end matters: file paths are made by joining the folder and the file
        // name as they stand, as ListFile() does.
        baseState.AppFolder = folder->Str() + "/";
        list = New<TProfileManager>();
        // Six slots as the pop-up's file gives them, built in code.
        for (int i = 1; i <= 6; ++i) {
            auto slot = New<TUIButton>();
            slot->Name = "Profile_" + std::to_string(i);
            list->AddChild(slot);
            auto mark = New<TUIImage>();
            mark->Name = "Picked_" + std::to_string(i);
            list->AddChild(mark);
        }
        // The slots must be in place before this call: Slots() reads them through Button_Profile
        // and Profile_Picked, which the fixture never fills itself.
        list->OnSetup();
        profileState.Profiles = list;
    }
    void TearDown() override {
        list.reset();
        folder.reset();
        ProfileTest::TearDown();
    }
    std::string ListFile() const { return baseState.AppFolder + "Profiles.dat"; }
    // Names come in list order, so a comparison checks the order of the players as well as who is
    // there.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& p : profileState.ProfilesList) names.push_back(p->Name);
        return names;
    }
    // The slots shown (enabled) and the one marked.
    std::pair<int, int> Slots() const {
        // The second number stays -1 when no slot carries the mark, which is the answer for an
        // empty list.
        int shown = 0, marked = -1;
        for (size_t i = 0; i < list->Button_Profile.size(); ++i) {
            shown += list->Button_Profile[i]->isEnabled;
            if (list->Profile_Picked[i]->isEnabled) marked = static_cast<int>(i);
        }
        return {shown, marked};
    }
    std::unique_ptr<egtest::TempDir> folder;
    Ref<TProfileManager> list;
};

// A new name is turned to capitals, and its id is the character codes joined by dashes: "ace"
// becomes ACE with 65-67-69. The player added last becomes current, so CurrProfile holds OWL's id
// and the mark is on index 1 of two shown slots.
TEST_F(ProfileListTest, TheListFileAsWritten) {
    list->LoadProfiles();
    list->Addprofile("ace");
    list->Addprofile("owl");
    EXPECT_EQ(*LoadBytes(ListFile()),
              "CurrProfile = \"79-87-76\"\nProfile{\n\tName = \"ACE\"\n\tId = \"65-67-69\"\n}\n"
              "Profile{\n\tName = \"OWL\"\n\tId = \"79-87-76\"\n}\n\n");
    EXPECT_EQ(FileType(baseState.AppFolder + "65-67-69.Profile"), FILETYPE_FILE) << "adding writes the player's files";
    EXPECT_EQ(Slots(), std::make_pair(2, 1));
}

TEST_F(ProfileListTest, WhichPlayerIsCurrentAfterLoading) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        int current;  // index, -1 for none
    };
    const std::string three = "Profile{\n\tName = \"ACE\"\n}\nProfile{\n\tName = \"BEE\"\n}\nProfile{\n\tName = \"CAT\"\n}\n";
    // "66-69-69" is BEE, at index 1. "1-2" belongs to nobody listed, so the first player is taken.
    // The blocks carry no Id, so the match has to come from the names.
    for (const Case& c : {Case{"named", "CurrProfile = \"66-69-69\"\n" + three, {"ACE", "BEE", "CAT"}, 1},
                          Case{"no match", "CurrProfile = \"1-2\"\n" + three, {"ACE", "BEE", "CAT"}, 0},
                          Case{"empty", "\n", {}, -1}, Case{"no file", "", {}, -1}}) {
        SCOPED_TRACE(c.what);
        profileState.ProfilesList.clear();
        profileState.Profile = nullptr;
        DeleteSavedFile(ListFile());
        // An empty text stands for no file at all. The "empty" case is a lone line end, so that a
        // file does get written.
        if (!c.text.empty()) {
            SaveText(c.text, ListFile());
            // Without a check file the load would warn, and the test ends by expecting no reports.
            SaveText(CheckText(c.text), CheckPath(ListFile()));
        }
        list->LoadProfiles();
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(profileState.Profile, c.current < 0 ? nullptr : profileState.ProfilesList[c.current]);
        list->BuildProfilesUI();
        EXPECT_EQ(Slots(), std::make_pair(static_cast<int>(c.names.size()), c.current));
    }
    // The reports are not cleared between the cases, so this covers the four loads together.
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

TEST_F(ProfileListTest, PickingAddingAndDeleting) {
    list->SaveProfiles();
    EXPECT_EQ(FileType(ListFile()), FILETYPE_NONE) << "nothing is written before the players are read";
    list->LoadProfiles();
    list->Addprofile("ace");
    list->Addprofile("bee");
    const std::string saved = *LoadBytes(ListFile());
    list->PickProfileByIndex(0);
    EXPECT_EQ(profileState.Profile->Name, "ACE");
    EXPECT_EQ(Slots().second, 0);
    EXPECT_EQ(*LoadBytes(ListFile()), saved) << "a pick is written with the next save";
    // Index 5 has a slot but no player behind it, so the pick changes nothing.
    list->PickProfileByIndex(5);
    EXPECT_EQ(profileState.Profile->Name, "ACE");

    profileState.Profile->CurrLevel = nullptr;
    // A stand-alone file at the level path lets the test see that deleting a player takes the
    // level file along with the profile.
    SaveText("x", profileState.Profile->GetProfileLevelUrl());
    list->DeleteCurrProfile();
    EXPECT_EQ(FileType(baseState.AppFolder + "65-67-69.Profile"), FILETYPE_NONE);
    EXPECT_EQ(FileType(baseState.AppFolder + "65-67-69.Level"), FILETYPE_NONE);
    EXPECT_EQ(FileType(BackupPath(baseState.AppFolder + "65-67-69.Profile")), FILETYPE_NONE);
    EXPECT_EQ(Names(), std::vector<std::string>{"BEE"});
    // With ACE gone, the remaining player becomes current; once BEE goes too, there is no current
    // player and the saved list has no CurrProfile key.
    EXPECT_EQ(profileState.Profile->Name, "BEE");
    list->DeleteCurrProfile();
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(profileState.Profile);
    EXPECT_EQ(LoadText(ListFile())->find("CurrProfile"), std::string::npos);
    list->DeleteCurrProfile();  // no current player: nothing to delete
    list->DeleteProfile();
    EXPECT_TRUE(Names().empty());
}

TEST_F(ProfileListTest, NoMorePlayersThanSlots) {
    std::string text;
    for (int i = 0; i < 9; ++i) text += "Profile{\n\tName = \"P" + std::to_string(i) + "\"\n}\n";
    SaveText(text, ListFile());
    list->LoadProfiles();
    EXPECT_EQ(Names().size(), 9u) << "every listed player is kept";
    list->BuildProfilesUI();
    EXPECT_EQ(Slots().first, 6) << "the slots show what fits";
    // The slots limit adding, not reading: nine players were read for six slots, and the add is
    // refused.
    list->Addprofile("tenth");
    EXPECT_EQ(Names().size(), 9u) << "a full list takes no new player";
}

TEST_F(ProfileListTest, ADamagedListIsReadFromItsBackup) {
    list->LoadProfiles();
    list->Addprofile("ace");
    // This second add saves the list again, so the backup holds ACE alone while the file holds ACE
    // and BEE.
    list->Addprofile("bee");
    const std::string whole = *LoadBytes(ListFile());
    // The lengths run from an empty file, through a cut inside the first key, to one that loses
    // just the last two line ends.
    for (size_t len : {size_t(0), size_t(3), whole.size() / 2, whole.size() - 2}) {
        SaveBytes(whole.substr(0, len), ListFile());
        profileState.ProfilesList.clear();
        profileState.Profile = nullptr;
        reports->Clear();
        list->LoadProfiles();
        // The list before the last add, with its current player; the player added since is kept
        // from their files.
        EXPECT_EQ(Names(), (std::vector<std::string>{"ACE", "BEE"})) << "cut at " << len;
        // ACE is current because the backup was written when ACE was the last player added.
        EXPECT_EQ(profileState.Profile, profileState.ProfilesList.front()) << len;
        EXPECT_TRUE(reports->Has("its backup")) << len;
        EXPECT_TRUE(reports->Has("listed again from their files: BEE.")) << len;
    }
    // Neither readable: the damaged list is kept aside before anything can replace it, and the
    // players are kept from their files.
    SaveBytes(whole.substr(0, 10), ListFile());
    // Five bytes end inside the first key, so the backup is no help either.
    SaveBytes(whole.substr(0, 5), BackupPath(ListFile()));
    profileState.ProfilesList.clear();
    list->LoadProfiles();
    EXPECT_EQ(Names(), (std::vector<std::string>{"ACE", "BEE"}));
    EXPECT_EQ(*LoadBytes(ListFile() + ".damaged"), whole.substr(0, 10));
}

}  // namespace
