// The level-complete pop-up: what a win books, the title, the gliding picture, the mini-game offer,
// the buttons' ways on, the banner of the moment and its look.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

#include "game/frame/frame_state.h"
#include "game/player/award_banner.h"
#include "tests/game/play/level_end_fixture.h"
#include "engine/base/base_state.h"

namespace {

using levelendtest::LevelEndTest;

// One row of the booking table: the win, the record it meets and the profile expected afterwards.
// Rows are filled by position, so a new field has to be added to each row at the same place. In
// RewinWithFewerStars a record of 1 play, 3 stars and 50 coins meets a win worth 1 star and 30
// coins, and becomes 2 plays, 3 stars and 50 coins: plays add up, while stars and cash keep their
// best.
struct Booking {
    const char* name;
    int tutorialLevel;
    // Stars come to 3 less starsLost, with 0 as the floor: losing 1 leaves 2, and losing 5 still
    // books 0.
    int mistakes, starsLost, score;
    int priorPlayed, priorStars, priorCash;  // the record before this win (played 0: none)
    // Expected Stats[0] and Stats[1]. Four and six mistakes both count in the first, three do not.
    // The tutorial row has no mistakes and still expects 0 in the second, because a tutorial win
    // counts in neither.
    int stat4OrMore, statNoMistakes;
    int played, stars, cash;  // the record afterwards (played 0: none)
    // True for the first win of a level; rewins and tutorial wins expect no mark.
    bool diaryMark;
    const char* title;
};

class SummaryBooking : public LevelEndTest, public ::testing::WithParamInterface<Booking> {};

// Stage and Level stay at 3 and 2 even in the tutorial row, so that row also proves that the real
// level's record is left alone while a tutorial is played.
TEST_P(SummaryBooking, BooksTheWinIntoTheProfile) {
    const Booking& b = GetParam();
    player->Stage = 3;
    player->Level = 2;
    player->Gold = 500;
    player->TutorialLevel = b.tutorialLevel;
    // Without prior plays no record is made here, so the first-win rows also prove that the
    // booking creates one.
    if (b.priorPlayed) {
        // The last argument 1 creates the record if it does not exist yet.
        auto rec = player->GetLevelData(2, 3, 1);
        rec->Played = b.priorPlayed;
        rec->Stars = b.priorStars;
        rec->Cash = b.priorCash;
        rec->unlocked = 1;
    }
    auto other = player->GetLevelData(1, 1, 1);  // an earlier level's stars count in the total
    other->Stars = 2;
    other->Played = 1;
    Won(b.mistakes, b.starsLost, b.score);

    ShowSummary();

    EXPECT_EQ(player->Stats[0], b.stat4OrMore) << "LevelsWith4or5Mistakes";
    EXPECT_EQ(player->Stats[1], b.statNoMistakes) << "LevelsWithNoMistakes";
    EXPECT_EQ(player->Gold, 500 + b.score) << "the coins are added in every case";
    EXPECT_EQ(player->Stats[6], b.score) << "CashEarned";
    // Looks up with 0, which does not create a record. With 1 the check below for "nothing booked"
    // could not find a null.
    auto rec = player->GetLevelData(2, 3, 0);
    if (b.played == 0) {
        EXPECT_FALSE(rec) << "nothing booked";
        EXPECT_EQ(player->isLevelUnlocked(3, 3), 0);
    } else {
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->Played, b.played);
        EXPECT_EQ(rec->Stars, b.stars);
        EXPECT_EQ(rec->Cash, b.cash);
        EXPECT_EQ(player->isLevelUnlocked(3, 3), 1) << "the next level opens";
    }
    // The 2 comes from the earlier level set up above. A first win without mistakes gives 2 + 3 =
    // 5, a tutorial win leaves 2.
    EXPECT_EQ(player->Stars, 2 + (rec ? rec->Stars : 0)) << "the star total is recounted";
    EXPECT_EQ(player->Stats[7], player->Stars);
    // The expected pair is level first, then stage, the same order as in GetLevelData.
    if (b.diaryMark)
        EXPECT_EQ(diaryMarks, (std::vector<std::pair<int, int>>{{2, 3}}));
    else
        EXPECT_TRUE(diaryMarks.empty());
    ASSERT_TRUE(eg::playState.Summary->LevelTitle);
    EXPECT_EQ(eg::playState.Summary->LevelTitle->CurrText, b.title);
}

// Level 2 of stage 3 is level id 12, whose picture is the mug.
INSTANTIATE_TEST_SUITE_P(
    Wins, SummaryBooking,
    ::testing::Values(Booking{"NoMistakesFirstWin", 0, 0, 0, 40, 0, 0, 0, 0, 1, 1, 3, 40, true, "Mug"},
                      Booking{"TwoMistakes", 0, 2, 1, 25, 0, 0, 0, 0, 0, 1, 2, 25, true, "Mug"},
                      Booking{"FourMistakes", 0, 4, 3, 10, 0, 0, 0, 1, 0, 1, 0, 10, true, "Mug"},
                      Booking{"SixMistakesOfALenientLevel", 0, 6, 5, 12, 0, 0, 0, 1, 0, 1, 0, 12, true, "Mug"},
                      Booking{"RewinWithFewerStars", 0, 3, 2, 30, 1, 3, 50, 0, 0, 2, 3, 50, false, "Mug"},
                      Booking{"RewinWithMoreStars", 0, 0, 0, 60, 2, 1, 50, 0, 1, 3, 3, 60, false, "Mug"},
                      Booking{"TutorialLevel", 2, 0, 0, 35, 0, 0, 0, 0, 0, 0, 0, 0, false, "Tutorial 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile at the largest numbers (hand-edited or damaged) books a win without wrapping round.
TEST_F(LevelEndTest, AWinBookedIntoAProfileAtTheLargestNumbersStaysThere) {
    player->Stage = 3;
    player->Level = 2;
    player->Gold = INT_MAX;
    // Fills all the counters, not just those a win touches, so one comparison of the whole vector
    // below covers them.
    for (int& s : player->Stats) s = INT_MAX;
    // Two records at the largest number are needed for the star total: adding up their stars would
    // already overflow an int, whatever this win brings.
    for (int level : {1, 2}) {
        auto rec = player->GetLevelData(level, 3, 1);
        rec->Played = rec->Stars = rec->Cash = rec->Mistakes = INT_MAX;
        rec->unlocked = 1;
    }
    // Any score above 0 would push the gold past INT_MAX; signed overflow is undefined behaviour
    // in C++, so the sum has to be capped before it is stored.
    Won(0, 0, 117);
    ShowSummary();
    EXPECT_EQ(player->Gold, INT_MAX);
    EXPECT_EQ(player->Stats, std::vector<int>(player->Stats.size(), INT_MAX));
    EXPECT_EQ(player->GetLevelData(2, 3, 0)->Played, INT_MAX);
    EXPECT_EQ(player->Stars, INT_MAX);
}

TEST_F(LevelEndTest, EveryLevelHasATitleOfItsOwn) {
    std::set<std::string> titles;
    // The loop ends at 100 because the same lookup also holds the questions of the pop-ups, such
    // as 101 for the restart and 102 for playing a game now.
    for (int id = 1; id <= 100; ++id) {
        const std::string title = eg::playState.Summary->GetTxt(id);
        EXPECT_FALSE(title.empty()) << id;
        // insert gives false in second when the title is already in the set, so the message names
        // the later of two equal levels.
        EXPECT_TRUE(titles.insert(title).second) << "level " << id << " repeats \"" << title << "\"";
    }
}

TEST_F(LevelEndTest, TheTitlesAreThePicturesNames) {
    // The two ends of the range. With five levels to a stage, stage 1 level 1 is id 1 and stage 20
    // level 5 is (20 - 1) * 5 + 5 = 100.
    const std::vector<std::tuple<int, int, std::string>> titles{{1, 1, "Tulip"}, {20, 5, "Hot-air balloon"}};
    for (const auto& [stage, level, title] : titles) {
        player->Stage = stage;
        player->Level = level;
        Won(0, 0, 0);
        ShowSummary();
        EXPECT_EQ(eg::playState.Summary->LevelTitle->CurrText, title);
        // Closes the pop-up before the next pair, so that the title is read from a new showing and
        // not from the one still open.
        eg::HidePop(eg::playState.Summary);
        Settle();
    }
}

// A board and the picture expected for it: cell is the side of one cell, width is cols * cell and
// height is rows * cell. For 15 rows and 10 columns the cell is 200 / 15, about 13.3, which makes
// the picture about 133 wide and 200 high.
struct Fit {
    int rows, cols;
    float cell, width, height;
};

class SummaryFit : public LevelEndTest, public ::testing::WithParamInterface<Fit> {};

TEST_P(SummaryFit, TheCellsFitTheFrameByRowsAndColumns) {
    const Fit& f = GetParam();
    auto level = MakeLevel(f.rows, f.cols);
    ASSERT_TRUE(level);
    // The frame is 300 by 200 with its centre at (700, 400). A board of 10 rows and 15 columns
    // therefore ends up between x 550 and 850 and between y 300 and 500.
    auto pic = eg::CreateSummaryLevel(level, 700, 400, 300, 200);
    ASSERT_TRUE(pic);
    // Size[1] is the cell size at the end of the glide and Size[0] the size at its start, equal to
    // the board's tiles, so the picture begins exactly over the board.
    EXPECT_FLOAT_EQ(pic->Size[1], f.cell);
    EXPECT_FLOAT_EQ(pic->Size[0], float(level->GetCurrTileSize()));
    // Stops the test on a wrong count, before the corner cells are fetched and used.
    ASSERT_EQ(pic->Tab.size(), size_t(f.rows * f.cols));
    // x2 and y2 are the top left corner of a cell's final place, which is why one more cell is
    // added for the right and bottom edges. The first and last cell together fix the whole
    // rectangle.
    auto first = pic->Cell(0, 0), last = pic->Cell(f.rows - 1, f.cols - 1);
    EXPECT_NEAR(first->x2, 700 - f.width / 2, 1e-3) << "centred on the handle";
    EXPECT_NEAR(first->y2, 400 - f.height / 2, 1e-3);
    EXPECT_NEAR(last->x2 + f.cell, 700 + f.width / 2, 1e-3);
    EXPECT_NEAR(last->y2 + f.cell, 400 + f.height / 2, 1e-3);
    auto tile = level->TileAt(0, f.rows - 1, f.cols - 1);
    EXPECT_FLOAT_EQ(last->x1, tile->x) << "each cell starts on its board tile";
    EXPECT_FLOAT_EQ(last->y1, tile->y);
    // The field holds the tile's colour index here, whatever its name suggests.
    EXPECT_EQ(last->isBezier, level->GetTileColorIndex(f.rows - 1, f.cols - 1));
    EXPECT_EQ(pic->Per, 0.0f);
}

// A 300 × 200 frame: a wide board fits it exactly, a tall one fits its height, a square one its width
// (and stands taller than the frame).
INSTANTIATE_TEST_SUITE_P(Boards, SummaryFit,
                         ::testing::Values(Fit{10, 15, 20, 300, 200}, Fit{15, 10, 200.0f / 15, 2000.0f / 15, 200},
                                           Fit{10, 10, 30, 300, 300}));

TEST_F(LevelEndTest, ThePictureHangsOnItsHandleAndIsReplacedAtEveryShowing) {
    Won(0, 0, 0);
    ShowSummary();
    auto first = Picture();
    ASSERT_TRUE(first);
    ASSERT_TRUE(eg::playState.Summary->LevelHandle);
    EXPECT_FLOAT_EQ(eg::playState.Summary->LevelW, 340);
    EXPECT_FLOAT_EQ(eg::playState.Summary->LevelH, 340);
    // 170 is half of the 340 frame. The handle's x is cut to a whole number first, as the expected
    // left edge is measured from that.
    EXPECT_NEAR(first->Cell(0, 0)->x2, int(eg::playState.Summary->LevelHandle->x) - 170, 1e-3);
    eg::HidePop(eg::playState.Summary);
    Settle();
    ShowSummary();
    auto second = Picture();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    // The old picture has to leave the handle when the new one is hung on it; otherwise each
    // showing would add another child.
    EXPECT_EQ(eg::playState.Summary->LevelHandle->Children.Count(), 1);
}

TEST_F(LevelEndTest, TheTilesGlideForAHundredFramesAndStay) {
    Won(0, 0, 0);
    ShowSummary();
    auto pic = Picture();
    ASSERT_TRUE(pic);
    // Starts from the progress already reached, so the test does not depend on how many frames the
    // showing itself has drawn.
    float expected = pic->Per;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // Each frame adds 0.01 times delta, capped at 1. With a delta of 1 the forty frames add
        // 0.4, which is why the picture must still be on its way after the loop.
        expected = std::min(1.0f, expected + 0.01f * eg::baseState.delta);
        ASSERT_NEAR(pic->Per, expected, 1e-4) << "frame " << i;
    }
    EXPECT_GT(pic->Per, 0.3f);
    EXPECT_LT(pic->Per, 1.0f);
    // More frames than the rest of the glide needs. The cap makes the end exactly 1, so it can be
    // compared without a tolerance.
    Frames(120);
    EXPECT_EQ(pic->Per, 1.0f) << "it ends in the frame";
}

// One choice of a mini-game. The first two rows fix the price of game 0 at 100: with 100 coins it
// is offered, with 99 it is not.
struct Offer {
    const char* name;
    int gold;
    std::vector<int> unlocked, asked;  // indices already unlocked, already offered
    int tutorialLevel;
    int expected;  // -1: no offer
};

class SummaryOffer : public LevelEndTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(SummaryOffer, OffersTheLowestLockedAffordableGameNeverAsked) {
    const Offer& o = GetParam();
    // Needed before any offer can appear; a later test shows that without these games even 100000
    // coins bring none.
    StandInGames();
    player->Gold = o.gold;
    player->TutorialLevel = o.tutorialLevel;
    for (int i : o.unlocked) player->MiniGamesUnlocked[size_t(i)] = 1;
    for (int i : o.asked) player->MiniGamesQuestion[size_t(i)] = 1;
    // A score of 0 adds no coins, so the choice is made with exactly o.gold. Any score here would
    // turn the 99 of OneCoinShort into enough.
    Won(0, 0, 0);
    ShowSummary();

    // The result is 1 when an offer was put up and 0 when there is none. The two callbacks are the
    // ways on after the answer, and no answer is given in this test.
    const int r = eg::playState.Summary->CheckMiniGamesUnlock([] { return 0; }, [] { return 0; });
    if (o.expected < 0) {
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(offered.empty());
        return;
    }
    EXPECT_EQ(r, 1);
    EXPECT_EQ(offered, std::vector<int>{o.expected});
    EXPECT_EQ(eg::playState.TSummary.CurrentBonusGameIndex, o.expected);
    EXPECT_EQ(player->MiniGamesQuestion[size_t(o.expected)], 1) << "never again, whatever the answer";
    // In the row with 1000 coins game 1 could be afforded as well, so this 0 comes from the limit
    // of one offer per showing and not from a lack of choices.
    EXPECT_EQ(eg::playState.Summary->CheckMiniGamesUnlock([] { return 0; }, [] { return 0; }), 0) << "one per showing";
    EXPECT_EQ(offered.size(), 1u);
}

// In AllAskedOrUnlocked the two lists together cover the indices 0 to 5, so no game is left
// however much gold there is.
INSTANTIATE_TEST_SUITE_P(
    Choices, SummaryOffer,
    ::testing::Values(Offer{"PriceEqualToTheGold", 100, {}, {}, 0, 0}, Offer{"OneCoinShort", 99, {}, {}, 0, -1},
                      Offer{"LowestIndexFirst", 1000, {}, {}, 0, 0}, Offer{"UnlockedSkipped", 250, {0}, {}, 0, 1},
                      Offer{"AskedSkipped", 250, {}, {0}, 0, 1}, Offer{"AllAskedOrUnlocked", 5000, {0, 2, 4}, {1, 3, 5}, 0, -1},
                      Offer{"NotAfterATutorialLevel", 1000, {}, {}, 3, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEndTest, WithoutTheMiniGamesNothingIsOffered) {
    player->Gold = 100000;
    Won(0, 0, 0);
    ShowSummary();
    EXPECT_EQ(eg::playState.Summary->CheckMiniGamesUnlock([] { return 0; }, [] { return 0; }), 0);
    // A game that was not offered must not be marked as asked, or its one offer would be lost.
    EXPECT_EQ(player->MiniGamesQuestion, std::vector<int>(eg::kMiniGamesCount, 0));
}

TEST_F(LevelEndTest, ASecondAffordableGameWaitsForTheNextWin) {
    StandInGames();
    player->Gold = 1000;
    Won(0, 0, 0);
    ShowSummary();
    eg::playState.Summary->CheckMiniGamesUnlock(nullptr, nullptr);
    // The limit is lifted by a new showing, so the pop-up is closed and opened again. Game 0 keeps
    // its mark from the first time, which makes game 1 the next choice.
    eg::HidePop(eg::playState.Summary);
    Settle();
    ShowSummary();
    eg::playState.Summary->CheckMiniGamesUnlock(nullptr, nullptr);
    EXPECT_EQ(offered, (std::vector<int>{0, 1}));
}

TEST_F(LevelEndTest, PlayGoesOnThroughTheFlowWhenNothingIsOffered) {
    auto win = eg::PlayAppMusicIntermission(AddMusic(4), 1.0f, 1);
    ASSERT_TRUE(win);
    Won(0, 0, 0);
    ShowSummary();
    Click(eg::playState.Summary->ButtonPlay);
    EXPECT_EQ(player->calls, (std::vector<std::string>{"PlayFromSummary(1)"}));
    // A dVolume above 0 is taken as the sign of music that goes on; the restart test expects the
    // opposite after a yes.
    EXPECT_GT(win->dVolume, 0.0f) << "the win music plays on into the next screen";
}

TEST_F(LevelEndTest, PlayAfterATutorialLevelChangesTheScreenOnce) {
    StandInGames();
    // Enough gold for an offer, so that only the tutorial level can be what holds it back.
    player->Gold = 1000;
    player->TutorialLevel = 1;
    Won(0, 0, 0);
    ShowSummary();
    Click(eg::playState.Summary->ButtonPlay);
    EXPECT_TRUE(offered.empty());
    // Compares the whole list of calls, so a second change of screen would fail here too.
    EXPECT_EQ(player->calls, (std::vector<std::string>{"PlayFromSummary(1)"}));
}

TEST_F(LevelEndTest, ADeclinedOfferGoesOnAsPlay) {
    StandInGames();
    player->Gold = 150;
    Won(0, 0, 0);
    ShowSummary();
    Click(eg::playState.Summary->ButtonPlay);
    ASSERT_EQ(offered, std::vector<int>{0});
    EXPECT_TRUE(player->calls.empty()) << "the offer answers first";
    ASSERT_TRUE(offerNo);
    offerNo();
    EXPECT_EQ(player->calls, (std::vector<std::string>{"PlayFromSummary(1)"}));
}

// Runs the four combinations of playing now or later and of first win or rewin. The way is Play,
// the offer, its yes, then the question of text 102, whose two buttons lead to the game or on
// through the flow.
TEST_F(LevelEndTest, ATakenOfferAsksWhetherToPlayNow) {
    for (bool now : {true, false}) {
        for (bool firstWin : {true, false}) {
            SCOPED_TRACE(std::string(now ? "now" : "later") + (firstWin ? ", first win" : ", rewin"));
            player->calls.clear();
            // The offer of the previous round has marked game 0 as asked; without this reset the
            // next round would not get it again.
            player->MiniGamesQuestion.assign(eg::kMiniGamesCount, 0);
            player->MiniGamesUnlockAnimShowed.assign(eg::kMiniGamesCount, 0);
            player->playFromSummaryAnswer = firstWin ? 1 : 0;
            offered.clear();
            backTo = nullptr;
            StandInGames();
            player->Gold = 350;
            // A round that plays now ends on the screen Game0, so each round has to start from the
            // play screen again.
            eg::ChangeScreenInstantly(game);
            Won(0, 0, 0);
            ShowSummary();
            Settle();
            Click(eg::playState.Summary->ButtonPlay);
            ASSERT_EQ(offered, std::vector<int>{0});
            offerYes();
            Settle();
            ASSERT_EQ(eg::GetCurrAppPopUp(), eg::frameState.InfoPopUp);
            EXPECT_EQ(eg::frameState.InfoPopUp->Text->CurrText, eg::playState.Summary->GetTxt(102));
            Click(now ? eg::frameState.InfoPopUp->Button_Ok : eg::frameState.InfoPopUp->Button_Cancel);
            if (now) {
                // Playing now passes 0 where the plain way on passes 1. The flow still books its
                // step, while the one change of screen goes to the mini-game.
                std::vector<std::string> expected{"PlayFromSummary(0)"};
                if (firstWin) expected.push_back("NextLevel(0)");
                EXPECT_EQ(player->calls, expected);
                EXPECT_EQ(player->MiniGamesUnlockAnimShowed[0], 1);
                EXPECT_EQ(backTo, eg::GameScreenNamed("MapScreen"));
                FinishScreenChange();
                EXPECT_EQ(eg::GetCurrAppScreen(), eg::GameScreenNamed("Game0")) << "one change, to the game";
            } else {
                EXPECT_EQ(player->calls, (std::vector<std::string>{"PlayFromSummary(1)"}));
                EXPECT_EQ(player->MiniGamesUnlockAnimShowed[0], 0);
            }
            eg::HidePop(eg::playState.Summary);
            Settle();
        }
    }
}

TEST_F(LevelEndTest, RestartAsksFirstAndRestartsOnYes) {
    auto music = AddMusic(4);
    for (bool yes : {false, true}) {
        player->calls.clear();
        // Starts the win music anew in each round, so that its volume step can be judged apart
        // from the round before.
        auto win = eg::PlayAppMusicIntermission(music, 1.0f, 1);
        ASSERT_TRUE(win);
        Won(0, 0, 0);
        ShowSummary();
        Click(eg::playState.Summary->ButtonRestart);
        ASSERT_EQ(eg::GetCurrAppPopUp(), eg::frameState.InfoPopUp);
        EXPECT_EQ(eg::frameState.InfoPopUp->Text->CurrText, eg::playState.Summary->GetTxt(101));
        EXPECT_FALSE(eg::frameState.InfoPopUp->Text->CurrText.empty());
        EXPECT_TRUE(player->calls.empty());
        Settle();
        Click(yes ? eg::frameState.InfoPopUp->Button_Ok : eg::frameState.InfoPopUp->Button_Cancel);
        EXPECT_EQ(player->calls, yes ? std::vector<std::string>{"RestartLevel"} : std::vector<std::string>{});
        // Checks both directions at once: after a no the music goes on, after a yes its dVolume is
        // no longer above 0.
        EXPECT_EQ(win->dVolume > 0.0f, !yes) << "a confirmed restart ends the win music";
        Settle();
        eg::HidePop(eg::playState.Summary);
        Settle();
    }
}

TEST_F(LevelEndTest, TheButtonsAnswerWhileThePopUpOpens) {
    Won(0, 0, 0);
    ShowSummary();
    ASSERT_EQ(eg::playState.Summary->isShowing, 1);
    Click(eg::playState.Summary->ButtonPlay);
    // Makes sure the click came during the opening; had the pop-up finished by now, the test would
    // prove nothing about early clicks.
    EXPECT_EQ(eg::playState.Summary->isShowing, 1) << "still opening";
    EXPECT_EQ(player->calls, (std::vector<std::string>{"PlayFromSummary(1)"}));
}

TEST_F(LevelEndTest, TheBannerOfTheMomentIsTheSummarysWhileItIsOnTop) {
    Won(0, 0, 0);
    // Before the pop-up is shown there is no banner to hand out, so the result is null.
    EXPECT_FALSE(eg::SummaryBannerIfOnTop());
    ShowSummary();
    ASSERT_TRUE(eg::playState.Summary->GiveAwardInfo);
    EXPECT_EQ(eg::SummaryBannerIfOnTop(), eg::playState.Summary->GiveAwardInfo);
    EXPECT_EQ(eg::playState.Summary->GiveAwardInfo->isEnabled, 0) << "hidden until an award comes";
    eg::ShowInfo("?", eg::EmptyFunction, nullptr);
    EXPECT_FALSE(eg::SummaryBannerIfOnTop()) << "another pop-up is on top";
}

}  // namespace

namespace {

using levelendtest::LevelEndLookTest;

// The mean colour and the spread of light over a rectangle of the frame.
struct Area {
    // Means of the channels from 0 to 255. The spread is the standard deviation of r + g + b, so
    // it is 0 on a flat area and grows with text or a picture.
    double r = 0, g = 0, b = 0, spread = 0;
};
// Samples every second pixel in both directions. Width and height must be at least 1, or n stays 0
// and the divisions have nothing to divide by.
Area Measure(const eg::Pixmap& pm, int x0, int y0, int w, int h) {
    double sum = 0, sq = 0;
    Area a;
    int n = 0;
    for (int y = y0; y < y0 + h; y += 2)
        for (int x = x0; x < x0 + w; x += 2, ++n) {
            // The channels lie in the low 24 bits, red highest and blue lowest.
            uint32_t p = pm.ReadPixel(x, y);
            const double r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            a.r += r;
            a.g += g;
            a.b += b;
            sum += r + g + b;
            sq += (r + g + b) * (r + g + b);
        }
    a.r /= n;
    a.g /= n;
    a.b /= n;
    // Root of the mean square less the squared mean. If half the samples sum to 0 and half to 40,
    // that is sqrt(800 - 400) = 20, just short of the "more than 20" asked for below.
    a.spread = std::sqrt(sq / n - (sum / n) * (sum / n));
    return a;
}

TEST_F(LevelEndLookTest, TheSummaryShowsTheTitleThePictureAndTheButtons) {
    // Sends awards to the summary's banner while that pop-up is on top; the rewin cases rely on
    // it.
    eg::profileState.Flow.CurrGiveAwardObject = [] { return eg::SummaryBannerIfOnTop(); };
    struct Case {
        const char* name;
        bool rewin;
        int w, h;
    };
    for (const Case& c : {Case{"summary-first-win", false, 1920, 1080}, Case{"summary-rewin", true, 1920, 1080},
                          Case{"summary-first-win-960", false, 960, 540}, Case{"summary-rewin-960", true, 960, 540}}) {
        SCOPED_TRACE(c.name);
        Open(c.w, c.h);
        player->Stage = 3;
        player->Level = 2;
        // Removes the record left by the case before, so that a first win really finds none.
        player->Levels.Clear();
        if (c.rewin) {
            auto rec = player->GetLevelData(2, 3, 1);
            rec->Played = 1;
            rec->Stars = 3;
            auto award = eg::New<eg::TAward>();
            award->Name = "Steady Hand";
            award->Descr = "Finish a level without a single mistake.";
            player->AwaitingAwards.AddLast(award);
        }
        auto level = Shipped(3, 2);
        ASSERT_TRUE(level);
        level->Score = 42;
        ShowSummary();
        if (!c.rewin) {
            Frames(20);  // the tiles on their way
            Shot(eg::playState.Summary, std::string(c.name) + "-gliding", c.w, c.h);
        }
        // More than the hundred frames of the glide, so the picture stands still when it is
        // measured, with or without the twenty frames above.
        Frames(110);
        auto pic = Picture();
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->Per, 1.0f);
        auto pm = Shot(eg::playState.Summary, c.name, c.w, c.h);
        // Positions are given for a screen 1920 wide. At 960 the factor is 0.5, so x 810 with
        // width 300 is measured at 405 with width 150.
        const float k = float(c.w) / 1920.0f;
        auto at = [&](float x, float y, float w, float h) {
            return Measure(*pm, int(x * k), int(y * k), std::max(2, int(w * k)), std::max(2, int(h * k)));
        };
        const auto& s = *eg::playState.Summary;
        EXPECT_GT(at(960 - 150, s.LevelTitle->y - 30, 300, 60).spread, 20.0) << "the title is drawn";
        EXPECT_GT(at(960 - 150, 540 - 160, 300, 300).spread, 20.0) << "the picture stands in its frame";
        // Stays 8 inside each edge of the 300 by 80 button, which leaves 284 by 64 and keeps the
        // rim out of the mean colour.
        const Area play = at(s.ButtonPlay->x + 8, s.ButtonPlay->y + 8, 284, 64);
        EXPECT_GT(play.r, play.b + 80) << "Play glows ember";
        EXPECT_GT(at(s.ButtonRestart->x, s.ButtonRestart->y, 300, 80).spread, 20.0) << "Restart has its caption";
        if (c.rewin) {
            ASSERT_TRUE(s.GiveAwardInfo);
            EXPECT_EQ(s.GiveAwardInfo->isEnabled, 1) << "the award shows on the summary's banner";
            EXPECT_EQ(s.GiveAwardInfo->Title->CurrText, "Steady Hand");
            EXPECT_GT(at(960 - 250, 60, 500, 80).spread, 20.0) << "the banner is drawn";
        }
        // The text after the check is evaluated only if it fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
        eg::HidePop(eg::playState.Summary);
        Settle();
    }
}

}  // namespace
