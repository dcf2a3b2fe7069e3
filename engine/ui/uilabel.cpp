/*
 * Keeps a label's text, style and anchoring together and draws the text directly, with no laid-out
 * box in between. SetText is the path that SetClass, SetTag, LoadOwn and the bound pointer go
 * through to change what is shown. Measuring and drawing rely on the shared current text style, so
 * both are preceded by SetTextClass. RebuildPointer makes the binding at start and at prepare, and
 * UpdateUIType then refreshes the text from it.
 */
#include "engine/ui/uilabel.h"

#include <cmath>

#include "engine/data/blockpath.h"
#include "engine/data/tagtexts.h"
#include "engine/scene/value_pointer.h"
#include "engine/ui/uitextbox.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/assets/images_text_state.h"

namespace eg {

TUILabel::TUILabel() {
    Class = imagesTextState.DefaultTextClass;
    NameAfterClass();
    SetText("Label");
}

const ClassInfo* TUILabel::GetClass() const { return FindClass("TUILabel"); }

Ref<TGameObject> TUILabel::Instantiate() { return New<TUILabel>(); }

int TUILabel::SetText(const std::string& text) {
    CurrText = text;
    if (Class) SetTextClass(Class);
    return 0;
}

int TUILabel::SetClass(const Ref<TTextClass>& style) {
    Class = style;
    return SetText(CurrText);
}

// The upper-cased tag is kept beside the text it yields, so that with TextLine at 0 SaveOwn writes
// the tag instead of the text.
int TUILabel::SetTag(const std::string& tag) {
    Tag = ToUpper(tag);
    return SetText(GetAppTagText(Tag));
}

int TUILabel::SetAlign(int value) {
    Align = value;
    return 0;
}

int TUILabel::SetVAlign(int value) {
    VAlign = value;
    return 0;
}

int TUILabel::GetTextWidth() {
    // TextClassWidth is given no style and measures in the current one, so the label's own must be
    // set first.
    SetTextClass(Class);
    return TextClassWidth(CurrText);
}

// The old pointer is freed before a new one is made, since both OnStart and OnPrepare come here.
// An empty PointerName leaves the label unbound; the shown text changes only at the next
// UpdateUIType.
int TUILabel::RebuildPointer() {
    if (AppPointer) AppPointer->Free();
    AppPointer = PointerName.empty() ? nullptr : CreateAppPointer(PointerName);
    return 0;
}

int TUILabel::OnStart() { return RebuildPointer(); }
int TUILabel::OnPrepare() { return OnStart(); }

int TUILabel::UpdateUIType() {
    // While bound, the value replaces the text at each update, so a text set from elsewhere does
    // not last.
    if (AppPointer) SetText(AppPointer->GetValue());
    return 0;
}

int TUILabel::DrawType() {
    if (CurrText.empty() || !Class || GetAlpha() == 0) return 0;
    SetTextClass(Class);
    Width = static_cast<float>(TextClassWidth(CurrText));
    Height = static_cast<float>(TextClassHeight(CurrText));
    // The anchor shift is worked out unrotated and then turned with the label. With Width 100,
    // Align 1, VAlign 0 and a rotation of 90 degrees, dx is -50 and the text starts at (x, y -
    // 50).
    const float dx = Align == 1 ? -Width * 0.5f : Align == 2 ? -Width : 0.0f;
    const float dy = VAlign == 1 ? -Height * 0.5f : VAlign == 2 ? -Height : 0.0f;
    const float r = GetRotation() * 3.14159265358979f / 180.0f;
    float px = x + dx * std::cos(r) - dy * std::sin(r);
    float py = y + dx * std::sin(r) + dy * std::cos(r);
    // Rounding comes after the turn and goes toward zero: 10.7 becomes 10 and -3.7 becomes -3.
    if (isInt) {
        px = std::trunc(px);
        py = std::trunc(py);
    }
    DrawTextClass(CurrText, px, py);
    return 0;
}

int TUILabel::CopyLabelData(TUILabel& o) {
    o.Class = Class;
    o.Width = Width;
    o.TextLine = TextLine;
    o.Align = Align;
    o.VAlign = VAlign;
    o.CurrText = CurrText;
    o.Tag = Tag;
    return 0;
}

int TUILabel::CopyOwn(const Ref<TGameObject>& target) {
    if (auto l = Cast<TUILabel>(target)) CopyLabelData(*l);
    return 0;
}

int TUILabel::LoadOwn(const Ref<TBlockFile>& bf) {
    Class = UITextClassOf(GetBFString(bf, "Class"));
    Align = GetBFInt(bf, "Align", 0);
    VAlign = GetBFInt(bf, "Align", 1);
    Tag = ToUpper(GetBFString(bf, "Tag"));
    TextLine = GetBFInt(bf, "TextLine");
    isInt = GetBFInt(bf, "IsInt");
    // Comes after Class, Tag and TextLine are read: UIChooseText looks at the widget's TextLine,
    // and SetText applies Class.
    SetText(UIChooseText(*this, Tag, GetBFString(bf, "Text"), CurrText));
    if (isBFEntry(bf, "PointerName")) PointerName = GetBFString(bf, "PointerName");
    return 0;
}

int TUILabel::SaveOwn(const Ref<TBlockFile>& bf) {
    UISaveTextSource(bf, TextLine, Tag, CurrText);
    if (Class) AddStringToBlock(bf, "Class", Class->Name);
    AddIntToBlock(bf, "Align", Align, 0);
    AddIntToBlock(bf, "Align", VAlign, 1);
    AddIntToBlock(bf, "IsInt", isInt);
    if (!PointerName.empty()) AddStringToBlock(bf, "PointerName", PointerName);
    return 0;
}

void RegisterUILabelClass() {
    ClassInfo& c = RegisterClassOf<TUILabel>("TUILabel", "TUIObject");
    EG_FIELD(c, TUILabel, CurrText);
    EG_FIELD(c, TUILabel, Tag);
    EG_FIELD(c, TUILabel, Class);
    EG_FIELD(c, TUILabel, Align);
    EG_FIELD(c, TUILabel, VAlign);
    EG_FIELD(c, TUILabel, Height);
    EG_FIELD(c, TUILabel, Width);
    EG_FIELD(c, TUILabel, isInt);
    EG_FIELD(c, TUILabel, PointerName);
    EG_METHOD(c, TUILabel, RebuildPointer);
}

}  // namespace eg
