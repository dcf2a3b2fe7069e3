/*
 * Builds ready-made gradients from literal tables. Each call makes new keys and a new gradient
 * through CreateGradient, which doesn't sort, so the rows must stand in ascending position. Being
 * made there, the results also enter the shared gradient list, one more for each call.
 */
#include "engine/values/gradient.h"

namespace eg {

namespace {
// Field order matters, as the tables fill it by place: {255, 0, 0, 0.5f, 0} is red at half alpha
// at position 0.
struct Key {
    int r, g, b;
    float a, position;
};

Ref<TGradient> Make(std::initializer_list<Key> keys) {
    TRGBArray arr;
    for (const Key& k : keys) arr.push_back(CreateRGB(k.r, k.g, k.b, k.a, k.position, 0));
    return CreateGradient(std::move(arr));
}
}  // namespace

// Fades in alpha as well as colour, from opaque white to fully transparent black, unlike the black
// and white preset, which stays opaque.
Ref<TGradient> CreateDefaultGradient() { return Make({{255, 255, 255, 1, 0}, {0, 0, 0, 0, 1}}); }
Ref<TGradient> CreateBlackWhiteGradient() { return Make({{255, 255, 255, 1, 0}, {0, 0, 0, 1, 1}}); }
Ref<TGradient> CreateRedBlueGradient() { return Make({{255, 0, 0, 1, 0}, {0, 0, 255, 1, 1}}); }
Ref<TGradient> CreateAlpha0to1Gradient() { return Make({{255, 255, 255, 0, 0}, {255, 255, 255, 1, 1}}); }
Ref<TGradient> CreateAlpha1to0Gradient() { return Make({{255, 255, 255, 1, 0}, {255, 255, 255, 0, 1}}); }

Ref<TGradient> CreateColorFullGradient() {
    return Make({{255, 255, 255, 1, 0},
                 {255, 255, 0, 0.9f, 0.15f},
                 {0, 255, 0, 0.9f, 0.3f},
                 {255, 0, 0, 0.8f, 0.45f},
                 {255, 0, 255, 0.8f, 0.6f},
                 {0, 255, 255, 0.6f, 0.75f},
                 {0, 0, 255, 0.6f, 0.9f},
                 {0, 0, 0, 0.4f, 1}});
}

Ref<TGradient> Create4ColorGradient() {
    return Make({{255, 0, 0, 0.5f, 0}, {0, 255, 0, 0.25f, 0.33f}, {255, 255, 0, 0.75f, 0.66f}, {0, 0, 255, 1, 1}});
}

Ref<TGradient> CreateFullColorGradient() {
    return Make({{0, 0, 0, 1, 0},
                 {255, 0, 0, 1, 0.125f},
                 {0, 255, 0, 1, 0.25f},
                 {0, 0, 255, 1, 0.375f},
                 {255, 0, 255, 1, 0.5f},
                 {0, 255, 255, 1, 0.625f},
                 {255, 255, 0, 1, 0.75f},
                 {255, 255, 255, 1, 0.875f},
                 {0, 0, 0, 1, 1}});
}

// No key covers positions below 0.15; the search falls back to the last key there, and it is the
// same red as the first.
Ref<TGradient> CreateFullColorGradient2() {
    return Make({{255, 0, 0, 1, 0.15f},
                 {0, 255, 0, 1, 0.3f},
                 {0, 0, 255, 1, 0.45f},
                 {255, 0, 255, 1, 0.6f},
                 {0, 255, 255, 1, 0.75f},
                 {255, 255, 0, 1, 0.9f},
                 {255, 0, 0, 1, 1}});
}

}  // namespace eg
