/*
 * Holds the shared record of the mini-games and translates between catalog indexes, screens and
 * prices. The kSlots table links each index to a member of the record, and the lookups by index or
 * by screen go through it. Slots are empty until a game's create function fills them, so the
 * lookups fall back to the catalog's screen and class names.
 */
#include "game/minigames/minigames_state.h"

#include "core/state_records.h"

#include <iterator>
#include <string>

#include "core/assert.h"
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
EG_STATE_RECORD(miniGamesState);

// Assigning a fresh record drops the references, prices and hooks it held, so the screens have to
// be created again before their slots are of use.
void MiniGamesState::Reset() {
    *this = MiniGamesState();
    miniGamesState.TPickMiniGames.ClassAfford = {};
}

namespace {

// The record's slot of each catalog row, in the rows' order.
constexpr Ref<TMiniGameBase> MiniGamesState::*kSlots[] = {
    &MiniGamesState::MiniBattleShips, &MiniGamesState::MiniSuperKulki, &MiniGamesState::MiniPuzzles,
    &MiniGamesState::MiniTetris,      &MiniGamesState::MiniWordSearch, &MiniGamesState::MiniMineSweeper};
// This checks the number of slots but not their order: two swapped entries would compile and mix
// up two games.
static_assert(std::size(kSlots) == size_t(kMiniGamesCount), "one record slot a catalog row");

}  // namespace

const char* MiniGameGlobalName(int index) { return MiniGameAt(index).global; }

Ref<TMiniGameBase>& MiniGameGlobal(int index) {
    EG_ASSERT_MSG(IsMiniGameIndex(index), "no mini-game of index " + std::to_string(index));
    // The index is tested again after the assertion, so a wrong one does not reach kSlots even if
    // execution goes on.
    if (IsMiniGameIndex(index)) return miniGamesState.*kSlots[index];
    // A wrong caller gets a slot of no game, emptied again each time, never a neighbour's.
    static Ref<TMiniGameBase> spare;
    spare = nullptr;
    return spare;
}

Ref<TAppScreen> MiniGameScreenAt(int index) {
    // Testing here keeps a wrong index from raising the error in MiniGameGlobal; the caller just
    // gets none.
    if (!IsMiniGameIndex(index)) return nullptr;
    if (Ref<TMiniGameBase> game = MiniGameGlobal(index)) return game;
    return GameScreenNamed(MiniGameAt(index).global);
}

int MiniGameIndexOf(const TAppScreen* screen) {
    // An empty slot also holds null, so a null screen would otherwise match the first game not yet
    // created.
    if (!screen) return -1;
    // All slots are compared by identity before any class name is tried; the second pass catches a
    // game screen that its slot does not hold.
    for (int i = 0; i < kMiniGamesCount; ++i)
        if (MiniGameGlobal(i).get() == screen) return i;
    for (int i = 0; i < kMiniGamesCount; ++i)
        if (IsInstanceOf(screen, MiniGameAt(i).className)) return i;
    return -1;
}

int MiniGamePrice(int index) { return IsMiniGameIndex(index) ? miniGamesState.TPickMiniGames.UnlockPrice[size_t(index)] : 0; }

void ShowOnlyGame(std::vector<Ref<TGameObject>>& pictures, int index) {
    // Everything is hidden first, so an index out of range or an empty entry leaves no picture
    // showing.
    for (auto& g : pictures)
        if (g) g->Disable();
    if (index >= 0 && index < int(pictures.size()) && pictures[size_t(index)]) pictures[size_t(index)]->Enable();
}

}  // namespace eg
