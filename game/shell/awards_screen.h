#pragma once
// The awards gallery: eight pages of four slots showing the awards 1 to 32, each in the owned or the
// not-owned look of the current profile, paged with Prev and Next (wrapping) and cross-faded.
#include <array>
#include <vector>

#include "engine/assets/textclass.h"
#include "engine/ui/uiimage.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "engine/ui/uitextbox.h"
#include "game/frame/game_screen.h"

namespace eg {

class TAward;

class TAwardsScreen : public TPopUp {
public:
    static constexpr int kPages = 8;
    static constexpr int kSlots = 4;
    static constexpr float kFadeStep = 0.05f;
    // The picture of an award not yet owned shows through its lock at this opacity.
    static constexpr float kLockedAlpha = 0.3f;

    Ref<TUILightButton> ButtonOK;
    Ref<TUILightButton> ButtonPrev;
    Ref<TUILightButton> ButtonNext;
    std::vector<Ref<TGameObject>> Page = std::vector<Ref<TGameObject>>(kPages);
    int CurrPage = 0;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnPrepare() override;
    int OnUpdate() override;
    int OnInterface() override;

private:
    struct Slot {
        Ref<TAward> award;  // none when its number has no definition
        Ref<TUILabel> Title;
        Ref<TUITextBox> Descr;
        Ref<TUIImage> Picture;
        Ref<TUIImage> Lock;
    };
    std::array<Slot, kPages * kSlots> slots_;
    int UpdateStyles();
};

Ref<TAwardsScreen> CreateAwardsScreen();

void RegisterAwardsScreenClass();

}  // namespace eg
