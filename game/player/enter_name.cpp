/*
 * Lets the player type a profile name and leaf through pictures in a pop-up. ShowEnterName fills
 * in the starting text, the mode flags and the two callbacks before the pop-up opens. Each update
 * then handles the keys, the cursor and the picture, while clicks arrive through OnInterface; keys
 * and buttons end in the same GoOk and GoCancel, so both obey the same rules. The typed text lives
 * in TheEntryText, and the label shows it only after ShowEntry.
 */
#include "game/player/enter_name.h"

#include <utility>

#include "engine/base/clock.h"
#include "engine/runtime/callbacks.h"
#include "engine/scene/registry.h"
#include "game/player/profile.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "core/text.h"

namespace eg {

namespace {

constexpr int kShowMs = 300;
constexpr int kHideMs = 250;
constexpr int kCursorMs = 500;
constexpr float kInactiveAlpha = 0.4f;

constexpr int kBackspace = 8;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr char32_t kQuote = 34;

// A name is written into quoted file values, so no control character and no double quote may enter.
bool isNameChar(char32_t c) {
    if (c < 32 || c == 127 || c == kQuote) return false;
    if (c >= 0x80 && c <= 0x9F) return false;  // the second block of control characters
    // Values from D800 to DFFF are surrogates, which are not characters and have no valid UTF-8
    // form.
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// Names are compared without letter case or outer blanks, so " Anna" and "ANNA" are the same name.
std::string NameKey(const std::string& name) { return ToUpper(Trim(name)); }

int RunCallback(const PopUpCallback& stored) {
    PopUpCallback run = stored;  // the callback may replace the stored one while it runs
    if (run) run();
    return 0;
}

}  // namespace

const ClassInfo* EnterNameSettings::GetClass() const { return FindClass("EnterNameSettings"); }

int EnterNameSettings::RegisterVariables() {
    // Binds the limit by address, so AddChar reads whatever value is in the field at that moment.
    Register_IntVar(&profileState.EnterNameSettings.MaxCharacters, "EnterName_MaxCharacters");
    return 0;
}

TEnterName::TEnterName() {
    ShowAnimTime = kShowMs;
    HideAnimTime = kHideMs;
}

const ClassInfo* TEnterName::GetClass() const { return FindClass("TEnterName"); }

// Looks up the parts by their names in the layout. The code below tests each part before using it,
// so a layout without some of them still works.
int TEnterName::OnSetup() {
    Button_Ok = Cast<TUILightButton>(FindObject("Button_Ok"));
    Button_Cancel = Cast<TUILightButton>(FindObject("Button_Cancel"));
    Button_NExt = Cast<TUILightButton>(FindObject("Next"));
    Button_Prev = Cast<TUILightButton>(FindObject("Prev"));
    Panel = Cast<TUIImage>(FindObject("Panel"));
    Text = Cast<TUITextBox>(FindObject("Title"));
    Entry = Cast<TUILabel>(FindObject("Entry"));
    Cursor = Cast<TUIImage>(FindObject("Cursor"));
    for (int i = 0; i < kPictures; ++i) {
        Chars[i] = FindGameObject("Picture-" + std::to_string(i));
        CharImage[i] = Chars[i] ? Cast<TUIImage>(Chars[i]->FindObject("TUIImage")) : nullptr;
    }
    return 0;
}

int TEnterName::ShowEntry() {
    // The label does not follow the text on its own: every change of TheEntryText needs this call.
    if (Entry) Entry->SetText(TheEntryText);
    return 0;
}

// The Cancel button's state is settled as the pop-up opens, so that it holds from the first frame.
int TEnterName::OnShowStart() {
    ShowEntry();
    UpdateCurrChar();
    SettleCancel();
    return 0;
}

// The keys come before the cursor, so the cursor is placed by the text as it stands after this
// frame's typing.
int TEnterName::OnUpdate() {
    UpdateButtons();
    UpdateEnter();
    UpdateCursor();
    UpdateCurrChar();
    return 0;
}

int TEnterName::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (clicked == Button_Ok) return GoOk();
    if (clicked == Button_Cancel) return GoCancel();
    // Both directions wrap round. Adding kPictures before subtracting keeps the value from going
    // negative, which % would not correct in C++: going back from 0 gives kPictures - 1.
    if (clicked == Button_NExt) CurrChar = (CurrChar + 1) % kPictures;
    else if (clicked == Button_Prev) CurrChar = (CurrChar + kPictures - 1) % kPictures;
    else return 0;
    return UpdateCurrChar();
}

Ref<TAppImage> TEnterName::GetCharImage(int index) {
    if (index < 0 || index >= kPictures || !CharImage[index]) return nullptr;
    return CharImage[index]->GetImage();
}

int TEnterName::UpdateEnter() {
    // Once closing (after an accepted OK or a Cancel) the keys belong to no one: a second Return
    // would test the name just added against itself.
    if (isHiding) {
        // Reads until nothing is left, so that keys pressed during the closing do not turn up in
        // the next place that reads them.
        while (GetChar() != 0) {
        }
        return 0;
    }
    // One key is taken per update; 0 means that none is waiting.
    const int c = GetChar();
    switch (c) {
    case 0: return 0;
    case kBackspace:
        // The test for empty text keeps the length passed on from becoming -1.
        if (!TheEntryText.empty()) TheEntryText = TextMid(TheEntryText, 0, TextLength(TheEntryText) - 1);
        return ShowEntry();
    case kReturn: return GoOk();
    case kEscape: return GoCancel();
    default: return c > 0 ? AddChar(static_cast<char32_t>(c)) : 0;
    }
}

// Refuses a character silently, leaving text and label as they were. With a limit of 12, a
// character is accepted at length 11 and refused at 12.
int TEnterName::AddChar(char32_t c) {
    if (!isNameChar(c)) return 0;
    if (TextLength(TheEntryText) >= profileState.EnterNameSettings.MaxCharacters) return 0;
    const std::string typed = CodepointToUtf8(c);
    // A blank typed into an empty entry trims to nothing and is refused, while one after "A" is
    // kept.
    if (Trim(TheEntryText + typed).empty()) return 0;  // a name never begins with a blank
    // Names are stored in capitals, whatever the player types.
    TheEntryText += CodepointToUtf8(UpperChar(c));
    return ShowEntry();
}

int TEnterName::UpdateCursor() {
    if (!Cursor) return 0;
    if (Switch == 0) Cursor->Enable();
    else Cursor->Disable();
    // The cursor is visible while Switch is 0 and changes every 500 ms, so a full blink takes
    // about a second.
    if (AppMilliSecs() > SwitchTime) {
        SwitchTime = AppMilliSecs() + kCursorMs;
        Switch = 1 - Switch;
    }
    // Half the text's width is added to the label's x, which is the right-hand end of text centred
    // there: x 200 and width 60 put the cursor at 230.
    if (Entry && Entry->Dim && Cursor->Dim) Cursor->Dim->x = Entry->Dim->x + Entry->GetTextWidth() / 2;
    return 0;
}

// An inactive Cancel is drawn faded, so the player sees it cannot be used.
int TEnterName::SettleCancel() {
    if (!Button_Cancel) return 0;
    if (isCreatingFirst) Button_Cancel->Deactivate();
    else Button_Cancel->Activate();
    if (Button_Cancel->RGB) Button_Cancel->RGB->a = isCreatingFirst ? kInactiveAlpha : 1.0f;
    return 0;
}

int TEnterName::UpdateButtons() {
    // While the pop-up animates the button is left alone; OnShowStart has already settled it.
    if (isPopUpAnimating()) return 0;
    return SettleCancel();
}

int TEnterName::UpdateCurrChar() {
    // Enables the chosen picture and disables the others, so at most one is visible.
    for (int i = 0; i < kPictures; ++i) {
        if (!Chars[i]) continue;
        if (i == CurrChar) Chars[i]->Enable();
        else Chars[i]->Disable();
    }
    return 0;
}

// Answers 1 when the typed name belongs to another profile. For a new profile any match counts;
// when renaming, a match with the current profile is allowed, so confirming an unchanged name
// works.
int TEnterName::isNameAllready() {
    const std::string typed = NameKey(TheEntryText);
    for (auto& p : profileState.ProfilesList) {
        if (!p || NameKey(p->Name) != typed) continue;
        if (isCreatingNew) return 1;
        return p == profileState.Profile ? 0 : 1;
    }
    return 0;
}

int TEnterName::GoOk() {
    if (isNameAllready()) {
        // The entry stays open under the notice, the name kept for editing.
        ShowInfo(GetTxt(1), EmptyFunction, nullptr);
        return 0;
    }
    if (TheEntryText.empty()) return 0;
    // The Return key comes here without a click, so the button's state has to be tested for it as
    // well.
    if (Button_Ok && !Button_Ok->isActivated) return 0;
    // The callback runs before the closing starts, with the entered text still in place.
    RunCallback(OnYes);
    return HidePop(Self<TEnterName>());
}

int TEnterName::GoCancel() {
    // With no profile yet there is nothing to go back to, so neither Escape nor the button closes
    // the pop-up.
    if (isCreatingFirst || (Button_Cancel && !Button_Cancel->isActivated)) return 0;
    RunCallback(OnNo);
    return HidePop(Self<TEnterName>());
}

Ref<TEnterName> CreateEnterName() {
    auto p = New<TEnterName>();
    p->Init(103, "EnterName");
    return p;
}

// An empty name means a new profile, any other name a renaming. Does nothing when the pop-up has
// not been created.
int ShowEnterName(const std::string& name, PopUpCallback onOk, PopUpCallback onCancel) {
    Ref<TEnterName> p = profileState.EnterName;
    if (!p) return 0;
    p->TheEntryText = name;
    p->isCreatingNew = name.empty() ? 1 : 0;
    p->ShowEntry();
    // The flags and text have to be set before ShowPop, because OnShowStart uses them for the
    // label and the Cancel button.
    p->isCreatingFirst = profileState.ProfilesList.empty() ? 1 : 0;
    p->OnYes = std::move(onOk);
    p->OnNo = std::move(onCancel);
    ShowPop(p);
    return 0;
}

// EnterNameSettings is registered first, since TEnterName names it as its parent.
void RegisterEnterNameClasses() {
    RegisterClassOf<EnterNameSettings>("EnterNameSettings", "TPopUp");
    ClassInfo& c = RegisterClassOf<TEnterName>("TEnterName", "EnterNameSettings");
    EG_FIELD(c, TEnterName, Button_Ok);
    EG_FIELD(c, TEnterName, Panel);
    EG_FIELD(c, TEnterName, Button_Cancel);
    EG_FIELD(c, TEnterName, Text);
    EG_FIELD(c, TEnterName, Entry);
    EG_FIELD(c, TEnterName, Cursor);
    EG_FIELD(c, TEnterName, Chars);
    EG_FIELD(c, TEnterName, CharImage);
    EG_FIELD(c, TEnterName, TheEntryText);
    EG_FIELD(c, TEnterName, Button_NExt);
    EG_FIELD(c, TEnterName, Button_Prev);
    EG_FIELD(c, TEnterName, isCreatingNew);
    EG_FIELD(c, TEnterName, isCreatingFirst);
    EG_FIELD(c, TEnterName, SwitchTime);
    EG_FIELD(c, TEnterName, Switch);
    EG_FIELD(c, TEnterName, CurrChar);
    EG_METHOD(c, TEnterName, UpdateEnter);
    EG_METHOD(c, TEnterName, UpdateCursor);
    EG_METHOD(c, TEnterName, UpdateButtons);
    EG_METHOD(c, TEnterName, UpdateCurrChar);
    EG_METHOD(c, TEnterName, GoOk);
    EG_METHOD(c, TEnterName, GoCancel);
    EG_METHOD(c, TEnterName, isNameAllready);
}

}  // namespace eg
