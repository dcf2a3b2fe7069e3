// The frame's pop-ups as the player sees them, drawn open at the design size and at half of it;
// with EG_CONTENT_SHOTS set each frame is saved there as <pop-up>-<width>x<height>.png (the half
// size is drawn only then). Every label must stay inside its panel.
#include <cstdlib>

#include "engine/assets/image_functions.h"
#include "engine/ui/uiimage.h"
#include "engine/ui/uilabel.h"
#include "platform/gfx/gfx.h"
#include "tests/game/minigames/minigames_fixture.h"

using namespace eg;

namespace {

using minitest::MiniGamesTest;

// Draws pop-ups of the mini-game frame in a real GL window and checks each frame's layout. Most
// tests set the profile or feed a pop-up its data, show it, and pass it to Shoot, which waits for
// it to stand open, measures its labels against the panel, then draws and grabs it. Pop-ups shown
// in turn are hidden and settled in between, so that one does not stand in the next picture. The
// last test bypasses the pop-ups and reads the pixels of a single button. Shoot changes the window
// and its virtual resolution, which TearDown puts back.
struct Size {
    int w, h;
};
// Shoot recognises the design size by its width of 1920, so that entry must stay for anything to
// be drawn when nothing is saved.
constexpr Size kSizes[] = {{1920, 1080}, {960, 540}};

class MiniLookTest : public MiniGamesTest {
protected:
    // The small window and the design coordinates are restored before the base class tears down,
    // because Shoot leaves the window at the last size it drew.
    void TearDown() override {
        Graphics(480, 270, 0, 60);
        SetVirtualResolution(1920, 1080);
        MiniGamesTest::TearDown();
    }
    // The pop-up standing open over a workshop backdrop, in a window of that size.
    void Shoot(const Ref<TPopUp>& p, const std::string& name) {
        // Settling comes first because isShowing must be back at 0 before labels are measured. A
        // failed ASSERT here leaves just this helper; the calling test carries on.
        Settle();
        ASSERT_EQ(p->isShowing, 0);
        ExpectLabelsInsidePanel(p);
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        // A variable that is set but empty counts as not saving.
        const bool saving = folder && *folder;
        for (const Size& s : kSizes) {
            if (!saving && s.w != 1920) continue;
            ASSERT_TRUE(Graphics(s.w, s.h)) << "no headless GL window";
            // Both window sizes keep the 1920x1080 coordinates, so the half-size picture shows the
            // same layout scaled down, while the grab below is in window pixels.
            SetVirtualResolution(1920, 1080);
            SetViewport(0, 0, 1920, 1080);
            SetClsColor(42, 36, 64);
            Cls();
            SetBlend(ALPHABLEND);
            SetColor(255, 179, 71);
            SetAlpha(1);
            // The squares start at x = 0, 170, ... 1870 in three rows at y = 100, 400 and 700; the
            // last one runs past the right edge.
            for (int i = 0; i < 12; ++i) DrawRect(float(i * 170), float(100 + (i % 3) * 300), 90, 90);
            SetColor(255, 255, 255);
            p->DrawScreen();
            auto pm = GrabPixmap(0, 0, s.w, s.h);
            ASSERT_TRUE(pm);
            if (saving)
                SavePixmapPNG(*pm, std::string(folder) + "/" + name + "-" + std::to_string(s.w) + "x" +
                                       std::to_string(s.h) + ".png");
        }
    }
    // Each shown label of the pop-up lies within the panel picture "Panel" (its text measured in its
    // own style).
    static void ExpectLabelsInsidePanel(const Ref<TPopUp>& p) {
        auto panel = Cast<TUIImage>(p->FindGameObject("Panel"));
        ASSERT_TRUE(panel && panel->Image);
        const float pw = float(AppImageWidth(panel->Image, 0)), ph = float(AppImageHeight(panel->Image, 0));
        // The panel's x and y are taken as its centre, hence half the picture size on either side.
        const float left = panel->x - pw / 2, right = panel->x + pw / 2, top = panel->y - ph / 2, bottom = panel->y + ph / 2;
        TAppObjList all;
        p->FindAllObjects(all);
        for (auto& o : all) {
            auto label = Cast<TUILabel>(o);
            if (!label || label->CurrText.empty() || !IsShown(label)) continue;
            const float w = float(label->GetTextWidth());
            // Align 1 centres the text on x, 2 ends it there, anything else starts it there: 200
            // wide at x = 960 it begins at 860, 760 or 960.
            const float x0 = label->Align == 1 ? label->x - w / 2 : label->Align == 2 ? label->x - w : label->x;
            SCOPED_TRACE(label->Name + " \"" + label->CurrText + "\"");
            // Sideways the whole text needs a 16 unit margin; vertically just the label's y is
            // compared, not the height of the text.
            EXPECT_GE(x0, left + 16);
            EXPECT_LE(x0 + w, right - 16);
            EXPECT_GT(label->y, top);
            EXPECT_LT(label->y, bottom);
        }
    }
    static bool IsShown(const Ref<TAppObj>& o) { return o->isEnabled && !o->isAnyParentDisabled(); }
};

TEST_F(MiniLookTest, TheChooserWithBoughtAffordableAndLockedGames) {
    // With the shipped prices, 1600 covers games 1 and 2 (800 and 1500) but not game 3 (2200), and
    // game 0 is already bought.
    profile->Gold = 1600;
    profile->MiniGamesUnlocked[0] = 1;
    ShowPop(miniGamesState.PickMiniGames);
    Shoot(miniGamesState.PickMiniGames, "PickMiniGames");
}

TEST_F(MiniLookTest, TheBuyingPopUpsAndTheOffer) {
    profile->Gold = 1000;
    ShowPop(miniGamesState.PickMiniGames);
    Settle();
    miniGamesState.PayForMiniGame->SetGame(1);
    ShowPop(miniGamesState.PayForMiniGame);
    Shoot(miniGamesState.PayForMiniGame, "PayForMiniGame");
    HidePop(miniGamesState.PayForMiniGame);
    Settle();
    miniGamesState.LockedBonusGame->SetData(miniGamesState.TPickMiniGames.UnlockPrice[5]);
    ShowPop(miniGamesState.LockedBonusGame);
    Shoot(miniGamesState.LockedBonusGame, "LockedBonusGame");
    HidePop(miniGamesState.LockedBonusGame);
    HidePop(miniGamesState.PickMiniGames);
    Settle();
    miniGamesState.UnlockMiniGamePopUp->SetGame(3);
    ShowPop(miniGamesState.UnlockMiniGamePopUp);
    Shoot(miniGamesState.UnlockMiniGamePopUp, "UnlockMini");
}

TEST_F(MiniLookTest, TheWonAndLostPopUps) {
    EnterGame();
    // 754 steps of 1001 ms make 754.754 s, or 12 min 34 s in whole seconds, so the summary gets a
    // game with a time well above zero.
    for (int i = 0; i < 754; ++i) {
        runtimetest::g_clock += 1001;
        game->UpdateTime();
    }
    miniGamesState.MiniSummary->SetMiniGame(game, "WordSearch");
    ShowPop(miniGamesState.MiniSummary);
    Shoot(miniGamesState.MiniSummary, "MiniSummary");
    HidePop(miniGamesState.MiniSummary);
    Settle();
    miniGamesState.MiniLose->Source = game;
    ShowPop(miniGamesState.MiniLose);
    Shoot(miniGamesState.MiniLose, "MiniLose");
}

TEST_F(MiniLookTest, EveryHelpPage) {
    for (int i = 0; i < kMiniGamesCount; ++i) {
        const char* page = MiniGameAt(i).helpPage;
        SCOPED_TRACE(page);
        // One pop-up object serves all the lessons, so the lesson is set before each showing and
        // the pop-up is hidden and settled before the next.
        miniGamesState.MiniTutorialPopUp->SetLesson(i);
        ShowPop(miniGamesState.MiniTutorialPopUp);
        Shoot(miniGamesState.MiniTutorialPopUp, std::string("MiniTutorial-") + page);
        HidePop(miniGamesState.MiniTutorialPopUp);
        Settle();
    }
}

}  // namespace

namespace {

// The chooser's button variant lights a square of 128 x 128 from its corner while hovered, and
// nothing when not.
TEST_F(MiniLookTest, TheSquareLitButtonLightsItsSquareOnlyWhileHovered) {
    ASSERT_TRUE(Graphics(1920, 1080));
    SetVirtualResolution(1920, 1080);
    SetViewport(0, 0, 1920, 1080);
    auto b = New<TUILightButton2>();
    b->x = 200;
    b->y = 300;
    b->Alpha = 1;
    for (float over : {0.0f, 1.0f}) {
        SCOPED_TRACE(over);
        b->OverPer = over;
        SetClsColor(0, 0, 0);
        Cls();
        SetBlend(ALPHABLEND);
        SetColor(255, 255, 255);
        SetAlpha(1);
        b->OnDrawEnd();
        auto pm = GrabPixmap(0, 0, 1920, 1080);
        // The lit square spans x 200 to 328. The inner sample keeps 10 pixels from its edges, and
        // the outer one starts at 340, 12 pixels beyond it.
        const egtest::Rgb inside = egtest::Mean(*pm, 210, 310, 108, 108), outside = egtest::Mean(*pm, 340, 310, 60, 108);
        // Full hover adds white at a fifth of full strength over black: 0.2 x 255 = 51, give or
        // take 6.
        EXPECT_NEAR(inside.r, over * 0.2 * 255, 6);
        EXPECT_EQ(outside.r, 0);
    }
}

}  // namespace
