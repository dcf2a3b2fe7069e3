/*
 * Runs a button that shows its state by cross-fading children. Starting it looks the children up
 * by name into one image and one text slot per state and sets the fades to normal. Each update
 * then picks the current state from the input flags, turns it into a target alpha per state, steps
 * the alphas toward those targets and writes them to the children. Slots may be null, so a button
 * can lack any of these children. Saving, loading and copying handle only the fade times and the
 * visibility table.
 */
#include "engine/ui/uibutton.h"

#include "engine/scene/collider.h"

#include "engine/services/timers.h"
#include "engine/data/blockpath.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/scene/screen.h"
#include "core/reflect.h"

namespace eg {

namespace {

// The order is the state index used by every table here and returned by CurrStateId, so both name
// lists must keep it.
const char* const kImageNames[TUIButton::kStates] = {"NormalImg", "OverImg", "ClickImg", "UnactiveImg"};
const char* const kTextNames[TUIButton::kStates] = {"NormalTxt", "OverTxt", "ClickTxt", "UnactiveTxt"};

std::string JoinInts(const int* values, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += std::to_string(values[i]) + " ";
    // Drops the trailing separator: 500 and 250 give "500 250".
    if (!s.empty()) s.pop_back();
    return s;
}

// Missing pieces read as 0, so a button without the key changes state at once.
void SplitInts(const std::string& text, int* values, int count) {
    int i = 0;
    for (auto& piece : splitStringSpaces(text)) {
        // Surplus pieces are ignored, so a long string can't write past the table.
        if (i >= count) break;
        values[i++] = TextToInt(piece);
    }
    for (; i < count; ++i) values[i] = 0;
}

template <class W> Ref<W> FindChildAs(TAppObj& button, const char* name) { return Cast<W>(button.FindObject(name)); }

}  // namespace

TUIButton::TUIButton() {
    isClickable = 1;
    isHoverable = 1;
    NameAfterClass();
    InitTimeTable();
    InitHideTable();
}

const ClassInfo* TUIButton::GetClass() const { return FindClass("TUIButton"); }

Ref<TGameObject> TUIButton::Instantiate() { return New<TUIButton>(); }

int TUIButton::InitTimeTable() {
    // Half a second each way, until LoadOwn or CopyOwn overwrites it.
    for (auto& row : ChangeTime) row[0] = row[1] = 500;
    return 0;
}

int TUIButton::InitHideTable() {
    // Row 0 is the normal state: its children keep target 1 in every state, so the others fade in
    // and out over them.
    for (int c = 0; c < kStates; ++c) DontHideWhen[0][c] = 1;
    return 0;
}

int TUIButton::FindTextChildren() {
    for (int i = 0; i < kStates; ++i) Text[i] = FindChildAs<TUITextBox>(*this, kTextNames[i]);
    return 0;
}

int TUIButton::InitSubButtonObjects() {
    for (int i = 0; i < kStates; ++i) Image[i] = FindChildAs<TUIImage>(*this, kImageNames[i]);
    return FindTextChildren();
}

int TUIButton::ResetButton() {
    // Sets alpha and target together, so the button starts fully normal instead of fading in.
    for (int i = 0; i < kStates; ++i) StatePer[i] = dStatePer[i] = i == 0 ? 1.0f : 0.0f;
    return 0;
}

int TUIButton::OnStart() {
    InitSubButtonObjects();
    return ResetButton();
}

int TUIButton::CurrStateId() {
    // The order of the tests is the priority: a pressed button that is also hovered gives 2, and
    // press or hover wins even when isActivated is 0.
    if (isClicked || isHolded) return 2;
    if (isOver) return 1;
    if (isActivated) return 0;
    return 3;
}

int TUIButton::UpdateStates() {
    const int c = CurrStateId();
    // With the default table and a press (c = 2) the targets are 1, 0, 1, 0: normal stays under
    // click.
    for (int i = 0; i < kStates; ++i) dStatePer[i] = i == c ? 1.0f : static_cast<float>(DontHideWhen[i][c]);
    return 0;
}

int TUIButton::UpdatePers() {
    for (int i = 0; i < kStates; ++i) {
        // The target picks the time: nonzero uses the fade-in entry, zero the fade-out entry. A
        // time of 0 sets the alpha directly.
        if (dStatePer[i] != 0) {
            StatePer[i] = ChangeTime[i][0] == 0 ? dStatePer[i] : AppUpdateTimePer(StatePer[i], dStatePer[i], ChangeTime[i][0]);
        } else {
            StatePer[i] = ChangeTime[i][1] == 0 ? 0.0f : AppUpdateTimePer(StatePer[i], 0.0f, ChangeTime[i][1]);
        }
    }
    return 0;
}

int TUIButton::UpdateSubSettings() {
    for (int i = 0; i < kStates; ++i) {
        if (Image[i]) Image[i]->RGB->a = StatePer[i];
        if (Text[i]) Text[i]->RGB->a = StatePer[i];
    }
    return 0;
}

int TUIButton::UpdateUIType() {
    // The order matters: targets first, then alphas, then children, or the children would show
    // values from the previous update.
    UpdateStates();
    UpdatePers();
    UpdateSubSettings();
    return 0;
}

int TUIButton::SetText(const std::string& text) {
    // The text is not stored in the button, so boxes have to be in their slots before this call to
    // receive it.
    for (auto& t : Text)
        if (t) t->SetText(text);
    return 0;
}

int TUIButton::SetClass(const Ref<TTextClass>& style) {
    for (auto& t : Text)
        if (t) t->SetClass(style);
    return 0;
}

int TUIButton::SetTag(const std::string& tag) {
    for (auto& t : Text)
        if (t) t->SetTag(tag);
    return 0;
}

int TUIButton::SetLine(int line) {
    // Without a root screen nothing changes, not even TextLine.
    if (!RootScreen()) return 0;
    TextLine = line;
    for (auto& t : Text)
        if (t) t->SetLine(line);
    return 0;
}

int TUIButton::OnRemoveChild(const Ref<TAppObj>& child) {
    // Empties the slot of a removed child, so later updates stop writing its alpha.
    for (auto& img : Image)
        if (img && img == child) img.reset();
    for (auto& t : Text)
        if (t && t == child) t.reset();
    return 0;
}

int TUIButton::CopyOwn(const Ref<TGameObject>& other) {
    auto b = Cast<TUIButton>(other);
    if (!b) return 0;
    for (int i = 0; i < kStates; ++i) {
        // The child slots are left out because they refer to this button's own children; the copy
        // fills its own through InitSubButtonObjects.
        for (int j = 0; j < 2; ++j) b->ChangeTime[i][j] = ChangeTime[i][j];
        for (int j = 0; j < kStates; ++j) b->DontHideWhen[i][j] = DontHideWhen[i][j];
    }
    return 0;
}

int TUIButton::SaveOwn(const Ref<TBlockFile>& bf) {
    // Both tables are written flat, row by row: normal in, normal out, over in and so on. LoadOwn
    // relies on the same order.
    AddStringToBlock(bf, "ChangeTime", JoinInts(&ChangeTime[0][0], kStates * 2));
    AddStringToBlock(bf, "DontHideWhen", JoinInts(&DontHideWhen[0][0], kStates * kStates));
    return 0;
}

int TUIButton::LoadOwn(const Ref<TBlockFile>& bf) {
    SplitInts(GetBFString(bf, "ChangeTime"), &ChangeTime[0][0], kStates * 2);
    // Without this key the whole table becomes 0, including the normal row set by the constructor,
    // so normal then fades out under the other states.
    SplitInts(GetBFString(bf, "DontHideWhen"), &DontHideWhen[0][0], kStates * kStates);
    return 0;
}

TUITextButton::TUITextButton() {
    NameAfterClass();
    Name = "TextButton";
}

const ClassInfo* TUITextButton::GetClass() const { return FindClass("TUITextButton"); }

Ref<TGameObject> TUITextButton::Instantiate() { return New<TUITextButton>(); }

// Leaves the image slots null, so the inherited update fades texts only.
int TUITextButton::InitSubButtonObjects() { return FindTextChildren(); }

namespace {

template <class B> Ref<B> BuildButton(std::initializer_list<const char*> names) {
    auto b = New<B>();
    CreateNewGameObject(*b);
    for (const char* name : names) {
        const std::string n = name;
        Ref<TGameObject> child;
        // The name's ending picks the type: "OverImg" becomes an image, "OverTxt" a text box.
        if (n.size() > 3 && n.compare(n.size() - 3, 3, "Img") == 0)
            child = New<TUIImage>();
        else
            child = New<TUITextBox>();
        child->Name = n;
        CreateNewGameObject(*child);
        b->AddChild(child);
    }
    // Has to follow the loop, since it finds the children by the names given there.
    b->InitSubButtonObjects();
    b->Collider = CreateAppCollider();
    b->Collider->Obj = b;
    return b;
}

}  // namespace

Ref<TUIButton> CreateNewUIButton() {
    return BuildButton<TUIButton>(
        {"NormalImg", "NormalTxt", "OverImg", "OverTxt", "ClickImg", "ClickTxt", "UnactiveImg", "UnactiveTxt"});
}
Ref<TUIButton> CreateNewUIButton_ImgOnly() {
    return BuildButton<TUIButton>({"NormalImg", "OverImg", "ClickImg", "UnactiveImg"});
}
Ref<TUIButton> CreateNewUIButton_Simple() { return BuildButton<TUIButton>({"NormalImg", "OverImg", "ClickImg"}); }
// With no click or unactive child, those states show just the normal image, which the default
// table keeps visible.
Ref<TUIButton> CreateNewUIButton_Short() { return BuildButton<TUIButton>({"NormalImg", "OverImg"}); }
Ref<TUITextButton> CreateNewUITextButton() {
    return BuildButton<TUITextButton>({"NormalTxt", "OverTxt", "ClickTxt", "UnactiveTxt"});
}

void RegisterUIButtonClasses() {
    // The names registered here are the ones the GetClass methods look up, so they must change
    // together.
    ClassInfo& b = RegisterClassOf<TUIButton>("TUIButton", "TUIObject");
    EG_METHOD(b, TUIButton, InitSubButtonObjects);
    EG_METHOD(b, TUIButton, ResetButton);
    RegisterClassOf<TUITextButton>("TUITextButton", "TUIButton");
}

}  // namespace eg
