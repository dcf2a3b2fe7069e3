#pragma once
// The level-end pop-ups loaded from the built resource folder over a stand-in play screen holding a
// level, with a profile whose flow calls are recorded (or run, where the test wants the real flow),
// the diary's mark captured and a stand-in table of mini-games for the offer.
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/registry.h"
#include "game/frame/frame_state.h"
#include "game/play/lose_level.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/summary.h"
#include "game/play/summary_level.h"
#include "game/player/award_banner.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "tests/game/player/popup_files_fixture.h"
#include "engine/scene/scene_state.h"

namespace levelendtest {

// A profile that writes down the flow calls the pop-ups make and, unless told to run them, does
// nothing else (so no screen changes behind the test's back).
class FlowProfile : public eg::TProfile {
public:
    std::vector<std::string> calls;
    bool runFlow = false;
    int playFromSummaryAnswer = 0;

    int FLOW_RestartLevel() override {
        calls.push_back("RestartLevel");
        return runFlow ? TProfile::FLOW_RestartLevel() : 0;
    }
    int FLOW_PlayFromSummary(int changeScreen) override {
        calls.push_back("PlayFromSummary(" + std::to_string(changeScreen) + ")");
        return runFlow ? TProfile::FLOW_PlayFromSummary(changeScreen) : playFromSummaryAnswer;
    }
    int FLOW_NextLevel(int changeScreen) override {
        calls.push_back("NextLevel(" + std::to_string(changeScreen) + ")");
        return runFlow ? TProfile::FLOW_NextLevel(changeScreen) : 0;
    }
};

// The play screen as the pop-ups see it: the level it holds and its banner, without its own play.
class StandInPlayScreen : public eg::TMainGame {
public:
    int OnPrepare() override { return 0; }
    int OnUpdate() override { return 0; }
    int Interface() override { return 0; }
};

class LevelEndTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        eg::playState.TSummary.CurrentBonusGameIndex = 0;
        eg::RegisterPuzzleClasses();
        eg::RegisterLevelEndClasses();
        eg::RegisterGiveAwardObjectClass();
        eg::AddGameObjectType(eg::New<eg::TGiveAwardObject>());
        logic = eg::CreateMosaicsLogic();
        logic->Setup("DataFolder/MainGame/", 0);
        logic->SetupData();

        game = eg::New<StandInPlayScreen>();
        game->Name = "MainGame";
        eg::playState.MainGame = game;
        eg::ChangeScreenInstantly(game);
        eg::frameState.GameScreens["MainGame"] = game;
        // The play screen's own hook: the level just won is the one it holds.
        eg::profileState.Flow.PlayedLevel = [this] { return game->Level; };
        eg::profileState.Flow.SetDiaryNewLevel = [this](int level, int stage, const eg::Ref<eg::TAppScreen>&) {
            diaryMarks.push_back({level, stage});
        };

        player = eg::New<FlowProfile>();
        player->Name = "Ada";
        eg::profileState.Profile = player;

        eg::CreateSummary()->Setup();
        eg::CreateLoseLevel()->Setup();
        Frames(2);
    }
    void TearDown() override {
        eg::playState.TSummaryLevel.SinglePix = nullptr;
        logic.reset();
        game.reset();
        PopUpFilesTest::TearDown();
    }

    // A level of rows × cols in two colours, at the board's place, handed to the puzzle logic.
    eg::Ref<eg::TMosaicsLevel> MakeLevel(int rows, int cols) {
        const std::string path = Tmp("summary-level.ml");
        std::ofstream(path) << profiletest::LevelText(rows, cols);
        auto level = eg::LoadMosaicsLevel(path);
        if (level) logic->SetLevel(level);
        return level;
    }
    // The play screen holds a won level with these results.
    eg::Ref<eg::TMosaicsLevel> Won(int mistakes, int starsLost, int score) {
        auto level = MakeLevel(10, 10);
        level->Mistakes = mistakes;
        level->StarsLost = starsLost;
        level->Score = score;
        game->Level = level;
        return level;
    }
    void ShowSummary() {
        eg::ShowPop(eg::playState.Summary);
        Frames(1);
    }
    // Frames until the fading change of screen has ended.
    static void FinishScreenChange() {
        for (int i = 0; i < 500 && eg::GetCurrAppScreen() == eg::sceneState.AppScreenCrosser; ++i) Frames(1);
    }
    eg::Ref<eg::TSummaryLevel> Picture() const {
        if (!eg::playState.Summary->LevelHandle) return nullptr;
        for (auto& child : eg::playState.Summary->LevelHandle->Children)
            if (auto pic = eg::Cast<eg::TSummaryLevel>(child)) return pic;
        return nullptr;
    }
    // Six stand-in games priced 100 to 600; the unlock pop-up is only written down with its answers.
    void StandInGames() {
        for (int i = 0; i < eg::kMiniGamesCount; ++i) {
            auto screen = eg::New<eg::TGameScreen>();
            screen->Name = "Game" + std::to_string(i);
            eg::frameState.GameScreens[screen->Name] = screen;
            eg::playState.Offer.GameScreens[size_t(i)] = screen->Name;
        }
        eg::playState.Offer.Price = [](int i) { return (i + 1) * 100; };
        eg::playState.Offer.ShowUnlock = [this](int i, eg::PopUpCallback yes, eg::PopUpCallback no) {
            offered.push_back(i);
            offerYes = std::move(yes);
            offerNo = std::move(no);
        };
        eg::playState.Offer.SetBackTo = [this](const eg::Ref<eg::TAppScreen>& s) { backTo = s; };
    }

    eg::Ref<eg::TMosaicsLogic> logic;
    eg::Ref<eg::TMainGame> game;
    eg::Ref<FlowProfile> player;
    std::vector<std::pair<int, int>> diaryMarks;
    std::vector<int> offered;
    eg::PopUpCallback offerYes, offerNo;
    eg::Ref<eg::TAppScreen> backTo;
};

// The pop-ups drawn standing open over a dark workshop screen, at the design size or at half of it;
// with EG_CONTENT_SHOTS naming a folder the frames are saved there.
class LevelEndLookTest : public LevelEndTest {
protected:
    void TearDown() override {
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
        LevelEndTest::TearDown();
    }
    static void Open(int w, int h) {
        ASSERT_TRUE(eg::Graphics(w, h)) << "no headless GL window";
        eg::SetVirtualResolution(1920, 1080);
        eg::SetViewport(0, 0, 1920, 1080);
    }
    // A shipped level as the play screen holds it, with the puzzle's own pictures.
    eg::Ref<eg::TMosaicsLevel> Shipped(int stage, int level) {
        auto l = eg::LoadMosaicsLevel("DataFolder/MainGame/Levels/Level-" + std::to_string(stage) + "-" +
                                      std::to_string(level) + ".ml");
        if (l) logic->SetLevel(l);
        game->Level = l;
        return l;
    }
    static eg::Ref<eg::Pixmap> Shot(const eg::Ref<eg::TPopUp>& p, const std::string& name, int w, int h) {
        eg::SetClsColor(42, 36, 64);
        eg::Cls();
        eg::SetBlend(eg::ALPHABLEND);
        eg::SetColor(255, 179, 71);
        eg::SetAlpha(1);
        for (int i = 0; i < 12; ++i) eg::DrawRect(float(i * 170), float(100 + (i % 3) * 300), 90, 90);
        p->DrawScreen();
        auto pm = eg::GrabPixmap(0, 0, w, h);
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (folder && *folder) eg::SavePixmapPNG(*pm, std::string(folder) + "/" + name + ".png");
        return pm;
    }
};

}  // namespace levelendtest
