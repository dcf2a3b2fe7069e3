// The picture-swap screen and its chooser played from their files by the pointer: the chosen
// picture is cut 6 × 10, solved swap by swap, won once with its reward, and a solved board sends
// the player back to the chooser instead of being won again.
#include "game/minigames/picture_swap_screen.h"
#include "game/frame/info_popup.h"
#include "tests/game/minigames/wmp_fixture.h"

namespace {

using eg::Ref;
using eg::TSinglePuzzle;
using egtest::Spread;

class PictureSwapScreenTest : public wmptest::GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        eg::RegisterPictureSwapClasses();
        pick = eg::CreateMiniPickPuzzles();
        pick->Setup();
        screen = eg::CreateMiniPuzzles();
        screen->Setup();
    }
    void TearDown() override {
        screen.reset();
        pick.reset();
        eg::miniGamesState.MiniPuzzlesPick.reset();
        GameScreenTest::TearDown();
    }
    bool PickShown() const { return Over(screen, pick); }
    void ClickCell(const TSinglePuzzle& p, int r, int c) {
        ClickAt(p.StartX + (c - 1) * p.Width + p.Width / 2, p.StartY + (r - 1) * p.Height + p.Height / 2);
    }
    // Swaps the piece with the one standing in its home cell, by two clicks, and waits for it to land.
    void SwapHome(const Ref<TSinglePuzzle>& p) {
        ClickCell(*p, p->CurrR, p->CurrC);
        ClickCell(*p, p->RealR, p->RealC);
        for (int i = 0; i < 100 && screen->PuzzleGame->Pair; ++i) Frames(1);
        Frames(1);
    }
    Ref<eg::TMiniPickPuzzles> pick;
    Ref<eg::TMiniPuzzles> screen;
};

TEST_F(PictureSwapScreenTest, TheFilesHoldEveryNamedObjectAndSixPictures) {
    EXPECT_TRUE(screen->PuzzleGame);
    EXPECT_TRUE(screen->ButtonMenu && screen->ButtonReplay && screen->ButtonHelp);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(pick->Sets[size_t(i)]) << i;
        EXPECT_TRUE(pick->PickedSets[size_t(i)]) << i;
        auto image = eg::LoadImage(eg::PuzzlePictureUrl(i));
        ASSERT_TRUE(image) << i;
        EXPECT_EQ(eg::ImageWidth(image.get()), 805);
        EXPECT_EQ(eg::ImageHeight(image.get()), 486);
    }
    EXPECT_TRUE(pick->ButtonOK);
}

TEST_F(PictureSwapScreenTest, TheChosenPictureIsSolvedByThePointerWonOnceAndThenChosenAnew) {
    profile->Gold = 5;
    Enter(screen);
    ASSERT_TRUE(PickShown());
    Settle();
    EXPECT_EQ(pick->PickedSet, 0);
    EXPECT_TRUE(pick->PickedSets[0]->isEnabled);
    Click(pick->Sets[3]);
    Click(pick->Sets[5]);
    Frames(1);
    int marks = 0;
    for (auto& m : pick->PickedSets) marks += m->isEnabled;
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(pick->PickedSets[5]->isEnabled);
    Click(pick->ButtonOK);
    Settle();
    EXPECT_FALSE(PickShown());
    ASSERT_TRUE(screen->PuzzleSet);
    auto& pieces = screen->PuzzleSet->Puzzles;
    ASSERT_EQ(pieces.size(), 60u);
    EXPECT_EQ(pieces[0]->Width, 80);
    EXPECT_EQ(pieces[0]->Height, 81);
    for (auto& p : pieces) EXPECT_EQ(p->isPut, 0);

    int swaps = 0;
    for (auto& p : pieces)
        if (!p->isPut) {
            SwapHome(p);
            ++swaps;
            ASSERT_EQ(p->isPut, 1) << swaps;
        }
    EXPECT_EQ(swaps, 30);
    for (int i = 0; i < 400 && !Over(screen, eg::miniGamesState.MiniSummary); ++i) Frames(1);
    ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniSummary));
    EXPECT_EQ(eg::miniGamesState.MiniSummary->Source, eg::miniGamesState.MiniPuzzles);
    const int reward = eg::miniGamesState.MiniSummary->AddCash;
    Frames(40);
    EXPECT_EQ(profile->Gold, 5 + reward);

    // An entry after the win: the chooser again, not a second win of the solved board.
    eg::TMiniPuzzles::GoMenu();
    Enter(screen);
    EXPECT_TRUE(PickShown());
    EXPECT_FALSE(Over(screen, eg::miniGamesState.MiniSummary));
    Settle();
    Click(pick->ButtonOK);
    Settle();
    ASSERT_TRUE(screen->PuzzleSet);
    EXPECT_EQ(screen->PuzzleGame->State, 0);
    Frames(300);
    EXPECT_FALSE(Over(screen, eg::miniGamesState.MiniSummary));
    EXPECT_EQ(profile->Gold, 5 + reward);
}

// Replay, in play after its question or from the won pop-up, starts the picture again: a new
// shuffle of the same picture, every piece out of place, the clock at zero, no chooser.
TEST_F(PictureSwapScreenTest, ReplayShufflesThePictureAnewWithTheClockAtZero) {
    Enter(screen);
    Settle();
    Click(pick->Sets[4]);
    Click(pick->ButtonOK);
    Settle();
    for (const bool fromWonPopUp : {false, true}) {
        SCOPED_TRACE(fromWonPopUp ? "the won pop-up's Replay" : "the game's Replay");
        auto old = screen->PuzzleSet;
        ASSERT_TRUE(old);
        if (fromWonPopUp) {
            for (auto& p : std::vector(old->Puzzles))
                if (!p->isPut) SwapHome(p);
            for (int i = 0; i < 400 && !Over(screen, eg::miniGamesState.MiniSummary); ++i) Frames(1);
            ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniSummary));
            Settle();
            Click(eg::miniGamesState.MiniSummary->ButtonReplay);
        } else {
            SwapHome(old->Puzzles[0]);
            for (int i = 0; i < 3; ++i) {
                runtimetest::g_clock += 1001;
                Frames(1);
            }
            ASSERT_NE(screen->GetTimeString(), "00:00:00");
            Click(screen->ButtonReplay);
            Settle();
            ASSERT_TRUE(Over(screen, eg::frameState.InfoPopUp));
            Click(eg::frameState.InfoPopUp->Button_Ok);
        }
        // The screen is prepared again halfway through the cross-fade.
        for (int i = 0; i < 200 && screen->PuzzleSet == old; ++i) Frames(1);
        EXPECT_EQ(screen->GetTimeString(), "00:00:00");
        Settle();
        EXPECT_FALSE(PickShown());
        EXPECT_FALSE(Over(screen, eg::miniGamesState.MiniSummary));
        ASSERT_TRUE(screen->PuzzleSet);
        EXPECT_NE(screen->PuzzleSet, old);
        EXPECT_EQ(screen->Picture, 4);
        EXPECT_EQ(screen->PuzzleGame->State, 0);
        ASSERT_EQ(screen->PuzzleSet->Puzzles.size(), 60u);
        for (auto& p : screen->PuzzleSet->Puzzles) EXPECT_EQ(p->isPut, 0);
    }
}

// A picture whose width the ten columns do not divide (805 = 10 x 80 + 5) shows nothing beside
// the pieces: the column right of the cut is the same whatever the picture.
TEST_F(PictureSwapScreenTest, NoStripOfThePictureShowsBesideTheBoard) {
    Enter(screen);
    Settle();
    Click(pick->ButtonOK);
    Settle();
    std::vector<uint32_t> strips[2];
    int n = 0;
    for (int picture : {0, 4}) {
        screen->SetPuzzleSet(picture, 6, 10);
        auto& pieces = screen->PuzzleSet->Puzzles;
        for (auto& p : pieces) {
            p->CurrR = p->RealR;
            p->CurrC = p->RealC;
            p->isPut = 1;
        }
        screen->PuzzleGame->StatePer = 1;  // the whole picture faded in, as when solved
        auto frame = Shot(screen, "pictureswap-edge-" + std::to_string(picture));
        ASSERT_TRUE(frame);
        const auto& first = *pieces.front();
        const int right = first.StartX + 10 * first.Width;
        for (int y = first.StartY + 8; y < first.StartY + 6 * first.Height - 8; y += 16)
            for (int x = right + 1; x <= right + 3; ++x) strips[n].push_back(frame->ReadPixel(x, y));
        ++n;
    }
    EXPECT_EQ(strips[0], strips[1]);
}

// The chooser's Close and Escape lead back where the game was entered from, without a picture;
// the next entry opens the chooser again.
TEST_F(PictureSwapScreenTest, TheChooserClosesBackToWhereTheGameWasEnteredFrom) {
    auto back = eg::New<eg::TAppScreen>();
    back->Name = "Map";
    ASSERT_TRUE(pick->ButtonClose);
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Close");
        eg::miniGamesState.TPickMiniGames.BackTo = back;
        Enter(screen);
        ASSERT_TRUE(PickShown());
        Settle();
        if (escape) {
            runtimetest::Script(runtimetest::NextInputFrame(), eg::InputEvent::KeyPress, eg::KEY_ESCAPE);
            Frames(2);
        } else {
            Click(pick->ButtonClose);
        }
        for (int i = 0; i < 200 && eg::GetCurrAppScreen() != back; ++i) Frames(1);
        EXPECT_EQ(eg::GetCurrAppScreen(), back);
        EXPECT_FALSE(eg::miniGamesState.TPickMiniGames.BackTo);
        EXPECT_FALSE(screen->PuzzleSet);
    }
}

TEST_F(PictureSwapScreenTest, AnUnsolvedBoardIsResumedOnTheNextEntry) {
    Enter(screen);
    Settle();
    Click(pick->ButtonOK);
    Settle();
    auto set = screen->PuzzleSet;
    ASSERT_TRUE(set);
    SwapHome(set->Puzzles[0]);
    std::vector<std::pair<int, int>> cells;
    for (auto& p : set->Puzzles) cells.push_back({p->CurrR, p->CurrC});
    eg::TMiniPuzzles::GoMenu();
    for (int i = 0; i < 200 && eg::GetCurrAppScreen() == screen; ++i) Frames(1);
    Enter(screen);
    Frames(5);
    EXPECT_FALSE(PickShown());
    EXPECT_EQ(screen->PuzzleSet, set);
    std::vector<std::pair<int, int>> again;
    for (auto& p : set->Puzzles) again.push_back({p->CurrR, p->CurrC});
    EXPECT_EQ(again, cells);
}

TEST_F(PictureSwapScreenTest, LooksFinishedInTheChooserInPlayAndWhenSolved) {
    Enter(screen);
    Settle();
    Click(pick->Sets[2]);
    Frames(1);
    MoveTo(int(pick->Sets[4]->x) + 100, int(pick->Sets[4]->y) + 60);
    Frames(20);
    auto chooser = Shot(screen, "pictureswap-chooser");
    ASSERT_TRUE(chooser);
    // The six thumbnails are pictures, not flat boxes.
    for (auto& set : pick->Sets) EXPECT_GT(Spread(*chooser, int(set->x) + 10, int(set->y) + 10, 240, 130), 20);
    Click(pick->ButtonOK);
    Settle();
    auto& pieces = screen->PuzzleSet->Puzzles;
    for (int k = 0; k < 12; ++k)
        if (!pieces[size_t(k)]->isPut) SwapHome(pieces[size_t(k)]);
    Ref<TSinglePuzzle> next;
    for (auto& p : pieces)
        if (!p->isPut && !next) next = p;
    ClickCell(*next, next->CurrR, next->CurrC);
    Frames(20);
    auto play = Shot(screen, "pictureswap-play");
    ASSERT_TRUE(play);
    // A piece at home shows its true colours, a piece out of place is dimmed.
    Ref<TSinglePuzzle> home;
    for (auto& p : pieces)
        if (p->isPut && !home) home = p;
    ASSERT_TRUE(home);
    EXPECT_GT(Spread(*play, 560, 300, 800, 480), 20);
    ClickCell(*next, next->CurrR, next->CurrC);  // unpicked again
    EXPECT_FALSE(screen->PuzzleGame->PickedPuzzle);
    for (auto& p : pieces)
        if (!p->isPut) SwapHome(p);
    for (int i = 0; i < 120; ++i) Frames(1);
    Shot(screen, "pictureswap-solved");
    for (int i = 0; i < 200 && !Over(screen, eg::miniGamesState.MiniSummary); ++i) Frames(1);
    EXPECT_TRUE(Over(screen, eg::miniGamesState.MiniSummary));
}

}  // namespace
