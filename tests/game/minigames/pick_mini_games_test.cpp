// The mini-game chooser and its two buying pop-ups, loaded from their files: the prices the game
// ships, a price equal to the gold, one coin short, Cancel, starting a bought game and the
// developer key.
#include <algorithm>

#include "tests/game/minigames/minigames_fixture.h"
#include "game/frame/frame_state.h"

using namespace eg;

namespace {

using minitest::MiniGamesTest;

// Plays the chooser by clicks and key presses and checks what each path does to gold, locks, price
// styles and the saved profile. A test sets the profile's gold or unlocked games first and then
// calls Open, so that the chooser comes up with those values. A click on a locked game leads to
// the buying pop-up when the gold suffices and to the one naming the shortfall when it does not; a
// bought game starts at once. SetUp deletes the profile file, which lets Saved tell whether the
// test itself caused a save.
class ChooserTest : public MiniGamesTest {
protected:
    void Open() {
        ShowPop(miniGamesState.PickMiniGames);
        Settle();
        ASSERT_TRUE(On(board, miniGamesState.PickMiniGames));
    }
    // Returns the style object itself; the tests compare it by identity with the two entries of
    // ClassAfford, where 1 means affordable and 0 too dear.
    static Ref<TTextClass> StyleOf(int index) { return miniGamesState.PickMiniGames->PriceLabel[size_t(index)]->Class; }
    static Ref<TTextClass> CanAfford() { return miniGamesState.TPickMiniGames.ClassAfford[1]; }
    static Ref<TTextClass> CannotAfford() { return miniGamesState.TPickMiniGames.ClassAfford[0]; }
    bool Saved() const { return FileType(profile->GetProfileUrl()) == FILETYPE_FILE; }
    // The file is removed after the base set-up, so one left by that step or by an earlier test
    // cannot make Saved true.
    void SetUp() override {
        MiniGamesTest::SetUp();
        DeleteFile(profile->GetProfileUrl());
    }
};

TEST_F(ChooserTest, TheShippedPricesRiseAndEachCardShowsItsPrice) {
    const std::array<int, kMiniGamesCount> shipped = {300, 800, 1500, 2200, 3000, 4000};
    EXPECT_EQ(miniGamesState.TPickMiniGames.UnlockPrice, shipped);
    EXPECT_TRUE(std::is_sorted(shipped.begin(), shipped.end()));
    ASSERT_TRUE(CanAfford() && CannotAfford());
    EXPECT_EQ(CanAfford()->Name, "MiniGameText_Normal");
    EXPECT_EQ(CannotAfford()->Name, "MiniGamesCantAfford");
    for (int i = 0; i < kMiniGamesCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(miniGamesState.PickMiniGames->MiniButton[size_t(i)] && miniGamesState.PickMiniGames->LockedGame[size_t(i)]);
        // Read without opening the chooser: the price texts must already be in place once the
        // fixture has loaded it.
        EXPECT_EQ(miniGamesState.PickMiniGames->PriceLabel[size_t(i)]->CurrText, std::to_string(shipped[size_t(i)]));
    }
}

TEST_F(ChooserTest, GoldEqualToThePriceBuysTheGameAndSavesThePlayer) {
    // Gold is exactly 1500, the price of game 2, so the comparison must include equality; game 3
    // at 2200 stays out of reach.
    profile->Gold = miniGamesState.TPickMiniGames.UnlockPrice[2];
    Open();
    EXPECT_EQ(StyleOf(2), CanAfford());
    EXPECT_EQ(StyleOf(3), CannotAfford());
    EXPECT_EQ(miniGamesState.PickMiniGames->LockedGame[2]->isEnabled, 1);
    Click(miniGamesState.PickMiniGames->MiniButton[2]);
    Settle();
    ASSERT_TRUE(On(board, miniGamesState.PayForMiniGame));
    EXPECT_EQ(miniGamesState.PayForMiniGame->Price->CurrText, "1500");
    EXPECT_EQ(miniGamesState.PayForMiniGame->Heading->CurrText, "Buy Picture puzzle?") << "the game by the chooser's name";
    for (int i = 0; i < kMiniGamesCount; ++i) EXPECT_EQ(miniGamesState.PayForMiniGame->Games[size_t(i)]->isEnabled, i == 2 ? 1 : 0) << i;

    Click(miniGamesState.PayForMiniGame->ButtonOk);
    // There is no Settle between the click and these checks: gold, lock and labels must change
    // with the click, not when the pop-up has finished closing.
    EXPECT_EQ(profile->Gold, 0);
    EXPECT_EQ(profile->MiniGamesUnlocked[2], 1);
    EXPECT_EQ(miniGamesState.PickMiniGames->LockedGame[2]->isEnabled, 0) << "the lock goes at once";
    EXPECT_EQ(miniGamesState.PickMiniGames->PriceLabel[2]->isEnabled, 0) << "and the price with it";
    EXPECT_EQ(miniGamesState.PickMiniGames->GoldLabel->CurrText, "0") << "the gold left";
    // With no gold left even the cheapest game, at 300, is too dear, and the bought game's hidden
    // label takes the same style.
    for (int i = 0; i < kMiniGamesCount; ++i) EXPECT_EQ(StyleOf(i), CannotAfford()) << i;
    ASSERT_TRUE(Saved());
    // Saved proves just that a file exists; the reloaded profile shows that the purchase is in it.
    const auto saved = Reloaded();
    EXPECT_EQ(saved->MiniGamesUnlocked[2], 1);
    EXPECT_EQ(saved->Gold, 0);
    Settle();
    EXPECT_FALSE(On(board, miniGamesState.PayForMiniGame));
    EXPECT_TRUE(On(board, miniGamesState.PickMiniGames)) << "the player starts the game with a further click";
}

TEST_F(ChooserTest, OneCoinShortTellsWhatIsMissingAndSellsNothing) {
    // 3000 - 1 = 2999 still covers game 3 at 2200, so the two styles checked below lie on either
    // side of the limit and the shortfall shown is 1.
    profile->Gold = miniGamesState.TPickMiniGames.UnlockPrice[4] - 1;
    Open();
    EXPECT_EQ(StyleOf(4), CannotAfford());
    EXPECT_EQ(StyleOf(3), CanAfford());
    Click(miniGamesState.PickMiniGames->MiniButton[4]);
    Settle();
    EXPECT_FALSE(On(board, miniGamesState.PayForMiniGame));
    ASSERT_TRUE(On(board, miniGamesState.LockedBonusGame));
    EXPECT_EQ(miniGamesState.LockedBonusGame->Price->CurrText, "1");
    Click(miniGamesState.LockedBonusGame->OkButton);
    Settle();
    EXPECT_FALSE(On(board, miniGamesState.LockedBonusGame));
    EXPECT_EQ(profile->Gold, miniGamesState.TPickMiniGames.UnlockPrice[4] - 1);
    EXPECT_EQ(profile->MiniGamesUnlocked[4], 0);
    EXPECT_FALSE(Saved());
}

TEST_F(ChooserTest, CancelLeavesGoldAndLocksAndSavesNothing) {
    // More than the dearest price of 4000, so gold is no obstacle and Cancel alone has to prevent
    // the sale.
    profile->Gold = 5000;
    Open();
    Click(miniGamesState.PickMiniGames->MiniButton[0]);
    Settle();
    ASSERT_TRUE(On(board, miniGamesState.PayForMiniGame));
    Click(miniGamesState.PayForMiniGame->ButtonCancel);
    Settle();
    EXPECT_FALSE(On(board, miniGamesState.PayForMiniGame));
    EXPECT_EQ(profile->Gold, 5000);
    EXPECT_EQ(profile->MiniGamesUnlocked, std::vector<int>(kMiniGamesCount, 0));
    EXPECT_EQ(miniGamesState.PickMiniGames->LockedGame[0]->isEnabled, 1);
    EXPECT_FALSE(Saved());
}

TEST_F(ChooserTest, ABoughtGameStartsAndItsMenuReturnsToTheTitleWithTheChooserClosed) {
    miniGamesState.TPickMiniGames.BackTo = map;  // left over from a game of the map
    profile->MiniGamesUnlocked[kMiniWordSearch] = 1;
    Open();
    EXPECT_FALSE(miniGamesState.TPickMiniGames.BackTo) << "the chooser clears the way back";
    EXPECT_EQ(miniGamesState.PickMiniGames->LockedGame[kMiniWordSearch]->isEnabled, 0);
    EXPECT_EQ(miniGamesState.PickMiniGames->PriceLabel[kMiniWordSearch]->isEnabled, 0) << "a bought game shows no price";
    EXPECT_EQ(miniGamesState.PickMiniGames->PriceCoin[kMiniWordSearch]->isEnabled, 0);
    EXPECT_EQ(miniGamesState.PickMiniGames->PriceLabel[kMiniSuperKulki]->isEnabled, 1) << "a game still to buy shows its price";
    ASSERT_TRUE(miniGamesState.PickMiniGames->GoldLabel);
    EXPECT_EQ(miniGamesState.PickMiniGames->GoldLabel->CurrText, std::to_string(profile->Gold)) << "the player's gold";
    // Unlike a locked game, a bought one asks nothing: the click alone must end on the game's
    // screen with the chooser gone.
    Click(miniGamesState.PickMiniGames->MiniButton[kMiniWordSearch]);
    EXPECT_EQ(SettleScreen(), game);
    EXPECT_FALSE(On(board, miniGamesState.PickMiniGames));
    Frames(2);
    Click(game->ButtonMenu);
    Settle();
    // The game's Menu button first raises a question, and its Ok performs the leave. As opening
    // the chooser emptied BackTo, the way out ends at the board and not at the map.
    Click(frameState.InfoPopUp->Button_Ok);
    EXPECT_EQ(SettleScreen(), board);
    EXPECT_FALSE(On(board, miniGamesState.PickMiniGames));
}

TEST_F(ChooserTest, TheKeyCUnlocksEveryGameOnlyWithTheCheatSwitch) {
    // The order matters: nothing relocks the games between rounds, so the round without cheats has
    // to run first to find them all still locked.
    for (int cheats : {0, 1}) {
        SCOPED_TRACE(cheats);
        frameState.Cheats = cheats;
        Open();
        // Press and release of key 67, the letter C, are scripted for two consecutive input
        // frames, and the three frames run below cover both.
        runtimetest::Script(runtimetest::NextInputFrame(), InputEvent::KeyPress, 67);
        runtimetest::Script(runtimetest::NextInputFrame() + 1, InputEvent::KeyRelease, 67);
        Frames(3);
        // The switch value doubles as the expected lock state: six zeros in the first round, six
        // ones in the second.
        EXPECT_EQ(profile->MiniGamesUnlocked, std::vector<int>(kMiniGamesCount, cheats));
        EXPECT_EQ(miniGamesState.PickMiniGames->LockedGame[5]->isEnabled, cheats ? 0 : 1);
        HidePop(miniGamesState.PickMiniGames);
        Settle();
    }
    // The switch lives in shared state outside the fixture, so it is turned off again for the
    // tests that follow.
    frameState.Cheats = 0;
    // Unlocking by the key changes the profile in memory without writing it, unlike a purchase.
    EXPECT_FALSE(Saved());
}

}  // namespace
