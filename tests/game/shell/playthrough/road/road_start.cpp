// The road's start and end: the logos, loading, the title with its pop-ups, continuing and quitting.
#include "engine/runtime/mainloop.h"
#include "game/player/profile_manager.h"
#include "game/player/profile_state.h"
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

void VisitTheTitlesPopUps(Road& r) {
    // A second player joins, then the first is picked again.
    r.Press("Profiles").OnPopUp("Profiles").Press("Button_Add").OnPopUp("EnterName").Type("BEA").Press("Button_Ok");
    r.OnPopUp("Profiles").Wait("BEA is the player", [] { return eg::profileState.Profile && eg::profileState.Profile->Name == "BEA"; }, 60);
    r.Do("pick ACE", [](Road& road) {
        auto& list = eg::profileState.ProfilesList;
        for (size_t i = 0; i < list.size() && eg::profileState.Profiles && i < eg::profileState.Profiles->Button_Profile.size(); ++i)
            if (list[i] && list[i]->Name == "ACE" && road.ClickObject(eg::profileState.Profiles->Button_Profile[i])) return;
        road.Fail("ACE is not in the players' list");
    });
    r.Wait("ACE is the player", [] { return eg::profileState.Profile && eg::profileState.Profile->Name == "ACE"; }, 60);
    r.Press("Button_Ok").OnScreen("Title");
    // The options, the music a step quieter, the credits over them.
    r.Press("Settings").OnPopUp("Options").Press("MusicMinus").Press("Button_Credits").OnPopUp("Credits");
    r.Pause(240).Shot("CreditsRolling").Do("click the credits away", [](Road& road) { road.Click(960, 540); });
    r.OnPopUp("Options").Press("Button_Back").OnScreen("Title");
    // The awards gallery, its second page and back.
    r.Press("Credits").OnPopUp("Awards").Press("Next").Pause(40).Shot("AwardsPage2").Press("Prev").Pause(40);
    r.Press("Button_Ok").OnScreen("Title");
}

void StartAgain(Road& r) { r.OnScreen("Title", 7200); }

void Quit(Road& r) {
    r.Press("Quit").OnPopUp("Info").Press("Button_Ok");
    AwaitTheEnd(r);
}

bool BuildRoad(const std::string& which, Road& r) {
    if (which == "first") {
        StartAsNewPlayer(r, "ACE");
        VisitTheTitlesPopUps(r);
        PlayTheTutorial(r);
        WinTheFirstLevel(r);
        LoseALevel(r);
        Quit(r);
        return true;
    }
    if (which == "again") {
        StartAgain(r);
        ContinueTheGame(r);
        SignUpForTheNewsletter(r);
        BackToTheTitleThroughTheMap(r);
        PlayTheMiniGames(r);
        Quit(r);
        return true;
    }
    if (which == "keys") {
        AnswerWithKeys(r);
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
