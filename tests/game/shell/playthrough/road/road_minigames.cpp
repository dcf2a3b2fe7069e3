// The road through the mini-games: each bought in the chooser and played to its end.
#include <memory>
#include <set>

#include "engine/runtime/mainloop.h"
#include "engine/runtime/shots.h"
#include "engine/scene/popup.h"
#include "engine/scene/screen.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/mini_tutorial.h"
#include "game/minigames/minigames_state.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "tests/game/shell/playthrough/road/road_mini.h"
#include "tests/game/shell/playthrough/road/roads.h"

namespace road {

namespace mini {

namespace {

// Read afresh inside each step rather than kept; it can be null, so callers test it first.
eg::Ref<eg::TProfile> Player() { return eg::profileState.Profile; }

}  // namespace

void PopUp(Road& r, const std::string& game, const std::string& name, int maxFrames) {
    r.Then(game + ": the " + name + " pop-up", Settled([name] { return TopPopUpIs(name); }), maxFrames);
}

void Press(Road& r, const std::string& game, const std::string& object) {
    r.Press(object, game + ": press " + object);
}

// Asks only that the screen is current, without Settled and without ruling out a pop-up over it:
// after a purchase the tutorial question may already be lying on top.
void AwaitTheScreen(Road& r, const std::string& game, const std::string& screen, int maxFrames) {
    r.Wait(game + ": the " + screen + " screen", [screen] { return ScreenIs(screen); }, maxFrames);
}

// The set lives for the whole run and is shared by all the games, so a name must be unique among
// them. Steps can call this on frame after frame: the mine field asks again for each mine it
// flags, and only the first insert takes the shot.
void ShotOnce(const std::string& name) {
    static std::set<std::string> taken;
    if (taken.insert(name).second) eg::ShotWhenDrawn(name);
}

// Leaves the road at the pop-up called next when one is given, and then screen is not waited for;
// otherwise it ends on the game's screen with no pop-up left over it.
void AnswerTheTutorialQuestion(Road& r, const std::string& game, int index, const std::string& screen,
                               const std::string& next) {
    PopUp(r, game, "Info");
    r.Wait(game + ": it asks whether to show the rules", [index] {
        auto p = Player();
        return p && p->MiniGamesTutorialQuestion[size_t(index)] == 1;
    }, 1);
    Press(r, game, "Button_Ok");
    PopUp(r, game, "MiniTutorial");
    r.Wait(game + ": the help opens at this game's page", [index] {
        return eg::miniGamesState.MiniTutorialPopUp && eg::miniGamesState.MiniTutorialPopUp->CurrLessonInd == index;
    }, 1);
    Press(r, game, "Close");
    if (!next.empty()) return PopUp(r, game, next);
    r.Then(game + ": back in the game", Settled([screen] { return ScreenIs(screen) && !eg::GetCurrAppPopUp(); }),
           600);
}

namespace {

// The index picks both the chooser's button and the entries in the profile's arrays. The screen
// name is checked twice, on entering the game and as the source of the won pop-up, while the tag
// only labels steps.
struct Game {
    int index;
    const char* tag;
    const char* screen;
    // Called between the purchase and the win, so it has to leave the road where the MiniSummary
    // pop-up comes up.
    void (*play)(Road&);
};

// The order a player meets them in the chooser's description, not the chooser's own order.
constexpr Game kGames[] = {
    {eg::kMiniBattleShips, "battleships", "Mini_BattleShips", PlayBattleships},
    {eg::kMiniSuperKulki, "marbles", "Mini_Balls", PlayMarbles},
    {eg::kMiniTetris, "falling blocks", "Mini_Blocks", PlayBlocks},
    {eg::kMiniWordSearch, "word search", "Mini_WordSearch", PlayWordSearch},
    {eg::kMiniMineSweeper, "mine field", "Mini_Mines", PlayMineField},
    {eg::kMiniPuzzles, "picture swap", "Mini_Puzzles", PlayPictureSwap},
};

// From the title: the chooser, the game bought through its confirmation (the price paid), and the
// game started with a second click of its button.
void BuyAndStart(Road& r, const Game& g) {
    const std::string tag = g.tag, button = "MiniGame" + std::to_string(g.index);
    const int index = g.index;
    Press(r, tag, "BonusGames");
    PopUp(r, tag, "PickMiniGames");
    // Shared because one step writes it and a later one reads it, both after this function has
    // returned.
    auto goldBefore = std::make_shared<int>(0);
    // Has to come before the purchase: a game already unlocked would charge nothing, and the price
    // check below would have nothing to measure.
    r.Do(tag + ": the gold before buying", [goldBefore, index](Road& road) {
        auto p = Player();
        if (!p) return road.Fail("no current player");
        if (p->MiniGamesUnlocked[size_t(index)]) return road.Fail("the game is bought already");
        if (!p->CanAffordToPay(eg::MiniGamePrice(index))) road.Fail("the player cannot afford the game");
        *goldBefore = p->Gold;
    });
    Press(r, tag, button);
    PopUp(r, tag, "PayForMiniGame");
    Press(r, tag, "Button_Ok");
    PopUp(r, tag, "PickMiniGames");
    // The match is exact: with 5000 gold before and a price of 1000, only 4000 passes.
    r.Wait(tag + ": bought, its price paid", [goldBefore, index] {
        auto p = Player();
        return p && p->MiniGamesUnlocked[size_t(index)] == 1 && p->Gold == *goldBefore - eg::MiniGamePrice(index);
    }, 1);
    // The same button as before; now that the game is unlocked it starts it instead of asking for
    // payment.
    Press(r, tag, button);
    AwaitTheScreen(r, tag, g.screen);
}

// The won pop-up over the game, its reward paid; its Menu back to the title.
void LeaveThroughTheWin(Road& r, const Game& g) {
    const std::string tag = g.tag;
    PopUp(r, tag, "MiniSummary", 600);
    // Comparing the source's name ties the pop-up to this game, so a summary left from the game
    // before does not pass.
    r.Wait(tag + ": the won pop-up is this game's and has paid", [screen = std::string(g.screen)] {
        return eg::miniGamesState.MiniSummary && eg::miniGamesState.MiniSummary->Source && eg::miniGamesState.MiniSummary->Source->Name == screen &&
               eg::miniGamesState.MiniSummary->isPaid == 1;
    }, 1);
    Press(r, tag, "Menu");
    // The next game's purchase begins by pressing BonusGames on the title, so each round must end
    // there.
    r.OnScreen("Title", 1200);
}

}  // namespace

}  // namespace mini

void PlayTheMiniGames(Road& r) {
    for (const mini::Game& g : mini::kGames) {
        mini::BuyAndStart(r, g);
        g.play(r);
        mini::LeaveThroughTheWin(r, g);
    }
}

}  // namespace road
