#pragma once
// The name entry: the player types the name of a new profile and picks one of twelve character
// pictures. A name another profile has is refused with a notice; while the very first profile is
// made there is no way to cancel.
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/ui/uiimage.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "engine/ui/uitextbox.h"
#include "game/frame/game_screen.h"
#include "game/frame/info_popup.h"
#include "game/player/profile_state.h"

namespace eg {

class EnterNameSettings : public TPopUp {
public:
    const ClassInfo* GetClass() const override;
    int RegisterVariables() override;
};

class TEnterName : public EnterNameSettings {
public:
    static constexpr int kPictures = 12;

    Ref<TUILightButton> Button_Ok;
    Ref<TUIImage> Panel;
    Ref<TUILightButton> Button_Cancel;
    Ref<TUITextBox> Text;
    Ref<TUILabel> Entry;
    Ref<TUIImage> Cursor;
    std::vector<Ref<TGameObject>> Chars = std::vector<Ref<TGameObject>>(kPictures);
    std::vector<Ref<TUIImage>> CharImage = std::vector<Ref<TUIImage>>(kPictures);
    std::string TheEntryText;
    Ref<TUILightButton> Button_NExt;
    Ref<TUILightButton> Button_Prev;
    int isCreatingNew = 0;
    int isCreatingFirst = 0;
    int SwitchTime = 0;
    int Switch = 0;
    int CurrChar = 0;
    PopUpCallback OnYes;
    PopUpCallback OnNo;

    TEnterName();
    const ClassInfo* GetClass() const override;

    int OnSetup() override;
    int OnDraw() override { return 0; }
    int OnUpdate() override;
    int OnShowStart() override;
    int OnInterface() override;
    // The picture of that index; none outside 0 to 11.
    virtual Ref<TAppImage> GetCharImage(int index);
    // Takes the next typed character, one per frame.
    virtual int UpdateEnter();
    virtual int UpdateCursor();
    virtual int UpdateButtons();
    virtual int UpdateCurrChar();
    virtual int GoOk();
    virtual int GoCancel();
    // 1 when another profile already has the typed name (blanks at the ends and letter case aside).
    virtual int isNameAllready();
    // The label shows the name typed so far.
    int ShowEntry();

private:
    int SettleCancel();
    int AddChar(char32_t c);
};

Ref<TEnterName> CreateEnterName();
// Opens the name entry: with a name to change it, with "" for a new profile. The picture chosen
// last stays chosen.
int ShowEnterName(const std::string& name, PopUpCallback onOk, PopUpCallback onCancel);

void RegisterEnterNameClasses();

}  // namespace eg
