// The road's start and end: the logos, loading, the title with its pop-ups, continuing and quitting.
#include "engine/runtime/mainloop.h"
#include "tests/game/shell/playthrough/road/roads.h"

namespace road {

namespace {

// The program's end: nothing is left to do but wait for it.
void AwaitTheEnd(Road& r) {
    r.Then("the program ends", [](Road&) { return false; }, 600);
}

}  // namespace

void StartAsNewPlayer(Road& r, const std::string& name) {
    // The launcher, the logos and the loading come before; with no player yet, the title asks for
    // a name at once.
    r.OnPopUp("EnterName", 7200).Type(name).Press("Button_Ok").OnScreen("Title");
}

void StartAgain(Road& r) { r.OnScreen("Title", 7200); }

void ContinueTheGame(Road& r) {
    r.Press("Play").OnPopUp("ContinueGame").Press("ButtonContinue");
}

void Quit(Road& r) {
    r.Press("Quit").OnPopUp("Info").Press("Button_Ok");
    AwaitTheEnd(r);
}

bool BuildRoad(const std::string& which, Road& r) {
    if (which == "first") {
        StartAsNewPlayer(r, "ACE");
        PlayTheTutorial(r);
        WinTheFirstLevel(r);
        LoseALevel(r);
        Quit(r);
        return true;
    }
    if (which == "again") {
        StartAgain(r);
        ContinueTheGame(r);
        BackToTheTitleThroughTheMap(r);
        Quit(r);
        return true;
    }
    if (which == "minis") {
        StartAgain(r);
        PlayTheMiniGames(r);
        Quit(r);
        return true;
    }
    return false;
}

}  // namespace road
