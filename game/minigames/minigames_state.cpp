#include "game/minigames/minigames_state.h"

#include "engine/scene/gameobject.h"
#include "engine/scene/screen.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/mini_tutorial.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/pick_mini_games.h"
#include "game/minigames/unlock_mini.h"
#include "game/frame/frame_state.h"
#include "core/reflect.h"

namespace eg {

MiniGamesState miniGamesState;

void MiniGamesState::Reset() {
    *this = MiniGamesState();
    TPickMiniGames::ClassAfford = {};
}

namespace {

constexpr const char* kGlobalNames[kMiniGamesCount] = {"MiniBattleShips", "MiniSuperKulki", "MiniPuzzles",
                                                       "MiniTetris",      "MiniWordSearch", "MiniMineSweeper"};
// The screen classes by index; GoHelp and MiniGameIndexOf also know a game by its class.
constexpr const char* kClassNames[kMiniGamesCount] = {"TBattleShips", "TMiniSuperKulki", "TMiniPuzzles",
                                                      "TMiniTetris",  "TMiniWordSearch", "TMiniMineSweeper"};

bool ValidIndex(int index) { return index >= 0 && index < kMiniGamesCount; }

}  // namespace

const char* MiniGameGlobalName(int index) { return ValidIndex(index) ? kGlobalNames[index] : ""; }

Ref<TMiniGameBase>& MiniGameGlobal(int index) {
    switch (index) {
    case kMiniBattleShips: return miniGamesState.MiniBattleShips;
    case kMiniSuperKulki: return miniGamesState.MiniSuperKulki;
    case kMiniPuzzles: return miniGamesState.MiniPuzzles;
    case kMiniTetris: return miniGamesState.MiniTetris;
    case kMiniWordSearch: return miniGamesState.MiniWordSearch;
    default: return miniGamesState.MiniMineSweeper;
    }
}

Ref<TAppScreen> MiniGameScreenAt(int index) {
    if (!ValidIndex(index)) return nullptr;
    if (Ref<TMiniGameBase> game = MiniGameGlobal(index)) return game;
    return GameScreenNamed(kGlobalNames[index]);
}

int MiniGameIndexOf(const TAppScreen* screen) {
    if (!screen) return -1;
    for (int i = 0; i < kMiniGamesCount; ++i)
        if (MiniGameGlobal(i).get() == screen) return i;
    for (int i = 0; i < kMiniGamesCount; ++i)
        if (IsInstanceOf(screen, kClassNames[i])) return i;
    return -1;
}

int MiniGamePrice(int index) { return ValidIndex(index) ? miniGamesState.UnlockPrice[size_t(index)] : 0; }

void ShowOnlyGame(std::vector<Ref<TGameObject>>& pictures, int index) {
    for (auto& g : pictures)
        if (g) g->Disable();
    if (index >= 0 && index < int(pictures.size()) && pictures[size_t(index)]) pictures[size_t(index)]->Enable();
}

}  // namespace eg
