/*
 * Puts pop-ups on the screen list and takes them off, driving the screen's own start and leave
 * steps. ShowPopUp and HidePopUp turn to the list first and then run the pop-up's Show or Hide.
 */
#include "engine/scene/popup.h"

#include "engine/base/folders.h"
#include "engine/scene/screen_list.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

namespace eg {

const ClassInfo* TAppPopUp::GetClass() const { return FindClass("TAppPopUp"); }

int TAppPopUp::Init(int id, const std::string& name) {
    Id = id;
    Name = name;
    RegisterVariables();
    ScreenList::AddPopUp(Self<TAppPopUp>());
    // OnInit comes last, so a derived pop-up finds its id and name already set.
    OnInit();
    return 0;
}

// A pop-up named "Pause" has its files in "Pause/" below AppPopUpsFolder.
std::string TAppPopUp::GetUrl() { return baseState.AppPopUpsFolder + Name + "/"; }

int TAppPopUp::Show() {
    Start();
    Prepare();
    OnShow();
    return 0;
}

int TAppPopUp::Hide() {
    Leave();
    if (auto s = sceneState.CurrScreen) s->ResetUI();
    return 0;
}

int ShowPopUp(const Ref<TAppPopUp>& popUp) {
    ScreenList::ShowPopUpNow(popUp);
    if (popUp) popUp->Show();
    return 0;
}

int HidePopUp(const Ref<TAppPopUp>& popUp) {
    ScreenList::HidePopUpNow(popUp);
    if (popUp) popUp->Hide();
    return 0;
}

void RegisterPopUpClass() {
    RegisterClassOf<TAppPopUp>("TAppPopUp", "TAppScreen");
}

}  // namespace eg
