/*
 * Paints a plain full-frame screen and a pop-up box over a darkened frame, each with its own Name
 * centred by DrawCentredName. Both use a fixed 1920 by 1080 layout, and the two factories give a
 * new object its number and name.
 */
#include "game/shell/placeholder.h"

#include "engine/assets/textclass.h"
#include "engine/services/mouse.h"
#include "platform/gfx.h"

namespace eg {

namespace {

constexpr float kDesignWidth = 1920.0f, kDesignHeight = 1080.0f;

// Sets the whole drawing state itself, because the fills before it leave their own colour and
// alpha.
void DrawCentredName(const std::string& name, float y) {
    SetTextClass(GetTextClass("Title"));
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    SetScale(1, 1);
    SetRotation(0);
    SetBlend(ALPHABLEND);
    DrawTextClass(name, (kDesignWidth - static_cast<float>(TextClassWidth(name))) / 2.0f, y);
    SetTextClass(nullptr);
}

}  // namespace

int TPlaceholderScreen::OnDraw() {
    SetBlend(SOLIDBLEND);
    SetAlpha(1.0f);
    SetColor(0x1B, 0x1A, 0x2E);
    DrawRect(0, 0, kDesignWidth, kDesignHeight);
    DrawCentredName(Name, kDesignHeight / 2.0f - 40.0f);
    return 0;
}

int TPlaceholderPopUp::OnDraw() {
    // Centres the box at x 510, y 390.
    const float w = 900.0f, h = 300.0f, x = (kDesignWidth - w) / 2.0f, y = (kDesignHeight - h) / 2.0f;
    SetBlend(ALPHABLEND);
    SetAlpha(0.6f);
    SetColor(0, 0, 0);
    DrawRect(0, 0, kDesignWidth, kDesignHeight);
    SetAlpha(1.0f);
    SetColor(0x3B, 0x33, 0x58);
    // Two units larger on each side, so a thin border remains around the inner fill.
    DrawRect(x - 2, y - 2, w + 4, h + 4);
    SetColor(0x2A, 0x24, 0x40);
    DrawRect(x, y, w, h);
    DrawCentredName(Name, y + h / 2.0f - 40.0f);
    return 0;
}

// The mouse position is not checked, so a click outside the box closes it too.
int TPlaceholderPopUp::OnInterface() {
    if (Mouse::LeftPressed) HidePop(Self<TPopUp>());
    return 0;
}

Ref<TAppScreen> CreatePlaceholderScreen(int number, const std::string& name) {
    auto screen = New<TPlaceholderScreen>();
    screen->Init(number, name);
    return screen;
}

Ref<TAppScreen> CreatePlaceholderPopUp(int number, const std::string& name) {
    auto popUp = New<TPlaceholderPopUp>();
    popUp->Init(number, name);
    return popUp;
}

}  // namespace eg
