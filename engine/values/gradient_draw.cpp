/*
 * Paints gradients into pixmaps one pixel high and straight to the screen, where a chequered
 * ground, drawn by a separate call made first, shows through low alpha. The gradient routines
 * sample with PutRGB into one shared colour record and use it at once, since the next sample
 * overwrites it.
 */
#include <cstdint>

#include "engine/values/rgb_helpers.h"
#include "engine/values/gradient.h"

namespace eg {

namespace {
uint32_t PixelOf(const Ref<TRGB>& c) { return static_cast<uint32_t>(RGBToPixelValue(c)); }

// One colour record reused by the previews and bars.
const Ref<TRGB>& Scratch() {
    static Ref<TRGB> c = New<TRGB>();
    return c;
}

// Scale, rotation, blend and alpha are set first because earlier drawing may have left others;
// colour alone changes per cell.
void Chequer(int x, int y, int rows, int cols, int cellW, int cellH) {
    SetScale(1, 1);
    SetRotation(0);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            if ((row + col) % 2 == 0) SetColor(255, 255, 255);
            else SetColor(150, 150, 150);
            DrawRect(static_cast<float>(x + col * cellW), static_cast<float>(y + row * cellH),
                     static_cast<float>(cellW), static_cast<float>(cellH));
        }
}

void FillSample(const Ref<TRGB>& c, float x, int y, int height) {
    SetAlpha(c->a);
    SetColor(c->r, c->g, c->b);
    DrawRect(x, static_cast<float>(y), 1, static_cast<float>(height));
}
}  // namespace

Ref<Pixmap> CreateAlphaPixMap() {
    auto pm = CreatePixmap(1, 256);
    for (int y = 0; y < 256; ++y) {
        // Alpha falls from 1 at the top to 0 at the bottom: y = 51 gives 0.8.
        auto c = CreateRGB(255, 255, 255, 1.0f - static_cast<float>(y) / 255.0f);
        pm->WritePixel(0, y, PixelOf(c));
    }
    return pm;
}

Ref<Pixmap> CreateGradientPixMap100px(const Ref<TGradient>& gradient) {
    auto pm = CreatePixmap(100, 1);
    if (!gradient) return pm;
    const Ref<TRGB>& c = Scratch();
    for (int x = 0; x < 100; ++x) {
        // Samples run from 0.01 to 1, so the last pixel shows the gradient's end.
        gradient->PutRGB(c, static_cast<float>(x + 1) / 100.0f);
        pm->WritePixel(x, 0, PixelOf(c));
    }
    return pm;
}

Ref<Image> CreateGradientImage(const Ref<TGradient>& gradient) {
    auto pm = CreateGradientPixMap100px(gradient);
    return LoadImageFromPixmap(*pm, -1);
}

Ref<Pixmap> CreateColorsPanel() {
    // Nothing uses the panel; it stays in its cleared state (red 0, green 2, blue 0, opaque).
    auto pm = CreatePixmap(256, 256);
    for (auto& p : pm->pixels) p = 0xFF000200u;
    return pm;
}

int DrawGradientBack(int x, int y) {
    Chequer(x, y, 4, 20, 5, 5);
    return 0;
}

int DrawGradientBackBar(int x, int y) {
    Chequer(x, y, 4, 25, 16, 16);
    return 0;
}

int DrawGradientBack100(int x, int y, int height) {
    // Two rows share the height in whole pixels: 15 gives two rows of 7.
    Chequer(x, y, 2, 5, 20, height / 2);
    return 0;
}

int DrawGradient100(const Ref<TGradient>& gradient, int x, int y, int height) {
    if (!gradient) return 0;
    const Ref<TRGB>& c = Scratch();
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        gradient->PutRGB(c, t);
        // The column follows t, so 0.5 lands 50 pixels from x.
        FillSample(c, static_cast<float>(x) + t * 100.0f, y, height);
    }
    return 0;
}

int DrawGradientBar(const Ref<TGradient>& gradient, int x, int y, int height) {
    if (!gradient) return 0;
    const Ref<TRGB>& c = Scratch();
    for (int i = 0; i < 400; ++i) {
        // Dividing by 399 puts the first column at 0 and the last of the 400 exactly at 1.
        gradient->PutRGB(c, static_cast<float>(i) / 399.0f);
        FillSample(c, static_cast<float>(x + i), y, height);
    }
    return 0;
}

}  // namespace eg
