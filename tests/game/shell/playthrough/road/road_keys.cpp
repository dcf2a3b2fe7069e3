// The road of a player who leaves and answers with the keyboard: on every screen and pop-up Escape
// and Return, with what each must lead to. A row is one thing the player does (a key, or a click
// that brings the next screen up) and what is then on top, settled, and what else must hold.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/runtime/mainloop.h"
#include "engine/scene/popup.h"
#include "engine/ui/uitextbox.h"
#include "game/diary_map/diary.h"
#include "game/diary_map/diary_reveal.h"
#include "game/frame/frame_state.h"
#include "game/frame/info_popup.h"
#include "game/minigames/minigames_state.h"
#include "game/minigames/pick_mini_games.h"
#include "game/online/newsletter_sender.h"
#include "game/online/online_state.h"
#include "game/play/main_game.h"
#include "game/player/profile.h"
#include "game/player/profile_manager.h"
#include "game/player/profile_state.h"
#include "platform/input/input.h"
#include "tests/game/shell/playthrough/road/roads.h"
#include "engine/scene/scene_state.h"

namespace road {

namespace {

constexpr int kEsc = eg::KEY_ESCAPE;
constexpr int kRet = eg::KEY_RETURN;

struct Row {
    int key;            // the key pressed, or 0 for a click of `press`
    const char* press;  // an object of the topmost screen or pop-up
    const char* top;    // then the topmost pop-up, or the current screen when none is shown
    std::function<bool()> holds = nullptr;
    const char* what = "";  // names what `holds` checks
};

// The named pop-up is the topmost, or the named screen current with none over it; and it takes
// input (a pop-up drops it while it opens, the key as the click).
bool TopIs(const std::string& name) {
    auto top = eg::GetCurrAppPopUp();
    if (top) return top->Name == name && top->isTakingInput();
    return ScreenIs(name) && eg::sceneState.CurrScreen->isTakingInput();
}

void Walk(Road& r, std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        if (row.key) r.Key(row.key);
        else r.Press(row.press);
        const std::string top = row.top;
        const std::string after = row.key ? std::string(row.key == kEsc ? "Escape" : row.key == kRet ? "Return"
                                                                                                     : "key")
                                          : std::string("press ") + row.press;
        r.Then(after + ": " + top + " on top", Settled([top] { return TopIs(top); }));
        if (row.holds) r.Wait(after + ": " + row.what, row.holds, 1);
    }
}

eg::Ref<eg::TProfile> Player() { return eg::profileState.Profile; }
eg::Ref<eg::TMainGame> Game() { return eg::Cast<eg::TMainGame>(eg::FindAppScreen("MainGame")); }

bool InPlay() {
    auto game = Game();
    return game && eg::sceneState.CurrScreen == game && !eg::GetCurrAppPopUp() &&
           game->State == eg::TMainGame::STATE_GAME;
}

// The message box shows the line of the named screen's numbered text.
std::function<bool()> Says(const char* screen, int line) {
    return [screen, line] {
        auto s = eg::FindAppScreen(screen);
        return s && eg::frameState.InfoPopUp && eg::frameState.InfoPopUp->Text && !s->GetTxt(line).empty() &&
               eg::frameState.InfoPopUp->Text->CurrText == s->GetTxt(line);
    };
}

void AwaitPlay(Road& r, const std::string& what) {
    r.Then(what + " in play", [](Road&) { return InPlay(); }, 1800);
}

}  // namespace

void AnswerWithKeys(Road& r) {
    r.OnPopUp("EnterName", 7200).Type("KEYS");
    const int mines = eg::kMiniMineSweeper;
    const std::string mineButton = "MiniGame" + std::to_string(mines);
    auto player = [] { return Player() && Player()->Name == "KEYS"; };
    Walk(r, {
        {kRet, nullptr, "Title", player, "the name is taken"},
        // The title: Escape asks the quit question, whose Escape is its Cancel.
        {kEsc, nullptr, "Info", Says("Title", 5), "the quit question"},
        {kEsc, nullptr, "Title"},
        {0, "Profiles", "Profiles"},
        {0, "Button_Delete", "Info"},
        {kEsc, nullptr, "Profiles", [] { return eg::profileState.ProfilesList.size() == 1; }, "nobody deleted"},
        {kEsc, nullptr, "Title"},
        {0, "Settings", "Options"},
        {0, "Button_Credits", "Credits"},
        {kEsc, nullptr, "Options"},
        {kEsc, nullptr, "Title"},
        {0, "Credits", "Awards"},
        {kEsc, nullptr, "Title"},
        {0, "BonusGames", "PickMiniGames"},
        {0, mineButton.c_str(), "LockedBonusGame"},
        {kEsc, nullptr, "PickMiniGames"},
        {kEsc, nullptr, "Title"},
        // The mode choice has nothing to go back to: Escape leaves it open.
        {0, "Play", "GameMode"},
        {kEsc, nullptr, "GameMode"},
        {0, "ButtonHard", "MainGame"},
    });
    AwaitPlay(r, "tutorial level 1");
    auto inTutorial = [] { return Player() && Player()->TutorialLevel == 1; };
    Walk(r, {
        {0, "But_Skip", "Info", Says("MainGame", 11), "the Skip question"},
        {kEsc, nullptr, "MainGame", inTutorial, "still in the tutorial"},
        {kEsc, nullptr, "InGameMenu"},
        {kEsc, nullptr, "MainGame", inTutorial, "still in the tutorial"},
        {0, "But_Skip", "Info"},
        {kRet, nullptr, "Map", [] { return Player() && Player()->TutorialLevel == 0; }, "the tutorial skipped"},
        {0, "Diary", "Diary"},
        {kEsc, nullptr, "Map"},
        // The first level played by the hard rules says what they ask.
        {0, "Play", "Info", Says("MainGame", 13), "the hard rules explained"},
        {kRet, nullptr, "MainGame"},
    });
    AwaitPlay(r, "level 1-1");
    // Gold enough for an offer of a mini-game after the win; the easy rules from here, under which
    // the developer's win key (which uncovers the picture only) wins.
    r.Do("gold for the offer, the easy rules", [](Road& road) {
        if (!Player()) return road.Fail("no current player");
        Player()->Gold = 100000;
        Player()->Mode = 0;
    });
    Walk(r, {
        {'W', nullptr, "Summary"},
        {kEsc, nullptr, "Summary"},
        {kRet, nullptr, "UnlockMini"},
        {kEsc, nullptr, "Diary",
         [] {
             auto p = Player();
             if (!p) return false;
             for (int unlocked : p->MiniGamesUnlocked)
                 if (unlocked) return false;
             return true;
         },
         "the offer declined, nothing bought"},
    });
    r.Wait("the reveal of the picture over", [] {
        auto diary = eg::Cast<eg::TDiary>(eg::sceneState.CurrScreen);
        return diary && diary->ShowEffect && !diary->ShowEffect->isAnimatingNow();
    }, 2400);
    Walk(r, {
        {kEsc, nullptr, "Map"},
        {0, "Play", "MainGame"},
    });
    AwaitPlay(r, "level 1-2");
    Walk(r, {
        {'L', nullptr, "Lose"},
        {kRet, nullptr, "MainGame"},
    });
    AwaitPlay(r, "level 1-2 restarted");
    Walk(r, {
        {kEsc, nullptr, "InGameMenu"},
        {0, "ButtonMap", "Info"},
        {kEsc, nullptr, "InGameMenu"},
        {kEsc, nullptr, "MainGame"},
    });
    AwaitPlay(r, "level 1-2 again");
    // The newsletter's offer, made due by the developer's key: Escape is its Maybe later.
    r.Do("hold F10", [](Road& road) { road.HoldKey(eg::KEY_F1 + 9, 6); });
    r.OnPopUp("Newsletter", 120);
    Walk(r, {
        {kEsc, nullptr, "MainGame",
         [] { return eg::onlineState.Newsletter_NiePokazujWiecej == 0 && eg::onlineState.Newsletter_Minutes == 0; },
         "asked again later"},
    });
    Walk(r, {
        {'L', nullptr, "Lose"},
        {kEsc, nullptr, "Title"},
        {0, "Play", "ContinueGame"},
        {kEsc, nullptr, "Title"},
        {0, "Play", "ContinueGame"},
        {kRet, nullptr, "MainGame"},
    });
    AwaitPlay(r, "the level continued");
    Walk(r, {
        {kEsc, nullptr, "InGameMenu"},
        {0, "ButtonMap", "Info"},
        {kRet, nullptr, "Map"},
        {kEsc, nullptr, "Title"},
        // A mini-game bought with Return after an Escape, its help closed and its Menu question
        // asked with Escape.
        {0, "BonusGames", "PickMiniGames"},
        {0, mineButton.c_str(), "PayForMiniGame"},
        {kEsc, nullptr, "PickMiniGames", [] { return Player() && !Player()->MiniGamesUnlocked[size_t(mines)]; },
         "not bought"},
        {0, mineButton.c_str(), "PayForMiniGame"},
        {kRet, nullptr, "PickMiniGames", [] { return Player() && Player()->MiniGamesUnlocked[size_t(mines)]; },
         "bought"},
        {0, mineButton.c_str(), "Info"},
        {kRet, nullptr, "MiniTutorial"},
        {kEsc, nullptr, "Mini_Mines"},
        {kEsc, nullptr, "Info"},
        {kEsc, nullptr, "Mini_Mines"},
        {kEsc, nullptr, "Info"},
        {kRet, nullptr, "Title"},
        {kEsc, nullptr, "Info", Says("Title", 5), "the quit question"},
    });
    // Return answers it yes: the program ends.
    r.Key(kRet);
    r.Then("the program ends", [](Road&) { return false; }, 600);
}

}  // namespace road
