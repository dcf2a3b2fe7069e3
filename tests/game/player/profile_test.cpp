// A player's profile: the level records and their queries, the text forms, and the player's two
// files with their backups.
#include "engine/base/folders.h"
#include "game/frame/frame_state.h"
#include "game/player/award.h"
#include "game/player/profile.h"
#include "engine/data/savedfile.h"
#include "core/text.h"
#include "tests/game/frame/profile_fixture.h"
#include "engine/base/base_state.h"

using namespace eg;
using namespace profiletest;

namespace {

// Checks a player's profile as an object and as files: the level records and the answers worked
// out from them, the text forms of records and names, and the profile file as it is written and
// read back. SetUp points the game at a temporary folder and lists the awards that saved award
// numbers are looked up in. Files are written by Save or by hand, and read through a new profile
// that knows just its name. The name decides the path, so it has to be set before Load or Save.
class ProfileRecordTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterProfileClasses();
        RegisterAwardClass();
        folder = std::make_unique<egtest::TempDir>("player");
        baseState.AppFolder = folder->Str() + "/";
        // The ids leave gaps, so an id cannot pass for a place in the list, and 99 in a later test
        // matches no award.
        for (int id : {3, 5, 7}) {
            auto a = New<TAward>();
            a->id = id;
            profileState.AwardsList.push_back(a);
        }
    }
    void TearDown() override {
        folder.reset();
        ProfileTest::TearDown();
    }
    static Ref<TProfile> Player(const std::string& name) {
        auto p = New<TProfile>();
        p->Name = name;
        return p;
    }
    // Expects the load to succeed, which includes reading from the backup. A test that wants a
    // failed load calls Load itself and expects -1.
    static Ref<TProfile> Reload(const std::string& name) {
        auto p = Player(name);
        EXPECT_EQ(p->Load(), 0);
        return p;
    }
    std::unique_ptr<egtest::TempDir> folder;
};

// One profile is carried through the whole test, so the numbers further down build on the records
// made above them.
TEST_F(ProfileRecordTest, LevelRecordsAndTheirQueries) {
    auto p = Player("ANNA");
    EXPECT_EQ(p->GetMaxStage(), 0);
    EXPECT_EQ(p->GetMaxLevel(1), 0);
    p->CountStats();
    EXPECT_EQ(p->Stars, 0);
    EXPECT_EQ(p->Stats[7], 0);
    EXPECT_EQ(p->isSceneAvailable(1), 1);
    EXPECT_EQ(p->isSceneAvailable(2), 0);
    // The arguments are level, stage and whether to create, so this asks for level 3 of stage 2.
    // The text form of a record has them the other way round, stage first.
    EXPECT_FALSE(p->GetLevelData(3, 2, 0)) << "a query without create adds nothing";
    EXPECT_TRUE(p->Levels.IsEmpty());
    auto rec = p->GetLevelData(3, 2, 1);
    // Creating is done once: asking again gives the same record, and the count stays at 1.
    EXPECT_EQ(p->GetLevelData(3, 2, 1), rec);
    EXPECT_EQ(p->Levels.Count(), 1);
    EXPECT_EQ(p->GetProfileStars(3, 2), 0) << "a record never won";
    EXPECT_EQ(p->GetProfileStars(4, 2), -1) << "no record";
    EXPECT_EQ(p->isSceneAvailable(2), 0) << "a scene opens with its first level";
    // Level 3 of stage 2 was not enough to open scene 2; a record for level 1 is, with no stars
    // and no win in it.
    p->GetLevelData(1, 2, 1);
    EXPECT_EQ(p->isSceneAvailable(2), 1);

    rec->unlocked = 1;
    rec->Stars = 2;
    p->GetLevelData(5, 2, 1)->Stars = 3;  // not unlocked
    EXPECT_EQ(p->GetMaxStage(), 2);
    // Level 5 has three stars but is not unlocked, so the highest level is 3. The stars are
    // counted regardless of that: 2 + 3 = 5, both in Stars and in Stats[7].
    EXPECT_EQ(p->GetMaxLevel(2), 3);
    p->CountStats();
    EXPECT_EQ(p->Stars, 5);
    EXPECT_EQ(p->Stats[7], 5);

    p->CHEAT_UnlockAllScenes();
    // The 100 include the records made above, and level 3 of stage 2 keeps its unlocked mark.
    EXPECT_EQ(p->Levels.Count(), 100);
    EXPECT_EQ(p->isLevelPlayed(1, 20), 2);
    EXPECT_EQ(p->isLevelUnlocked(1, 20), 0) << "the cheat plays, it does not unlock";
    EXPECT_EQ(p->isLevelUnlocked(3, 2), 1);
    EXPECT_EQ(p->isSceneAvailable(17), 1);
    // Stage 9 has records since the cheat, but none is unlocked, so its highest level is still 0.
    EXPECT_EQ(p->GetMaxLevel(9), 0);

    p->Gold = 100;
    // A price equal to the whole purse can be paid; one more cannot.
    EXPECT_EQ(p->CanAffordToPay(100), 1);
    EXPECT_EQ(p->CanAffordToPay(101), 0);
    p->AddGold(50);
    EXPECT_EQ(p->Gold, 150);
    // Stats[6] counts gold earned through AddGold. Setting Gold directly does not count, and
    // PayGold lowers the purse from 150 to 100 without touching the counter.
    EXPECT_EQ(p->Stats[6], 50);
    p->PayGold(50);
    EXPECT_EQ(p->Gold, 100);
    EXPECT_EQ(p->Stats[6], 50);
    p->Screen = New<TAppScreen>();
    EXPECT_EQ(p->isContinueAvailable(), 1);
    // Free drops the level records and the screen to continue on, but leaves the gold.
    p->Free();
    EXPECT_TRUE(p->Levels.IsEmpty());
    EXPECT_EQ(p->isContinueAvailable(), 0);
    EXPECT_EQ(p->Gold, 100);
}

TEST_F(ProfileRecordTest, TheRecordsTextForm) {
    struct Case {
        const char* text;
        std::vector<int> fields;  // Stage, Level, Stars, Cash, Mistakes, Played, unlocked
    };
    // Fields are parted by single spaces, so two spaces in "7  2" enclose an empty field: Level is
    // 0 and the 2 lands in Stars. In the last case the leading space makes Stage 0, and "-2x" is
    // read as far as its digits go, giving -2. Missing fields are 0, and numbers after the seventh
    // are dropped.
    for (const Case& c : {Case{"3 2 3 40 0 1 1", {3, 2, 3, 40, 0, 1, 1}}, Case{"4 5", {4, 5, 0, 0, 0, 0, 0}},
                          Case{"", {0, 0, 0, 0, 0, 0, 0}}, Case{"7  2", {7, 0, 2, 0, 0, 0, 0}},
                          Case{"1 2 3 4 5 6 7 8 9", {1, 2, 3, 4, 5, 6, 7}}, Case{" -2x 9", {0, -2, 9, 0, 0, 0, 0}}}) {
        TProfileLevel rec;
        rec.FromString(c.text);
        EXPECT_EQ((std::vector<int>{rec.Stage, rec.Level, rec.Stars, rec.Cash, rec.Mistakes, rec.Played, rec.unlocked}),
                  c.fields)
            << "'" << c.text << "'";
    }
    EXPECT_EQ(TProfileLevel().ToString(), "0 0 0 0 0 0 0");
    TProfileLevel rec;
    rec.FromString("3 2 3 40 0 1 1");
    EXPECT_EQ(rec.ToString(), "3 2 3 40 0 1 1");
}

// An id lists the UTF-16 units of the name in decimal. Going back, a text counts only if it is
// exactly what some name would give: leading zeros, stray dashes, other characters, halves of a
// surrogate pair on their own or in the wrong order, and numbers beyond 16 bits give an empty
// name.
TEST_F(ProfileRecordTest, NameIdsNameThePlayersFiles) {
    struct Case {
        const char* name;
        const char* id;
    };
    // Ë is one unit, 203. The emoji lies beyond the first 65536 code points, so it takes a
    // surrogate pair, 55357 and 56832, and two numbers in the id.
    for (Case c : {Case{"ANNA", "65-78-78-65"}, Case{"A", "65"}, Case{"", ""}, Case{"ZOË", "90-79-203"},
                   Case{"A😀", "65-55357-56832"}}) {
        auto p = Player(c.name);
        EXPECT_EQ(p->GetNameId(), c.id) << c.name;
        EXPECT_EQ(NameOfNameId(c.id), c.name) << "the name back from " << c.id;
    }
    // Texts no name gives name no player.
    for (const char* id : {"065-66", "65-", "-65", "65--66", "A-66", "0", "55357", "56832-65", "55357-65", "65536",
                           "123456", "65 66"})
        EXPECT_EQ(NameOfNameId(id), "") << id;
    auto anna = Player("ANNA");
    EXPECT_EQ(anna->GetProfileUrl(), baseState.AppFolder + "65-78-78-65.Profile");
    EXPECT_EQ(anna->GetProfileLevelUrl(), baseState.AppFolder + "65-78-78-65.Level");
}

TEST_F(ProfileRecordTest, SavedAndLoadedBack) {
    auto p = Player("ANNA");
    // The first save has neither a puzzle nor a screen, to show that both leave no trace: no level
    // file, no Screen key, nothing to continue.
    ASSERT_EQ(p->Save(), 0);
    EXPECT_EQ(FileType(baseState.AppFolder + "65-78-78-65.Level"), FILETYPE_NONE) << "no puzzle, no level file";
    EXPECT_EQ(LoadText(p->GetProfileUrl())->find("Screen"), std::string::npos);
    EXPECT_EQ(Reload("ANNA")->isContinueAvailable(), 0);

    auto map = New<TAppScreen>();
    map->Init(2, "Map");
    p->Screen = map;
    p->Gold = 120;
    p->Mode = 1;
    p->Level = 4;
    p->Stage = 7;
    p->CurrChar = 11;
    p->MapX = -300;
    p->MapY = 12;
    p->isMapShowEffectShowed = 1;
    // The records are out of stage order on purpose: the file has to give them back in the order
    // they were added.
    for (const char* rec : {"7 4 0 0 0 0 1", "1 1 3 40 0 1 1", "2 5 1 12 0 3 1"}) {
        p->Levels.AddLast(New<TProfileLevel>());
        p->Levels.Last()->FromString(rec);
    }
    p->MiniGamesQuestion = {1, 0, 0, 0, 0, 0};
    p->MiniGamesTutorialQuestion = {0, 0, 1, 0, 0, 0};
    p->Stats = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
    p->Awards.AddLast(GetAward(3));
    p->Awards.AddLast(GetAward(7));
    // An award that waits must differ from the awards won, since loading drops a waiting one that
    // is already won.
    p->AwaitingAwards.AddLast(GetAward(5));
    p->TutorialState = 4;
    ASSERT_EQ(p->Save(), 0);
    auto text = *LoadText(p->GetProfileUrl());
    EXPECT_NE(text.find("Awards = \"3 7\""), std::string::npos) << text;
    EXPECT_NE(text.find("AwaitingAwards = \"5\""), std::string::npos) << text;

    auto q = Reload("ANNA");
    // The very same screen object comes back, not a copy, so it has to exist when the profile is
    // loaded.
    EXPECT_EQ(q->Screen, Ref<TAppScreen>(map));
    EXPECT_EQ((std::vector<int>{q->Gold, q->Mode, q->Level, q->Stage, q->CurrChar, q->MapX, q->MapY,
                                q->isMapShowEffectShowed}),
              (std::vector<int>{120, 1, 4, 7, 11, -300, 12, 1}));
    std::vector<std::string> recs;
    for (auto& r : q->Levels) recs.push_back(r->ToString());
    EXPECT_EQ(recs, (std::vector<std::string>{"7 4 0 0 0 0 1", "1 1 3 40 0 1 1", "2 5 1 12 0 3 1"}));
    EXPECT_EQ(q->MiniGamesQuestion, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(q->MiniGamesTutorialQuestion, (std::vector<int>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(q->Stats, p->Stats);
    ASSERT_EQ(q->Awards.Count(), 2);
    EXPECT_EQ(q->Awards.First()->id, 3);
    EXPECT_EQ(q->Awards.Last()->id, 7);
    ASSERT_EQ(q->AwaitingAwards.Count(), 1);
    EXPECT_EQ(q->AwaitingAwards.First()->id, 5);
    EXPECT_EQ(q->TutorialState, 1) << "the step within a tutorial level is not stored";
}

// A profile's statistics as the game wrote them before: each counter keeps its place in the file's
// line, is known by its name and is written back in the same place.
TEST_F(ProfileRecordTest, SavedStatisticsReadByNameAndWriteBackInPlace) {
    // "67" is the id of "C". Eight of the ten numbers have a name; 19 and 20 have none and still
    // have to survive reading and writing.
    SaveText("Data{\n\tName = \"C\"\n\tStats = \"11 12 13 14 15 16 17 18 19 20\"\n}\nLog{\n}\n", baseState.AppFolder + "67.Profile");
    SetProfileVariablesStartValue();
    const struct {
        const char* name;
        int value;
    } saved[] = {{"LevelsWith4or5Mistakes", 11}, {"LevelsWithNoMistakes", 12}, {"HintsUsed", 13},
                 {"TilesUncovered", 14},         {"TilesDoted", 15},           {"MistakesDone", 16},
                 {"CashEarned", 17},             {"Stars", 18}};
    auto p = Reload("C");
    ASSERT_EQ(p->Stats, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    ASSERT_EQ(profileState.ProfileVariables.size(), std::size(saved));
    for (size_t i = 0; i < std::size(saved); ++i) {
        SCOPED_TRACE(saved[i].name);
        EXPECT_EQ(profileState.ProfileVariables[i], saved[i].name);
        // The table is in file order: entry i points at place i of the Stats line.
        EXPECT_EQ(kStatistics[i].index, int(i));
        EXPECT_EQ(p->Stats[size_t(kStatistics[i].index)], saved[i].value);
    }
    p->AddGold(3);
    // 17 read from the file plus 3 makes 20, reached both by the named index and by the plain
    // place 6.
    EXPECT_EQ(p->Stats[STAT_CashEarned], 20);
    EXPECT_EQ(p->Stats[6], 20) << "the cash earned stays the file's seventh number";
    p->Save();
    EXPECT_NE(LoadText(baseState.AppFolder + "67.Profile")->find("Stats = \"11 12 13 14 15 16 20 18 19 20\""), std::string::npos);
}

// Hand-written files: what a reader must make of keys that are missing, odd or out of bounds.
TEST_F(ProfileRecordTest, ReadsWhatAFileHoldsAndMendsWhatItLacks) {
    auto map = New<TAppScreen>();
    map->Init(2, "Map");
    // The file below names "Title", yet the profile has to come back with "Map". Both screens
    // exist, so the result is a choice and not a failed lookup.
    auto title = New<TAppScreen>();
    title->Init(0, "Title");
    SaveText("Data{\n\tName = \"\"\n\tGold = 5\n\tMiniGames = \"1 1\"\n\tMiniGamesQuestion = \"1 0 0 0 0 0 1 1\"\n"
             "\tStats = \"9\"\n\tScreen = \"Title\"\n\tAwards = \"3 99\"\n\tAwaitingAwards = \"3 5\"\n}\n"
             "Log{\n\tLevel = \"1 1 3\"\n\tOther{\n\t\tLevel = \"2 2 2 2 2 2 2\"\n\t}\n}\n",
             baseState.AppFolder + "66.Profile");
    auto p = Reload("B");
    EXPECT_EQ(p->Name, "B") << "a file without a name keeps the listed one";
    // The file has no Level and no Stage key in its Data block; both read as 0.
    EXPECT_EQ(p->Level, 0);
    EXPECT_EQ(p->Stage, 0);
    EXPECT_EQ(p->MiniGamesUnlocked, (std::vector<int>{1, 1, 0, 0, 0, 0})) << "short arrays padded";
    EXPECT_EQ(p->MiniGamesQuestion, (std::vector<int>{1, 0, 0, 0, 0, 0})) << "long arrays cut";
    EXPECT_EQ(p->MiniGamesUnlockAnimShowed, std::vector<int>(6, 0));
    EXPECT_EQ(p->Stats, (std::vector<int>{9, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p->Screen, Ref<TAppScreen>(map)) << "only the game's own screens are continued on";
    // 99 matches no award and is left out, so one of the two numbers remains.
    ASSERT_EQ(p->Awards.Count(), 1);
    ASSERT_EQ(p->AwaitingAwards.Count(), 1);
    EXPECT_EQ(p->AwaitingAwards.First()->id, 5) << "an award won is not awaited too";
    // The second Level entry sits inside the nested Other block and is not taken for a record.
    ASSERT_EQ(p->Levels.Count(), 1) << "only the log's own entries";
    EXPECT_EQ(p->Levels.First()->ToString(), "1 1 3 0 0 0 0");
    // Saving writes the mended values: the name that was empty and the array cut to six entries.
    p->Save();
    EXPECT_EQ(Reload("B")->Name, "B");
    EXPECT_NE(LoadText(baseState.AppFolder + "66.Profile")->find("MiniGamesQuestion = \"1 0 0 0 0 0\""), std::string::npos);
}

TEST_F(ProfileRecordTest, ADamagedFileIsReadFromItsBackup) {
    auto p = Player("ANNA");
    p->Gold = 10;
    p->Save();
    EXPECT_EQ(FileType(BackupPath(p->GetProfileUrl())), FILETYPE_NONE) << "nothing before the first save";
    p->Gold = 20;
    // From here the file holds 20 gold and the backup 10, so the amount read tells which of the
    // two was used.
    p->Save();
    EXPECT_NE(LoadText(BackupPath(p->GetProfileUrl()))->find("Gold = 10"), std::string::npos);
    const std::string whole = *LoadBytes(p->GetProfileUrl());

    // Every cut of the file reads without a crash; one that loses more than the closing empty line
    // reads the backup.
    for (size_t len = 0; len + 1 < whole.size(); ++len) {
        SaveBytes(whole.substr(0, len), p->GetProfileUrl());
        reports->Clear();
        auto q = Reload("ANNA");
        EXPECT_EQ(q->Gold, 10) << "cut at " << len;
        EXPECT_TRUE(reports->Has("its backup")) << "cut at " << len;
    }
    // Both damaged: reported, not read, and neither file is touched.
    SaveBytes(whole.substr(0, whole.size() / 2), p->GetProfileUrl());
    SaveBytes(whole.substr(0, whole.size() / 3), BackupPath(p->GetProfileUrl()));
    reports->Clear();
    auto q = Player("ANNA");
    EXPECT_EQ(q->Load(), -1);
    EXPECT_TRUE(reports->Has("no whole backup"));
    // The lengths differ, half and a third of the file, so a size is enough to see that neither
    // file was rewritten or swapped.
    EXPECT_EQ(LoadBytes(p->GetProfileUrl())->size(), whole.size() / 2);
    EXPECT_EQ(LoadBytes(BackupPath(p->GetProfileUrl()))->size(), whole.size() / 3);
    // A damaged file is never made the backup.
    p->Save();
    // The save has replaced the damaged file, but the backup still has its old length: the half
    // file was not moved into it.
    EXPECT_EQ(LoadBytes(BackupPath(p->GetProfileUrl()))->size(), whole.size() / 3);
}

TEST_F(ProfileRecordTest, WholeBlockTexts) {
    struct Case {
        const char* text;
        bool whole;
    };
    // A whole text ends in a line end and closes its braces and quotes. A brace inside quotes does
    // not count. A backslash does not escape a quote, so "AB\" is closed, while the quote inside
    // "a\"b" leaves an odd number. Braces that balance in number but close before they open are
    // refused.
    for (Case c : {Case{"", false}, Case{"A = 1\n", true}, Case{"A = 1", false}, Case{"B{\n\tA = 1\n}\n", true},
                   Case{"B{\n\tA = 1\n", false}, Case{"A = \"x}\"\n", true}, Case{"A = \"x\n", false},
                   Case{"A = \"a\"\"b\"\n", true}, Case{"Name = \"AB\\\"\n", true},
                   Case{"A = \"a\\\"b\"\n", false}, Case{"}\n{\n", false}})
        EXPECT_EQ(IsWholeBlockText(c.text), c.whole) << "'" << c.text << "'";
}

}  // namespace
