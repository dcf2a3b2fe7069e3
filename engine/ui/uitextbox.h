#pragma once
// TUITextBox: a paragraph laid out in a text box, word-wrapped to the width of the widget's Dim in
// one text style, drawn centred on the widget's position or hung from it by its top or bottom edge.
// The text comes from a line of the screen's text file, else a tag of the tagged texts, else the
// literal "Text" of the screen file.
#include <string>

#include "engine/assets/textbox.h"
#include "engine/assets/textclass.h"
#include "engine/ui/uiobject.h"

namespace eg {

class TUITextBox : public TUIObject {
public:
    static constexpr int kType = 5;

    Ref<TTextBox> TextBox;
    std::string CurrText;
    std::string Tag;  // upper-cased; "" when the text is not from a tag
    Ref<TTextClass> Class;
    float VSpace = 1.0f;
    int Align = 1;   // lines in the box: 0 left, 1 centre, 2 right, 3 justified
    int VAlign = 1;  // 0 top edge at the position, 1 centred on it, 2 bottom edge at it
    int isInt = 0;

    TUITextBox();
    const ClassInfo* GetClass() const override;

    // The laid-out height, unscaled.
    virtual float GetHeight();
    virtual int CopyTextData(TUITextBox& other);
    virtual int SetWidth(float width);
    virtual int SetAlign(int value);
    virtual int SetVAlign(int value);
    virtual int SetClass(const Ref<TTextClass>& style);
    virtual int SetTag(const std::string& tag);
    virtual int RecountWidth();
    virtual int RecountVSpace();
    virtual std::string GetClassString() { return "TextBox"; }

    int DrawType() override;
    int GetType() override { return kType; }
    int SaveOwn(const Ref<TBlockFile>& bf) override;
    int LoadOwn(const Ref<TBlockFile>& bf) override;
    Ref<TGameObject> Instantiate() override;
    int CopyOwn(const Ref<TGameObject>& target) override;
    // The copy carries the text box's data only and is started with the tree it is put into.
    CopySteps StepsOfCopy() const override { return {.variables = false, .creation = false, .start = false}; }
    // Lays the text out at once in a new box.
    int SetText(const std::string& text) override;
};

// The style of a saved "Class" name: the default style for a missing or unknown name.
Ref<TTextClass> UITextClassOf(const std::string& name);
// The text a text widget shows after loading: its line of the screen's text file, else its tag's
// text, else the literal text. keep is answered for a line outside a screen.
std::string UIChooseText(TUIObject& widget, const std::string& tag, const std::string& literal, const std::string& keep);
// Writes the one text source, by the same precedence.
void UISaveTextSource(const Ref<TBlockFile>& bf, int line, const std::string& tag, const std::string& text);

void RegisterUITextBoxClass();

}  // namespace eg
