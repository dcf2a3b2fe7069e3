#pragma once
// The newsletter offer: after 30 minutes of puzzle play a pop-up asks for a name and an e-mail
// address and signs the player up (1000 gold on a real subscription), or hears "Maybe" (ask again
// after another 30 minutes) or, from its fourth showing on, "don't show this again".
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/popup.h"
#include "game/online/enter_text.h"
#include "game/online/newsletter_sender.h"

namespace eg {

class TUIButton;
class TUILightButton;
class TUILabel;

class TNewsletter : public TAppPopUp {
public:
    std::string txtInvalidAdress;
    std::string txtSomeFieldsAreMissing;
    Ref<TGameObject> Center;
    Ref<TEnterTextObject> CurrEnter;
    Ref<TEnterTextObject> EntName;
    Ref<TEnterTextObject> EntAdress;
    Ref<TUIButton> ButtonMaybe;
    Ref<TUIButton> ButtonSign;
    std::vector<Ref<TUILightButton>> ButtonDont = std::vector<Ref<TUILightButton>>(2);  // [0] "ButtonOn", [1] "ButtonOff"
    std::function<int()> OnResult;
    float dAlpha = 0;

    // The line under the fields that says a sign-up is under way or why it failed.
    Ref<TUILabel> Status;
    Ref<TAppObj> DontShow;
    // A choice closes the offer: from then on clicks and keys are not the pop-up's any more.
    int isChosen = 0;
    int isSending = 0;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int Interface() override;
    std::string GetUrl() override;
    virtual int GoMaybe();
    virtual int GoSign();

private:
    int SetDontShowFaces();
    int SetStatus(int line);
    int TakeSignUp(SignUp outcome);
};

int InitNewsletter();
Ref<TNewsletter> CreateNewsletterPopUp();
// Called first in every update of the play screen: counts the play time and shows the offer when
// it is due.
int CheckNewsLetter();
// 1 when the offer is due (one count tick per 1000 ms of the application clock at most).
int UPDATE_NEWSLETTER();

void RegisterNewsletterClasses();

}  // namespace eg
