/*
 * Shows tutorial tips one at a time and limits which tiles may be played meanwhile. While the game
 * is in play, OnUpdate starts the first listed tip whose Check agrees, then waits for its
 * CheckHide. OnDraw moves ShowA toward dShowA and passes it to the bar, text, character and marks.
 * CurrTip stays set through the fade-out and is dropped only when both values are 0, so the next
 * tip cannot start earlier. The tile tests ask the current tip, unless the gate is open.
 */
#include "game/play/tutorial_displayer.h"

#include "engine/assets/image_functions.h"
#include "engine/assets/textclass.h"
#include "engine/base/clock.h"
#include "engine/data/txtfile.h"
#include "engine/scene/primitive.h"
#include "engine/ui/uiimage.h"
#include "engine/ui/uitextbox.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/tutorial_marks.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {
constexpr float kFadeStep = 0.05f;
constexpr float kBarAlpha = 0.65f;
constexpr int kTextOffset = 8;

// No profile counts as level 0, which opens the gate in isGateOpen.
int ProfileTutorialLevel() { return profileState.Profile ? profileState.Profile->TutorialLevel : 0; }
}  // namespace

// ---- TTutorialTip ----

const ClassInfo* TTutorialTip::GetClass() const { return FindClass("TTutorialTip"); }

int TTutorialTip::GetY() { return 160; }
// The base tip never starts and never hides by itself; a derived tip must override both tests.
int TTutorialTip::Check(TTutorialDisplayer&) { return 0; }
int TTutorialTip::CheckHide(TTutorialDisplayer&) { return 0; }

int TTutorialTip::LoadTxt(const Ref<TTxtFile>& file) {
    Text = file ? ReadTxtData(file, Line) : "";
    return 0;
}

int TTutorialTip::StartNow() {
    for (auto& mark : Objects) mark->OnTipStart();
    return OnStart();
}

// Without a wait the marks start here. Otherwise a nonzero Time marks the start as pending and
// Draw calls StartNow.
int TTutorialTip::Start() {
    if (WaitTime == 0) return StartNow();
    Time = AppMilliSecs() + WaitTime;
    return 0;
}

int TTutorialTip::Hide() {
    for (auto& mark : Objects) mark->OnTipHide();
    // Moves the profile's tutorial on by one step as the fade-out begins, not when it ends; the
    // saturating add keeps the counter from wrapping.
    if (profileState.Profile) profileState.Profile->TutorialState = SaturatingAdd(profileState.Profile->TutorialState, 1);
    return OnHide();
}

int TTutorialTip::Draw(float alpha) {
    if (Time != 0) {
        // Measured against the wait itself: by the time a tutorial level is reached the clock is far
        // past it, so the marks start in the tip's first frame, before its first hide test.
        if (AppMilliSecs() < WaitTime) return 0;
        Time = 0;
        StartNow();
    }
    for (auto& mark : Objects) {
        // Alpha is handed over before Update and Draw, so the marks fade together with the panel.
        mark->Alpha = alpha;
        mark->Update();
        mark->Draw();
    }
    return 0;
}

int TTutorialTip::hasTileAt(int r, int c) {
    for (auto& mark : Objects)
        if (auto tile = std::dynamic_pointer_cast<TTutorialTile>(mark))
            if (tile->GetR() == r && tile->GetC() == c) return 1;
    return 0;
}

// TilesAreToBeShow decides which action the marked cells accept. If it is set and (2, 3) is
// marked, showing that tile is allowed and braking it is not; if it is clear, the reverse holds.
int TTutorialTip::isTileAvailable_SHOW(int, int r, int c) { return TilesAreToBeShow ? hasTileAt(r, c) : 0; }
int TTutorialTip::isTileAvailable_BRAKE(int, int r, int c) { return TilesAreToBeShow ? 0 : hasTileAt(r, c); }

// ---- TTutorialDisplayer ----

const ClassInfo* TTutorialDisplayer::GetClass() const { return FindClass("TTutorialDisplayer"); }

Ref<TGameObject> TTutorialDisplayer::Instantiate() { return New<TTutorialDisplayer>(); }

int TTutorialDisplayer::OnSetup() {
    // The index order is the order of preference: StartTip takes the first style whose text fits.
    for (size_t k = 0; k < playState.TTutorialDisplayer.Classes.size(); ++k) playState.TTutorialDisplayer.Classes[k] = GetTextClass("Tutorial-Text-" + std::to_string(k));
    Text = Cast<TUITextBox>(FindObject("Text"));
    Bar = Cast<TAppPrimitive>(FindObject("Bar"));
    CharImage = Cast<TUIImage>(FindObject("CharImage"));
    return 0;
}

int TTutorialDisplayer::OnPrepare() {
    if (!CharImage) return 0;
    auto picture = profileState.Profile ? profileState.Profile->GetCharImage() : nullptr;
    CharImage->SetImage(picture, 0);
    CharImage->MidHandle();
    // The character pictures are drawn for the name entry and the map, larger than the bar: the
    // bar's picture is scaled down to stand within the bar (and on screen above level 4's board).
    const int h = picture ? AppImageHeight(picture, 1) : 0;
    // A picture twice as tall as the allowed height gets scale 0.5. Smaller ones are not enlarged,
    // and a missing picture, with height 0, never reaches the division.
    const float scale = h > kBarHeight - kBarMargin ? float(kBarHeight - kBarMargin) / float(h) : 1.0f;
    CharImage->DrawScaleX = CharImage->DrawScaleY = scale;
    return 0;
}

int TTutorialDisplayer::OnUpdate() {
    auto* game = MainGame();
    // Outside play no tip starts or begins to hide, though a fade already under way continues in
    // OnDraw.
    if (!game || game->State != TMainGame::STATE_GAME) return 0;
    if (CurrTip) return UpdateCurrTip();
    for (auto& tip : playState.TutorialTips)
        if (tip->Check(*this)) return StartTip(tip);
    return 0;
}

int TTutorialDisplayer::UpdateCurrTip() {
    // A tip that has just started also has ShowA 0, but its dShowA is 1, so it is not dropped
    // here.
    if (ShowA == 0 && dShowA == 0) {
        CurrTip.reset();
        return 0;
    }
    // Testing dShowA makes the hide happen once; a second Hide during the fade would advance
    // TutorialState again.
    if (dShowA != 0 && CurrTip->CheckHide(*this)) HideTip();
    return 0;
}

int TTutorialDisplayer::StartTip(const Ref<TTutorialTip>& tip) {
    CurrTip = tip;
    ShowA = 0;
    dShowA = 1;
    // An earlier tip may have stretched the bar, so its normal height is restored before the text
    // is measured against it.
    if (Bar && Bar->Dim) Bar->Dim->h = float(kBarHeight);
    if (Text) Text->SetText(tip->Text);
    tip->Start();
    if (Text) {
        bool fits = false;
        for (auto& style : playState.TTutorialDisplayer.Classes) {
            // A style the style list lacks is passed over rather than laying the text out in none.
            if (!style) continue;
            Text->SetClass(style);
            if (Text->GetHeight() <= BarHeight() - float(kBarMargin)) {
                fits = true;
                break;
            }
        }
        // When no style fits, the text keeps the last one tried and the bar grows to hold it: a
        // text 200 high gets a bar of 200 plus the margin.
        if (!fits && Bar && Bar->Dim) Bar->Dim->h = Text->GetHeight() + float(kBarMargin);
    }
    // Comes last because the bar is centred using its final height.
    return UpdatePositions();
}

float TTutorialDisplayer::BarHeight() { return Bar && Bar->Dim ? Bar->Dim->h : float(kBarHeight); }

int TTutorialDisplayer::UpdatePositions() {
    if (!CurrTip) return 0;
    const float y = float(CurrTip->GetY());
    // The bar's y is its top edge: for a tip at 160 and a bar 100 high it is 110.
    if (Bar && Bar->Dim) Bar->Dim->y = y - Bar->Dim->h / 2;
    if (Text && Text->Dim) Text->Dim->y = y + float(kTextOffset);
    if (CharImage && CharImage->Dim) CharImage->Dim->y = y;
    return 0;
}

int TTutorialDisplayer::HideTip() {
    if (CurrTip) CurrTip->Hide();
    dShowA = 0;
    return 0;
}

// Drops the tip at once, without a fade and without Hide, so its marks get no OnTipHide and
// TutorialState stays as it was.
int TTutorialDisplayer::ClearTutorial() {
    ShowA = 0;
    dShowA = 0;
    CurrTip.reset();
    return 0;
}

int TTutorialDisplayer::OnDraw() {
    const float step = kFadeStep * baseState.delta;
    if (ShowA < dShowA)
        ShowA = std::min(ShowA + step, dShowA);
    else if (ShowA > dShowA)
        ShowA = std::max(ShowA - step, dShowA);
    if (Text && Text->RGB) Text->RGB->a = ShowA;
    if (Bar && Bar->RGB) Bar->RGB->a = ShowA * kBarAlpha;
    if (CharImage && CharImage->RGB) CharImage->RGB->a = ShowA;
    if (CurrTip) CurrTip->Draw(ShowA);
    return 0;
}

int TTutorialDisplayer::DrawTileLighter(TMosaicsTile& tile) {
    if (!CurrTip) return 0;
    // Drawing the marks may change alpha, scale and colour, so the caller's values are saved here
    // and put back afterwards.
    const float alpha = GetAlpha();
    float sx = 1, sy = 1;
    GetScale(sx, sy);
    int r = 255, g = 255, b = 255;
    GetColor(r, g, b);
    for (auto& mark : CurrTip->Objects)
        if (auto lit = std::dynamic_pointer_cast<TTutorialTile>(mark))
            if (lit->TilePos && lit->GetR() == tile.r && lit->GetC() == tile.c) lit->DrawTile();
    SetAlpha(alpha);
    SetScale(sx, sy);
    SetColor(r, g, b);
    return 0;
}

int TTutorialDisplayer::isGateOpen() { return !isEnabled || ProfileTutorialLevel() == 0 ? 1 : 0; }

int TTutorialDisplayer::isTileAvailable_SHOW(int first, int r, int c) {
    if (isGateOpen()) return 1;
    // With the gate closed and no current tip, no tile is available, so the board stays locked
    // between tips.
    return CurrTip ? CurrTip->isTileAvailable_SHOW(first, r, c) : 0;
}

int TTutorialDisplayer::isTileAvailable_BRAKE(int first, int r, int c) {
    if (isGateOpen()) return 1;
    return CurrTip ? CurrTip->isTileAvailable_BRAKE(first, r, c) : 0;
}

void RegisterTutorialDisplayerClass() {
    ClassInfo& d = RegisterClassOf<TTutorialDisplayer>("TTutorialDisplayer", "TGameObject");
    EG_FIELD(d, TTutorialDisplayer, CharImage);
    EG_FIELD(d, TTutorialDisplayer, Text);
    EG_FIELD(d, TTutorialDisplayer, Bar);
    EG_FIELD(d, TTutorialDisplayer, ShowA);
    EG_FIELD(d, TTutorialDisplayer, dShowA);
}

void RegisterTutorialTipClass() {
    ClassInfo& t = RegisterClassOf<TTutorialTip>("TTutorialTip", "");
    EG_FIELD(t, TTutorialTip, Id);
    EG_FIELD(t, TTutorialTip, Line);
    EG_FIELD(t, TTutorialTip, Name);
    EG_FIELD(t, TTutorialTip, Text);
    EG_FIELD(t, TTutorialTip, WaitTime);
    EG_FIELD(t, TTutorialTip, Time);
    EG_FIELD(t, TTutorialTip, TilesAreToBeShow);
}

}  // namespace eg
