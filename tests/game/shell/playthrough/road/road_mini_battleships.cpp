// Battleships: the placement pop-up's random layout taken, then every cell of the computer's ships
// shot at, three shots a turn, while the computer takes its turns; won once its fleet is sunk.
#include "engine/runtime/mainloop.h"
#include "game/minigames/battleships.h"
#include "game/minigames/battleships_game.h"
#include "game/minigames/minigames_state.h"
#include "tests/game/shell/playthrough/road/road_mini.h"
#include "engine/scene/scene_state.h"

namespace road::mini {

void PlayBattleships(Road& r) {
    const std::string tag = "battleships";
    // The rules are offered first; the fleet is placed after them.
    AnswerTheTutorialQuestion(r, tag, eg::kMiniBattleShips, "Mini_BattleShips", "Mini_BattleshipsPutShips");
    // One new layout asked for, as a player looking for a better one would.
    Press(r, tag, "ButtonBack");
    Press(r, tag, "ButtonOk");
    r.Then(tag + ": the computer's fleet sunk, three shots a turn", [](Road& road) {
        if (auto top = eg::GetCurrAppPopUp()) return top->Name == "MiniSummary" || top->Name == "MiniLose";
        auto screen = eg::BattleShipsScreen();
        if (!screen || eg::sceneState.CurrScreen != screen || !screen->Game) {
            road.Fail("the battleships screen is not current");
            return true;
        }
        auto& game = *screen->Game;
        int hit = 0;
        if (game.Fields[0])
            for (auto& row : game.Fields[0]->Fields)
                for (auto& cell : row) hit += cell->Ship && cell->isHit;
        if (hit >= 10) ShotOnce("battleships-half-the-fleet-hit");
        // A shot decides only when its ball lands: the next is aimed after that.
        if (game.State != 1 || game.Moves == 0 || screen->isAnyCannonBall() || !game.Fields[0]) return false;
        for (auto& row : game.Fields[0]->Fields)
            for (auto& cell : row)
                if (cell->Ship && !cell->isHit) {
                    road.Click(cell->GetMidX(), cell->GetMidY());
                    return false;
                }
        return false;  // all hit: the rosters' lines are crossing out the last ships
    }, 6000);
    r.Wait(tag + ": won, not lost", [] {
        auto top = eg::GetCurrAppPopUp();
        return top && top->Name == "MiniSummary";
    }, 1);
}

}  // namespace road::mini
