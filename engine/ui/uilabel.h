#pragma once
// TUILabel: one line of text drawn straight in a text style, anchored at the widget's position by
// its left, centre or right and its top, middle or bottom. A label can be bound by a dotted name to
// a value of the program; it then shows that value, read again every frame.
#include <string>

#include "engine/assets/textclass.h"
#include "engine/ui/uiobject.h"

namespace eg {

class TAppPointer;

class TUILabel : public TUIObject {
public:
    static constexpr int kType = 6;

    std::string CurrText;
    std::string Tag;
    Ref<TTextClass> Class;  // none: the label draws nothing
    int Align = 0;          // 0 text starts at x, 1 centred on it, 2 ends at it
    int VAlign = 0;         // 0 top at y, 1 middle, 2 bottom
    float Height = 0;       // of the text last drawn
    float Width = 0;
    int isInt = 0;
    std::string PointerName;
    Ref<TAppPointer> AppPointer;

    TUILabel();
    const ClassInfo* GetClass() const override;

    virtual int CopyLabelData(TUILabel& other);
    virtual int SetAlign(int value);
    virtual int SetVAlign(int value);
    virtual int SetTag(const std::string& tag);
    virtual int SetClass(const Ref<TTextClass>& style);
    // Unscaled pixels in the label's style.
    virtual int GetTextWidth();
    // Makes the pointer again from PointerName.
    virtual int RebuildPointer();
    virtual std::string GetClassString() { return "Label"; }

    int DrawType() override;
    int GetType() override { return kType; }
    int OnStart() override;
    int SaveOwn(const Ref<TBlockFile>& bf) override;
    int LoadOwn(const Ref<TBlockFile>& bf) override;
    int OnPrepare() override;
    Ref<TGameObject> Instantiate() override;
    int CopyOwn(const Ref<TGameObject>& target) override;
    // The copy carries the label's data only and is started with the tree it is put into.
    CopySteps StepsOfCopy() const override { return {.variables = false, .creation = false, .start = false}; }
    int SetText(const std::string& text) override;
    int UpdateUIType() override;
};

void RegisterUILabelClass();

}  // namespace eg
