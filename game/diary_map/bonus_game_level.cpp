/*
 * Runs one mini-game spot on the map, from locked through opening to playable. OnPrepare chooses
 * the starting condition from the player's profile, with GameIndex picking the entry. OnUpdate
 * takes hover and clicks once Lock is off, while OnDraw fades the pictures and also drives the
 * opening, so an unlocking advances only while the spot is drawn.
 */
#include "game/diary_map/bonus_game_level.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/runtime/mainloop.h"
#include "engine/scene/animator.h"
#include "engine/services/mouse.h"
#include "engine/values/rgb.h"
#include "game/diary_map/map_screen.h"
#include "game/diary_map/map_state.h"
#include "game/frame/game_sounds.h"
#include "game/player/profile.h"
#include "game/frame/frame_state.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

constexpr int kOpenMs = 2000;
// The spot's light area around its position.
constexpr int kHitLeft = 128, kHitTop = 106, kHitW = 256, kHitH = 210;
// The opening is heard only while the spot is well inside the screen.
constexpr float kSoundTop = 64, kSoundBottom = 1000;

void Approach(float& value, float target, float step) {
    if (value < target) value = std::min(target, value + step);
    else if (value > target) value = std::max(target, value - step);
}

void SetColourAlpha(const Ref<TAppObj>& o, float a) {
    if (o && o->RGB) o->RGB->a = a;
}

// A missing half or animator counts as finished, so a spot without them can still complete its
// opening.
int Animating(const Ref<TGameObject>& half) { return half && half->Animator ? half->Animator->isAnimatingNow() : 0; }

void PlayOpen(const Ref<TGameObject>& half) {
    if (half && half->Animator) half->Animator->PlayAnimInd(0, kOpenMs, 0);
}

void StopHalf(const Ref<TGameObject>& half) {
    if (half && half->Animator) half->Animator->Stop();
}

void SetEnabled(const Ref<TAppObj>& o, bool on) {
    if (!o) return;
    if (on) o->Enable();
    else o->Disable();
}

}  // namespace

Ref<TAppScreen> MiniGameScreen(int index) {
    // The chooser's table when it is there; the entry's screens by name otherwise.
    if (Ref<TAppScreen> chooser = GameScreenNamed("PickMiniGames")) {
        // An index outside the table, or an entry that is not a screen, falls through to the
        // lookup by name.
        if (const FieldInfo* f = chooser->FindField("MiniGamesArray"))
            if (index >= 0 && index < FieldArrayLen(*f, *chooser))
                if (auto s = Cast<TAppScreen>(GetFieldObject(*f, *chooser, index))) return s;
    }
    if (!IsMiniGameIndex(index)) return nullptr;
    return GameScreenNamed(MiniGameAt(index).global);
}

const ClassInfo* TBonusGameLevel::GetClass() const { return FindClass("TBonusGameLevel"); }

int TBonusGameLevel::OnRegisterFields() {
    RegisterField("GameIndex");
    return 0;
}

int TBonusGameLevel::OnSetup() {
    Lock = FindGameObject("Lock");
    LockedText = Cast<TUILabel>(FindGameObject("Locked"));
    LockUpper = FindGameObject("UpperLock");
    LockLower = FindGameObject("LowerLock");
    Title = Cast<TUILabel>(FindGameObject("Title"));
    if (mapState.MapScreen) {
        // Text 2 is the locked label and the titles start at 3, so game 0 shows text 3.
        if (Title) Title->SetText(mapState.MapScreen->GetTxt(GameIndex + 3));
        if (LockedText) LockedText->SetText(mapState.MapScreen->GetTxt(2));
    }
    Image[0] = Cast<TUIImage>(FindGameObject("LockedImage"));
    Image[1] = Cast<TUIImage>(FindGameObject("Normal"));
    Image[2] = Cast<TUIImage>(FindGameObject("Hover"));
    Button = Cast<TUIObject>(FindGameObject("Button"));
    return 0;
}

// True from the unlocking in the profile until StartUnlocking marks the opening as shown.
int TBonusGameLevel::isToBeUnlockedNow() {
    if (!profileState.Profile || GameIndex < 0 || GameIndex >= kMiniGamesCount) return 0;
    return profileState.Profile->MiniGamesUnlocked[GameIndex] != 0 && profileState.Profile->MiniGamesUnlockAnimShowed[GameIndex] == 0;
}

int TBonusGameLevel::OnPrepare() {
    State = 0;
    if (!profileState.Profile || GameIndex < 0 || GameIndex >= kMiniGamesCount) return 0;
    if (isToBeUnlockedNow()) {
        StartUnlocking(1000);
        return 0;
    }
    const bool locked = profileState.Profile->MiniGamesUnlocked[GameIndex] == 0;
    SetEnabled(Lock, locked);
    // Button is on only while locked; the click that starts the game is tested in OnUpdate
    // instead.
    SetEnabled(Button, locked);
    StopHalf(LockUpper);
    StopHalf(LockLower);
    return 0;
}

int TBonusGameLevel::StartUnlocking(int ms) {
    // A moment on the clock, not a duration; OnDraw sets it to 0 once the halves are moving.
    WaitTime = AppMilliSecs() + ms;
    SetEnabled(Button, false);
    State = 1;
    // Marked at the start, so leaving the map midway does not replay the opening: the next
    // OnPrepare shows the spot open.
    if (profileState.Profile && GameIndex >= 0 && GameIndex < kMiniGamesCount) profileState.Profile->MiniGamesUnlockAnimShowed[GameIndex] = 1;
    return 0;
}

int TBonusGameLevel::OnUpdate() {
    Approach(Hover, dHover, 0.025f * baseState.delta);
    // The target is cleared on each update and set again only under the mouse, so the highlight
    // fades by itself when the mouse leaves.
    dHover = 0;
    if (Lock && Lock->isEnabled) {
        Hover = 0;
        return 0;
    }
    // With the spot at (500, 400) the area starts at (372, 294) and is 256 by 210.
    if (Mouse::InRect(int(x - kHitLeft), int(y - kHitTop), kHitW, kHitH)) {
        dHover = 1;
        if (mapState.MapScreen && mapState.MapScreen->MouseLeftPressed == 1) Play();
    }
    return 0;
}

int TBonusGameLevel::Play() {
    Ref<TAppScreen> game = MiniGameScreen(GameIndex);
    if (!game) return 0;
    if (mapState.SetBonusBackTo) mapState.SetBonusBackTo(mapState.MapScreen);
    ChangeScreen(game);
    return 0;
}

int TBonusGameLevel::OnDraw() {
    dLockA = Lock && Lock->isEnabled ? 1.0f : 0.0f;
    // At a delta of 1 the full fade takes about 20 draws; the locked and open pictures use LockA
    // and 1 - LockA, so they cross over.
    Approach(LockA, dLockA, 0.05f * baseState.delta);
    SetColourAlpha(LockedText, LockA);
    SetColourAlpha(Title, 1 - LockA);
    SetColourAlpha(Image[0], LockA);
    SetColourAlpha(Image[1], 1 - LockA);
    SetColourAlpha(Image[2], 0.25f * Hover);
    if (State != 1) return 0;
    if (WaitTime != 0) {
        if (AppMilliSecs() < WaitTime) return 0;
        PlayOpen(LockUpper);
        PlayOpen(LockLower);
        WaitTime = 0;
        // Outside this range the opening still plays, but silently.
        if (y > kSoundTop && y < kSoundBottom) GameSounds::Unlock();
        return 0;
    }
    // Reached only on draws after the one that started the halves. Turning Lock off lets OnUpdate
    // accept clicks and makes the next draw begin the fade.
    if (!Animating(LockUpper) && !Animating(LockLower)) {
        SetEnabled(Lock, false);
        SetEnabled(Button, false);
    }
    return 0;
}

void RegisterBonusGameLevelClass() {
    ClassInfo& c = RegisterClassOf<TBonusGameLevel>("TBonusGameLevel", "TGameObject");
    EG_FIELD(c, TBonusGameLevel, GameIndex);
    EG_FIELD(c, TBonusGameLevel, State);
    EG_FIELD(c, TBonusGameLevel, WaitTime);
    EG_FIELD(c, TBonusGameLevel, Hover);
    EG_FIELD(c, TBonusGameLevel, LockA);
}

}  // namespace eg
