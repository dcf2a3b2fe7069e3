/*
 * Runs short coin animations on the application clock: each coin fades in, rises, turns and fades
 * out. AddCashCaption places and starts one, and from then on OnDraw asks its Update for a state
 * and waits, draws or removes by the answer. The coin frames sit in playState and are shared by
 * all the coins, so Setup has to fill them before a coin can show.
 */
#include "game/play/captions.h"

#include <algorithm>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "game/puzzle/mosaics_access.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// The coin is drawn at full size on tiles this wide or wider, smaller on narrower ones.
constexpr float kFullSizeTile = 40.0f;
// One turn of the coin: frames 0 to kTurnFrames.
constexpr int kTurnFrames = 20;

}  // namespace

// ---- TCaption ----

const ClassInfo* TCaption::GetClass() const { return FindClass("TCaption"); }

int TCaption::Start(int) { return 0; }

int TCaption::Draw() { return 0; }

// OnDraw reads 0 as showing, so a plain TCaption stays in the list and draws nothing.
int TCaption::Update() { return 0; }

// ---- TCashCaption ----

const ClassInfo* TCashCaption::GetClass() const { return FindClass("TCashCaption"); }

int TCashCaption::Setup() {
    playState.TCashCaption.CoinImage = LoadAppImageTexture(baseState.BDir + "MainGame/Coin.png", -1, 0, 1.0f, 1.0f);
    for (auto& part : playState.TCashCaption.CoinImage) MidHandleAppImage(part);
    return 0;
}

int TCashCaption::Start(int delay) {
    Frame = 0;
    Alpha = 0;
    // Coins added together start at different frames and so don't turn in step.
    StartFrame = Rand(0, kTurnFrames);
    float w = float(GetMosaicsTileWidth(-1));
    Scale = w < kFullSizeTile ? w / kFullSizeTile : 1.0f;
    int now = AppMilliSecs();
    // With a delay of 100 at time 1000 the coin shows from 1100 to 1500.
    LifeTime = now + Life + delay;
    StartTime = now + delay;
    return 0;
}

int TCashCaption::Update() {
    int now = AppMilliSecs();
    if (now < StartTime) return -1;
    if (now > LifeTime) return 1;
    // f runs from 1 when the caption appears down to 0 when it ends.
    float f = std::clamp(float(LifeTime - now) / float(Life), 0.0f, 1.0f);
    // The coin fades in over its first 120 ms and out over its last 100 ms: 60 ms in, f is 0.85
    // and Alpha 0.5.
    if (f >= 0.7f)
        Alpha = 1.0f - (f - 0.7f) / 0.3f;
    else if (f >= 0.25f)
        Alpha = 1.0f;
    else
        Alpha = f / 0.25f;
    y -= Speed * baseState.delta;
    // As f falls the frame counts down through one turn. The sum can reach 40, so a turn is taken
    // off above 20: with StartFrame 15, f = 1 gives 35 and so frame 15, f = 0.5 gives 25 and so
    // frame 5.
    Frame = int(f * float(kTurnFrames) + float(StartFrame));
    if (Frame > kTurnFrames) Frame -= kTurnFrames;
    return 0;
}

int TCashCaption::Draw() {
    // A coin strip shorter than one turn draws nothing rather than a wrong frame.
    if (Frame < 0 || size_t(Frame) >= playState.TCashCaption.CoinImage.size()) return 0;
    SetScale(Scale, Scale);
    SetRotation(0);
    SetBlend(ALPHABLEND);
    SetAlpha(Alpha);
    SetColor(255, 255, 255);
    DrawAppImage(playState.TCashCaption.CoinImage[size_t(Frame)], x, y);
    return 0;
}

// ---- TCaptionsDisplayer ----

const ClassInfo* TCaptionsDisplayer::GetClass() const { return FindClass("TCaptionsDisplayer"); }

int TCaptionsDisplayer::AddCashCaption(int cx, int cy, int delay) {
    auto caption = New<TCashCaption>();
    caption->x = float(cx);
    caption->y = float(cy);
    caption->Start(delay);
    Captions.push_back(caption);
    return 0;
}

int TCaptionsDisplayer::OnDraw() {
    for (size_t i = 0; i < Captions.size();) {
        Ref<TCaption> caption = Captions[i];
        int state = caption->Update();
        if (state == 1) {
            // The next caption moves into slot i, so i must not advance here or that one would
            // miss this frame.
            Captions.erase(Captions.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (state == 0) caption->Draw();
        ++i;
    }
    return 0;
}

int TCaptionsDisplayer::OnUpdate() { return 0; }

void RegisterCaptionClasses() {
    ClassInfo& caption = RegisterClassOf<TCaption>("TCaption", "");
    EG_FIELD(caption, TCaption, x);
    EG_FIELD(caption, TCaption, y);
    EG_FIELD(caption, TCaption, Alpha);
    EG_FIELD(caption, TCaption, StartTime);
    ClassInfo& cash = RegisterClassOf<TCashCaption>("TCashCaption", "TCaption");
    EG_FIELD(cash, TCashCaption, Frame);
    EG_FIELD(cash, TCashCaption, StartFrame);
    EG_FIELD(cash, TCashCaption, LifeTime);
    EG_FIELD(cash, TCashCaption, Scale);
    ClassInfo& displayer = RegisterClassOf<TCaptionsDisplayer>("TCaptionsDisplayer", "TGameObject");
    EG_FIELD(displayer, TCaptionsDisplayer, Captions);
}

}  // namespace eg
