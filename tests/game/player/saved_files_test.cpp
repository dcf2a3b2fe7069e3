// The player's saved files through damage: every cut and every single-byte flip of each kind of
// file reads as it was or falls back to the backup with a warning; a damaged file never becomes
// the backup; files from before the check files still read; a player whose files and backups are
// both damaged stays listed with their files untouched; each file is read as its own player's and
// no player whose files stand drops out of the list; names read back as themselves; a failed save
// is told to the player once.
#include <fstream>
#include <functional>

#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/savedfile.h"
#include "engine/scene/screen_list.h"
#include "game/frame/frame_state.h"
#include "game/player/award.h"
#include "game/frame/info_popup.h"
#include "game/player/profile_manager.h"
#include "game/player/save_report.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_settings.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/register.h"
#include "platform/files/files.h"
#include "platform/files/files_internal.h"
#include "core/text.h"
#include "tests/game/player/popup_files_fixture.h"
#include "tests/game/frame/profile_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

using namespace eg;
using namespace profiletest;

namespace {

// Bytes put straight on disk, as a crash or a hand edit leaves them (no temporary file, no flush).
void PutBytes(const std::string& bytes, const std::string& path) {
    // The stream is a temporary and closes at the end of this statement, so the bytes are written
    // out before the next line runs.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // The write bypassed the game's own file functions, so remembered answers about paths have to
    // be dropped before the next lookup.
    FlushPathCache();
}

// Damages saved files and compares what the readers make of them. ProfileRead, ListRead and
// SettingsRead turn a whole load into one text, so "as saved" and "as the backup has it" become
// plain string comparisons, and DamageTable can run the same procedure over different kinds of
// file. Players() and NamesIn() give shorter forms for expectations written by hand: the first
// shows what is in memory, the second what a list file names.
class SavedFilesTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterProfileClasses();
        RegisterProfileManagerClasses();
        RegisterAwardClass();
        RegisterPuzzleClasses();
        logic = TwoColourLogic();
        folder = std::make_unique<egtest::TempDir>("saved");
        baseState.AppFolder = folder->Str() + "/";
        list = New<TProfileManager>();
        list->OnSetup();
        profileState.Profiles = list;
    }
    void TearDown() override {
        // The failing step is a global setting. Clearing it here covers a test that ends before
        // its own reset, which would otherwise make saves fail in the tests after it.
        platform_internal::FailSavesAt(platform_internal::SaveStep::None);
        logic.reset();
        list.reset();
        folder.reset();
        ProfileTest::TearDown();
    }

    static Ref<TProfile> Player(const std::string& name) {
        auto p = New<TProfile>();
        p->Name = name;
        return p;
    }
    // A puzzle in play, read from a design file of the test's folder.
    Ref<TMosaicsLevel> Puzzle() {
        const std::string design = baseState.AppFolder + "design.ml";
        SaveText(LevelText(4, 5), design);
        // The design is read anew on each call, so two players get separate puzzles and can have
        // different scores.
        auto level = LoadMosaicsLevel(design);
        EXPECT_TRUE(level);
        return level;
    }
    // What a player's read gives: their record, and the puzzle they hold.
    static std::string ProfileRead(const std::string& name) {
        auto p = Player(name);
        // The result is not checked: a failed load is one of the outcomes to compare and shows up
        // as the word "unreadable".
        p->Load();
        auto root = CreateBlockFile("read");
        // The loaded profile is written into blocks in memory and compared as text, so a
        // difference in any value that SaveData or SaveLevels writes is noticed.
        p->SaveData(CreateBlockFile("Data", root));
        p->SaveLevels(CreateBlockFile("Log", root));
        // The puzzle goes into the text too; without it, damage to the ".Level" file would not
        // change the result.
        if (p->CurrLevel) p->CurrLevel->Save(CreateBlockFile("Level", root));
        return (p->Unreadable ? "unreadable\n" : "") + BlockFileText(root);
    }
    // What the list's read gives: the names and the current one.
    std::string ListRead() {
        // The list is emptied so that the answer comes from the files and not from players still
        // in memory.
        profileState.ProfilesList.clear();
        profileState.Profile = nullptr;
        list->LoadProfiles();
        std::string out;
        // Each name is followed by a space, the last one too, and the current player has a star:
        // "ACE BEE* ".
        for (auto& p : profileState.ProfilesList) out += p->Name + (p == profileState.Profile ? "*" : "") + " ";
        return out;
    }
    // Each listed player's gold, number of records and puzzle score, the current one marked.
    static std::string Players() {
        std::string out;
        for (auto& p : profileState.ProfilesList) {
            // ACE as the current player with 11 gold, no records and a puzzle score of 3 gives
            // "ACE* 11g 0r L3". The score part is left out without a puzzle.
            out += (out.empty() ? "" : ", ") + p->Name + (p == profileState.Profile ? "*" : "") + " " + std::to_string(p->Gold) +
                   "g " + std::to_string(p->Levels.Count()) + "r";
            if (p->CurrLevel) out += " L" + std::to_string(p->CurrLevel->Score);
            if (p->Unreadable) out += " unreadable";
        }
        return out;
    }
    // The names a list of players holds, in order; "none" without the file.
    static std::string NamesIn(const std::string& path) {
        if (FileType(path) != FILETYPE_FILE) return "none";
        std::string out;
        for (auto& b : GetBlockFilesList(LoadBlockFile(path), "Profile"))
            out += (out.empty() ? "" : " ") + GetBFString(b, "Name");
        return out;
    }
    static std::string SettingsRead() {
        // Loading puts the values into servicesState, so they are read from there, and the running
        // settings change with each read.
        Settings::CreateLoad();
        return std::to_string(servicesState.SoundVolume) + " " + std::to_string(servicesState.MusicVolume) + " " +
               std::to_string(servicesState.FullScreen) + " " + std::to_string(servicesState.CustomCursor);
    }

    struct Outcome {
        // Each damaged version is counted in cases and lands in exactly one of the other three, so
        // same + fromBackup equals cases when silent is empty.
        int cases = 0, same = 0, fromBackup = 0;
        std::vector<std::string> silent;  // neither, or taken without a word
    };
    // Every cut and two flips of every byte of the file, each read by `read`: it must give the
    // file's own read, or the backup's with a warning. The backup is never touched.
    Outcome DamageTable(const std::string& path, const std::function<std::string()>& read) {
        // The file must have been saved twice with different content before this: both it and its
        // backup are needed as references.
        const std::string whole = *LoadBytes(path);
        const std::string backup = *LoadBytes(BackupPath(path));
        reports->Clear();
        const std::string asSaved = read();
        // The undamaged file has to read without a report; otherwise a warning further down would
        // prove nothing.
        EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
        // With the file gone, the read falls back to the backup, which gives the text to expect
        // from a fallback.
        DeleteFile(path);
        const std::string older = read();
        EXPECT_NE(older, asSaved) << "the backup holds the version before";
        std::vector<std::pair<std::string, std::string>> damaged;
        for (size_t n = 0; n < whole.size(); ++n) damaged.emplace_back("cut at " + std::to_string(n), whole.substr(0, n));
        for (size_t i = 0; i < whole.size(); ++i)
            for (unsigned char flip : {0x01, 0x20}) {
                // Flipping 0x01 turns "A" into "@", flipping 0x20 turns it into "a". Both leave a
                // readable character, so the block structure alone often would not show the
                // damage. With the cuts this makes three cases for each byte of the file.
                std::string bytes = whole;
                bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ flip);
                damaged.emplace_back("byte " + std::to_string(i) + " ^ " + std::to_string(flip), bytes);
            }
        Outcome out;
        for (auto& [what, bytes] : damaged) {
            // The check file is left as it was for the whole bytes, so it no longer fits the
            // damaged ones.
            PutBytes(bytes, path);
            reports->Clear();
            const std::string got = read();
            const bool warned = reports->Has("WARNING: '" + path + "' is damaged; its backup");
            ++out.cases;
            // No warning is asked for here: a cut that loses nothing but the closing empty line
            // may still read as saved.
            if (got == asSaved) ++out.same;
            else if (got == older && warned) ++out.fromBackup;
            else out.silent.push_back(what);
            // The copy kept aside is removed, so that the next case starts from the same folder.
            DeleteFile(DamagedPath(path));
        }
        EXPECT_EQ(*LoadBytes(BackupPath(path)), backup);
        // The file is put back because ProfileRead reads a player's two files together: the table
        // for ".Level" needs a whole ".Profile".
        PutBytes(whole, path);
        return out;
    }
    static void ExpectNoSilentCase(const Outcome& o, const std::string& kind) {
        // Guards against a file so short, or a table so empty, that the equality below would hold
        // without testing much.
        EXPECT_GT(o.cases, 100) << kind;
        EXPECT_EQ(o.same + o.fromBackup, o.cases) << kind;
        EXPECT_TRUE(o.silent.empty()) << kind << ": " << o.silent.size() << " silent, the first " << o.silent.front();
    }

    std::unique_ptr<egtest::TempDir> folder;
    Ref<TProfileManager> list;
    Ref<TMosaicsLogic> logic;
};

TEST_F(SavedFilesTest, EveryCutAndFlipOfEachFileKindReadsAsSavedOrFromTheBackupWithAWarning) {
    // "Profiles.dat": two players in the backup, three in the file.
    list->LoadProfiles();
    // The list is saved with each add, so the backup is one player behind the file.
    for (const char* name : {"ace", "bee", "cat"}) list->Addprofile(name);
    ExpectNoSilentCase(DamageTable(TProfileManager::ListUrl(), [&] { return ListRead(); }), "Profiles.dat");

    // A ".Profile" and a ".Level", each saved twice.
    auto p = Player("ANNA");
    p->CurrLevel = Puzzle();
    p->Gold = 10;
    p->Stats = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    p->GetLevelData(1, 1, 1)->Stars = 2;
    p->Save();
    p->Gold = 25;
    // The score changes between the two saves as well as the gold, because the ".Level" file also
    // needs a backup that reads differently.
    p->CurrLevel->Score = 7;
    p->CurrLevel->Mistakes = 1;
    p->Save();
    ExpectNoSilentCase(DamageTable(p->GetProfileUrl(), [] { return ProfileRead("ANNA"); }), ".Profile");
    ExpectNoSilentCase(DamageTable(p->GetProfileLevelUrl(), [] { return ProfileRead("ANNA"); }), ".Level");

    // "Settings.txt".
    servicesState.SoundVolume = 0.25f;
    ASSERT_TRUE(SaveSavedBlockFile(Settings::CreateSave()));
    // Two settings differ from the first save, so the older file can be told from the newer one.
    servicesState.SoundVolume = 0.75f;
    servicesState.FullScreen = 1;
    ASSERT_TRUE(SaveSavedBlockFile(Settings::CreateSave()));
    ExpectNoSilentCase(DamageTable(baseState.AppFolder + "Settings.txt", [] { return SettingsRead(); }), "Settings.txt");
}

TEST_F(SavedFilesTest, ADamagedFileNeverReplacesItsGoodBackup) {
    auto p = Player("ANNA");
    p->CurrLevel = Puzzle();
    p->Gold = 10;
    p->Save();
    p->Gold = 20;
    p->Save();
    for (const std::string& path : {p->GetProfileUrl(), p->GetProfileLevelUrl()}) {
        SCOPED_TRACE(path);
        const std::string backup = *LoadBytes(BackupPath(path)), whole = *LoadBytes(path);
        // Damaged and saved over without a read in between, and damaged, read and saved over.
        for (bool readFirst : {false, true}) {
            // A ".Profile" ends in a brace and two line ends. Taking those three bytes off and
            // adding a line end loses the brace but leaves a text that still ends like a finished
            // line.
            const std::string damaged = whole.substr(0, whole.size() - 3) + "\n";
            PutBytes(damaged, path);
            if (readFirst) ProfileRead("ANNA");
            EXPECT_EQ(p->Save(), 0);
            EXPECT_EQ(*LoadBytes(BackupPath(path)), backup) << "the backup stays";
            EXPECT_EQ(*LoadBytes(DamagedPath(path)), damaged) << "the damaged file is kept aside";
            // The save put a whole file in place, so the next round damages the same content
            // again.
            EXPECT_EQ(SavedFileState(path), SavedState::Whole);
        }
    }
    // A crash between a file and its check file falls back to the version before.
    p->Gold = 30;
    // The blocks are written without their check file, so the file holds 30 gold while the check
    // still belongs to the version with 20.
    auto root = CreateBlockFile(p->GetProfileUrl());
    p->SaveData(CreateBlockFile("Data", root));
    p->SaveLevels(CreateBlockFile("Log", root));
    ASSERT_EQ(SaveBlockFile(root, 0), 0);
    reports->Clear();
    auto q = Player("ANNA");
    q->Load();
    // The backup holds 20 and no longer 10: in the rounds that damaged the ".Level", the
    // ".Profile" was whole and became the backup at the next save.
    EXPECT_EQ(q->Gold, 20);
    EXPECT_TRUE(reports->Has("its backup"));
}

TEST_F(SavedFilesTest, ALevelTheLevelReaderRefusesIsReadFromItsBackup) {
    auto p = Player("ANNA");
    p->CurrLevel = Puzzle();
    p->Save();
    p->CurrLevel->Score = 5;
    p->Save();
    // Whole as a block file and without a check file, as an older game left it, but no level.
    const std::string level = p->GetProfileLevelUrl();
    const std::string whole = *LoadBytes(level);
    // Makes sure the search below finds its place; the cut position is worked out from it.
    ASSERT_NE(whole.find("\n}\n"), std::string::npos);
    // Cutting right after the first closing brace at the start of a line leaves balanced blocks,
    // so the text passes as whole and just the level reader can tell that something is missing.
    PutBytes(whole.substr(0, whole.find("\n}\n") + 3), level);
    // A check file would reveal the cut at once, and the level reader's refusal would not be
    // reached.
    DeleteFile(CheckPath(level));
    reports->Clear();
    auto q = Player("ANNA");
    q->Load();
    ASSERT_TRUE(q->CurrLevel) << "the puzzle in play is not lost";
    EXPECT_EQ(q->CurrLevel->Score, 0) << "the version before";
    EXPECT_TRUE(reports->Has("its backup"));
    const std::string backup = *LoadBytes(BackupPath(level));
    q->Save();
    // The cut file looks whole as text, so the save has to go by the reader's refusal to keep it
    // out of the backup.
    EXPECT_EQ(*LoadBytes(BackupPath(level)), backup) << "the refused file did not become the backup";
}

TEST_F(SavedFilesTest, FilesFromBeforeTheCheckFilesReadUnchangedAndGainTheirChecks) {
    // The players ACE and OWL with OWL current, as the game wrote them before.
    const std::string listText = "CurrProfile = \"79-87-76\"\nProfile{\n\tName = \"ACE\"\n\tId = \"65-67-69\"\n}\n"
                                 "Profile{\n\tName = \"OWL\"\n\tId = \"79-87-76\"\n}\n\n";
    auto profileText = [](const std::string& name) {
        return "Data{\n\tName = \"" + name + "\"\n\tMode = 1\n\tGold = 120\n\tLevel = 2\n\tStage = 1\n}\n"
               "Log{\n\tLevel = \"1 1 3 40 0 1 1\"\n\tLevel = \"1 2 0 0 0 0 1\"\n}\n\n";
    };
    // Written without check files, which is the state this test is about.
    PutBytes(listText, TProfileManager::ListUrl());
    PutBytes(profileText("OWL"), baseState.AppFolder + "79-87-76.Profile");
    PutBytes(profileText("ACE"), baseState.AppFolder + "65-67-69.Profile");
    const std::string design = baseState.AppFolder + "design.ml";
    SaveText(LevelText(4, 5), design);
    // The id 79-87-76 is OWL's, so the current player has a puzzle and ACE has none.
    PutBytes(*LoadBytes(design), baseState.AppFolder + "79-87-76.Level");
    reports->Clear();
    EXPECT_EQ(ListRead(), "ACE OWL* ");
    ASSERT_TRUE(profileState.Profile->CurrLevel);
    EXPECT_EQ(profileState.Profile->Gold, 120);
    EXPECT_EQ(profileState.Profile->Levels.Count(), 2);
    // Every one of the four files gets a notice of its own. It says that the file cannot be
    // checked, which is not the same as damaged.
    for (const char* file : {"Profiles.dat", "79-87-76.Profile", "65-67-69.Profile", "79-87-76.Level"})
        EXPECT_TRUE(reports->Has("'" + baseState.AppFolder + file + "' has no check file; it cannot be checked")) << file;
    EXPECT_FALSE(reports->Has("damaged"));
    EXPECT_EQ(*LoadBytes(TProfileManager::ListUrl()), listText) << "reading changes nothing";

    // One save of the list writes the players' files too, and that is when the four files and
    // their backups get their checks.
    list->SaveProfiles();
    EXPECT_EQ(*LoadBytes(TProfileManager::ListUrl()), listText) << "written again as it was";
    // The backup is the file as it was before this save; as the content did not change, both hold
    // the same text.
    EXPECT_EQ(*LoadBytes(BackupPath(TProfileManager::ListUrl())), listText);
    for (const char* file : {"Profiles.dat", "79-87-76.Profile", "65-67-69.Profile", "79-87-76.Level"}) {
        EXPECT_EQ(SavedFileState(baseState.AppFolder + file), SavedState::Whole) << file;
        EXPECT_EQ(SavedFileState(BackupPath(baseState.AppFolder + file)), SavedState::Whole) << file;
    }
    reports->Clear();
    EXPECT_EQ(ListRead(), "ACE OWL* ");
    // With the check files in place, the same read has nothing left to report.
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

TEST_F(SavedFilesTest, APlayerWhoseFilesAndBackupsAreDamagedStaysListedAndUntouched) {
    list->LoadProfiles();
    list->Addprofile("ace");
    list->Addprofile("bee");
    // One more save, so that BEE's profile has a backup to be damaged as well.
    list->SaveProfiles();
    const std::string file = baseState.AppFolder + "66-69-69.Profile";
    // Twenty and nine bytes both end before the Data block closes, and the differing lengths let
    // the two files be told apart afterwards.
    const std::string damaged = LoadBytes(file)->substr(0, 20), damagedBackup = LoadBytes(BackupPath(file))->substr(0, 9);
    PutBytes(damaged, file);
    PutBytes(damagedBackup, BackupPath(file));
    reports->Clear();
    EXPECT_EQ(ListRead(), "ACE BEE* ");
    // The mark on the player is what later keeps a save from writing an empty profile over files
    // that could not be read.
    EXPECT_EQ(profileState.Profile->Unreadable, 1);
    EXPECT_TRUE(reports->Has("no whole backup"));
    list->SaveProfiles();
    // The list was saved just now, yet the unreadable player's file and backup keep their bytes.
    EXPECT_EQ(*LoadBytes(file), damaged);
    EXPECT_EQ(*LoadBytes(BackupPath(file)), damagedBackup);
    EXPECT_EQ(ListRead(), "ACE BEE* ") << "the list still names the player";
}

TEST_F(SavedFilesTest, NamesReadBackAsThemselves) {
    list->LoadProfiles();
    // These characters also have a meaning in the block text or could be taken for one: backslash,
    // braces, equals sign, semicolon and apostrophe.
    const std::vector<std::string> names = {"AB\\", "\\", "A\\\\B", "A{B}", "A=B;C", "O'NEIL"};
    for (auto& name : names) list->Addprofile(name);
    std::string expected;
    // The address comparison finds the last name in the list, which belongs to the player added
    // last and so the current one.
    for (auto& name : names) expected += name + (&name == &names.back() ? "*" : "") + " ";
    reports->Clear();
    EXPECT_EQ(ListRead(), expected);
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
    // Without its check file the list is read by its text alone, and still reads whole.
    DeleteFile(CheckPath(TProfileManager::ListUrl()));
    // Now the text has to pass the test for whole blocks by itself, so a name such as "AB\" must
    // not be taken for an open quote.
    EXPECT_EQ(ListRead(), expected);
    EXPECT_FALSE(reports->Has("damaged"));
}

TEST_F(SavedFilesTest, AFailedSaveKeepsTheOldFilesAndSaysWhy) {
    list->LoadProfiles();
    list->Addprofile("ace");
    const std::string before = *LoadBytes(TProfileManager::ListUrl());
    reports->Clear();
    // From here on a save fails at its first step, so the old list must still be in place
    // afterwards.
    platform_internal::FailSavesAt(platform_internal::SaveStep::Create);
    list->Addprofile("bee");
    EXPECT_EQ(*LoadBytes(TProfileManager::ListUrl()), before);
    EXPECT_TRUE(reports->Has("ERROR: cannot save"));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // notice begins with these words.
    EXPECT_EQ(profileState.WaitingNotice.rfind("Your progress could not be saved: cannot save '", 0), 0u)
        << profileState.WaitingNotice;
    EXPECT_EQ(profileState.WaitingNotice.find(baseState.AppFolder), std::string::npos) << "the file is named alone";
    platform_internal::FailSavesAt(platform_internal::SaveStep::None);
    EXPECT_EQ(SavedFileState(TProfileManager::ListUrl()), SavedState::Whole);
}

TEST_F(SavedFilesTest, LeftoversOfCutSavesAreRemovedAtTheNextStart) {
    // A process id no process has, and one that runs (this one's parent, say, whose save may be
    // under way).
    const std::string dead = baseState.AppFolder + "Profiles.dat.tmp~999999999";
    const std::string alive = baseState.AppFolder + "Profiles.dat.tmp~1";
    for (const std::string& f : {dead, alive, baseState.AppFolder + "Profiles.dat", baseState.AppFolder + "notes.tmp~x"}) PutBytes("x", f);
    // Of the four files one goes: the leftover whose number belongs to no process. A leftover of a
    // running process, a proper file, and a name without a number after the tilde stay.
    RemoveSaveLeftovers(baseState.AppFolder);
    EXPECT_EQ(FileType(dead), FILETYPE_NONE);
    EXPECT_EQ(FileType(alive), FILETYPE_FILE);
    EXPECT_EQ(FileType(baseState.AppFolder + "Profiles.dat"), FILETYPE_FILE);
    EXPECT_EQ(FileType(baseState.AppFolder + "notes.tmp~x"), FILETYPE_FILE);
}

// Each file is read as its own player's, and a player whose ".Profile" stands in the folder stays
// listed: files read by their text, pairs copied over another player's, lists that lost players.
TEST_F(SavedFilesTest, EveryPlayerIsReadFromTheirOwnFilesAndStaysListed) {
    const std::string ace = "65-67-69", bob = "66-79-66", cy = "67-89";
    // The folder is looked up when the function is called, not when it is made, so the paths
    // follow AppFolder as the loop below changes it for each case.
    auto at = [](const std::string& file) { return baseState.AppFolder + file; };
    auto putChecked = [](const std::string& bytes, const std::string& path) {
        PutBytes(bytes, path);
        // This check is made for the path as well as the bytes, so it does not fit the same bytes
        // under another name.
        PutBytes(CheckText(bytes, path), CheckPath(path));
    };
    // Copies a file and its check together. The bytes still agree with the check, but the check
    // was made for the other path.
    auto copyPair = [&](const std::string& from, const std::string& to) {
        for (const std::string& f : {from, CheckPath(from)}) ASSERT_EQ(FileType(at(f)), FILETYPE_FILE) << f;
        PutBytes(*LoadBytes(at(from)), at(to));
        PutBytes(*LoadBytes(at(CheckPath(from))), at(CheckPath(to)));
    };
    // Names no current player, so ACE becomes current by being first.
    const std::string aceList = "Profile{\n\tName = \"ACE\"\n}\n";
    auto block = [](const std::string& name) {
        return "Profile{\n\tName = \"" + name + "\"\n\tId = \"" + NameIdOf(name) + "\"\n}\n";
    };
    // ACE (current), BOB and CY saved twice through the list, ACE and BOB with a puzzle in play:
    // the files hold 11, 21 and 31 gold and the puzzle scores 3 and 5, the backups 10, 20, 30 and
    // 0 and 5.
    auto threePlayers = [&] {
        list->LoadProfiles();
        for (const char* name : {"ace", "bob", "cy"}) list->Addprofile(name);
        auto& players = profileState.ProfilesList;
        // CY was added last and is current at this point; picking index 0 makes it ACE.
        list->PickProfileByIndex(0);
        players[0]->CurrLevel = Puzzle();
        players[1]->CurrLevel = Puzzle();
        players[1]->CurrLevel->Score = 5;
        // Two rounds of saving: the first ends up in the backups, the second in the files. For
        // BOB, i = 1, the gold is 20 and then 21.
        for (int save : {0, 1}) {
            for (int i = 0; i < 3; ++i) players[size_t(i)]->Gold = 10 * (i + 1) + save;
            players[0]->CurrLevel->Score = 3 * save;
            list->SaveProfiles();
        }
    };
    const std::string asSaved = "ACE* 11g 0r L3, BOB 21g 0r L5, CY 31g 0r";
    struct Case {
        const char* what;
        // Builds the folder for the case. It runs after the loop has emptied the list, because
        // several cases use the manager itself to write their files.
        std::function<void()> folder;
        std::string players;  // each listed player's gold, records and puzzle score; * current
        std::vector<std::string> told, notTold;
        std::string quitList, quitBackup;  // the names in "Profiles.dat" and its backup after the quit
        std::function<void()> after;       // checks of the folder after the quit
    };
    const std::vector<Case> cases = {
        {"a profile with its Data but no Log, without check file or backup, is read by its text",
         [&] {
             putChecked(aceList, TProfileManager::ListUrl());
             // The name, and with it the path, comes from the list. With no backup to turn to, the
             // file is taken as it stands, with a notice that it could not be checked.
             PutBytes("Data{\n\tName = \"ACE\"\n\tGold = 12\n}\n", at(ace + ".Profile"));
         },
         "ACE* 12g 0r", {ace + ".Profile' has no check file; it cannot be checked"}, {"damaged"}, "ACE", "ACE", {}},
        {"the same with its check file is read without a word",
         [&] {
             putChecked(aceList, TProfileManager::ListUrl());
             // The check vouches for the bytes, so a missing Log block is no sign of a cut and
             // nothing is reported.
             putChecked("Data{\n\tName = \"ACE\"\n\tGold = 12\n}\n", at(ace + ".Profile"));
         },
         "ACE* 12g 0r", {}, {"damaged", "check file"}, "ACE", "ACE", {}},
        {"a profile with its Log alone reads its records, every key missing",
         [&] {
             putChecked(aceList, TProfileManager::ListUrl());
             // Gold has no key here and reads as 0, while the one record is still found.
             PutBytes("Log{\n\tLevel = \"1 1 3 40 0 1 1\"\n}\n", at(ace + ".Profile"));
         },
         "ACE* 0g 1r", {ace + ".Profile' has no check file"}, {"damaged"}, "ACE", "ACE", {}},
        {"an unchecked profile that may be cut between its blocks gives way to a backup that holds both",
         [&] {
             putChecked(aceList, TProfileManager::ListUrl());
             // A file cut after its Data block looks just like one that had no Log. The backup
             // holds both blocks, so it wins, and 7 gold are read instead of 12.
             PutBytes("Data{\n\tName = \"ACE\"\n\tGold = 12\n}\n", at(ace + ".Profile"));
             PutBytes("Data{\n\tName = \"ACE\"\n\tGold = 7\n}\nLog{\n\tLevel = \"1 1 3 40 0 1 1\"\n}\n",
                      at(BackupPath(ace + ".Profile")));
         },
         "ACE* 7g 1r", {ace + ".Profile' is damaged; its backup"}, {}, "ACE", "ACE", {}},
        {"the players as saved", threePlayers, asSaved, {}, {"WARNING", "ERROR"}, "ACE BOB CY", "ACE BOB CY", {}},
        {"BOB's profile with its check file over ACE's is damage: ACE's backup is read",
         [&] {
             threePlayers();
             // ACE's puzzle has a file of its own, which is untouched: the gold falls back from 11
             // to 10, but the score stays 3.
             copyPair(bob + ".Profile", ace + ".Profile");
         },
         "ACE* 10g 0r L3, BOB 21g 0r L5, CY 31g 0r", {ace + ".Profile' is damaged; its backup"}, {}, "ACE BOB CY",
         "ACE BOB CY",
         [&] {
             EXPECT_EQ(LoadBytes(at(DamagedPath(ace + ".Profile"))), LoadBytes(at(bob + ".Profile")))
                 << "BOB's copy is kept aside";
         }},
        {"the same with a check file of the kind written before checks named their file",
         [&] {
             threePlayers();
             copyPair(bob + ".Profile", ace + ".Profile");
             // A check made without the path agrees with the copied bytes, so the mix-up can show
             // only in the content, where the Data block names BOB.
             PutBytes(CheckText(*LoadBytes(at(ace + ".Profile"))), at(CheckPath(ace + ".Profile")));
         },
         "ACE* 10g 0r L3, BOB 21g 0r L5, CY 31g 0r", {ace + ".Profile' is damaged; its backup"}, {}, "ACE BOB CY",
         "ACE BOB CY", {}},
        {"BOB's unchecked profile over ACE's, who has no backup: ACE stays listed, unread and untouched",
         [&] {
             threePlayers();
             PutBytes(*LoadBytes(at(bob + ".Profile")), at(ace + ".Profile"));
             // The check goes, and so do the backup and its check, which leaves ACE with nothing
             // to fall back on: 0 gold and the mark "unreadable".
             for (const std::string& f : {CheckPath(ace + ".Profile"), BackupPath(ace + ".Profile"),
                                          CheckPath(BackupPath(ace + ".Profile"))})
                 DeleteFile(at(f));
         },
         "ACE* 0g 0r unreadable, BOB 21g 0r L5, CY 31g 0r", {ace + ".Profile' is damaged and has no whole backup"}, {},
         "ACE BOB CY", "ACE BOB CY",
         [&] { EXPECT_EQ(LoadBytes(at(ace + ".Profile")), LoadBytes(at(bob + ".Profile"))); }},
        {"BOB's level with its check file over ACE's level in play: ACE's backup is read",
         [&] {
             threePlayers();
             // The other way round from the profile case: the gold is the saved 11, and the puzzle
             // falls back to score 0.
             copyPair(bob + ".Level", ace + ".Level");
         },
         "ACE* 11g 0r L0, BOB 21g 0r L5, CY 31g 0r", {ace + ".Level' is damaged; its backup"}, {}, "ACE BOB CY",
         "ACE BOB CY", {}},
        {"a list that names BOB twice and lost ACE lists each once, ACE again from the folder",
         [&] {
             threePlayers();
             // ACE's block is left out and BOB is current. ACE is found by the profile file and
             // added at the end, so the order changes to BOB, CY, ACE, while the backup still
             // names the three in their old order.
             putChecked("CurrProfile = \"" + bob + "\"\n" + block("BOB") + block("BOB") + block("CY") + "\n",
                        TProfileManager::ListUrl());
         },
         "BOB* 21g 0r L5, CY 31g 0r, ACE 11g 0r L3", {"names BOB twice", "listed again from their files: ACE."}, {},
         "BOB CY ACE", "ACE BOB CY", {}},
        {"a list cut at a line end between blocks, with a check of the cut bytes, is made whole from the folder",
         [&] {
             threePlayers();
             const std::string whole = *LoadBytes(TProfileManager::ListUrl());
             // Keeps the CurrProfile line and ACE's block. The check is made for the cut bytes, so
             // it finds nothing wrong, and the loss shows only by comparing the list with the
             // folder.
             putChecked(whole.substr(0, whole.find("}\n") + 2), TProfileManager::ListUrl());
         },
         asSaved, {"listed again from their files: BOB, CY."}, {}, "ACE BOB CY", "ACE BOB CY",
         [&] {
             // The player is told as well as the console, with the names that came back.
             EXPECT_EQ(profileState.WaitingNotice,
                       "Not every player was in the list of players. Listed again: BOB, CY.");
             EXPECT_EQ(NamesIn(at(DamagedPath("Profiles.dat"))), "ACE") << "the short list is kept aside";
         }},
        {"a list cut before the current player's block keeps them current",
         [&] {
             threePlayers();
             // CurrProfile names a player with no block in the list. CY is added again from the
             // folder and has to end up current, instead of ACE as the first one listed.
             putChecked("CurrProfile = \"" + cy + "\"\n" + block("ACE"), TProfileManager::ListUrl());
         },
         "ACE 11g 0r L3, BOB 21g 0r L5, CY* 31g 0r", {"listed again from their files: BOB, CY."}, {}, "ACE BOB CY",
         "ACE BOB CY", {}},
        {"a whole list without a backup that lacks a player whose files stand",
         [&] {
             threePlayers();
             // Removes the backup along with the list, so there is no older list to compare with.
             // After the quit there is still none: the short list is not made the backup.
             DeleteSavedFile(TProfileManager::ListUrl());
             putChecked("CurrProfile = \"" + ace + "\"\n" + block("ACE") + block("BOB") + "\n",
                        TProfileManager::ListUrl());
         },
         asSaved, {"listed again from their files: CY."}, {}, "ACE BOB CY", "none", {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so that leftovers of one cannot bring players back
        // in the next.
        baseState.AppFolder = folder->Str(std::to_string(i)) + "/";
        ASSERT_TRUE(CreateDir(baseState.AppFolder));
        profileState.ProfilesList.clear();
        profileState.Profile = nullptr;
        c.folder();
        // Building the folder may have left notices and reports; they are dropped, so that what is
        // checked comes from the read alone.
        profileState.WaitingNotice.clear();
        reports->Clear();
        // The returned text is not needed: the call empties the list and loads it, and Players()
        // then looks at the result in memory.
        ListRead();
        EXPECT_EQ(Players(), c.players);
        for (auto& t : c.told) EXPECT_TRUE(reports->Has(t)) << "told: " << t;
        for (auto& t : c.notTold) EXPECT_FALSE(reports->Has(t)) << "not told: " << t;
        // Stands for leaving the game: the save that decides what becomes of the list and its
        // backup.
        list->SaveProfiles();
        EXPECT_EQ(NamesIn(TProfileManager::ListUrl()), c.quitList);
        EXPECT_EQ(NamesIn(BackupPath(TProfileManager::ListUrl())), c.quitBackup);
        // Cases without further checks leave this function empty, and calling an empty one would
        // throw.
        if (c.after) c.after();
    }
}

// The message of a failed save, played through the frame loop with the real message box.
using SaveNoticeTest = popuptest::PopUpFilesTest;

TEST_F(SaveNoticeTest, AFailedSaveIsShownOnceUntilASaveSucceedsAgain) {
    // Gives an empty text while the box is closed, because the text of the last message may still
    // be in it.
    auto shownText = [&] { return Shown(frameState.InfoPopUp) ? frameState.InfoPopUp->Text->CurrText : std::string(); };
    ReportSave(false, "disk full");
    ReportSave(false, "disk still full");
    // Gives the box time to open and its animation to end. The first failure is the one shown; the
    // second went to the console alone.
    Settle();
    EXPECT_EQ(shownText(), "Your progress could not be saved: disk full");
    EXPECT_TRUE(reports->Has("ERROR: disk full"));
    EXPECT_TRUE(reports->Has("ERROR: disk still full")) << "every failure goes on the console";
    Click(frameState.InfoPopUp->Button_Ok);
    Settle();
    EXPECT_FALSE(Shown(frameState.InfoPopUp));
    // No save has succeeded since the first failure, so this counts as the same trouble and the
    // box stays closed.
    ReportSave(false, "again");
    Settle();
    EXPECT_FALSE(Shown(frameState.InfoPopUp)) << "told once";

    // After a good save a new failure is told again, also when it comes from a button of the box.
    ReportSave(true, "");
    ShowInfo("Delete?", [] {
        ReportSave(false, "read-only folder");
        return 0;
    }, EmptyFunction);
    Settle();
    Click(frameState.InfoPopUp->Button_Ok);
    Settle();
    // The first wait lets the question close, the second lets the waiting notice open and finish
    // its animation.
    Settle();
    EXPECT_EQ(shownText(), "Your progress could not be saved: read-only folder");
}

TEST_F(SaveNoticeTest, NoticesThatWaitTogetherAreShownAsOne) {
    // Told while the box shows a question: both wait for it to close.
    ShowInfo("Delete?", EmptyFunction, EmptyFunction);
    Settle();
    TellPlayer("Not every player was in the list of players. Listed again: BOB.");
    ReportSave(false, "disk full");
    Settle();
    // The open question keeps its text; a notice must not replace what the player is being asked.
    EXPECT_EQ(frameState.InfoPopUp->Text->CurrText, "Delete?");
    Click(frameState.InfoPopUp->Button_Ok);
    Settle();
    Settle();
    // Stops the test here if the box did not open, as the text and the button below would then
    // belong to a closed box.
    ASSERT_TRUE(Shown(frameState.InfoPopUp));
    // The two notices are joined in the order they were told, with a space between them.
    EXPECT_EQ(frameState.InfoPopUp->Text->CurrText,
              "Not every player was in the list of players. Listed again: BOB. "
              "Your progress could not be saved: disk full");
    Click(frameState.InfoPopUp->Button_Ok);
    Settle();
    EXPECT_FALSE(Shown(frameState.InfoPopUp)) << "shown once";
}

}  // namespace
