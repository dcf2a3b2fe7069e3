#pragma once
// The loading screen: lets the loader do one step a frame behind a bar that fills over
// MaxCounter frames, prepares the title once everything is set up, fades a cover in, then hands
// over to the title without a cross-fade.
#include "engine/scene/screen.h"
#include "engine/ui/uiimage.h"

namespace eg {

class TLoadingScreen : public TAppScreen {
public:
    int MaxCounter = 29;
    int Counter = 0;
    float LoadingPer = 0.0f;
    Ref<TUIImage> LoadingBar;
    Ref<TUIImage> LoadingBack;
    Ref<TUIImage> LoadingImage;
    Ref<TUIImage> LoadingCover;
    int StartTime = 0;
    int State = 0;  // 0 loading, 1 covering, 2 finishing
    int isGameLoaded = 0;
    float Per = 0.0f;
    float dPer = 0.0f;
    int LastUpdateTime = 0;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnUpdate() override;
    virtual int CountLoadingBar();
    virtual int UpdateNext();
    // Frees the pictures of the bar and the backdrop once the title has taken over.
    virtual int Free2();

private:
    Ref<TUIImage> BindImage(const std::string& name);
    bool titlePicturesBegun_ = false;
};

Ref<TLoadingScreen> CreateLoadingScreen();
void RegisterLoadingScreenClass();

}  // namespace eg
