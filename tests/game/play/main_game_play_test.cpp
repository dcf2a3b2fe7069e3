// Level 1-1 played as a player plays it: started through the profile's flow on the play screen
// loaded from its own file, solved by dragging the hand along the picture's runs, and won.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/services/mouse.h"

#include "engine/assets/textclass.h"
#include "engine/base/folders.h"
#include "engine/runtime/mainloop.h"
#include "game/frame/frame_state.h"
#include "game/play/displayers.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/register.h"
#include "game/player/award_banner.h"
#include "game/frame/background.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "platform/gfx/gfx.h"
#include "tests/game/play/board_drags.h"
#include "tests/game/frame/profile_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_frames.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/base_state.h"

namespace {

constexpr int kFrameMs = 17;

class PlayThroughTest : public profiletest::ProfileTest {
protected:
    eg::Ref<eg::TMainGame> game;
    eg::Ref<eg::TPopUp> summary;
    // The play screen saves the player when it starts a level: into a folder of the test's own.
    std::unique_ptr<egtest::TempDir> userFolder;

    static void LoadTextStyles(const std::string& folder) {
        eg::baseState.AppData = eg::baseState.AppFontsFolder = folder;
        eg::imagesTextState.Classes.Clear();
        eg::AppInit_Classes();
    }
    void SetUp() override {
        ProfileTest::SetUp();
        userFolder = std::make_unique<egtest::TempDir>("play-through");
        eg::baseState.AppFolder = userFolder->Str() + "/";
        ASSERT_EQ(eg::FileType("DataFolder/MainGame/MainGame.AppScreen"), eg::FILETYPE_FILE)
            << "run from the build's bin folder";
        engineData_ = eg::baseState.AppData;
        fonts_ = eg::baseState.AppFontsFolder;
        eg::baseState.BDir = eg::baseState.AppScreensFolder = eg::baseState.AppPopUpsFolder = "DataFolder/";
        eg::baseState.AppLocalFolder = "DataFolder/Local/en/";
        LoadTextStyles("DataFolder/App/");
        ASSERT_TRUE(eg::Graphics(1920, 1080)) << "no headless GL window";
        eg::SetVirtualResolution(1920, 1080);
        eg::SetViewport(0, 0, 1920, 1080);
        eg::RegisterProfileClasses();
        eg::RegisterBackgroundClass();
        eg::RegisterGiveAwardObjectClass();
        eg::RegisterPuzzleClasses();
        eg::RegisterPlayClasses();
        eg::RegisterTutorialClasses();
        eg::baseState.delta = 1.0f;
        eg::SeedRnd(11);
        game = eg::CreateMainGame();
        game->Setup();
        summary = eg::New<eg::TPopUp>();
        summary->Name = "Summary";
        eg::frameState.GameScreens["MainGame"] = game;
        eg::frameState.GameScreens["Summary"] = summary;
        auto profile = eg::New<eg::TProfile>();
        profile->Name = "Player";
        eg::profileState.Profile = profile;
    }
    void TearDown() override {
        game.reset();
        summary.reset();
        eg::puzzleState.hooks = {};
        eg::baseState.AppData = engineData_;
        eg::baseState.AppFontsFolder = fonts_;
        eg::baseState.AppFolder.clear();
        userFolder.reset();
        // The frame tests after this one run in the small window again.
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
        ProfileTest::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) runtimetest::RunFrame(kFrameMs);
    }
    // The colour the player sees at a design-size point, read from a frame of the play screen.
    static uint32_t Seen(const eg::Ref<eg::TAppScreen>& screen, int x, int y) {
        eg::SetClsColor(0, 0, 0);
        eg::Cls();
        screen->DrawScreen();
        auto pm = eg::GrabPixmap(0, 0, 1920, 1080);
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        static int shot = 0;
        if (folder && *folder) eg::SavePixmapPNG(*pm, std::string(folder) + "/MainGame-1-1-" + std::to_string(++shot) + ".png");
        return pm->ReadPixel(x, y) & 0xFFFFFF;
    }
    static int Distance(uint32_t p, const eg::TRGB& c) {
        return std::abs(int((p >> 16) & 255) - c.r) + std::abs(int((p >> 8) & 255) - c.g) + std::abs(int(p & 255) - c.b);
    }

private:
    std::string engineData_, fonts_;
};

TEST_F(PlayThroughTest, LevelOneOneIsStartedFromTheFlowSolvedByDragsAndWon) {
    eg::profileState.Profile->FLOW_PlayLevelFromMap(1, 1);
    for (int i = 0; i < 200 && eg::GetCurrAppScreen() != game; ++i) Frames(1);
    ASSERT_EQ(eg::GetCurrAppScreen(), game);
    auto level = game->Level;
    ASSERT_TRUE(level);
    EXPECT_EQ(level, eg::profileState.Profile->CurrLevel);
    EXPECT_EQ(game->State, eg::TMainGame::STATE_BEGIN);
    for (int i = 0; i < 600 && game->State == eg::TMainGame::STATE_BEGIN; ++i) Frames(1);
    ASSERT_EQ(game->State, eg::TMainGame::STATE_GAME);

    // The board stands where the level file puts it.
    EXPECT_EQ(int(level->CurrX), 556);
    EXPECT_EQ(int(level->CurrY), 309);
    const auto colour = level->GetColorRGB(0);
    ASSERT_TRUE(colour);
    auto centre = [&](int r, int c) {
        auto t = level->TileAt(0, r, c);
        return std::pair{int(t->x) + t->Width() / 2, int(t->y) + t->Width() / 2};
    };
    auto [cx, cy] = centre(2, 1);  // a cell of the picture
    auto [ex, ey] = centre(0, 0);  // an empty cell
    const int coveredDistance = Distance(Seen(game, cx, cy), *colour);
    int pictureCells = 0;
    for (int r = 0; r < level->Rows; ++r)
        for (int c = 0; c < level->Cols; ++c) pictureCells += level->TileAt(0, r, c)->isColor();

    // Every run of the picture's cells, row by row, dragged with the hand.
    int shownDistance = -1, emptyDistance = -1;
    for (int r = 0; r < level->Rows; ++r) {
        playtest::DragRowRuns(*game, Frames, r);
        if (r == 2) {  // the watched cell is uncovered, the level still runs
            ASSERT_EQ(game->State, eg::TMainGame::STATE_GAME);
            shownDistance = Distance(Seen(game, cx, cy), *colour);
            emptyDistance = Distance(Seen(game, ex, ey), *colour);
        }
    }
    EXPECT_LT(shownDistance, coveredDistance) << "the uncovered cell shows the picture's colour";
    EXPECT_GT(emptyDistance, shownDistance) << "an empty cell does not";
    EXPECT_EQ(level->Mistakes, 0);
    EXPECT_EQ(level->Score, pictureCells) << "a coin a tile";
    for (int i = 0; i < 300 && game->State == eg::TMainGame::STATE_GAME; ++i) Frames(1);
    ASSERT_EQ(game->State, eg::TMainGame::STATE_WIN);
    for (int i = 0; i < 200 && !game->isPopUp(summary); ++i) Frames(1);
    EXPECT_TRUE(game->isPopUp(summary)) << "the level-complete pop-up follows the board's fade-out";
    EXPECT_EQ(game->DisplayerTiles->isEnabled, 0);
}

// Left alone in play, the screen is drawn in part (its glows and sparkles) and looks as drawn whole,
// also in a window where its background is drawn from a scaled copy.
TEST_F(PlayThroughTest, LeftAloneInPlayItIsDrawnInPartAndLooksAsDrawnWhole) {
    eg::profileState.Profile->FLOW_PlayLevelFromMap(1, 1);
    for (int i = 0; i < 200 && eg::GetCurrAppScreen() != game; ++i) Frames(1);
    ASSERT_EQ(eg::GetCurrAppScreen(), game);
    for (int i = 0; i < 600 && game->State == eg::TMainGame::STATE_BEGIN; ++i) Frames(1);
    ASSERT_EQ(game->State, eg::TMainGame::STATE_GAME);
    wholeframes::ExpectLeftAloneAsDrawnWhole([] { Frames(1); });
}

// A profile whose numbers all stand at the largest int (hand-edited or damaged) plays a hint and a
// win: every counter stays at its largest value instead of wrapping round.
TEST_F(PlayThroughTest, AProfileAtTheLargestNumbersPlaysAHintAndAWin) {
    auto& profile = eg::profileState.Profile;
    profile->Gold = INT_MAX;
    for (int& s : profile->Stats) s = INT_MAX;
    auto rec = profile->GetLevelData(1, 1, 1);
    rec->Played = rec->Stars = rec->Cash = rec->Mistakes = INT_MAX;
    rec->unlocked = 1;
    profile->FLOW_PlayLevelFromMap(1, 1);
    for (int i = 0; i < 200 && eg::GetCurrAppScreen() != game; ++i) Frames(1);
    ASSERT_EQ(eg::GetCurrAppScreen(), game);
    auto level = game->Level;
    ASSERT_TRUE(level);
    for (int i = 0; i < 600 && game->State == eg::TMainGame::STATE_BEGIN; ++i) Frames(1);
    ASSERT_EQ(game->State, eg::TMainGame::STATE_GAME);
    level->Score = INT_MAX - 1;
    const int hints = level->Hints;
    ASSERT_GT(hints, 0);
    game->UseHint();
    Frames(200);  // the sparks land and uncover their tiles
    EXPECT_EQ(level->Hints, hints - 1);
    for (int r = 0; r < level->Rows; ++r) playtest::DragRowRuns(*game, Frames, r);
    for (int i = 0; i < 300 && game->State == eg::TMainGame::STATE_GAME; ++i) Frames(1);
    ASSERT_EQ(game->State, eg::TMainGame::STATE_WIN);
    EXPECT_EQ(level->Score, INT_MAX);
    EXPECT_EQ(profile->Stats, std::vector<int>(profile->Stats.size(), INT_MAX));
    ASSERT_TRUE(game->CashLabel);
    EXPECT_EQ(game->CashLabel->CurrText, "2147483647");
}

}  // namespace
