#pragma once
// TAppPopUp: a screen shown over the current screen; only the topmost one is updated and gets input.
#include "engine/scene/screen.h"

namespace eg {

class TAppPopUp : public TAppScreen {
public:
    int isScreenAtBackDrawed = 1;

    const ClassInfo* GetClass() const override;

    int Init(int id, const std::string& name) override;
    std::string GetUrl() override;
    virtual int OnInit() { return 0; }
    virtual int OnShow() { return 0; }
    virtual int Show();
    virtual int Hide();
};

int ShowPopUp(const Ref<TAppPopUp>& popUp);
int HidePopUp(const Ref<TAppPopUp>& popUp);

void RegisterPopUpClass();

}  // namespace eg
