// The road through the puzzles: the tutorial lesson by lesson, a level won with a hint, the
// level-complete pop-up and the diary's reveal, a level lost by mistakes, the in-game menu.
#include "engine/runtime/mainloop.h"
#include "game/diary_map/diary.h"
#include "game/diary_map/diary_reveal.h"
#include "game/play/main_game.h"
#include "game/play/tutorial_displayer.h"
#include "game/play/tutorial_setup.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "tests/game/play/tutorial_lessons_table.h"
#include "tests/game/shell/playthrough/road/roads.h"
#include "engine/scene/scene_state.h"

namespace road {

namespace {

eg::Ref<eg::TMainGame> Game() { return eg::Cast<eg::TMainGame>(eg::FindAppScreen("MainGame")); }

// The play screen is current, in play, with nothing over it.
bool InPlay() {
    auto game = Game();
    return game && eg::sceneState.CurrScreen == game && !eg::GetCurrAppPopUp() &&
           game->State == eg::TMainGame::STATE_GAME && game->Level && game->Logic;
}

void AwaitPlay(Road& r, const std::string& what) {
    r.Then(what + " in play", [](Road&) { return InPlay(); }, 1800);
}

// The board has taken the last move: no cover is animating, so the next press is taken (or the
// move ended the play).
void AwaitTheBoard(Road& r) {
    r.Then("the board at rest", [](Road&) {
        auto game = Game();
        if (game && game->State != eg::TMainGame::STATE_GAME) return true;
        return game && game->Logic && !game->Logic->CountSpecialCovers && !game->Logic->isCoverAnimating;
    }, 600);
}

std::pair<int, int> CellCentre(int row, int col) {
    auto t = Game()->Level->TileAt(0, row, col);
    const int half = t->Width() / 2;
    return {int(t->x) + half, int(t->y) + half};
}

// A drag over cells of the board from the first to the last, the board at rest after it.
void DragCells(Road& r, int r0, int c0, int r1, int c1) {
    r.Do("drag (" + std::to_string(r0) + "," + std::to_string(c0) + ")-(" + std::to_string(r1) + "," +
             std::to_string(c1) + ")",
         [=](Road& road) {
             if (!InPlay()) return road.Fail("the board is not in play");
             auto [x0, y0] = CellCentre(r0, c0);
             auto [x1, y1] = CellCentre(r1, c1);
             road.Drag(x0, y0, x1, y1);
         });
    AwaitTheBoard(r);
}

void PressOnGame(Road& r, const std::string& name) {
    r.Do("press " + name, [name](Road& road) {
        auto o = Game() ? Game()->FindObject(name) : nullptr;
        if (!o || !road.ClickObject(o)) road.Fail("no widget '" + name + "' on the play screen");
    });
}

// The line of the tip on show and fully faded in, 0 while none is.
int TipOnShow() {
    auto game = Game();
    if (!game || !game->TutorialDisplayer) return 0;
    auto& d = *game->TutorialDisplayer;
    return d.CurrTip && d.dShowA != 0 && d.ShowA == 1.0f ? d.CurrTip->Line : 0;
}

// Every run of the picture's cells not yet uncovered, row by row, dragged with the hand: the
// picture is finished. Asked when it runs, since a hint may have uncovered some of them.
void SolveTheBoard(Road& r) {
    r.Then("the picture dragged row by row", [](Road& road) {
        auto game = Game();
        if (!InPlay()) return game && game->State == eg::TMainGame::STATE_WIN;
        if (game->Logic->CountSpecialCovers || game->Logic->isCoverAnimating) return false;
        auto& level = *game->Level;
        if (level.Layers() != 1) {
            road.Fail("the road solves one-colour levels only");
            return true;
        }
        auto open = [&](int row, int col) {
            auto t = level.TileAt(0, row, col);
            return t->isColor() && !t->isUncovered;
        };
        for (int row = 0; row < level.Rows; ++row)
            for (int col = 0; col < level.Cols; ++col) {
                if (!open(row, col)) continue;
                int end = col;
                while (end + 1 < level.Cols && open(row, end + 1)) ++end;
                auto [x0, y0] = CellCentre(row, col);
                auto [x1, y1] = CellCentre(row, end);
                road.Drag(x0, y0, x1, y1);
                return false;
            }
        return false;  // all dragged: the win comes
    }, 6000);
}

// A tap with the hand on a cell that is not part of the picture: a mistake.
void TapAnEmptyCell(Road& road) {
    auto& level = *Game()->Level;
    for (int row = 0; row < level.Rows; ++row)
        for (int col = 0; col < level.Cols; ++col) {
            auto t = level.TileAt(0, row, col);
            if (t->isColor() || t->isUncovered || t->isX) continue;
            auto [x, y] = CellCentre(row, col);
            road.Click(x, y);
            return;
        }
    road.Fail("no empty cell left to mistake");
}

}  // namespace

void PlayTheTutorial(Road& r) {
    r.Press("Play").OnPopUp("GameMode").Press("ButtonEasy");
    int level = 0;
    for (const playtest::Lesson& lesson : playtest::TutorialLessons()) {
        if (lesson.level != level) {
            if (level) r.OnPopUp("Summary").Press("ButtonPlay");
            level = lesson.level;
            AwaitPlay(r, "tutorial level " + std::to_string(level));
        }
        const int line = lesson.line;
        r.Then("the tip of line " + std::to_string(line), [line](Road&) { return TipOnShow() == line; }, 900);
        for (const playtest::LessonMove& move : lesson.moves) {
            if (move.kind == playtest::LessonMove::Tool) {
                PressOnGame(r, move.tool);
                AwaitTheBoard(r);
            } else {
                DragCells(r, move.r0, move.c0, move.r1, move.c1);
            }
        }
    }
    r.OnPopUp("Summary").Press("ButtonPlay");
    r.OnScreen("Map", 3600);
    r.Wait("the tutorial is over: level 1-1 is next", [] {
        auto p = eg::profileState.Profile;
        return p && p->TutorialLevel == 0 && p->Stage == 1 && p->Level == 1;
    }, 1);
}

void WinTheFirstLevel(Road& r) {
    r.Press("Play");
    AwaitPlay(r, "level 1-1");
    PressOnGame(r, "HintLight");
    r.Wait("a hint in flight", [] { return Game()->State == eg::TMainGame::STATE_HINT; }, 120);
    r.Pause(20).Shot("HintInFlight");
    AwaitPlay(r, "level 1-1 after the hint");
    SolveTheBoard(r);
    r.OnPopUp("Summary", 1200);
    r.Wait("the first win's award on the banner", [] {
        auto banner = Road::Find("GiveAwardInfo");
        return banner && banner->isEnabled;
    }, 600);
    r.Press("ButtonPlay").OnScreen("Diary", 1200);
    r.Wait("the reveal of level 1-1's picture begun", [] {
        auto diary = eg::Cast<eg::TDiary>(eg::sceneState.CurrScreen);
        return diary && diary->ShowEffect && diary->ShowEffect->EffectIsStarted == 1 &&
               diary->ShowEffect->isAnimatingNow();
    }, 600);
    r.Pause(30).Shot("DiaryRevealing");
    r.Wait("every tile of the picture landed", [] {
        auto diary = eg::Cast<eg::TDiary>(eg::sceneState.CurrScreen);
        return diary && !diary->ShowEffect->isAnimatingNow();
    }, 1800);
    r.Pause(30).Shot("DiaryRevealed");
    r.Press("Button_Exit").OnScreen("Map", 1800);
}

void LoseALevel(Road& r) {
    r.Press("Play");
    AwaitPlay(r, "level 1-2");
    r.Do("a first mistake", [](Road& road) { TapAnEmptyCell(road); });
    AwaitTheBoard(r);
    r.Pause(10).Shot("AMistake");
    r.Then("mistakes until the level is lost", [](Road& road) {
        if (auto top = eg::GetCurrAppPopUp(); top && top->Name == "Lose") return true;
        if (!InPlay() || Game()->Logic->CountSpecialCovers || Game()->Logic->isCoverAnimating) return false;
        TapAnEmptyCell(road);
        return false;
    }, 3600);
    r.OnPopUp("Lose").Press("Restart");
    AwaitPlay(r, "level 1-2 again");
    r.Wait("a fresh board", [] { return Game()->Level->Mistakes == 0; }, 1);
    PressOnGame(r, "MenuButton");
    r.OnPopUp("InGameMenu").Press("ButtonMainMenu").OnScreen("Title", 1800);
}

void ContinueTheGame(Road& r) {
    r.Press("Play").OnPopUp("ContinueGame").Press("ButtonContinue");
    AwaitPlay(r, "the level left off");
}

void BackToTheTitleThroughTheMap(Road& r) {
    AwaitPlay(r, "the level left off");
    PressOnGame(r, "MenuButton");
    // Leaving a level in play is asked first.
    r.OnPopUp("InGameMenu").Press("ButtonMap").OnPopUp("Info").Press("Button_Ok").OnScreen("Map", 1800);
    r.Press("Menu").OnScreen("Title", 1800);
}

}  // namespace road
