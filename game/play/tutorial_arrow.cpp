/*
 * Draws a tutorial arrow that swings around its fixed point. Each Draw moves Pulse toward dPulse
 * and turns its cosine into both the slide and the stretch. The motion therefore advances only
 * when the arrow is drawn, and Alpha must be set beforehand, as the tip's Draw does.
 */
#include "game/play/tutorial_arrow.h"
#include "game/play/play_state.h"

#include <cmath>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"

namespace eg {

namespace {
constexpr float kPulseStep = 0.02f;
constexpr float kDegToRad = 3.14159265f / 180.0f;
}  // namespace

const ClassInfo* TTutorialArrow::GetClass() const { return FindClass("TTutorialArrow"); }

int TTutorialArrow::Draw() {
    // Reaching the target picks the opposite end, so Pulse runs 0, 1, 0 without stopping. The
    // exact comparison depends on the step landing on the target itself.
    if (Pulse == dPulse) dPulse = dPulse == 0 ? 1.0f : 0.0f;
    Pulse = TutorialStepToward(Pulse, dPulse, kPulseStep);
    // Runs from 1 at Pulse 0 through 0 at 0.5 to -1 at Pulse 1, slowing at both ends.
    const float swing = std::cos(180.0f * Pulse * kDegToRad);
    SetAlpha(Alpha);
    SetBlend(ALPHABLEND);
    SetRotation(float(Rot));
    // The stretch goes from 1.0 down to 0.8 and back.
    SetScale(1.0f, 0.9f + 0.1f * swing);
    SetColor(255, 255, 255);
    // SetRotation gets degrees, but std::cos and std::sin need radians. With Rot 90 the slide is
    // vertical, from y + 16 to y - 16.
    const float angle = float(Rot) * kDegToRad;
    DrawAppImage(playState.TTutorialArrow.Image, float(x) + kSlide * std::cos(angle) * swing, float(y) + kSlide * std::sin(angle) * swing);
    return 0;
}

Ref<TTutorialArrow> CreateTutorialArrow(int x, int y, int rot) {
    auto arrow = New<TTutorialArrow>();
    arrow->x = x;
    arrow->y = y;
    arrow->Rot = rot;
    return arrow;
}

void RegisterTutorialArrowClass() {
    ClassInfo& a = RegisterClassOf<TTutorialArrow>("TTutorialArrow", "TTutorialObject");
    EG_FIELD(a, TTutorialArrow, Rot);
    EG_FIELD(a, TTutorialArrow, x);
    EG_FIELD(a, TTutorialArrow, y);
    EG_FIELD(a, TTutorialArrow, Pulse);
    EG_FIELD(a, TTutorialArrow, dPulse);
}

}  // namespace eg
