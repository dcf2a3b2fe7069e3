#pragma once
// The battleships screen and its placement pop-up loaded from the built resource folder and played
// through the headless frame loop on a driven clock, with scripted clicks, the won and lost pop-ups
// of the frame and a profile that collects the reward.
#include <set>
#include <utility>

#include "engine/services/mouse.h"
#include "game/minigames/battleships.h"
#include "game/minigames/battleships_game.h"
#include "game/minigames/battleships_put_ships.h"
#include "game/minigames/bs_cannon.h"
#include "game/minigames/bs_cannonball.h"
#include "game/minigames/bs_field_editor.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/minigames_state.h"
#include "game/minigames/register.h"
#include "tests/game/minigames/bs_board.h"
#include "tests/game/player/popup_files_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace bstest {

// Frames of 40 ms: a cannonball's wait, flight and splash take about 15 of them.
constexpr int kStepMs = 40;

class BattleShipsTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        ASSERT_EQ(eg::FileType("DataFolder/Mini_BattleShips/Mini_BattleShips.AppScreen"), eg::FILETYPE_FILE);
        eg::baseState.AppScreensFolder = "DataFolder/";
        eg::RegisterMiniTutorialClasses();
        eg::RegisterBattleShipsClasses();
        eg::RegisterMiniGameFrameClasses();
        for (const char* cls : {"TBattleShipGame", "TBSCannon", "TBSFieldEditor"})
            eg::AddGameObjectType(eg::Cast<eg::TGameObject>(eg::NewObjectOfClass(cls)));
        player = AddProfile("ADA");
        player->MiniGamesTutorialQuestion[0] = 1;
        eg::profileState.Profile = player;
        eg::CreateMiniSummary()->Setup();
        eg::CreateMiniLose()->Setup();
        eg::CreateBattleShipsPutShips()->Setup();
        screen = eg::CreateBattleShipsGame();
        screen->Setup();
        game = screen->Game;
    }
    void TearDown() override {
        eg::servicesState.Mouse.LeftPressed = eg::servicesState.Mouse.RightPressed = 0;
        game.reset();
        screen.reset();
        eg::miniGamesState.PutShipsWindow.reset();
        player.reset();
        PopUpFilesTest::TearDown();
    }

    static void Steps(int n) {
        for (int i = 0; i < n; ++i) runtimetest::RunFrame(kStepMs);
    }
    // Enters the screen as a screen change does, and lets the placement pop-up open.
    void Enter() {
        eg::ChangeScreenInstantly(screen);
        Steps(2);
        Settle();
    }
    eg::Ref<eg::TPopUp> TopPopUp() const { return eg::Cast<eg::TPopUp>(eg::GetCurrAppPopUp()); }
    // OK in the placement pop-up, then frames until it has gone.
    void ConfirmPlacement() {
        ASSERT_EQ(TopPopUp(), eg::miniGamesState.PutShipsWindow);
        Click(eg::miniGamesState.PutShipsWindow->ButtonOk);
        Settle();
    }
    // A click as a player makes it at a point of the screen: move there, press, release.
    static void ClickAt(int x, int y) {
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::MouseMoveTo, x, y);
        runtimetest::Script(f + 1, eg::InputEvent::ButtonPress, eg::MOUSE_LEFT);
        runtimetest::Script(f + 2, eg::InputEvent::ButtonRelease, eg::MOUSE_LEFT);
        Steps(4);
    }
    void ClickCell(int r, int c) {
        auto cell = game->Fields[0]->At(r, c);
        ClickAt(cell->GetMidX(), cell->GetMidY());
    }
    // Frames until no ball flies.
    void WaitForBalls() {
        for (int i = 0; i < 100 && screen->isAnyCannonBall(); ++i) Steps(1);
    }
    // The player's cells to shoot, in order: the computer's ships, or only its water.
    std::vector<std::pair<int, int>> Targets(bool ships) const {
        std::vector<std::pair<int, int>> out;
        for (auto& row : game->Fields[0]->Fields)
            for (auto& cell : row)
                if (bool(cell->Ship) == ships) out.push_back({cell->r, cell->c});
        return out;
    }
    // Plays until a result pop-up shows: the player shoots the listed cells in order in its turns;
    // answers the pop-up then shown, or none after maxSteps.
    eg::Ref<eg::TPopUp> PlayOut(const std::vector<std::pair<int, int>>& targets, int maxSteps) {
        size_t next = 0;
        for (int i = 0; i < maxSteps; ++i) {
            if (auto top = TopPopUp(); top && top != eg::miniGamesState.PutShipsWindow) return top;
            if (game->State == 1 && !screen->isAnyCannonBall() && game->Moves > 0) {
                while (next < targets.size() && game->Fields[0]->At(targets[next].first, targets[next].second)->isHit)
                    ++next;
                if (next < targets.size()) {
                    ClickCell(targets[next].first, targets[next].second);
                    continue;
                }
            }
            Steps(1);
        }
        return TopPopUp();
    }

    eg::Ref<eg::TProfile> player;
    eg::Ref<eg::TBattleShips> screen;
    eg::Ref<eg::TBattleShipGame> game;
};

}  // namespace bstest
