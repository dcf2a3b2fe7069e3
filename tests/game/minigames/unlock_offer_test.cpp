// The after-level offer: which game the level-complete pop-up offers, once per game and player,
// and what OK and Cancel of the offer do.
#include "tests/game/minigames/minigames_fixture.h"
#include "game/frame/frame_state.h"

using namespace eg;

namespace {

using minitest::MiniGamesTest;

// Runs the check that the level-complete pop-up makes for an affordable mini-game, then answers
// the offer by clicking its buttons. Check starts a new showing, hands over callbacks that count
// in yes and no, and lets the pop-up settle before a test looks at it. What was bought and what
// was already offered is kept in the profile, so the tests follow that state from one Check to the
// next.
class OfferTest : public MiniGamesTest {
protected:
    void SetUp() override {
        MiniGamesTest::SetUp();
        // Without a profile file at the start, a file found later shows that the test itself
        // caused a save.
        DeleteFile(profile->GetProfileUrl());
        // Each game name needs an entry in GameScreens; names that already have a screen keep it.
        for (int i = 0; i < kMiniGamesCount; ++i)
            if (!frameState.GameScreens.count(MiniGameGlobalName(i)))
                frameState.GameScreens[MiniGameGlobalName(i)] = New<TGameScreen>();
        summary = New<TSummary>();
        ChangeScreenInstantly(board);
        Frames(1);
    }
    // A new showing of the level-complete pop-up asking whether to offer a game.
    int Check() {
        // CheckMiniGamesUnlock makes no offer while this is 1, so each Check has to clear it to
        // count as a new showing.
        summary->WasChecked = 0;
        const int offered = summary->CheckMiniGamesUnlock([this] { return ++yes; }, [this] { return ++no; });
        Settle();
        return offered;
    }
    Ref<TSummary> summary;
    int yes = 0, no = 0;
};

TEST_F(OfferTest, TheFirstAffordableGameNotBoughtNorOfferedIsOfferedAtTheGoldsExactPrice) {
    profile->Gold = miniGamesState.TPickMiniGames.UnlockPrice[1];
    profile->MiniGamesUnlocked[0] = 1;
    // The 1 says that an offer was made, not which game it is: the cancel test also gets 1 for
    // game 0. The game itself is read from CurrGame.
    ASSERT_EQ(Check(), 1);
    ASSERT_TRUE(On(board, miniGamesState.UnlockMiniGamePopUp));
    EXPECT_EQ(miniGamesState.UnlockMiniGamePopUp->CurrGame, 1);
    EXPECT_EQ(playState.TSummary.CurrentBonusGameIndex, 1);
    EXPECT_EQ(profile->MiniGamesQuestion[1], 1);
    EXPECT_EQ(miniGamesState.UnlockMiniGamePopUp->Price->CurrText, "800");
    for (int i = 0; i < kMiniGamesCount; ++i)
        EXPECT_EQ(miniGamesState.UnlockMiniGamePopUp->Games[size_t(i)]->isEnabled, i == 1 ? 1 : 0) << i;

    Click(miniGamesState.UnlockMiniGamePopUp->ButtonOK);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_EQ(profile->Gold, 0);
    EXPECT_EQ(profile->MiniGamesUnlocked[1], 1);
    const auto saved = Reloaded();
    EXPECT_EQ(saved->MiniGamesUnlocked[1], 1) << "bought and saved before the opener's question is answered";
    EXPECT_EQ(saved->Gold, 0);
    // The callback here only counts, so nothing closes the offer after OK.
    EXPECT_TRUE(On(board, miniGamesState.UnlockMiniGamePopUp)) << "the opener's answer covers it";

    // The chooser then shows the game open.
    ShowPop(miniGamesState.PickMiniGames);
    Settle();
    EXPECT_EQ(miniGamesState.PickMiniGames->LockedGame[1]->isEnabled, 0);
}

TEST_F(OfferTest, CancelGoesOnAndTheGameIsNeverOfferedAgainToThatPlayer) {
    profile->Gold = miniGamesState.TPickMiniGames.UnlockPrice[0];
    ASSERT_EQ(Check(), 1);
    Click(miniGamesState.UnlockMiniGamePopUp->ButtonCancel);
    Settle();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(On(board, miniGamesState.UnlockMiniGamePopUp));
    EXPECT_EQ(profile->MiniGamesUnlocked[0], 0);
    EXPECT_EQ(profile->Gold, miniGamesState.TPickMiniGames.UnlockPrice[0]);
    // SetUp removed the file, so its absence shows that Cancel saved nothing.
    EXPECT_EQ(FileType(profile->GetProfileUrl()), FILETYPE_NONE);

    // The gold still covers game 0, so the refusal comes from the mark in MiniGamesQuestion.
    EXPECT_EQ(Check(), 0) << "the same game is not offered again";
    profile->Gold = miniGamesState.TPickMiniGames.UnlockPrice[1] + 10;
    ASSERT_EQ(Check(), 1) << "the next one, once it is affordable";
    EXPECT_EQ(miniGamesState.UnlockMiniGamePopUp->CurrGame, 1);
    Click(miniGamesState.UnlockMiniGamePopUp->ButtonCancel);
    Settle();

    // The marks belong to a profile. A fresh one has none, and game 0 is offered again although
    // the first player turned it down.
    profileState.Profile = AddProfile("OTHER");
    profileState.Profile->Gold = miniGamesState.TPickMiniGames.UnlockPrice[0];
    ASSERT_EQ(Check(), 1) << "another player is offered it";
    EXPECT_EQ(miniGamesState.UnlockMiniGamePopUp->CurrGame, 0);
}

TEST_F(OfferTest, OneShowingOffersOneGameAndOneCoinShortOffersNone) {
    profile->Gold = miniGamesState.TPickMiniGames.UnlockPrice[0] - 1;
    EXPECT_EQ(Check(), 0);
    profile->Gold = 100000;
    ASSERT_EQ(Check(), 1);
    // Set by hand and followed by a direct call, because Check would clear the flag first. No
    // callback is needed where no offer is made.
    summary->WasChecked = 1;
    EXPECT_EQ(summary->CheckMiniGamesUnlock(nullptr, nullptr), 0) << "at most one offer a showing";
    // The gold covers more than one game, yet only the one offered may be marked as asked.
    EXPECT_EQ(std::count(profile->MiniGamesQuestion.begin(), profile->MiniGamesQuestion.end(), 1), 1);
}

}  // namespace
