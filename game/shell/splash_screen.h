#pragma once
// The splash screen: the logos of "Branding/Logos/Splash.BlockFile" one after the other, each for
// its time, through black between two; a click cuts a logo short. Then the loading screen.
#include <string>

#include "engine/assets/image.h"
#include "engine/scene/screen.h"
#include "core/list.h"

namespace eg {

class TSplash : public Object {
public:
    int WaitTime = 0;
    Ref<TAppImage> Image;
    const ClassInfo* GetClass() const override;
};

class TSplashScreen : public TAppScreen {
public:
    TList<Ref<TSplash>> SplashesList;
    Ref<TSplash> CurrSplash;
    int WaitTime = 0;  // application clock at which the current logo ends; 0 = not yet set
    float Fade = 0.0f;
    float dFade = 0.0f;

    const ClassInfo* GetClass() const override;
    std::string GetUrl() override;
    int OnSetup() override;
    int OnDraw() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int Interface() override;
    virtual int GetNextSplash();
    // Whether its set-up found a logo to show.
    bool HasLogos() const { return !SplashesList.IsEmpty(); }
};

Ref<TSplashScreen> CreateSplashScreen();
void RegisterSplashClasses();

}  // namespace eg
