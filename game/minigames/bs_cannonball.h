#pragma once
// TBSCannonball: one battleships shot in flight. It waits 200 ms while the barrel recoils, flies a
// curve onto its target cell, shoots the cell on landing and leaves a fading splash; its end lets
// the game go on and marks the water around sunk ships.
#include "core/object.h"

namespace eg {

class TAppImage;
class TBSCannon;
class TBSField;

class TBSCannonball : public Object {
public:
    static constexpr float SpeedFly = 0.05f;   // progress a frame at 60 frames a second
    static constexpr float SpeedHole = 0.1f;   // opacity lost a frame at 60 frames a second

    WeakRef<TBSCannon> Parent;
    Ref<TBSField> Target;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;
    float x = 0, y = 0;
    float per = 0;
    float Alpha = 0;
    int WaitTime = 0;
    int State = 0;  // 0 waiting, 1 flying, 2 splash

    const ClassInfo* GetClass() const override;

    // Advances the ball a frame and draws it; the ball may end inside this call.
    virtual int Draw();
    virtual int Update_Wait();
    virtual int Update_Fly();
    virtual int Update_Hole();
    virtual int Update();
    virtual int Destroy();
};

}  // namespace eg
