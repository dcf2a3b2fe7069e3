/*
 * Shows text through a prepared text box object that is built from the text, style, width and
 * spacing. SetText is the one place that builds it, so a change to any of those values takes
 * effect only after a pass through SetText, which the setters and the Recount methods provide. The
 * helpers at the top settle which style and which text source a widget uses, and labels share
 * them.
 */
#include "engine/ui/uitextbox.h"

#include <cmath>

#include "engine/data/blockpath.h"
#include "engine/data/tagtexts.h"
#include "engine/scene/screen.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/assets/images_text_state.h"

namespace eg {

// An empty name or one that finds no style falls back to the default style.
Ref<TTextClass> UITextClassOf(const std::string& name) {
    auto style = name.empty() ? nullptr : GetTextClass(name);
    return style ? style : imagesTextState.DefaultTextClass;
}

// A non-zero TextLine wins over the tag, and the tag over the literal. A line needs a screen at
// the root; without one the caller's present text is kept.
std::string UIChooseText(TUIObject& widget, const std::string& tag, const std::string& literal,
                         const std::string& keep) {
    if (widget.TextLine != 0) {
        auto screen = Cast<TAppScreen>(widget.GetRoot());
        return screen ? screen->GetTxt(widget.TextLine) : keep;
    }
    if (!tag.empty()) return GetAppTagText(tag);
    return literal;
}

// Writes a single source, in the same order of preference as UIChooseText, so a text that came
// from a line or tag is not also saved as a literal.
void UISaveTextSource(const Ref<TBlockFile>& bf, int line, const std::string& tag, const std::string& text) {
    if (line != 0)
        AddIntToBlock(bf, "TextLine", line);
    else if (!tag.empty())
        AddStringToBlock(bf, "Tag", tag);
    else
        AddStringToBlock(bf, "Text", text);
}

TUITextBox::TUITextBox() {
    // Style and width are set before SetText because the first box is built from them.
    Class = imagesTextState.DefaultTextClass;
    NameAfterClass();
    Dim->w = 128;
    SetText("Text");
}

const ClassInfo* TUITextBox::GetClass() const { return FindClass("TUITextBox"); }

Ref<TGameObject> TUITextBox::Instantiate() { return New<TUITextBox>(); }

int TUITextBox::SetText(const std::string& text) {
    CurrText = text;
    // The old box is freed before its reference is replaced.
    if (TextBox) TextBox->Free();
    TextBox = CreateTextBox(text, Class, Dim->w, VSpace);
    return 0;
}

float TUITextBox::GetHeight() { return TextBox ? TextBox->height : 0.0f; }

int TUITextBox::CopyTextData(TUITextBox& o) {
    o.Class = Class;
    o.TextLine = TextLine;
    o.Align = Align;
    o.VAlign = VAlign;
    // Class has to be handed over before this call, which builds the target's box in that style at
    // the target's own width.
    o.SetText(CurrText);
    o.Tag = Tag;
    return 0;
}

int TUITextBox::CopyOwn(const Ref<TGameObject>& target) {
    if (auto t = Cast<TUITextBox>(target)) CopyTextData(*t);
    return 0;
}

int TUITextBox::SetWidth(float width) {
    Dim->w = width;
    return RecountWidth();
}

int TUITextBox::SetAlign(int value) {
    Align = value;
    return 0;
}

int TUITextBox::SetVAlign(int value) {
    VAlign = value;
    return 0;
}

int TUITextBox::SetClass(const Ref<TTextClass>& style) {
    Class = style;
    return SetText(CurrText);
}

int TUITextBox::SetTag(const std::string& tag) {
    Tag = ToUpper(tag);
    return SetText(GetAppTagText(Tag));
}

// Needed after Dim->w or VSpace is written directly, since the existing box was built with the old
// value.
int TUITextBox::RecountWidth() { return SetText(CurrText); }
int TUITextBox::RecountVSpace() { return SetText(CurrText); }

int TUITextBox::DrawType() {
    if (!TextBox || GetAlpha() == 0) return 0;
    float px = x, py = y;
    if (VAlign == 0 || VAlign == 2) {
        // Hang the box by its top (or bottom) edge: half its height along the turned vertical.
        const float h = TextBox->height * 0.5f * ScaleY * (VAlign == 0 ? 1.0f : -1.0f);
        const float r = GetRotation() * 3.14159265358979f / 180.0f;
        px -= h * std::sin(r);
        py += h * std::cos(r);
    } else if (VAlign != 1) {
        return 0;
    }
    TextBox->Draw(px, py, Align, isInt);
    return 0;
}

int TUITextBox::LoadOwn(const Ref<TBlockFile>& bf) {
    Class = UITextClassOf(GetBFString(bf, "Class"));
    Align = GetBFInt(bf, "Align", 0);
    VAlign = GetBFInt(bf, "Align", 1);
    Tag = ToUpper(GetBFString(bf, "Tag"));
    TextLine = GetBFInt(bf, "TextLine");
    isInt = GetBFInt(bf, "isInt");
    // VSpace keeps its present value when the entry is absent, and must be settled before SetText
    // builds the box with it.
    if (isBFEntry(bf, "VSpace")) VSpace = GetBfFloat(bf, "VSpace");
    SetText(UIChooseText(*this, Tag, GetBFString(bf, "Text"), CurrText));
    return 0;
}

int TUITextBox::SaveOwn(const Ref<TBlockFile>& bf) {
    UISaveTextSource(bf, TextLine, Tag, CurrText);
    if (Class) AddStringToBlock(bf, "Class", Class->Name);
    // Both alignments go under the key Align, told apart by 0 and 1; LoadOwn reads them with the
    // same numbers, so change the two together.
    AddIntToBlock(bf, "Align", Align, 0);
    AddIntToBlock(bf, "Align", VAlign, 1);
    AddFloatToBlock(bf, "VSpace", VSpace);
    AddIntToBlock(bf, "isInt", isInt);
    return 0;
}

void RegisterUITextBoxClass() {
    // The class name must match the one GetClass looks up.
    ClassInfo& c = RegisterClassOf<TUITextBox>("TUITextBox", "TUIObject");
    EG_FIELD(c, TUITextBox, TextBox);
    EG_FIELD(c, TUITextBox, CurrText);
    EG_FIELD(c, TUITextBox, Tag);
    EG_FIELD(c, TUITextBox, Class);
    EG_FIELD(c, TUITextBox, VSpace);
    EG_FIELD(c, TUITextBox, Align);
    EG_FIELD(c, TUITextBox, VAlign);
    EG_FIELD(c, TUITextBox, isInt);
    EG_METHOD(c, TUITextBox, RecountWidth);
    EG_METHOD(c, TUITextBox, RecountVSpace);
}

}  // namespace eg
