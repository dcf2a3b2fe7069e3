#pragma once
// The mini-games' help pop-up ("MiniTutorial"): one page of rules per game in one file, exactly one
// shown at a time; the page chosen last stays chosen.
#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/ui/uilightbutton.h"
#include "game/minigames/minigames_state.h"
#include "game/frame/game_screen.h"

namespace eg {

class TMiniTutorialPopUp : public TPopUp {
public:
    Ref<TUILightButton> Button_Close;
    // The pages by mini-game index, found by the catalog rows' help pages.
    std::vector<Ref<TGameObject>> Lessons = std::vector<Ref<TGameObject>>(kMiniGamesCount);
    int CurrLessonInd = 0;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnInterface() override;
    // Shows page i only; the caller then shows the pop-up.
    virtual int SetLesson(int i);
};

// Pop-up 123123 "MiniTutorial", kept in MiniTutorialPopUp.
Ref<TMiniTutorialPopUp> CreateMiniTutorialPopUp();

void RegisterMiniTutorialClass();

}  // namespace eg
