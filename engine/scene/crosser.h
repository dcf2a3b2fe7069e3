#pragma once
// TAppScreenCrosser: the screen change. While current it fades the old screen to black, switches
// (leaving the old screen, running the caller's function, starting and preparing the new one),
// fades the new screen in and makes it current.
#include <functional>

#include "engine/scene/scene_state.h"
#include "engine/scene/screen.h"

namespace eg {

class TAppPerFrameTimer;

class TAppScreenCrosser : public TAppScreen {
public:
    TAppScreenCrosser();

    Ref<TAppPerFrameTimer> Percent;
    Ref<TAppScreen> Screen[2];
    int State = 0;
    std::function<void()> Func;
    int Bylo = 0;

    const ClassInfo* GetClass() const override;

    virtual int DrawFade(float alpha);
    virtual int SwitchCrosser();
    virtual int ExecuteFunction();
    virtual int SetData(const Ref<TAppScreen>& from, const Ref<TAppScreen>& to, std::function<void()> func);
    virtual int Reset();
    // A change asked for while this one runs: the running change goes on to the new target instead.
    virtual int Retarget(const Ref<TAppScreen>& to, std::function<void()> func);

    int UpdateOwn() override;
    int OnDraw() override;

private:
    int changes_ = 0;      // SetData calls so far: tells a switch that it was restarted from inside
    bool switching_ = false;
};

Ref<TAppScreenCrosser> CreateAppCrosser();
int SetAppScreenCrosser(const Ref<TAppScreenCrosser>& crosser);
int AppInit_ScreenCrosser();

void RegisterCrosserClass();

}  // namespace eg
