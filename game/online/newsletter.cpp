/*
 * Runs the newsletter pop-up and decides when it comes up. CheckNewsLetter, hooked into the play
 * screen by InitNewsletter, advances the counters in onlineState and shows the single pop-up made
 * at start-up. While it is open, Interface turns clicks into a refusal, a postponement or a
 * sign-up, and OnUpdate fades the picture, polls a running request and gives the typing to one
 * field. A closing choice sets isChosen and a fade target of 0, and OnUpdate hides the pop-up when
 * the fade gets there. InitNewsletter has to come first, as it sets the hooks and loads the saved
 * counters.
 */
#include "game/online/newsletter.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/runtime/callbacks.h"
#include "engine/services/mouse.h"
#include "engine/runtime/mainloop.h"
#include "engine/ui/uibutton.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "engine/values/rgb.h"
#include "game/online/online_state.h"
#include "game/play/play_state.h"
#include "game/frame/info_popup.h"
#include "game/frame/frame_state.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

// Alpha change per unit of baseState.delta: at a delta of 1 a full fade takes about 20 updates.
constexpr float kFadeStep = 0.05f;
constexpr int kDueMinutes = 30;
constexpr int kKeyF10 = 121;
// The offer's first showings leave out the way to refuse it for good.
constexpr int kShowingsWithoutDontShow = 3;
constexpr int kFieldMargin = 20;

// Lines of the pop-up's text file.
constexpr int kTxtSending = 8;
constexpr int kTxtFailed = 9;

template <class T> Ref<T> Find(TAppScreen& s, const std::string& name) { return Cast<T>(s.FindObject(name)); }

}  // namespace

// The lookup goes by string, so the name must equal the one given in RegisterNewsletterClasses.
const ClassInfo* TNewsletter::GetClass() const { return FindClass("TNewsletter"); }

std::string TNewsletter::GetUrl() { return baseState.BDir + "Branding/Newsletter/"; }

int TNewsletter::OnSetup() {
    Center = FindGameObject("Center");
    EntName = Find<TEnterTextObject>(*this, "Name");
    EntAdress = Find<TEnterTextObject>(*this, "Adress");
    ButtonMaybe = Find<TUIButton>(*this, "ButtonMaybe");
    ButtonSign = Find<TUIButton>(*this, "ButtonSign");
    ButtonDont[0] = Find<TUILightButton>(*this, "ButtonOn");
    ButtonDont[1] = Find<TUILightButton>(*this, "ButtonOff");
    DontShow = FindObject("DontShow");
    Status = Find<TUILabel>(*this, "Status");
    txtInvalidAdress = "The typed email address is invalid.";
    txtSomeFieldsAreMissing = "You need to fill up the form.";
    return 0;
}

int TNewsletter::OnPrepare() {
    auto& s = onlineState;
    // Alpha 0 with a target of 1 makes OnUpdate fade the pop-up in. The same object serves every
    // showing, so the previous showing's choice, status line and typed text are wiped as well.
    if (Center && Center->RGB) Center->RGB->a = 0.0f;
    dAlpha = 1.0f;
    isChosen = 0;
    isSending = 0;
    SetStatus(0);
    CurrEnter = nullptr;
    if (EntName) EntName->CurrText.clear();
    if (EntAdress) EntAdress->CurrText.clear();
    // Raised before the test below, so counts 1 to 3 hide the refusal and count 4 is the first to
    // offer it. The new count reaches the disk with the next SaveNewsLetter.
    ++s.Newsletter_IleRazy;
    if (DontShow) s.Newsletter_IleRazy <= kShowingsWithoutDontShow ? DontShow->Disable() : DontShow->Enable();
    return SetDontShowFaces();
}

int TNewsletter::SetDontShowFaces() {
    // The two buttons are two faces of one flag: [0] is enabled once the offer is declined, [1]
    // until then. OnUpdate calls this too, so a click shows while the pop-up fades out.
    const bool declined = onlineState.Newsletter_NiePokazujWiecej != 0;
    if (ButtonDont[1]) declined ? ButtonDont[1]->Disable() : ButtonDont[1]->Enable();
    if (ButtonDont[0]) declined ? ButtonDont[0]->Enable() : ButtonDont[0]->Disable();
    return 0;
}

int TNewsletter::SetStatus(int line) {
    if (Status) Status->SetText(line ? GetTxt(line) : std::string());
    return 0;
}

int TNewsletter::OnUpdate() {
    if (Center && Center->RGB) {
        float& a = Center->RGB->a;
        // The step is clamped to the target: from 0.98 a step of 0.05 lands on 1.0, not 1.03, so
        // the fade cannot swing around its goal.
        if (a < dAlpha) a = std::min(dAlpha, a + kFadeStep * baseState.delta);
        else if (a > dAlpha) a = std::max(dAlpha, a - kFadeStep * baseState.delta);
        // Both tests are needed: a pop-up that is just opening also has alpha 0, but its target is
        // 1.
        if (a <= 0.0f && dAlpha <= 0.0f) return HidePopUp(Self<TAppPopUp>());
    }
    if (isSending) TakeSignUp(PollNewsletterSend());
    if (!CurrEnter) CurrEnter = EntName;
    // A click in a field gives it the typing; the field's picture reaches a little round its text.
    if (!isChosen && servicesState.Mouse.LeftPressed)
        for (const auto& field : {EntName, EntAdress})
            if (field && field->Dim &&
                Mouse::InRect(int(field->x) - kFieldMargin, int(field->y) - kFieldMargin,
                              int(field->Dim->w) + 2 * kFieldMargin, int(field->Dim->h) + 2 * kFieldMargin))
                CurrEnter = field;
    if (!isChosen && (KeyHit(KEY_TAB) || KeyHit(KEY_ENTER))) {
        // From the name the typing moves to the address, from anything else to the name.
        CurrEnter = CurrEnter == EntName ? EntAdress : EntName;
        FlushKeys();
    }
    // Once a choice is made (or while it is being sent) the fields take no more typing.
    const bool typing = !isChosen && !isSending;
    // CurrEnter equals one field at most, so a key press cannot land in both.
    if (EntName) EntName->isTurnedOn = typing && CurrEnter == EntName;
    if (EntAdress) EntAdress->isTurnedOn = typing && CurrEnter == EntAdress;
    return SetDontShowFaces();
}

int TNewsletter::Interface() {
    auto clicked = GetClickedUI();
    // Stops a second click from reversing a choice during the fade or starting another request
    // beside the running one.
    if (!clicked || isChosen || isSending) return 0;
    auto& s = onlineState;
    if (clicked == ButtonDont[0] || clicked == ButtonDont[1]) {
        // Set before saving, because SaveNewsLetter writes the marker file only when this flag is
        // nonzero.
        s.Newsletter_NiePokazujWiecej = 1;
        SaveNewsLetter();
        isChosen = 1;
        dAlpha = 0.0f;
        return 0;
    }
    if (clicked == ButtonMaybe) return GoMaybe();
    if (clicked == ButtonSign) return GoSign();
    return 0;
}

int TNewsletter::GoMaybe() {
    auto& s = onlineState;
    // Both counters restart, so the full wait runs again, and saving them makes that hold after a
    // restart of the game.
    s.Newsletter_Seconds = 0;
    s.Newsletter_Minutes = 0;
    SaveNewsLetter();
    isChosen = 1;
    dAlpha = 0.0f;
    return 0;
}

int TNewsletter::GoSign() {
    const std::string name = Trim(EntName ? EntName->CurrText : std::string());
    const std::string email = Trim(EntAdress ? EntAdress->CurrText : std::string());
    const std::string started = SendToNewsletter(name, email);
    // A press that comes too soon leaves the form as it is, without a message; another non-empty
    // text means that nothing went out and shows the failure line.
    if (started == "Too Fast") return 0;
    if (!started.empty()) return TakeSignUp(SignUp::Failed);
    // Must precede the poll below: TakeSignUp clears it, so a request that ends at once would
    // otherwise leave the form locked.
    isSending = 1;
    SetStatus(kTxtSending);
    return TakeSignUp(PollNewsletterSend());
}

int TNewsletter::TakeSignUp(SignUp outcome) {
    auto& s = onlineState;
    // Sending and None change nothing. The other outcomes free the form, and only Subscribed gets
    // past the switch and closes the pop-up; after the rest the player can correct the fields and
    // try again.
    if (outcome == SignUp::Sending || outcome == SignUp::None) return 0;
    isSending = 0;
    SetStatus(0);
    switch (outcome) {
        case SignUp::InvalidAddress: return ShowInfo(txtInvalidAdress, [] { return EmptyFunction(); }, nullptr);
        case SignUp::FieldsMissing: return ShowInfo(txtSomeFieldsAreMissing, [] { return EmptyFunction(); }, nullptr);
        case SignUp::TooFast: return 0;
        case SignUp::Failed: return SetStatus(kTxtFailed);
        default: break;
    }
    // Subscribed. The flag goes from 0 to 1 once, and only that change pays.
    const bool pays = !s.Newsletter_Zapisany;
    s.Newsletter_NiePokazujWiecej = 1;
    s.Newsletter_Zapisany = 1;
    SaveNewsLetter();
    isChosen = 1;
    dAlpha = 0.0f;
    if (pays && OnResult) OnResult();
    return 0;
}

// ---- The offer's timing ----

int UPDATE_NEWSLETTER() {
    auto& s = onlineState;
    if (frameState.CheatsMode && KeyDown(kKeyF10)) return 1;
    const int now = AppMilliSecs();
    if (now > s.Newsletter_NextSecond) {
        // Counted from now, not from the missed tick: a call after a 5000 ms gap adds one second,
        // not five.
        s.Newsletter_NextSecond = now + 1000;
        if (++s.Newsletter_Seconds >= 60) {
            s.Newsletter_Seconds = 0;
            ++s.Newsletter_Minutes;
        }
        // Stays due on each later tick until GoMaybe zeroes the minutes.
        if (s.Newsletter_Minutes >= kDueMinutes) return 1;
    }
    return 0;
}

int CheckNewsLetter() {
    auto& s = onlineState;
    // Tested before the counting, so no time adds up once the player has subscribed or refused.
    if (!s.NewsLetterOn || s.Newsletter_Zapisany || s.Newsletter_NiePokazujWiecej) return 0;
    if (!UPDATE_NEWSLETTER() || !s.NewsLetterPopUp) return 0;
    // The minutes are not reset by showing the offer, so without this test the next tick could
    // open it a second time.
    if (auto screen = GetCurrAppScreen(); screen && screen->isPopUp(s.NewsLetterPopUp)) return 0;
    return ShowPopUp(s.NewsLetterPopUp);
}

Ref<TNewsletter> CreateNewsletterPopUp() {
    auto p = New<TNewsletter>();
    p->Init(0, "Newsletter");
    return p;
}

int InitNewsletter() {
    auto& s = onlineState;
    s.NewsLetterOn = FileType(baseState.BDir + "Branding/newsletter");
    PrintLine("NewsLetterOn = " + std::to_string(s.NewsLetterOn));
    // The play screen stands below: it reaches the offer through the hooks it owns.
    playState.NewsletterCheck = [] { CheckNewsLetter(); };
    // The reward is stored in the pop-up and runs only from TakeSignUp; a later call replaces the
    // earlier one.
    playState.NewsletterReward = [](std::function<int()> reward) {
        if (onlineState.NewsLetterPopUp) onlineState.NewsLetterPopUp->OnResult = std::move(reward);
    };
    // The hooks above are set even when the newsletter is off, since both check onlineState when
    // they are called.
    if (!s.NewsLetterOn) return 0;
    s.server = LoadNewsletterServer(baseState.BDir + "Branding/Newsletter/Server.txt");
    s.NewsLetterPopUp = CreateNewsletterPopUp();
    // Needs NewsLetterOn to be set already; with 0 it returns without reading anything.
    LoadNewsLetter();
    return 0;
}

void RegisterNewsletterClasses() {
    RegisterEnterTextClass();
    {
        ClassInfo& c = RegisterClassOf<TNewsletter>("TNewsletter", "TAppPopUp");
        EG_FIELD(c, TNewsletter, txtInvalidAdress);
        EG_FIELD(c, TNewsletter, txtSomeFieldsAreMissing);
        EG_FIELD(c, TNewsletter, Center);
        EG_FIELD(c, TNewsletter, CurrEnter);
        EG_FIELD(c, TNewsletter, EntName);
        EG_FIELD(c, TNewsletter, EntAdress);
        EG_FIELD(c, TNewsletter, ButtonMaybe);
        EG_FIELD(c, TNewsletter, ButtonSign);
        EG_FIELD(c, TNewsletter, ButtonDont);
        EG_FIELD(c, TNewsletter, dAlpha);
        EG_METHOD(c, TNewsletter, GoMaybe);
        EG_METHOD(c, TNewsletter, GoSign);
    }
    RegisterSendHttpClasses();
    RegisterNewsletterSenderClass();
    RegisterBGKClasses();
}

}  // namespace eg
