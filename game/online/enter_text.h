#pragma once
// A one-line text entry drawn in the field style: it takes one typed character per frame while it
// has the focus and shows a blinking caret after the text.
#include <string>

#include "engine/scene/gameobject.h"

namespace eg {

class TTextClass;

class TEnterTextObject : public TGameObject {
public:
    // A field longer than any name or address the sign-up takes would only be cut off later.
    static constexpr int kMaxLength = 254;

    std::string CurrText;
    int isTurnedOn = 1;
    int isSwitch = 0;
    int SwitchTime = 0;

    const ClassInfo* GetClass() const override;
    int OnUpdate() override;
    int OnDraw() override;
    int OnPrepare() override;

    // The part of the text that fits the entry's width before the caret (its end, when it is
    // longer): what OnDraw shows.
    std::string VisibleText();
};

void RegisterEnterTextClass();

}  // namespace eg
