// The game flow on a profile: a new game, continuing, starting levels from the map and the diary,
// booking a win, the way on from the level-complete pop-up and the diary, restarts and the tutorial
// buttons, with stand-in screens behind the frame loop and small level files in the resource folder.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/frame/frame_state.h"
#include "game/player/award.h"
#include "game/player/profile.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_settings.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "tests/game/frame/profile_fixture.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

using namespace eg;
using runtimetest::RunFrame;

namespace {

// A screen that tells when it is prepared, the moment the play screen and the map save the profile.
class StandInScreen : public TAppScreen {
public:
    // Lets a test look at the profile at the very moment the screen is prepared; left empty where
    // only the screen itself is needed.
    std::function<void()> onPrepare;
    // Counts the preparations, so that 0 shows a screen was never entered.
    int prepares = 0;
    int OnPrepare() override {
        ++prepares;
        if (onPrepare) onPrepare();
        return 0;
    }
};

// Main level files are known by their size: stage rows by level columns; tutorial level n
// has n rows of 10 columns.
constexpr int kTutorialCols = 10;

using profiletest::LevelText;
using profiletest::TwoColourLogic;

std::string LevelsDir() { return baseState.BDir + "MainGame/Levels/"; }
std::string TutorialFile(int n) { return LevelsDir() + "Tutorial-Level-" + std::to_string(n) + ".ml"; }

// Puts recorders in place of the play screen and the diary: puzzles handed over collect in handed,
// diary openings in diary, and the level just finished is taken from played. A test calls a FLOW_
// function, then compares the profile, these records and the screen that becomes current. Changes
// of screen need frames, so they are awaited separately from the profile's changes.
class FlowTest : public profiletest::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        PrepareDelta();
        RegisterPuzzleClasses();
        logic = TwoColourLogic();

        std::filesystem::create_directories(LevelsDir());
        // Twenty stages of five levels. Level-2-3.ml gets 2 rows and 3 columns, so the size of a
        // loaded puzzle tells which file it came from.
        for (int s = 1; s <= 20; ++s)
            for (int l = 1; l <= 5; ++l)
                Write(LevelsDir() + "Level-" + std::to_string(s) + "-" + std::to_string(l) + ".ml", LevelText(s, l));
        // Ten columns are more than the five a main level has at most, so a tutorial puzzle cannot
        // be mistaken for a main one.
        for (int n = 1; n <= 4; ++n) Write(TutorialFile(n), LevelText(n, kTutorialCols));


        profileState.Profile = New<TProfile>();
        // Records an empty reference as well, which the test with a missing level file relies on.
        profileState.Flow.SetLevel = [this](const Ref<TMosaicsLevel>& level) { handed.push_back(level); };
        profileState.Flow.PlayedLevel = [this] { return played; };
        // The target screen is kept only as a flag that tells whether one was given.
        profileState.Flow.SetDiaryNewLevel = [this](int level, int stage, const Ref<TAppScreen>& goTo) {
            diary.push_back({level, stage, goTo != nullptr});
        };

        // The flow finds its screens by these names; a renamed screen is out of its reach.
        title = MakeScreen("Title", 1);
        mainGame = MakeScreen("MainGame", 2);
        map = MakeScreen("Map", 3);
        diaryScreen = MakeScreen("Diary", 4);
        // Each test starts on the title, so a title that is still current later shows that no
        // change of screen took place.
        ChangeScreenInstantly(title);
        RunFrame();
        // Drops messages from the setup, so that a test reads only its own.
        reports->Clear();
    }
    void TearDown() override {
        played.reset();
        handed.clear();
        logic.reset();
        title.reset();
        mainGame.reset();
        map.reset();
        diaryScreen.reset();
        ProfileTest::TearDown();
    }

    static Ref<StandInScreen> MakeScreen(const std::string& name, int id) {
        auto s = New<StandInScreen>();
        s->Init(id, name);
        return s;
    }
    // The stream is a temporary: the file is flushed and closed at the end of the statement and
    // can be loaded right after.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    // Frames until the crosser has handed over to the screen; false if it never does. A change
    // makes the crosser current at once, so this also waits for a screen changing to itself.
    static bool RunUntilCurrent(const Ref<TAppScreen>& s) {
        // The limit is 400 frames of 1000 / 60 = 16 ms, about 6.4 s of clock time. It turns a
        // change that never ends into a failed check instead of an endless loop.
        for (int i = 0; i < 400; ++i) {
            if (GetCurrAppScreen() == s) return true;
            RunFrame(1000 / 60);
        }
        // Looks once more, for a change that ended with the very last frame.
        return GetCurrAppScreen() == s;
    }
    // Frames enough for any change of screen to end; the screen current then.
    static Ref<TAppScreen> Settle() {
        // Ends at once when no change is running, so it also serves the tests that expect the
        // title to stay.
        for (int i = 0; i < 400 && GetCurrAppScreen() == sceneState.AppScreenCrosser; ++i) RunFrame(1000 / 60);
        return GetCurrAppScreen();
    }

    // An empty level answers false and is not read.
    static bool IsMain(const Ref<TMosaicsLevel>& level, int stage, int lv) {
        return level && level->Rows == stage && level->Cols == lv;
    }
    static bool IsTutorial(const Ref<TMosaicsLevel>& level, int n) {
        return level && level->Rows == n && level->Cols == kTutorialCols;
    }

    // With 0 as the last argument a missing record gives an empty reference and is not made; with
    // 1, as in AddRecord, it is made. The level comes before the stage here and in AddRecord,
    // while Finish, IsMain and the FLOW_ functions take the stage first.
    Ref<TProfileLevel> Record(int level, int stage) { return profileState.Profile->GetLevelData(level, stage, 0); }
    Ref<TProfileLevel> AddRecord(int level, int stage, int played, int stars, int cash, int unlocked) {
        auto r = profileState.Profile->GetLevelData(level, stage, 1);
        r->Played = played;
        r->Stars = stars;
        r->Cash = cash;
        r->unlocked = unlocked;
        return r;
    }
    // Puts the player on a main level and has the play screen finish it with that result.
    void Finish(int stage, int level, int starsLost, int score) {
        // 0 stands for the main game; with a tutorial number set, the win would not be booked on a
        // record.
        profileState.Profile->TutorialLevel = 0;
        profileState.Profile->Stage = stage;
        profileState.Profile->Level = level;
        played = LoadMosaicsLevel(LevelsDir() + "Level-" + std::to_string(stage) + "-" + std::to_string(level) + ".ml");
        ASSERT_TRUE(played);
        // A win earns three stars less this number: 1 lost gives 2 stars, 3 lost give none.
        played->StarsLost = starsLost;
        played->Score = score;
    }

    struct DiaryCall {
        int level, stage;
        bool goTo;
        // The default comparison lets a test compare the whole list of calls in one check.
        bool operator==(const DiaryCall&) const = default;
    };

    Ref<TMosaicsLogic> logic;
    Ref<TMosaicsLevel> played;
    std::vector<Ref<TMosaicsLevel>> handed;
    std::vector<DiaryCall> diary;
    Ref<StandInScreen> title, mainGame, map, diaryScreen;
};

TEST_F(FlowTest, ANewGameStartsOverButKeepsWhatBelongsToThePlayer) {
    auto& p = *profileState.Profile;
    // The fields get values unlike those of a new game, so one that is wrongly kept or wrongly
    // cleared shows up below.
    p.Name = "ANNA";
    p.CurrChar = 7;
    p.Mode = 1;
    p.Gold = 500;
    p.Level = 3;
    p.Stage = 4;
    p.MapX = 120;
    p.MapY = -40;
    p.isMapShowEffectShowed = 1;
    p.TutorialState = 6;
    AddRecord(2, 4, 1, 3, 40, 1);
    AddRecord(3, 4, 0, 0, 0, 1);
    // An old record of level 1 with two wins: the new game needs a record for the same level and
    // must not take this one over.
    AddRecord(1, 1, 2, 2, 25, 1);
    p.MiniGamesUnlocked = {1, 0, 1, 1, 0, 1};
    p.MiniGamesUnlockAnimShowed = {1, 1, 0, 1, 0, 0};
    p.MiniGamesQuestion = {1, 0, 0, 1, 0, 0};
    p.MiniGamesTutorialQuestion = {0, 0, 1, 0, 0, 1};
    p.Stats = {4, 3, 9, 120, 30, 8, 500, 7, 0, 0};
    auto award = New<TAward>();
    award->id = 3;
    p.Awards.AddLast(award);
    p.AwaitingAwards.AddLast(award);

    // What the play screen would save when it is prepared.
    int recordsAtPrepare = -1, goldAtPrepare = -1, statsAtPrepare = -1;
    // Reads the profile during the preparation. The -1 values stay if that never happens, and the
    // checks at the end then fail.
    mainGame->onPrepare = [&] {
        recordsAtPrepare = p.Levels.Count();
        goldAtPrepare = p.Gold;
        statsAtPrepare = p.Stats[6];
    };
    // The profile is reset within this call, while the screen changes over the frames that follow.
    ASSERT_EQ(p.FLOW_StartNewGame(), 0);

    ASSERT_EQ(p.Levels.Count(), 1);
    auto first = p.Levels.First();
    EXPECT_EQ(first->Level, 1);
    EXPECT_EQ(first->Stage, 1);
    EXPECT_EQ(first->unlocked, 1);
    EXPECT_EQ(first->Played, 0);  // the old record of level 1 went with the rest
    EXPECT_EQ(first->Stars, 0);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.Stage, 1);
    EXPECT_EQ(p.TutorialLevel, 1);
    EXPECT_EQ(p.TutorialState, 1);
    EXPECT_EQ(p.Gold, 0);
    EXPECT_EQ(p.MapX, 0);
    EXPECT_EQ(p.MapY, 0);
    EXPECT_EQ(p.isMapShowEffectShowed, 0);
    // Both unlock lists go back to six zeros, while the two question lists checked below keep what
    // was set.
    EXPECT_EQ(p.MiniGamesUnlocked, std::vector<int>(6, 0));
    EXPECT_EQ(p.MiniGamesUnlockAnimShowed, std::vector<int>(6, 0));
    EXPECT_EQ(p.Stats, std::vector<int>(10, 0));
    EXPECT_TRUE(p.Awards.IsEmpty());
    EXPECT_TRUE(p.AwaitingAwards.IsEmpty());
    EXPECT_EQ(p.Mode, 1);
    EXPECT_EQ(p.Name, "ANNA");
    EXPECT_EQ(p.CurrChar, 7);
    EXPECT_EQ(p.MiniGamesQuestion, (std::vector<int>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(p.MiniGamesTutorialQuestion, (std::vector<int>{0, 0, 1, 0, 0, 1}));

    // The game starts on tutorial level 1 although Stage and Level already name main level 1-1.
    EXPECT_TRUE(IsTutorial(p.CurrLevel, 1));
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], p.CurrLevel);
    ASSERT_TRUE(RunUntilCurrent(mainGame));
    // One record and zeros here show that the reset was complete before the screen was prepared,
    // so a save at that moment cannot bring old values back.
    EXPECT_EQ(recordsAtPrepare, 1);
    EXPECT_EQ(goldAtPrepare, 0);
    EXPECT_EQ(statsAtPrepare, 0);
}

TEST_F(FlowTest, AFirstWinIsBookedShownInTheDiaryAndItsExitLeadsOn) {
    auto& p = *profileState.Profile;
    // Unlocked but without a win, which makes the next result a first win.
    AddRecord(3, 2, 0, 0, 0, 1);
    Finish(2, 3, 1, 40);
    auto rec = p.FLOW_UpdateLevelData();
    ASSERT_TRUE(rec);
    // The win goes into the record that was already there.
    EXPECT_EQ(rec, Record(3, 2));
    EXPECT_EQ(rec->Played, 1);
    EXPECT_EQ(rec->Stars, 2);
    EXPECT_EQ(rec->Cash, 40);
    // Booking the win also makes the record of the next level, unlocked and still unplayed.
    ASSERT_TRUE(Record(4, 2));
    EXPECT_EQ(Record(4, 2)->unlocked, 1);
    EXPECT_EQ(Record(4, 2)->Played, 0);

    // The result is 1 when the diary is due, as after a first win, and 0 when the flow goes on
    // without it. The argument asks for the change of screen.
    EXPECT_EQ(p.FLOW_PlayFromSummary(1), 1);
    EXPECT_EQ(diary, (std::vector<DiaryCall>{{3, 2, false}}));
    EXPECT_EQ(p.Level, 3);  // the diary's Exit advances, not the pop-up
    EXPECT_EQ(p.Stage, 2);
    ASSERT_TRUE(RunUntilCurrent(diaryScreen));

    EXPECT_EQ(p.FLOW_NextLevel(1), 0);
    EXPECT_EQ(p.Level, 4);
    EXPECT_EQ(p.Stage, 2);
    EXPECT_TRUE(handed.empty());  // the map starts the next level when it is chosen
    EXPECT_TRUE(RunUntilCurrent(map));
    // Advancing finds the record that the win made and adds none of its own.
    EXPECT_EQ(p.Levels.Count(), 2);
}

TEST_F(FlowTest, AWinAgainKeepsTheBestResultAndGoesStraightToTheMap) {
    auto& p = *profileState.Profile;
    AddRecord(3, 2, 1, 2, 40, 1);
    AddRecord(4, 2, 0, 0, 0, 1);
    // No star and only 10 coins, worse than the stored 2 stars and 40 coins in both.
    Finish(2, 3, 3, 10);
    auto rec = p.FLOW_UpdateLevelData();
    ASSERT_TRUE(rec);
    // The win is counted even though the result does not improve the record.
    EXPECT_EQ(rec->Played, 2);
    EXPECT_EQ(rec->Stars, 2);
    EXPECT_EQ(rec->Cash, 40);
    EXPECT_EQ(p.Levels.Count(), 2);

    // With Played at 2 the diary is passed over, so this call itself has to advance the level.
    EXPECT_EQ(p.FLOW_PlayFromSummary(1), 0);
    EXPECT_TRUE(diary.empty());
    EXPECT_EQ(p.Level, 4);
    EXPECT_EQ(p.Stage, 2);
    EXPECT_TRUE(RunUntilCurrent(map));
    EXPECT_EQ(diaryScreen->prepares, 0);
}

TEST_F(FlowTest, ABetterResultRaisesTheBestStarsAndCoinsSeparately) {
    // Each row holds the old best, the new result and the best expected after it. In the first, 0
    // stars lost give 3 against the old 1, and 10 coins lose against 40, so the record ends at 3
    // and 40, values from two different wins.
    struct Case {
        int stars, cash, starsLost, score, wantStars, wantCash;
    } cases[] = {
        {1, 40, 0, 10, 3, 40},  // more stars, fewer coins
        {3, 10, 2, 60, 3, 60},  // fewer stars, more coins
        {0, 0, 3, 0, 0, 0},     // nothing lost or earned still counts as a win
    };
    for (auto& k : cases) {
        profileState.Profile = New<TProfile>();
        AddRecord(2, 5, 1, k.stars, k.cash, 1);
        Finish(5, 2, k.starsLost, k.score);
        auto rec = profileState.Profile->FLOW_UpdateLevelData();
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->Stars, k.wantStars) << k.stars << " " << k.starsLost;
        EXPECT_EQ(rec->Cash, k.wantCash) << k.cash << " " << k.score;
        EXPECT_EQ(rec->Played, 2);
    }
}

TEST_F(FlowTest, WithoutThePlayScreenTheWinIsReadFromTheCurrentPuzzle) {
    // With no hook to ask for the level just played, the result has to come from the profile's
    // CurrLevel.
    profileState.Flow.PlayedLevel = nullptr;
    Finish(2, 3, 2, 30);
    profileState.Profile->CurrLevel = played;
    // Leaves CurrLevel as the reference in use, so the result cannot come through the fixture's
    // member.
    played.reset();
    auto rec = profileState.Profile->FLOW_UpdateLevelData();
    ASSERT_TRUE(rec);  // made by the win, as the level had no record
    EXPECT_EQ(rec->Stars, 1);
    EXPECT_EQ(rec->Cash, 30);
    EXPECT_EQ(rec->Played, 1);
}

TEST_F(FlowTest, AWinUnlocksTheNextLevelAndAdvancingMakesItCurrent) {
    // A stage has five levels, so the win on 7-5 unlocks 8-1. Unlocking and advancing are given
    // separately because they part on the last level, where advancing stays on 20-5.
    struct Case {
        int stage, level;
        int unlockStage, unlockLevel;  // the record the win unlocks
        int nextStage, nextLevel;      // current after advancing
    } cases[] = {
        {2, 3, 2, 4, 2, 4},
        {1, 4, 1, 5, 1, 5},
        {7, 5, 8, 1, 8, 1},
        {20, 4, 20, 5, 20, 5},
        {20, 5, 21, 1, 20, 5},  // the last level: a stage-21 record and no stage 21 to go to
    };
    for (auto& k : cases) {
        profileState.Profile = New<TProfile>();
        AddRecord(k.level, k.stage, 0, 0, 0, 1);
        Finish(k.stage, k.level, 0, 15);
        ASSERT_TRUE(profileState.Profile->FLOW_UpdateLevelData());
        auto next = Record(k.unlockLevel, k.unlockStage);
        ASSERT_TRUE(next) << k.stage << "-" << k.level;
        EXPECT_EQ(next->unlocked, 1);
        // Two records, the level won and the one it unlocked. The count is checked again after
        // advancing, which must not add a third.
        EXPECT_EQ(profileState.Profile->Levels.Count(), 2) << k.stage << "-" << k.level;

        // The 0 asks for no change of screen; only the profile moves on.
        EXPECT_EQ(profileState.Profile->FLOW_NextLevel(0), 0);
        EXPECT_EQ(profileState.Profile->Stage, k.nextStage) << k.stage << "-" << k.level;
        EXPECT_EQ(profileState.Profile->Level, k.nextLevel) << k.stage << "-" << k.level;
        // Asserted because the record is read next. In the last row it is that of the won level
        // itself, as the flow stays there.
        ASSERT_TRUE(Record(k.nextLevel, k.nextStage));
        EXPECT_EQ(Record(k.nextLevel, k.nextStage)->unlocked, 1);
        EXPECT_EQ(profileState.Profile->Levels.Count(), 2);
    }
    // Advancing without the change of screen leaves the title where it is.
    RunFrame();
    // A change would have made the crosser current at once, so one frame is enough to see that
    // none began.
    EXPECT_EQ(GetCurrAppScreen(), title);
    EXPECT_TRUE(handed.empty());
}

TEST_F(FlowTest, ALevelNeverWonDoesNotLeadOn) {
    struct Case {
        const char* what;
        bool record;
        int played;
    } cases[] = {
        {"no record", false, 0},
        {"unlocked, never won", true, 0},
    };
    for (auto& k : cases) {
        profileState.Profile = New<TProfile>();
        profileState.Profile->Stage = 4;
        profileState.Profile->Level = 2;
        // Neither row has a win: being unlocked is not enough to lead on.
        if (k.record) AddRecord(2, 4, k.played, 0, 0, 1);
        int before = profileState.Profile->Levels.Count();
        EXPECT_EQ(profileState.Profile->FLOW_NextLevel(1), 0);
        EXPECT_EQ(profileState.Profile->Stage, 4) << k.what;
        EXPECT_EQ(profileState.Profile->Level, 2) << k.what;
        EXPECT_EQ(profileState.Profile->Levels.Count(), before) << k.what;
        EXPECT_FALSE(Record(3, 4)) << k.what;
        EXPECT_TRUE(RunUntilCurrent(map)) << k.what;  // the change of screen still happens
        // Back to the title, or the next row would find the map current without any change of
        // screen.
        ChangeScreenInstantly(title);
    }
}

TEST_F(FlowTest, ContinuingOnTheDiaryAfterAnAdvanceDoesNotAdvanceAgain) {
    auto& p = *profileState.Profile;
    // Level 1 of stage 3 won, the diary's Exit already taken: level 2 is current and unplayed.
    AddRecord(1, 3, 1, 3, 20, 1);
    // Makes 3-1 the current level. The record above already holds its single win, so the result is
    // not booked again here.
    Finish(3, 1, 0, 20);
    ASSERT_EQ(p.FLOW_PlayFromSummary(0), 1);
    // Moves from 3-1 to 3-2, as the diary's Exit does, but without changing the screen.
    p.FLOW_NextLevel(0);
    ASSERT_EQ(p.Level, 2);
    // The player left on the diary and continues there; its Exit must not skip level 2.
    p.Screen = diaryScreen;
    p.FLOW_ContinueGame();
    ASSERT_TRUE(RunUntilCurrent(diaryScreen));
    // 3-2 has no win yet, so this call changes the screen and leaves the level alone. A second
    // step would have led to 3-3.
    p.FLOW_NextLevel(1);
    EXPECT_EQ(p.Stage, 3);
    EXPECT_EQ(p.Level, 2);
    EXPECT_FALSE(Record(3, 3));
    EXPECT_TRUE(RunUntilCurrent(map));
}

TEST_F(FlowTest, TheTutorialLeadsFromLevelToLevelAndThenToTheMap) {
    struct Case {
        int tutorial;
        int wantTutorial;
    } cases[] = {{1, 2}, {2, 3}, {3, 4}, {4, 0}};
    // 4 is the last tutorial level; after it TutorialLevel is 0 and the main game begins at 1-1.
    for (auto& k : cases) {
        profileState.Profile = New<TProfile>();
        auto& p = *profileState.Profile;
        p.TutorialLevel = k.tutorial;
        // Set away from 1 so that the return to 1 for the next tutorial level can be seen.
        p.TutorialState = 5;
        AddRecord(1, 1, 0, 0, 0, 1);
        played = LoadMosaicsLevel(TutorialFile(k.tutorial));
        played->Score = 12;
        handed.clear();
        diary.clear();

        // A tutorial win gives no record, leaves 1-1 unplayed and unlocks nothing, although Stage
        // and Level name 1-1 all the time.
        EXPECT_FALSE(p.FLOW_UpdateLevelData()) << k.tutorial;
        EXPECT_EQ(p.Levels.Count(), 1);
        EXPECT_EQ(Record(1, 1)->Played, 0);
        EXPECT_EQ(Record(2, 1), nullptr);

        // The summary's flag does not matter in the tutorial: the screen always changes.
        EXPECT_EQ(p.FLOW_PlayFromSummary(0), 0);
        EXPECT_TRUE(diary.empty());
        EXPECT_EQ(p.TutorialLevel, k.wantTutorial);
        EXPECT_EQ(p.Stage, 1);
        EXPECT_EQ(p.Level, 1);
        // A puzzle is handed over even after the last tutorial level: main level 1-1 is loaded
        // although the map comes next.
        ASSERT_EQ(handed.size(), 1u) << k.tutorial;
        EXPECT_EQ(handed[0], p.CurrLevel);
        if (k.wantTutorial) {
            EXPECT_EQ(p.TutorialState, 1) << k.tutorial;
            EXPECT_TRUE(IsTutorial(p.CurrLevel, k.wantTutorial)) << k.tutorial;
            EXPECT_TRUE(RunUntilCurrent(mainGame)) << k.tutorial;
        } else {
            EXPECT_TRUE(IsMain(p.CurrLevel, 1, 1));
            EXPECT_TRUE(RunUntilCurrent(map));
        }
        EXPECT_EQ(p.Levels.Count(), 1);
        ChangeScreenInstantly(title);
    }
}

TEST_F(FlowTest, RestartReloadsTheLevelBetweenTheFadeOutAndThePreparation) {
    auto& p = *profileState.Profile;
    p.FLOW_PlayLevelFromMap(2, 3);
    ASSERT_TRUE(RunUntilCurrent(mainGame));
    // This reference keeps the old object alive after the restart, so the test can see that its
    // tiles were freed.
    auto old = p.CurrLevel;
    ASSERT_TRUE(IsMain(old, 2, 3));
    // Marks progress that a fresh load does not have; the zeros below show that the file was read
    // again.
    old->Mistakes = 3;
    old->Score = 25;
    old->Minutes = 2;
    handed.clear();

    Ref<TMosaicsLevel> atPrepare;
    // Notes the puzzle handed over last when the screen is prepared, or none if the reload comes
    // too late.
    mainGame->onPrepare = [&] { atPrepare = handed.empty() ? nullptr : handed.back(); };
    ASSERT_EQ(p.FLOW_RestartLevel(), 0);
    EXPECT_EQ(p.CurrLevel, old);  // nothing is reloaded before the play screen has faded out
    ASSERT_TRUE(RunUntilCurrent(mainGame));

    ASSERT_TRUE(IsMain(p.CurrLevel, 2, 3));
    EXPECT_NE(p.CurrLevel, old);
    EXPECT_EQ(p.CurrLevel->Mistakes, 0);
    EXPECT_EQ(p.CurrLevel->Score, 0);
    EXPECT_EQ(p.CurrLevel->Minutes, 0);
    EXPECT_TRUE(old->Tile.empty());  // the old puzzle was freed
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], p.CurrLevel);
    // The screen was prepared with the new puzzle already handed over; in the opposite order it
    // would be prepared with the one that is freed.
    EXPECT_EQ(atPrepare, p.CurrLevel);
    EXPECT_EQ(p.Stage, 2);
    EXPECT_EQ(p.Level, 3);
}

TEST_F(FlowTest, TheLevelLostMainMenuReloadsTheLevelOnTheWayToTheTitle) {
    auto& p = *profileState.Profile;
    // A new profile stands on 1-1, so this plays the first main level.
    p.FLOW_PlayFromMap();
    ASSERT_TRUE(RunUntilCurrent(mainGame));
    auto old = p.CurrLevel;
    ASSERT_TRUE(IsMain(old, 1, 1));
    // The reload is passed as the action of the screen change. The lambda drops the function's int
    // result.
    ChangeScreen(title, [] { TProfile::RestartLevelFunc(); });
    ASSERT_TRUE(RunUntilCurrent(title));
    EXPECT_TRUE(IsMain(p.CurrLevel, 1, 1));
    EXPECT_NE(p.CurrLevel, old);
    // One handover from starting the level and one from the reload.
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1], p.CurrLevel);
}

TEST_F(FlowTest, ContinuingReturnsToTheSavedScreenWithThePuzzleInHand) {
    struct Case {
        const char* screen;
        bool kept;
        bool loadsAfresh;
    } cases[] = {
        {"MainGame", false, true},
        {"MainGame", true, false},
        {"Map", true, false},
        {"Map", false, false},
        {"Diary", true, false},
    };
    for (auto& k : cases) {
        profileState.Profile = New<TProfile>();
        auto& p = *profileState.Profile;
        p.Stage = 6;
        p.Level = 4;
        p.Screen = FindAppScreen(k.screen);
        Ref<TMosaicsLevel> kept;
        if (k.kept) {
            kept = LoadMosaicsLevel(LevelsDir() + "Level-3-3.ml");  // the puzzle left, not the current level's file
            // Marks the object, so that a puzzle read anew from its file would be noticed.
            kept->Mistakes = 2;
            p.CurrLevel = kept;
        }
        handed.clear();
        EXPECT_EQ(p.FLOW_ContinueGame(), 0);
        std::string what = std::string(k.screen) + (k.kept ? " kept" : " none");
        if (k.kept) {
            EXPECT_EQ(p.CurrLevel, kept) << what;
            EXPECT_EQ(p.CurrLevel->Mistakes, 2) << what;
        } else if (k.loadsAfresh) {
            EXPECT_TRUE(IsMain(p.CurrLevel, 6, 4)) << what;
        } else {
            EXPECT_FALSE(p.CurrLevel) << what;
        }
        // A puzzle, kept or loaded, is handed over exactly once. With none in hand the hook is not
        // called at all, not even with an empty reference.
        if (p.CurrLevel) {
            ASSERT_EQ(handed.size(), 1u) << what;
            EXPECT_EQ(handed[0], p.CurrLevel);
        } else {
            EXPECT_TRUE(handed.empty()) << what;
        }
        EXPECT_TRUE(RunUntilCurrent(p.Screen)) << what;
        ChangeScreenInstantly(title);
    }
}

TEST_F(FlowTest, ChoosingALevelOnTheMapOrInTheDiaryMakesItCurrentAndPlaysIt) {
    // The first two ways name a level, stage first, and make it current; the other two play the
    // level that is current already, 5-3.
    struct Case {
        const char* what;
        std::function<int(TProfile&)> choose;
        int stage, level;
    } cases[] = {
        {"map spot", [](TProfile& p) { return p.FLOW_PlayLevelFromMap(6, 2); }, 6, 2},
        {"diary miniature", [](TProfile& p) { return p.FLOW_PlayLevelFromDiary(9, 4); }, 9, 4},
        {"map Play", [](TProfile& p) { return p.FLOW_PlayFromMap(); }, 5, 3},
        {"diary first unplayed", [](TProfile& p) { return p.FLOW_PlayFromDiary(); }, 5, 3},
    };
    for (auto& k : cases) {
        profileState.Profile = New<TProfile>();
        auto& p = *profileState.Profile;
        p.Stage = 5;
        p.Level = 3;
        // A tutorial puzzle is in hand at the start; its emptied tiles show that the flow freed it
        // before going on.
        auto old = LoadMosaicsLevel(TutorialFile(2));
        p.CurrLevel = old;
        handed.clear();
        EXPECT_EQ(k.choose(p), 0) << k.what;
        EXPECT_EQ(p.Stage, k.stage) << k.what;
        EXPECT_EQ(p.Level, k.level) << k.what;
        EXPECT_TRUE(IsMain(p.CurrLevel, k.stage, k.level)) << k.what;
        EXPECT_TRUE(old->Tile.empty()) << k.what;
        ASSERT_EQ(handed.size(), 1u) << k.what;
        EXPECT_EQ(handed[0], p.CurrLevel);
        EXPECT_TRUE(RunUntilCurrent(mainGame)) << k.what;
        EXPECT_TRUE(p.Levels.IsEmpty()) << k.what;  // playing books nothing
        ChangeScreenInstantly(title);
    }
}

TEST_F(FlowTest, UnlockingTakesTheStageFirstAndMakesOneRecord) {
    auto& p = *profileState.Profile;
    // The second call must find the record made by the first instead of adding another.
    p.FLOW_UnlockLevel(2, 4);
    p.FLOW_UnlockLevel(2, 4);
    ASSERT_EQ(p.Levels.Count(), 1);
    auto rec = p.Levels.First();
    EXPECT_EQ(rec->Stage, 2);
    EXPECT_EQ(rec->Level, 4);
    EXPECT_EQ(rec->unlocked, 1);
    // An existing record keeps its results.
    AddRecord(1, 5, 3, 2, 70, 0);
    // This is the record added above as (1, 5): the flow takes the stage first, AddRecord the
    // level.
    p.FLOW_UnlockLevel(5, 1);
    EXPECT_EQ(p.Levels.Count(), 2);
    // The flag goes from 0 to 1, while the three wins and 70 coins stay.
    EXPECT_EQ(Record(1, 5)->unlocked, 1);
    EXPECT_EQ(Record(1, 5)->Played, 3);
    EXPECT_EQ(Record(1, 5)->Cash, 70);
}

TEST_F(FlowTest, TheTutorialButtonsMoveThroughTheTutorialOrLeaveIt) {
    // The buttons are plain functions without an object and act on profileState.Profile, which is
    // why each round sets a new profile there first.
    struct Case {
        const char* what;
        int (*button)();
        int from, want;
    } cases[] = {
        {"Next", &TProfile::GoNextTutorialFunc, 2, 3},
        {"Prev", &TProfile::GoPrevTutorialFunc, 3, 2},
    };
    for (auto& k : cases) {
        profileState.Profile = New<TProfile>();
        auto& p = *profileState.Profile;
        p.TutorialLevel = k.from;
        p.TutorialState = 4;
        p.CurrLevel = LoadMosaicsLevel(TutorialFile(k.from));
        handed.clear();
        EXPECT_EQ(k.button(), 0);
        // The number is compared right after the call, the puzzle only once the change of screen
        // has ended.
        EXPECT_EQ(p.TutorialLevel, k.want) << k.what;
        ASSERT_TRUE(RunUntilCurrent(mainGame)) << k.what;
        EXPECT_TRUE(IsTutorial(p.CurrLevel, k.want)) << k.what;
        EXPECT_EQ(p.TutorialState, 1) << k.what;
        ASSERT_EQ(handed.size(), 1u) << k.what;
        EXPECT_EQ(handed[0], p.CurrLevel);
        ChangeScreenInstantly(title);
    }

    // Goes on with the profile of the last round, which has the puzzle of tutorial level 2 in
    // hand.
    auto& p = *profileState.Profile;
    p.TutorialLevel = 2;
    p.Stage = 1;
    p.Level = 1;
    auto tutorialPuzzle = p.CurrLevel;
    handed.clear();
    EXPECT_EQ(TProfile::GoSkipTutorialFunc(), 0);
    // Skipping sets TutorialLevel to 0 and leaves 1-1 as the current main level.
    EXPECT_EQ(p.TutorialLevel, 0);
    EXPECT_EQ(p.Stage, 1);
    EXPECT_EQ(p.Level, 1);
    EXPECT_TRUE(RunUntilCurrent(map));
    EXPECT_EQ(p.CurrLevel, tutorialPuzzle);  // the map starts a level when one is chosen
    EXPECT_TRUE(handed.empty());
}

TEST_F(FlowTest, TheClassFunctionsDoNothingWithoutAProfile) {
    profileState.Profile.reset();
    // The functions share one signature, so their addresses fit into one list.
    for (auto f : {&TProfile::GoNextTutorialFunc, &TProfile::GoPrevTutorialFunc, &TProfile::GoSkipTutorialFunc,
                   &TProfile::RestartLevelFunc})
        EXPECT_EQ(f(), 0);
    EXPECT_EQ(Settle(), title);
    EXPECT_TRUE(handed.empty());
}

TEST_F(FlowTest, AMissingLevelFileLeavesNoPuzzleAndTheFlowGoesOn) {
    std::filesystem::remove(TutorialFile(1));
    auto& p = *profileState.Profile;
    // A loaded puzzle to be freed, so the test sees what takes its place when the next file is not
    // there.
    p.CurrLevel = LoadMosaicsLevel(LevelsDir() + "Level-1-1.ml");
    auto old = p.CurrLevel;
    // Loading also makes the puzzle the core's current level, a second place that must let go of
    // it.
    ASSERT_EQ(GetCurrMosaicsLevel(), old);
    reports->Clear();
    EXPECT_EQ(p.FLOW_StartNewGame(), 0);
    EXPECT_FALSE(p.CurrLevel);
    EXPECT_TRUE(old->Tile.empty());
    EXPECT_NE(GetCurrMosaicsLevel(), old);  // the freed puzzle is not left as the core's level
    // The handover still takes place, with an empty reference, so the play screen learns that
    // there is no puzzle.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_FALSE(handed[0]);
    // The new game's record of level 1 is made all the same; the absent file costs only the
    // puzzle.
    EXPECT_EQ(p.Levels.Count(), 1);
    EXPECT_TRUE(RunUntilCurrent(mainGame));
    // Only the puzzle core speaks of the missing file.
    ASSERT_FALSE(reports->Lines().empty());
    for (auto& line : reports->Lines()) EXPECT_NE(line.find("Tutorial-Level-1.ml"), std::string::npos) << line;
}

TEST_F(FlowTest, AChangeToAScreenThatIsNotThereDoesNothing) {
    // Under another name the screen can no longer be found as "Diary".
    diaryScreen->Name = "Elsewhere";
    auto& p = *profileState.Profile;
    AddRecord(3, 2, 0, 0, 0, 1);
    Finish(2, 3, 0, 5);
    ASSERT_TRUE(p.FLOW_UpdateLevelData());
    // The 1 says that the diary is due, not that it was reached.
    EXPECT_EQ(p.FLOW_PlayFromSummary(1), 1);
    EXPECT_EQ(Settle(), title);
    // The level stays, because after a first win it is the diary's Exit that advances.
    EXPECT_EQ(p.Level, 3);
}

}  // namespace
