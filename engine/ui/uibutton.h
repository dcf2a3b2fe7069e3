#pragma once
// TUIButton: the four-state button (normal, over, click, unactive). It has no picture of its own:
// its look is an image child and a text child per state, found by fixed names when it starts, and
// each frame it fades every state's children in or out by their own alpha, over times per state and
// direction, while a table per state says which other states' children stay visible meanwhile.
// TUITextButton is the same button made of text children only.
#include <string>

#include "engine/ui/uiimage.h"
#include "engine/ui/uitextbox.h"

namespace eg {

class TUIButton : public TUIObject {
public:
    static constexpr int kType = 4;
    static constexpr int kStates = 4;

    Ref<TUIImage> Image[kStates];
    Ref<TUITextBox> Text[kStates];
    int ChangeTime[kStates][2] = {};     // ms to fade a state's children in [0] and out [1]; 0 at once
    int DontHideWhen[kStates][kStates] = {};  // [i][c]: target of state i's children while c is current
    float StatePer[kStates] = {};
    float dStatePer[kStates] = {};

    TUIButton();
    const ClassInfo* GetClass() const override;

    virtual int InitTimeTable();
    virtual int InitHideTable();
    virtual int InitSubButtonObjects();
    virtual int ResetButton();
    virtual int UpdatePers();
    // 2 click, 1 over, 0 normal, 3 unactive.
    virtual int CurrStateId();
    virtual int UpdateStates();
    virtual int UpdateSubSettings();
    virtual int CalculateSubObjectsPositionChange() { return 0; }
    virtual std::string GetClassString() { return "Button"; }
    virtual int GetLine() { return TextLine; }
    virtual int SetClass(const Ref<TTextClass>& style);
    virtual int SetTag(const std::string& tag);

    int DrawType() override { return 0; }
    int GetType() override { return kType; }
    int OnStart() override;
    int OnRemoveChild(const Ref<TAppObj>& child) override;
    int SaveOwn(const Ref<TBlockFile>& bf) override;
    int LoadOwn(const Ref<TBlockFile>& bf) override;
    Ref<TGameObject> Instantiate() override;
    int CopyOwn(const Ref<TGameObject>& other) override;
    int SetLine(int line) override;
    int SetText(const std::string& text) override;
    int UpdateUIType() override;

protected:
    int FindTextChildren();
};

class TUITextButton : public TUIButton {
public:
    static constexpr int kType = 13;

    TUITextButton();
    const ClassInfo* GetClass() const override;

    int GetType() override { return kType; }
    Ref<TGameObject> Instantiate() override;
    int InitSubButtonObjects() override;
    std::string GetClassString() override { return "TextButton"; }
};

// Buttons built in code with children of the standard names (for tools that build screens).
Ref<TUIButton> CreateNewUIButton();
Ref<TUIButton> CreateNewUIButton_ImgOnly();
Ref<TUIButton> CreateNewUIButton_Simple();
Ref<TUIButton> CreateNewUIButton_Short();
Ref<TUITextButton> CreateNewUITextButton();

void RegisterUIButtonClasses();

}  // namespace eg
