#pragma once
// The tutorial's pointing arrow: one shared picture drawn at a fixed point and angle, sliding 16
// pixels back and forth along its direction while it breathes; it follows the tip panel's opacity.
#include "engine/assets/image.h"
#include "game/play/tutorial_marks.h"

namespace eg {

class TTutorialArrow : public TTutorialObject {
public:
    static constexpr float kSlide = 16.0f;

    int Rot = 0;  // degrees; 0 points right, 90 down, 270 up
    int x = 0, y = 0;
    float Pulse = 0, dPulse = 0;

    const ClassInfo* GetClass() const override;
    int Draw() override;
};

Ref<TTutorialArrow> CreateTutorialArrow(int x, int y, int rot);

void RegisterTutorialArrowClass();

}  // namespace eg
