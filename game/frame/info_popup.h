#pragma once
// The game's one message box: a text with an OK and a Cancel button, each running the caller's
// callback and then closing the box. Every confirmation and notice of the game goes through ShowInfo.
#include <functional>
#include <string>

#include "engine/ui/uilightbutton.h"
#include "engine/ui/uitextbox.h"
#include "game/frame/game_screen.h"
#include "game/frame/frame_state.h"

namespace eg {

// A button's callback; an empty one is none (the button is not shown). Its result is ignored.
using PopUpCallback = std::function<int()>;

class TInfoPopUp : public TPopUp {
public:
    Ref<TUILightButton> Button_Ok;
    Ref<TUILightButton> Button_Cancel;
    Ref<TUITextBox> Text;
    PopUpCallback OnYes;
    PopUpCallback OnNo;

    TInfoPopUp();
    const ClassInfo* GetClass() const override;

    int OnSetup() override;
    int OnInterface() override;
    virtual int SetText(const std::string& text);
    virtual int GoOk();
    virtual int GoCancel();
    // Shows the buttons that have a callback; a lone button stands in the middle of the pair's places.
    virtual int PlaceButtons();

private:
    float okX_ = 0, cancelX_ = 0;
    bool placesKnown_ = false;
};

Ref<TInfoPopUp> CreateInfoPopUp();
// Shows the message over whatever is current; onOk and onCancel replace the stored callbacks, and a
// button without one is hidden.
int ShowInfo(const std::string& text, PopUpCallback onOk, PopUpCallback onCancel);

void RegisterInfoPopUpClass();

}  // namespace eg
