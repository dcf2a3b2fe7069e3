/*
 * Drives one shared message box. ShowInfo puts the text and both callbacks into the pop-up held by
 * frameState, lays out the buttons and shows it; a click then reaches OnInterface, which runs the
 * matching callback and hides the box. The buttons' places are recorded at setup, so OnSetup has
 * to run before a layout can centre a lone button.
 */
#include "game/frame/info_popup.h"

#include <utility>

#include "core/reflect.h"

namespace eg {

namespace {

constexpr int kShowMs = 300;
constexpr int kHideMs = 250;

// A callback runs from a copy: it may call ShowInfo, which replaces the stored one while it runs.
int RunCallback(const PopUpCallback& stored) {
    PopUpCallback run = stored;
    if (run) run();
    return 0;
}

}  // namespace

TInfoPopUp::TInfoPopUp() {
    ShowAnimTime = kShowMs;
    HideAnimTime = kHideMs;
}

const ClassInfo* TInfoPopUp::GetClass() const { return FindClass("TInfoPopUp"); }

int TInfoPopUp::OnSetup() {
    Button_Ok = Cast<TUILightButton>(FindObject("Button_Ok"));
    Button_Cancel = Cast<TUILightButton>(FindObject("Button_Cancel"));
    Text = Cast<TUITextBox>(FindObject("Text"));
    // Centring needs both places; if a button or its Dim is missing, PlaceButtons still enables
    // and disables but moves nothing.
    placesKnown_ = Button_Ok && Button_Cancel && Button_Ok->Dim && Button_Cancel->Dim;
    if (placesKnown_) {
        okX_ = Button_Ok->Dim->x;
        cancelX_ = Button_Cancel->Dim->x;
    }
    return 0;
}

int TInfoPopUp::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (clicked == Button_Ok) return GoOk();
    if (clicked == Button_Cancel) return GoCancel();
    return 0;
}

int TInfoPopUp::SetText(const std::string& text) {
    if (Text) Text->SetText(text);
    return 0;
}

// The callback runs first, so what it does happens while the message is still shown.
int TInfoPopUp::GoOk() {
    RunCallback(OnYes);
    return HidePop(Self<TInfoPopUp>());
}

int TInfoPopUp::GoCancel() {
    RunCallback(OnNo);
    return HidePop(Self<TInfoPopUp>());
}

int TInfoPopUp::PlaceButtons() {
    const bool ok = static_cast<bool>(OnYes), cancel = static_cast<bool>(OnNo);
    if (Button_Ok) ok ? Button_Ok->Enable() : Button_Ok->Disable();
    if (Button_Cancel) cancel ? Button_Cancel->Enable() : Button_Cancel->Disable();
    if (!placesKnown_) return 0;
    // With places at 400 and 600 a lone button stands at 500. The recorded places are used, not
    // the current ones, so repeated messages do not shift the buttons.
    const float middle = (okX_ + cancelX_) * 0.5f;
    Button_Ok->Dim->x = ok && !cancel ? middle : okX_;
    Button_Cancel->Dim->x = cancel && !ok ? middle : cancelX_;
    return 0;
}

Ref<TInfoPopUp> CreateInfoPopUp() {
    auto p = New<TInfoPopUp>();
    p->Init(105, "Info");
    return p;
}

int ShowInfo(const std::string& text, PopUpCallback onOk, PopUpCallback onCancel) {
    Ref<TInfoPopUp> p = frameState.InfoPopUp;
    // Without a box the message is dropped and neither callback runs.
    if (!p) return 0;
    p->SetText(text);
    p->OnYes = std::move(onOk);
    p->OnNo = std::move(onCancel);
    // Decides from OnYes and OnNo, so both must be stored first.
    p->PlaceButtons();
    ShowPop(p);
    return 0;
}

void RegisterInfoPopUpClass() {
    ClassInfo& c = RegisterClassOf<TInfoPopUp>("TInfoPopUp", "TPopUp");
    EG_FIELD(c, TInfoPopUp, Button_Ok);
    EG_FIELD(c, TInfoPopUp, Button_Cancel);
    EG_FIELD(c, TInfoPopUp, Text);
    EG_METHOD(c, TInfoPopUp, GoOk);
    EG_METHOD(c, TInfoPopUp, GoCancel);
}

}  // namespace eg
