#pragma once
// Frame time: the frame factor delta (1.0 for a frame of 1/60 s) measured by the frame timer
// deltaTime with its frames-per-second count, and the application clock AppMilliSecs, which leaves
// out the time spent suspended.
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TDeltaTime : public Object {
public:
    float TheDelta = 0;
    int OldTime = 0;
    int ElapsedTime = 0;
    float dFps = 0;
    float dDelta = 0;
    int CurrFps = 0;
    int FPSCounter = 0;
    int CurrTime = 0;
    int CheckTime = 0;

    const ClassInfo* GetClass() const override;
    // A new timer with every field 0, joined to DeltaTList.
    static Ref<TDeltaTime> Construct();
    static Ref<TDeltaTime> Create(float fps);
    virtual int Destroy();
    virtual int Update();
    virtual int FPS();
    virtual float CurrDelta();
    virtual int SetFPS(float fps);
};

// The engine's frame timer (60 frames per second).
extern Ref<TDeltaTime> deltaTime;

int UpdateDelta();
int ResetDelta();
int PrepareDelta();
int GetAppFPS();
int CountAppMillisecs();
int UpdateAppMillisecs();
// Advances the application clock and answers it.
int AppMilliSecs();
int PauseAppMillisecs();
int UnPauseAppMillisecs();
int GetAppLoopAdd();

void RegisterDeltaTimeClass();

}  // namespace eg
