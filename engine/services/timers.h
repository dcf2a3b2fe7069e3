#pragma once
// Progress values from 0 to 1 over a duration in milliseconds: stepped per frame by delta, or taken
// from the application clock; and partitions of a progress range into parts.
#include <vector>

#include "core/list.h"
#include "core/object.h"

namespace eg {

// Moves per toward target by step × d (step × delta when d is negative), never past the target.
float AppUpdatePer(float per, float target, float step, float d);
float AppTimeToPerStep(int ms, float fps);
// A full range in ms milliseconds at any frame rate; a duration of 0 reaches the target at once.
float AppUpdateTimePer(float per, float target, int ms);

class TAppTimer : public Object {
public:
    int Time = 0;
    float Per = 0;
    float dPer = 1.0f;
    int isPaused = 0;

    const ClassInfo* GetClass() const override;
    virtual int Start();
    virtual int Pause();
    virtual int Update();
    virtual float Count(int loop = 0);
    virtual int Randomize();
};

// Progress on the application clock; can be paused.
class TAppPerTimer : public TAppTimer {
public:
    int StartTime = 0;
    int PerFinished = 0;
    int PauseTime = 0;
    int isMarked = 0;

    const ClassInfo* GetClass() const override;
    int Start() override;
    int Pause() override;  // toggles
    float Count(int loop = 0) override;
    int Randomize() override;
    virtual int Reset(int ms);
};

// Repeats; stepped by Update once a frame.
class TAppFrameTimer : public TAppTimer {
public:
    const ClassInfo* GetClass() const override;
    // 1 on the call that reaches the target (the timer then starts again), else 0.
    int Update() override;
};

// Progress stepped by each Count.
class TAppPerFrameTimer : public TAppFrameTimer {
public:
    int PerFinished = 0;

    const ClassInfo* GetClass() const override;
    float Count(int loop = 0) override;
    int Randomize() override;
    virtual int Reset(int ms);
};

class TAppPerPart : public Object {
public:
    int Index = 0;
    float PerA = 0;
    float PerB = 0;
    float D = 0;
    const ClassInfo* GetClass() const override;
};

class TAppPerPartition : public Object {
public:
    std::vector<Ref<TAppPerPart>> Parts;
    int Index = 0;
    float Per = 0;

    const ClassInfo* GetClass() const override;
    virtual int Free();
    // Finds the part (open below, closed above; a part from 0 also holds 0) that holds the value.
    virtual int Calculate(float value);
    virtual int AddPart(float perA, float perB);
    // Parts becomes the list's parts in list order (other objects are left out).
    virtual int BuildArray(const TList<Ref<Object>>& list);
};

Ref<TAppPerTimer> CreateAppPerTimer(int ms);
Ref<TAppFrameTimer> CreateAppFrameTimer(int ms);
Ref<TAppPerFrameTimer> CreateAppPerFrameTimer(int ms);
Ref<TAppPerPart> CreateAppPerPart(float perA, float perB, int index);
Ref<TAppPerPartition> CreateAppPerPartition();

void RegisterTimerClasses();

}  // namespace eg
