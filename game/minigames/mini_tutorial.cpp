/*
 * Shows the rules page of one mini-game in a pop-up that holds a page for each. Setup stores the
 * pages by catalog index, SetLesson switches to one of them, and the caller then shows the pop-up.
 */
#include "game/minigames/mini_tutorial.h"

#include "core/reflect.h"
#include "platform/os/system.h"

namespace eg {

const ClassInfo* TMiniTutorialPopUp::GetClass() const { return FindClass("TMiniTutorialPopUp"); }

int TMiniTutorialPopUp::OnSetup() {
    Button_Close = Cast<TUILightButton>(FindGameObject("Close"));
    for (int i = 0; i < kMiniGamesCount; ++i) {
        Lessons[size_t(i)] = FindGameObject(MiniGameAt(i).helpPage);
        // A missing page is only reported by its index; its slot stays empty and SetLesson skips
        // it.
        if (!Lessons[size_t(i)]) PrintLine("i = " + std::to_string(i));
    }
    return 0;
}

int TMiniTutorialPopUp::SetLesson(int i) {
    CurrLessonInd = i;
    for (auto& page : Lessons)
        if (page) page->Disable();
    // An index out of range leaves every page hidden, although CurrLessonInd still records it.
    if (i >= 0 && i < int(Lessons.size()) && Lessons[size_t(i)]) Lessons[size_t(i)]->Enable();
    return 0;
}

int TMiniTutorialPopUp::OnInterface() {
    auto clicked = GetClickedUI();
    if (clicked && Button_Close && clicked == Button_Close) HidePop(Self<TPopUp>());
    return 0;
}

Ref<TMiniTutorialPopUp> CreateMiniTutorialPopUp() {
    auto p = New<TMiniTutorialPopUp>();
    p->Init(123123, "MiniTutorial");
    // GoHelp reads this slot and shows nothing while it is empty.
    miniGamesState.MiniTutorialPopUp = p;
    return p;
}

void RegisterMiniTutorialClass() {
    ClassInfo& c = RegisterClassOf<TMiniTutorialPopUp>("TMiniTutorialPopUp", "TPopUp");
    EG_FIELD(c, TMiniTutorialPopUp, Button_Close);
    EG_FIELD(c, TMiniTutorialPopUp, Lessons);
    EG_FIELD(c, TMiniTutorialPopUp, CurrLessonInd);
}

}  // namespace eg
