// The launcher screen: the row of icons with its slides, the banner, the Play button and the fades,
// run in a loop of its own before the game's frame loop starts.
#include <algorithm>
#include <cstdint>

#include "engine/base/clock.h"
#include "engine/runtime/shots.h"
#include "engine/services/display.h"
#include "engine/services/settings.h"
#include "engine/services/virtualres.h"
#include "game/online/launcher_package.h"
#include "game/online/launcher_pictures.h"
#include "game/online/newsletter_sender.h"
#include "game/online/online_state.h"
#include "platform/input/input.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

void FitLauncherWindow(int width, int height, int areaWidth, int areaHeight, int& outWidth, int& outHeight) {
    outWidth = width;
    outHeight = height;
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return;
    if (width <= areaWidth && height <= areaHeight) return;
    // The tighter side decides; the other follows it, rounded down so it never spills over.
    if (int64_t(areaWidth) * height <= int64_t(areaHeight) * width) {
        outWidth = areaWidth;
        outHeight = int(int64_t(areaWidth) * height / width);
    } else {
        outHeight = areaHeight;
        outWidth = int(int64_t(areaHeight) * width / height);
    }
}

namespace {

constexpr float kGlow = 0.3f;
constexpr float kGlowSpeed = 0.05f;

float PointerX() { return AspectMouseX(); }
float PointerY() { return AspectMouseY(); }

void TakeFramePresses() {
    onlineState.LauncherPressedInFrame = false;
    for (const ButtonTransition& t : TakeButtonTransitions())
        if (t.button == MOUSE_LEFT && t.down) onlineState.LauncherPressedInFrame = true;
}

// Hover glow and the click latch, shared by icons, the banner and the buttons. Answers 1 in the
// frame in which the element acts.
template <class E> int HoverAndClick(E& e, bool over) {
    e.over = over ? 1 : 0;
    e.dPer = e.over ? kGlow : 0.0f;
    e.per = UpdatePer(e.per, e.dPer, kGlowSpeed, -1);
    // A new press acts again, even when the button never read as up between the two.
    if (onlineState.LauncherPressedInFrame) e.lock = 0;
    if (!MouseDown(MOUSE_LEFT) && !onlineState.LauncherPressedInFrame) {
        e.lock = 0;
        return 0;
    }
    if (e.over && !e.lock) {
        e.lock = 1;
        return 1;
    }
    return 0;
}

// Inside a picture whose handle lies at its centre, all edges included.
bool OverCentred(const Image* img, float x, float y) {
    if (!img) return false;
    const float px = PointerX(), py = PointerY();
    const float hw = static_cast<float>(img->width / 2), hh = static_cast<float>(img->height / 2);
    return px >= x - hw && px <= x + hw && py >= y - hh && py <= y + hh;
}

void DrawWithGlow(const Image* img, float x, float y, float per) {
    if (!img) return;
    DrawImage(img, x, y, 0);
    if (per > 0) {
        SetBlend(LIGHTBLEND);
        SetAlpha(per);
        DrawImage(img, x, y, 0);
        SetBlend(ALPHABLEND);
        SetAlpha(1);
    }
}

}  // namespace

float UpdatePer(float value, float target, float speed, float scale) {
    const float step = scale >= 0 ? speed * scale : speed * baseState.delta;
    if (value < target) value = std::min(value + step, target);
    if (value > target) value = std::max(value - step, target);
    return value;
}

int MyOpenURL2(const std::string& url) {
    if (onlineState.LauncherUrlOpener) onlineState.LauncherUrlOpener(url);
    return 0;
}

// ---- Elements ----

int TLauncherIcon::Update() {
    bool inside = false;
    if (gfx && onlineState.launcher) {
        const float px = PointerX(), py = PointerY();
        const float hw = static_cast<float>(gfx->width / 2);
        inside = px >= x - hw && px <= x + hw && py >= y && py <= y + static_cast<float>(gfx->height) &&
                 onlineState.launcher->XInViewPort(px) == 1 && onlineState.launcher->tx == onlineState.launcher->dTx;
    }
    if (HoverAndClick(*this, inside)) MyOpenURL2(url);
    return 0;
}

int TLauncherIcon::Draw() {
    DrawWithGlow(gfx.get(), x, y, per);
    return 0;
}

int TLauncherBaner::Update() {
    if (HoverAndClick(*this, OverCentred(gfx.get(), x, y))) MyOpenURL2(url);
    return 0;
}

int TLauncherBaner::Draw() {
    DrawWithGlow(gfx.get(), x, y, per);
    return 0;
}

Ref<TLauncherButton> TLauncherButton::Create(int id, const std::string& url, int x, int y) {
    auto b = New<TLauncherButton>();
    b->id = id;
    b->gfx = LoadImage(url, MASKEDIMAGE | FILTEREDIMAGE);
    if (b->gfx) MidHandleImage(b->gfx.get());
    b->x = static_cast<float>(x);
    b->y = static_cast<float>(y);
    return b;
}

int TLauncherButton::Update() {
    if (HoverAndClick(*this, OverCentred(gfx.get(), x, y))) clicked = 1;
    return 0;
}

int TLauncherButton::Draw() {
    DrawWithGlow(gfx.get(), x, y, per);
    return 0;
}

int TLauncherButton::IsClicked() {
    if (clicked != 1) return 0;
    clicked = 0;
    return 1;
}

// ---- The screen ----

int TLauncher::Prepare() {
    // The launcher's own mode; opening it closes the game's display until the launcher ends. A
    // window is scaled down, its shape kept, to lie whole, frame included, on the desktop's usable
    // area.
    int w = onlineState.LauncherDisplayWidth, h = onlineState.LauncherDisplayHeight;
    if (!servicesState.FullScreen && onlineState.LauncherDesktopArea) {
        int areaW = 0, areaH = 0;
        onlineState.LauncherDesktopArea(areaW, areaH);
        FitLauncherWindow(onlineState.LauncherDisplayWidth, onlineState.LauncherDisplayHeight, areaW, areaH, w, h);
    }
    Graphics(w, h, servicesState.FullScreen ? 32 : 0, 60);
    // The 1024 x 768 design centred on whatever opened; the background is drawn wider than the
    // design so that a wide display shows no empty sides.
    SetAspectResolution(1024, 768, ASPECT_LETTERBOX_FILL);
    tx = 0;
    dTx = 0;
    fade = 1;
    dFade = 0;
    return 0;
}

namespace {
int RowWidth(const TLauncher& l) { return l.iconsInRow * l.iconsSize + (l.iconsInRow - 1) * l.iconsSpace; }
int SlideLength(const TLauncher& l) { return l.iconsInRow * (l.iconsSize + l.iconsSpace); }
}  // namespace

// The fade darkens everything as it is drawn: one fill of the frame, none for the fade itself.
int TLauncher::Draw() {
    SetDimming(fade);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetAlpha(1);
    if (background) DrawImage(background.get(), 0, 0);
    const int c = icons.Count();
    if (c > 0 && moreGames) {
        const int left = c <= 4 ? 512 - (c * iconsSize + (c - 1) * iconsSpace) / 2 : 160;
        DrawImage(moreGames.get(), static_cast<float>(left), 40);
    }
    if (baner) baner->Draw();
    const int r = RowWidth(*this);
    SetAspectViewport(iconsX - r / 2, 0, r, 768);
    for (auto& icon : icons) icon->Draw();
    SetViewport(0, 0, static_cast<int>(VirtualResolutionWidth() + 1), static_cast<int>(VirtualResolutionHeight() + 1));
    if (c > 5) {
        bLeft->Draw();
        bRight->Draw();
    }
    (inGame == 0 ? bPlay : bBack)->Draw();
    SetDimming(0);
    SetColor(255, 255, 255);
    SetAlpha(1);
    return 0;
}

int TLauncher::Update() {
    fade = UpdatePer(fade, dFade, 0.05f, -1);
    if (baner) baner->Update();
    for (auto& icon : icons) {
        UpdateIconPosition(icon);
        icon->Update();
    }
    tx = UpdatePer(tx, dTx, 50, -1);
    if (icons.Count() > 5) {
        bLeft->Update();
        bRight->Update();
    }
    (inGame == 0 ? bPlay : bBack)->Update();
    if (bLeft->IsClicked()) SlideLeft();
    if (bRight->IsClicked()) SlideRight();
    if ((inGame == 0 && bPlay->IsClicked()) || (inGame != 0 && bBack->IsClicked())) dFade = 1;
    return 0;
}

int TLauncher::SlideLeft() {
    if (tx != dTx || icons.Count() <= iconsInRow) return 0;
    dTx -= static_cast<float>(SlideLength(*this));
    if (dTx < 0) dTx = 0;
    return 0;
}

int TLauncher::SlideRight() {
    if (tx != dTx || icons.Count() <= iconsInRow) return 0;
    dTx += static_cast<float>(SlideLength(*this));
    const float bound = static_cast<float>(icons.Count() * (iconsSize + iconsSpace) - SlideLength(*this));
    if (dTx > bound) dTx = bound;
    return 0;
}

int TLauncher::UpdateIconPosition(const Ref<TLauncherIcon>& icon) {
    const int at = iconsX - RowWidth(*this) / 2 + iconsSize / 2 + iconsSize * icon->nr + iconsSpace * icon->nr;
    icon->x = static_cast<float>(at) - tx;
    icon->y = static_cast<float>(iconsY);
    return 0;
}

int TLauncher::XInViewPort(float x) {
    const float left = static_cast<float>(iconsX - RowWidth(*this) / 2);
    return x >= left && x <= left + static_cast<float>(RowWidth(*this)) ? 1 : 0;
}

void TLauncher::ReleasePictures() {
    pictureLoader.reset();
    icons.Clear();
    baner.reset();
    bLeft.reset();
    bRight.reset();
    bPlay.reset();
    bBack.reset();
    background.reset();
    moreGames.reset();
    picturesReleased = true;
}

int ShowLauncher(int inGame) {
    if (!onlineState.launcher) return 0;
    onlineState.launcher->inGame = inGame;
    if (onlineState.launcher->corrupted == 1) return 0;
    if (onlineState.launcher->picturesReleased) {
        onlineState.launcher->picturesReleased = false;
        onlineState.launcher->Setup();
        if (onlineState.launcher->corrupted == 1) return 0;
    }
    // Without the picture of its closing button the launcher could never be left.
    const Ref<TLauncherButton>& close = inGame == 0 ? onlineState.launcher->bPlay : onlineState.launcher->bBack;
    if (!close || !close->gfx) return 0;
    const int gameAspectMode = servicesState.AspectMode;
    onlineState.launcher->Prepare();
    FlushMouse();
    ShowMouse();
    UpdateDelta();
    for (;;) {
        PollSystem();
        TakeFramePresses();
        // Before the game's close function exists: a quit ends the program at once.
        if (AppTerminate() || (KeyDown(KEY_LSYS) && KeyHit(KEY_Q))) EndProgram(0);
        UpdateDelta();
        // The package's pictures come in as they are decoded; one that would not decode leaves
        // the package corrupted, and the launcher ends as if it had not been read.
        onlineState.launcher->TakePictures();
        if (onlineState.launcher->corrupted == 1) break;
        Cls();
        onlineState.launcher->Draw();
        onlineState.launcher->Update();
        SaveFrameShots(TakeScriptedShots(InputFrame() + 1));
        Flip(true);
        if (onlineState.launcher->dFade == 1 && onlineState.launcher->fade == 1) break;
    }
    // Closed before every picture was in: the rest is not wanted any more.
    if (onlineState.launcher->pictureLoader) onlineState.launcher->pictureLoader->Stop();
    onlineState.launcher->ReleasePictures();
    if (servicesState.CustomCursor) HideMouse();
    FlushMouse();
    onlineState.LauncherPressedInFrame = false;
    servicesState.AspectMode = gameAspectMode;
    AppInit_Graphics();
    return 0;
}

}  // namespace eg
