#pragma once
// Values that swing between 0 and 1 by themselves, one step per Update: at a fixed speed, over a
// half period in milliseconds, or through four timed phases (rise, stay up, fall, stay down).
#include <vector>

#include "core/object.h"

namespace eg {

class TPulsar : public Object {
public:
    float p = 0;      // the value
    float dp = 0;     // the end it moves toward, 0 or 1
    float speed = 0;  // step per nominal frame

    const ClassInfo* GetClass() const override;
    virtual float Update();
    virtual int Randomize();
};

class TTimePulsar : public TPulsar {
public:
    int Time = 0;  // milliseconds for one swing
    const ClassInfo* GetClass() const override;
    float Update() override;
};

class TAdvTimePulsar : public TPulsar {
public:
    int State = 0;                      // 0 rise, 1 stay up, 2 fall, 3 stay down
    std::vector<int> Time = {0, 0, 0, 0};  // milliseconds of each phase

    const ClassInfo* GetClass() const override;
    float Update() override;
    virtual int UpdatePer(int ms);
    virtual float Update_Raise();
    virtual float Update_Show();
    virtual float Update_LieDown();
    virtual float Update_Hide();
};

// start 0 or 1, or -1 for either end at random.
Ref<TPulsar> CreateAppPulsar(float speed, int start);
Ref<TTimePulsar> CreateAppTimePulsar(int ms);
Ref<TAdvTimePulsar> CreateAppAdvTimePulsar(int rise, int stayUp, int fall, int stayDown);

void RegisterPulsarClasses();

}  // namespace eg
