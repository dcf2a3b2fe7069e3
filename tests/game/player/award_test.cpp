// Awards: the definitions read from their two files, the conditions over a profile's statistics,
// the queue of awaiting awards, and the banner that shows them one at a time on the driven clock.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/folders.h"
#include "engine/scene/animator.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uitextbox.h"
#include "engine/values/appanim.h"
#include "engine/values/track.h"
#include "game/frame/frame_state.h"
#include "game/player/award.h"
#include "game/player/award_banner.h"
#include "game/player/profile.h"
#include "platform/files/files.h"
#include "tests/game/frame/profile_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"

using namespace eg;
using runtimetest::RunFrame;

namespace {

// Tests the award rules in two layers: a fixture with a temporary folder and a player, and on top
// of it one with a banner on a play screen. Data goes from the written files through SetupAwards
// into profileState.AwardsList, from there by the checks into the player's AwaitingAwards, and by
// CheckGivingAwards into Awards as the banner starts. These steps share the global profileState
// and baseState, so the folders must be set before SetupAwards, and the banner hook before an
// award can be given. Time limits below are stated in whole frames of this length.
constexpr int kFrameMs = 20;

// Counter indexes of ProfileVariables.
constexpr int kHints = 2, kTiles = 3, kDots = 4, kMistakes = 5, kCash = 6, kStars = 7;

// This fixture makes no banner, so its tests call the checks directly and look at the lists they
// fill.
class AwardTest : public profiletest::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterProfileClasses();
        RegisterAwardClass();
        RegisterGiveAwardObjectClass();
        SetProfileVariablesStartValue();
        folder = std::make_unique<egtest::TempDir>("awards");
        // The trailing slash is needed because the paths below are made by plain string joining.
        baseState.BDir = folder->Str() + "/";
        baseState.AppLocalFolder = baseState.BDir + "Local/en/";
        // Both folders exist before a test writes into them; the test of missing files leaves them
        // empty.
        std::filesystem::create_directories(baseState.BDir + "Awards");
        std::filesystem::create_directories(baseState.AppLocalFolder + "txt");
        player = New<TProfile>();
        player->Name = "ANNA";
        // The fixture and profileState refer to the same profile. A test can reset
        // profileState.Profile to go on without a player, while the object stays alive through the
        // fixture.
        profileState.Profile = player;
    }
    void TearDown() override {
        folder.reset();
        ProfileTest::TearDown();
    }

    // An ASSERT in a helper leaves only the helper: a failed write is recorded as a failure, but
    // the calling test runs on.
    void WriteDefinitions(const std::string& blocks, const std::string& texts) {
        ASSERT_TRUE(SaveText(blocks, baseState.BDir + "Awards/Awards.BlockFile"));
        ASSERT_TRUE(SaveText(texts, baseState.AppLocalFolder + "txt/Awards.txt"));
    }
    // One award per line of (id, condition, at summary), texts left out.
    void Define(const std::vector<std::tuple<int, std::string, int>>& awards) {
        std::string blocks;
        for (auto& [id, condition, summary] : awards)
            blocks += "Award{\n\tId = " + std::to_string(id) + "\n\tCondition = \"" + condition +
                      "\"\n\tisAtSummary = " + std::to_string(summary) + "\n}\n";
        WriteDefinitions(blocks, "");
        SetupAwards();
    }
    // Copies the ids in list order, so one comparison checks membership, order and the absence of
    // duplicates together.
    std::vector<int> Ids(const TList<Ref<TAward>>& list) const {
        std::vector<int> out;
        for (auto& a : list) out.push_back(a->id);
        return out;
    }

    std::unique_ptr<egtest::TempDir> folder;
    Ref<TProfile> player;
};

// Name and Descr are line numbers in the texts file, counted from 1: Name = 3 gives "Three
// Flames", while 9 in a file of four lines, and 0, give an empty text. Block and field names match
// in any letter case, as AWARD and ISATSUMMARY show.
TEST_F(AwardTest, DefinitionsAreReadWithTheirTextsAndConditions) {
    WriteDefinitions(
        "Award{\n Id = 1\n Name = 1\n Descr = 2\n Condition = \"tilesUNCOVERED=5\"\n isAtSummary = 0\n}\n"
        "AWARD{\n ID = 2\n Name = 3\n Descr = 4\n Condition = \"Stars= 7\"\n ISATSUMMARY = 1\n}\n"
        "Other{\n Id = 50\n}\n"
        "Award{\n Id = 3\n Name = 9\n Descr = 0\n Condition = \"HintsUsed =3\"\n}\n"
        "Award{\n Id = 4\n Condition = \"MistakesDone=\"\n}\n"
        "Award{\n Id = 4\n Name = 1\n Condition = \"CashEarned=$10\"\n}\n"
        "Award{\n Id = 6\n Condition = \"Luck=3\"\n}\n"
        "Award{\n Id = 7\n Condition = \"TilesDoted=12=99\"\n}\n"
        "Award{\n Id = 8\n}\n",
        "First Spark\nYour first tile.\nThree Flames\nStars at last.\n");
    // The result is 0 here and also when both files are missing, so it does not tell whether
    // anything was read; the list does.
    ASSERT_EQ(SetupAwards(), 0);
    // Nine blocks are written and "Other" is skipped, so from index 2 on an award stands one place
    // before its block. The size is asserted because the table below indexes up to 7.
    ASSERT_EQ(profileState.AwardsList.size(), 8u) << "only the \"Award\" blocks, in file order";

    // A variable of -1 stands for a condition that selects no counter; the threshold then stays 0
    // too, even where the text gives a number, as in "Luck=3".
    struct Case {
        int index, id;
        const char* name;
        const char* descr;
        int variable, value, summary;
    };
    const Case cases[] = {
        {0, 1, "First Spark", "Your first tile.", kTiles, 5, 0},  // another letter case selects the counter
        {1, 2, "Three Flames", "Stars at last.", kStars, 7, 1},   // a blank after "=" does no harm
        {2, 3, "", "", -1, 0, 0},                                 // a blank before "=": no counter; lines past the file
        {3, 4, "", "", kMistakes, 0, 0},                          // "=" at the end: threshold 0
        {4, 4, "First Spark", "", kCash, 16, 0},                  // the duplicate id, a hexadecimal threshold
        {5, 6, "", "", -1, 0, 0},                                 // an unknown counter
        {6, 7, "", "", kDots, 12, 0},                             // further pieces are ignored
        {7, 8, "", "", -1, 0, 0},                                 // no condition at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Ref<TAward>& a = profileState.AwardsList[size_t(c.index)];
        EXPECT_EQ(a->id, c.id);
        EXPECT_EQ(a->Name, c.name);
        EXPECT_EQ(a->Descr, c.descr);
        EXPECT_EQ(a->Variable, c.variable);
        EXPECT_EQ(a->Value, c.value);
        EXPECT_EQ(a->isCheckedAtSummary, c.summary);
    }
    // Both awards with id 4 stay in the list, at indexes 3 and 4, but GetAward can only reach the
    // one at 3.
    EXPECT_EQ(GetAward(4), profileState.AwardsList[3]) << "the first of two definitions with one id";
    // No block has id 5, and id 50 belongs to the skipped "Other" block, so both lookups give an
    // empty reference.
    EXPECT_FALSE(GetAward(5));
    EXPECT_FALSE(GetAward(50));

    // Read anew, not appended.
    WriteDefinitions("Award{\n Id = 9\n}\n", "");
    SetupAwards();
    ASSERT_EQ(profileState.AwardsList.size(), 1u);
    EXPECT_EQ(profileState.AwardsList[0]->id, 9);
}

TEST_F(AwardTest, MissingFilesGiveAGameWithoutAwardsAndAreReported) {
    // An award left from before is put in the list first, so that the empty list afterwards shows
    // SetupAwards clearing it even when there is nothing to read.
    auto stale = New<TAward>();
    stale->id = 1;
    profileState.AwardsList.push_back(stale);
    EXPECT_EQ(SetupAwards(), 0);
    EXPECT_TRUE(profileState.AwardsList.empty());
    EXPECT_FALSE(GetAward(1));
    EXPECT_TRUE(reports->Has("Awards.BlockFile")) << "the definitions file is reported missing";
    EXPECT_TRUE(reports->Has("Awards.txt")) << "the texts file is reported missing";
    // With no definitions the check has nothing to go through; it must return normally and queue
    // nothing.
    EXPECT_EQ(CheckAwards_DuringGame(), 0);
    EXPECT_TRUE(player->AwaitingAwards.IsEmpty());
}

TEST_F(AwardTest, ConditionHoldsFromItsThresholdOn) {
    Define({{1, "TilesUncovered=5", 0}, {2, "HintsUsed=0", 0}, {3, "Luck=0", 0}});
    const Ref<TAward> tiles = GetAward(1), zero = GetAward(2), never = GetAward(3);
    struct Case {
        int tilesUncovered, expected;
    };
    // The values stand on both sides of the threshold 5: 4 fails and 5 holds, while 6 and 100000
    // show that going past it does not end the condition.
    for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{6, 1}, Case{100000, 1}}) {
        player->Stats[kTiles] = c.tilesUncovered;
        EXPECT_EQ(tiles->Check(), c.expected) << c.tilesUncovered;
    }
    EXPECT_EQ(zero->Check(), 1) << "a threshold of 0 holds at once";
    // With all counters at 1000, the 0 for the unknown counter cannot come from a low statistic.
    player->Stats.assign(player->Stats.size(), 1000);
    EXPECT_EQ(never->Check(), 0) << "a condition naming no counter never holds";
    // The tile counter is at 1000 by now, so only the absent player can turn this answer to 0.
    profileState.Profile.reset();
    EXPECT_EQ(tiles->Check(), 0) << "without a player nothing holds";
}

TEST_F(AwardTest, ChecksQueueByKindInDefinitionOrderOnce) {
    // The ids 5, 2, 9, 1, 4 are out of order on purpose of the check: a queue sorted by id would
    // differ from one in definition order.
    Define({{5, "HintsUsed=1", 0}, {2, "Stars=3", 1}, {9, "TilesUncovered=1", 0}, {1, "HintsUsed=2", 0},
            {4, "CashEarned=10", 1}});
    // With these counters each award but 1, which needs two hints, has its condition met. Only the
    // summary flag keeps 2 and 4 out of the first check.
    player->Stats[kHints] = 1;
    player->Stats[kTiles] = 1;
    player->Stats[kStars] = 3;
    player->Stats[kCash] = 10;

    CheckAwards_DuringGame();
    EXPECT_EQ(Ids(player->AwaitingAwards), (std::vector<int>{5, 9})) << "awards of play only, in block order";
    EXPECT_TRUE(isAwardAwaiting(GetAward(5)));
    EXPECT_FALSE(isAwardAwaiting(GetAward(2)));

    CheckAwards_DuringGame();
    EXPECT_EQ(Ids(player->AwaitingAwards), (std::vector<int>{5, 9})) << "an awaiting award is not queued twice";

    CheckAwards_AfterSummary();
    EXPECT_EQ(Ids(player->AwaitingAwards), (std::vector<int>{5, 9, 2, 4})) << "the summary's awards follow";

    // Owned awards are never queued again, and one that became true later joins at the end.
    player->Awards.AddLast(GetAward(5));
    // Clearing the queue leaves 9 neither owned nor waiting, so it may be queued again. The next
    // check then takes 9 and, with the second hint, 1; it passes over 5 as owned and over 2 and 4
    // as awards of the summary.
    player->AwaitingAwards.Clear();
    player->Stats[kHints] = 2;
    CheckAwards_DuringGame();
    EXPECT_EQ(Ids(player->AwaitingAwards), (std::vector<int>{9, 1}));

    profileState.Profile.reset();
    EXPECT_EQ(CheckAwards_DuringGame(), 0) << "no player: nothing to check";
    EXPECT_EQ(CheckAwards_AfterSummary(), 0);
    EXPECT_EQ(isAwardAwaiting(GetAward(9)), 0);
}

// The banner as a screen file would make it: an animator with the opening and the closing, a
// title label and a subtitle box below it.
Ref<TGiveAwardObject> MakeBanner(bool animated) {
    auto banner = New<TGiveAwardObject>();
    banner->Name = "GiveAwardInfo";
    CreateNewGameObject(*banner);
    if (animated) {
        banner->Animator = CreateAppAnimator(banner);
        // The order of adding counts: the timeline test finds the opening at index 0 and the
        // closing at index 1.
        for (int i = 0; i < 2; ++i) {
            auto a = CreateAppAnim(i + 1, i ? "Close" : "Open");
            a->Track = CreateSimpleAppTrack(0, 0, 0, 0);
            banner->Animator->AddAnim(a);
        }
    }
    // The two texts hang below Frame and so are grandchildren of the banner; the binding test
    // expects Title and SubTitle to be filled all the same.
    auto frame = New<TGameObject>();
    frame->Name = "Frame";
    CreateNewGameObject(*frame);
    banner->AddChild(frame);
    auto title = New<TUILabel>();
    title->Name = "Title";
    CreateNewGameObject(*title);
    frame->AddChild(title);
    auto subtitle = New<TUITextBox>();
    subtitle->Name = "Subtitle";
    CreateNewGameObject(*subtitle);
    frame->AddChild(subtitle);
    return banner;
}

// Adds a play screen and the hook through which the game finds the banner of the moment. Stand is
// called by each test itself, since one wants no animator and another begins without a banner.
class BannerTest : public AwardTest {
protected:
    void Stand(bool animated) {
        banner = MakeBanner(animated);
        play = New<TGameScreen>();
        play->Name = "MainGame";
        // The banner becomes a child before Start and before the screen is made current, so that
        // what these do to the screen's children reaches it: afterwards its texts are bound and it
        // is hidden.
        play->AddChild(banner);
        play->Start();
        ChangeScreenInstantly(play);
        profileState.Flow.CurrGiveAwardObject = [this] { return banner; };
    }
    void TearDown() override {
        // The hook captures this, so it is cleared first; left in the global profileState it would
        // point to a fixture that is gone.
        profileState.Flow = {};
        play.reset();
        banner.reset();
        AwardTest::TearDown();
    }
    // One frame of the running level: the loop draws the banner, then the play screen checks.
    void PlayFrame() {
        RunFrame(kFrameMs);
        // Checking before giving lets an award earned in this frame be queued and started in the
        // same frame. The other way round it would start one frame later.
        CheckAwards_DuringGame();
        CheckGivingAwards();
    }
    // The clock time at which each award became owned, playing for ms.
    std::vector<std::pair<int, int>> PlayFor(int ms) {
        std::vector<std::pair<int, int>> starts;
        for (int t = 0; t < ms; t += kFrameMs) {
            // An award becomes owned when its banner starts, so a higher count after the frame
            // marks a start. Noting only the last award is enough, because a busy banner takes no
            // second one.
            const int owned = player->Awards.Count();
            PlayFrame();
            if (player->Awards.Count() > owned) starts.push_back({player->Awards.Last()->id, AppMilliSecs()});
        }
        return starts;
    }

    Ref<TGiveAwardObject> banner;
    Ref<TGameScreen> play;
};

TEST_F(BannerTest, BindsItsTextsAndStartsHidden) {
    Stand(true);
    EXPECT_EQ(banner->GetType(), 1048);
    EXPECT_EQ(banner->GetClassString(), "TGiveAwardObject");
    // The cast checks that Instantiate gives an object of the banner's own class and not just of a
    // base class.
    EXPECT_TRUE(Cast<TGiveAwardObject>(banner->Instantiate()));
    ASSERT_TRUE(banner->Title);
    ASSERT_TRUE(banner->SubTitle);
    EXPECT_EQ(banner->isEnabled, 0) << "the screen's preparation hides it";
    EXPECT_EQ(isCurrentlyGivingAward(), 0);
}

TEST_F(BannerTest, ThreeAwardsFollowOneAnotherAboutFiveSecondsApart) {
    WriteDefinitions(
        "Award{\n Id = 1\n Name = 1\n Descr = 2\n Condition = \"TilesUncovered=1\"\n}\n"
        "Award{\n Id = 2\n Name = 3\n Descr = 4\n Condition = \"TilesUncovered=1\"\n}\n"
        "Award{\n Id = 3\n Name = 5\n Descr = 6\n Condition = \"TilesUncovered=1\"\n}\n",
        "First Spark\nOne tile.\nSecond\nTwo.\nThird\nThree.\n");
    SetupAwards();
    Stand(true);
    // One tile meets all three conditions together, so the queue and not the counter sets the
    // pace.
    player->Stats[kTiles] = 1;

    // This single frame queues 1, 2 and 3 and gives the first, which leaves 2 and 3 waiting.
    PlayFrame();
    EXPECT_EQ(Ids(player->Awards), (std::vector<int>{1})) << "owned from the frame its banner starts";
    EXPECT_EQ(Ids(player->AwaitingAwards), (std::vector<int>{2, 3}));
    EXPECT_EQ(isCurrentlyGivingAward(), 1);
    EXPECT_EQ(banner->Title->CurrText, "First Spark");
    EXPECT_EQ(banner->SubTitle->CurrText, "One tile.");
    const int t0 = AppMilliSecs();

    // 12000 ms hold both remaining starts, expected near 5000 and 10000 ms after t0, with room for
    // late frames.
    auto starts = PlayFor(12000);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].first, 2);
    EXPECT_EQ(starts[1].first, 3);
    for (int i = 0; i < 2; ++i) {
        // The first gap runs from t0, the second from the start before it, so a late second banner
        // does not count against the third.
        const int gap = starts[size_t(i)].second - (i ? starts[0].second : t0);
        // Time moves in whole frames, so a start may come up to three frames late: the limit is
        // 5000 + 3 * 20 = 5060 ms.
        EXPECT_GE(gap, 5000) << i;
        EXPECT_LE(gap, 5000 + 3 * kFrameMs) << i;
    }
    EXPECT_EQ(banner->Title->CurrText, "Third");
    EXPECT_EQ(Ids(player->Awards), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(player->AwaitingAwards.IsEmpty());
    // 6000 ms are longer than one whole showing, so the third banner can end and an award given
    // twice would have time to appear.
    PlayFor(6000);
    EXPECT_EQ(banner->isEnabled, 0) << "hidden after the last one";
    EXPECT_EQ(player->Awards.Count(), 3) << "none given twice";
}

TEST_F(BannerTest, TheTimelineOpensStaysClosesAndHides) {
    Define({{1, "TilesUncovered=1", 0}});
    Stand(true);
    // The award is given directly and no frame runs before t0 is read, so t0 is exactly the start
    // of the showing.
    ASSERT_EQ(GiveAwardToPlayer(GetAward(1)), 1);
    const int t0 = AppMilliSecs();
    // WaitTime is the clock time at which the closing is due, not a length of time. It goes to 0
    // once the closing has begun.
    EXPECT_EQ(banner->WaitTime, t0 + 3000);
    EXPECT_EQ(banner->State, 0);
    EXPECT_EQ(banner->Animator->CurrAnim, banner->Animator->GetAnimByInd(0));
    while (AppMilliSecs() <= t0 + 3000) PlayFrame();
    // With frames of 20 ms the loop ends at t0 + 3020, on the first frame past the 3 s.
    EXPECT_EQ(banner->State, 1) << "the closing starts once 3 s have passed";
    EXPECT_EQ(banner->WaitTime, 0);
    EXPECT_EQ(banner->Animator->CurrAnim, banner->Animator->GetAnimByInd(1));
    EXPECT_EQ(banner->isEnabled, 1);
    while (AppMilliSecs() < t0 + 4900) PlayFrame();
    // The closing ends near t0 + 5000; looking at 4900 and 5100 leaves five frames on either side.
    EXPECT_EQ(banner->isEnabled, 1) << "still closing";
    while (AppMilliSecs() < t0 + 5100) PlayFrame();
    EXPECT_EQ(banner->isEnabled, 0);
    EXPECT_EQ(banner->State, 0);
}

TEST_F(BannerTest, ABusyBannerTakesNoSecondAward) {
    Define({{1, "TilesUncovered=1", 0}, {2, "TilesUncovered=1", 0}});
    Stand(true);
    ASSERT_EQ(GiveAwardToPlayer(GetAward(1)), 1);
    // Queued by hand, since no check runs in this test that would do it.
    player->AwaitingAwards.AddLast(GetAward(2));
    // A refusal must leave both lists alone: the award is not owned and keeps its place in the
    // queue, so it can still be given later.
    EXPECT_EQ(GiveAwardToPlayer(GetAward(2)), 0);
    EXPECT_EQ(Ids(player->Awards), (std::vector<int>{1}));
    EXPECT_EQ(Ids(player->AwaitingAwards), (std::vector<int>{2}));
    EXPECT_EQ(banner->Title->CurrText, GetAward(1)->Name);
}

TEST_F(BannerTest, PreparingTheScreenHidesTheBannerAndTheAwardStaysOwned) {
    Define({{1, "TilesUncovered=1", 0}, {2, "TilesUncovered=2", 0}});
    Stand(true);
    player->Stats[kTiles] = 1;
    PlayFrame();
    // 1000 ms are well within the 3 s the banner stands, so the restart cuts the showing short.
    PlayFor(1000);
    ASSERT_EQ(banner->isEnabled, 1);
    play->Prepare();  // the level restarted
    EXPECT_EQ(banner->isEnabled, 0);
    EXPECT_EQ(Ids(player->Awards), (std::vector<int>{1}));
    // The second tile meets the condition of award 2. The 200 ms that follow are far less than a
    // showing, so a banner still counted as busy would give no start.
    player->Stats[kTiles] = 2;
    auto starts = PlayFor(200);
    ASSERT_EQ(starts.size(), 1u) << "the banner is free again at once";
    EXPECT_EQ(starts[0].first, 2) << "and the cut-short award is not shown again";
}

TEST_F(BannerTest, WithoutAnimatorTheBannerStandsItsTimeAndGoes) {
    Define({{1, "TilesUncovered=1", 0}, {2, "TilesUncovered=1", 0}});
    Stand(false);
    player->Stats[kTiles] = 1;
    PlayFrame();
    const int t0 = AppMilliSecs();
    ASSERT_EQ(banner->isEnabled, 1);
    EXPECT_EQ(banner->Title->CurrText, GetAward(1)->Name);
    // Without a closing animation the next award follows after the 3 s of standing alone, not
    // after 5 s, so 4000 ms are enough for the start expected between 3000 and 3060 ms.
    auto starts = PlayFor(4000);
    ASSERT_EQ(starts.size(), 1u) << "the queue goes on";
    EXPECT_EQ(starts[0].first, 2);
    EXPECT_GE(starts[0].second - t0, 3000);
    EXPECT_LE(starts[0].second - t0, 3000 + 3 * kFrameMs);
}

TEST_F(BannerTest, NoBannerOrNoPlayerGivesNothing) {
    Define({{1, "TilesUncovered=1", 0}});
    // No banner of the moment: the hook is not set.
    player->AwaitingAwards.AddLast(GetAward(1));
    EXPECT_FALSE(GetCurrGiveAwardObject());
    EXPECT_EQ(isCurrentlyGivingAward(), 0);
    EXPECT_EQ(CheckGivingAwards(), 0);
    EXPECT_EQ(GiveAwardToPlayer(GetAward(1)), 0);
    EXPECT_EQ(Ids(player->AwaitingAwards), (std::vector<int>{1})) << "the award waits for a banner";
    EXPECT_TRUE(player->Awards.IsEmpty());
    // A hook that answers none.
    profileState.Flow.CurrGiveAwardObject = [] { return Ref<TGiveAwardObject>(); };
    // A hook that is set may still answer with an empty reference, which must count the same as no
    // hook at all.
    EXPECT_EQ(CheckGivingAwards(), 0);
    EXPECT_EQ(isCurrentlyGivingAward(), 0);
    EXPECT_EQ(player->AwaitingAwards.Count(), 1);
    // A banner, but no player.
    Stand(true);
    // Award 1 still waits in the old profile, which the fixture holds; without a current profile
    // the banner must stay hidden even though it is free.
    profileState.Profile.reset();
    EXPECT_EQ(CheckGivingAwards(), 0);
    EXPECT_EQ(GiveAwardToPlayer(GetAward(1)), 0);
    EXPECT_EQ(banner->isEnabled, 0);
}

}  // namespace
