// From the map to a mini-game and back, as a player does it: the real map file with its bonus
// spots, a game bought there at its exact price from the chooser's prices, opened and left.
#include "engine/scene/animator.h"
#include "tests/game/diary_map/map_fixture.h"
#include "tests/game/minigames/minigames_fixture.h"
#include "game/frame/frame_state.h"
#include "engine/data/data_state.h"

using namespace eg;

namespace {

// Plays a purchase through with scripted input: a locked spot on the map is clicked, paid for,
// opened as a game and left again. SetUp fills the shared frame and mini-game state and puts a toy
// game in the kMiniSuperKulki slot, so buying and coming back run without the marbles board.
// Scripted clicks act only as frames run, so frames must pass after a step before its result is
// checked.
class MapToMiniGameTest : public maptest::MapFileTest {
protected:
    void SetUp() override {
        MapFileTest::SetUp();
        RegisterMiniTutorialClasses();
        RegisterMiniGameFrameClasses();
        // Cleared here and again in TearDown, because this table is shared state and would carry
        // its entries into the next test.
        dataState.TaggedTextFile.Clear();
        AppInit_TextTags();
        frameState.GameScreens["TitleScreen"] = board;
        frameState.GameScreens["MapScreen"] = map;
        miniGamesState.PickMiniGames = CreatePickMiniGames();
        for (auto& section : LoadIniFile("DataFolder/App/GlobalVariables.ini")) LoadGlobalVarValue(section);
        miniGamesState.MiniTutorialPopUp = CreateMiniTutorialPopUp();
        miniGamesState.MiniTutorialPopUp->Setup();
        game = minitest::ToyGame::Make("Toy");
        minitest::ToyGame::index = kMiniSuperKulki;
        miniGamesState.MiniSuperKulki = game;
        miniGamesState.PickMiniGames->Setup();
        // The map finds the game through the chooser, as in the program.
        frameState.GameScreens["PickMiniGames"] = miniGamesState.PickMiniGames;
    }
    void TearDown() override {
        dataState.TaggedTextFile.Clear();
        game.reset();
        MapFileTest::TearDown();
    }
    // Gives up after 300 frames without failing, so an endless scroll cannot hang the test.
    void SettleScroll() {
        for (int i = 0; i < 300 && map->ScrollingToPoint; ++i) Frames(1);
    }
    // Puts move, press and release on consecutive input frames, so the pointer is in place before
    // the button goes down. With f = 10 they fall on 10, 11 and 12; four frames play them and
    // leave one over.
    static void ClickAt(int x, int y) {
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, InputEvent::MouseMoveTo, x, y);
        runtimetest::Script(f + 1, InputEvent::ButtonPress, MOUSE_LEFT);
        runtimetest::Script(f + 2, InputEvent::ButtonRelease, MOUSE_LEFT);
        Frames(4);
    }
    Ref<minitest::ToyGame> game;
};

TEST_F(MapToMiniGameTest, APlayerBuysAGameOnTheMapAtItsExactPriceOpensItAndComesBack) {
    const int price = miniGamesState.TPickMiniGames.UnlockPrice[kMiniSuperKulki];
    ASSERT_NE(price, mapState.UnlockPrice[kMiniSuperKulki]) << "the chooser's price, not the map's own table";
    profile->isMapShowEffectShowed = 1;
    profile->MapY = -11914;
    profile->FLOW_UnlockLevel(1, 1);
    profile->Stage = profile->Level = 1;
    // Exactly the price: the purchase must be allowed with nothing to spare and leave 0.
    profile->Gold = price;
    auto spot = map->MiniGameButton[kMiniSuperKulki];
    ASSERT_TRUE(spot);
    spot->Dim->y = 12300;  // within reach of the map's bottom view
    ChangeScreenInstantly(map);
    Frames(2);
    SettleScroll();

    ASSERT_TRUE(spot->Button && spot->Button->isEnabled);
    // Half the size is added to reach the button's middle: x 200 and width 60 give 230.
    ClickAt(int(spot->Button->x + spot->Button->Dim->w / 2), int(spot->Button->y + spot->Button->Dim->h / 2));
    Settle();
    ASSERT_TRUE(map->isPopUp(frameState.InfoPopUp));
    EXPECT_EQ(frameState.InfoPopUp->Text->CurrText, "Open Marbles for " + std::to_string(price) + " gold?");
    Click(frameState.InfoPopUp->Button_Ok);
    Settle();
    EXPECT_EQ(profile->Gold, 0);
    EXPECT_EQ(profile->MiniGamesUnlocked[kMiniSuperKulki], 1);
    for (int i = 0; i < 200 && spot->Lock->isEnabled; ++i) Frames(1);
    EXPECT_FALSE(spot->Lock->isEnabled) << "the padlock opens and goes";

    ClickAt(int(spot->x), int(spot->y));
    EXPECT_EQ(minitest::SettleScreen(), game);
    // The way back is held only while the game is open; the last check expects it empty again on
    // the map.
    EXPECT_EQ(miniGamesState.TPickMiniGames.BackTo, map);
    Frames(2);
    Click(game->ButtonMenu);
    Settle();
    Click(frameState.InfoPopUp->Button_Ok);
    EXPECT_EQ(minitest::SettleScreen(), map);
    EXPECT_FALSE(miniGamesState.TPickMiniGames.BackTo);
}

}  // namespace
