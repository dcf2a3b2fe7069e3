/*
 * Moves the traveller's figure and the map's offset over time. OnSetup resolves the spot drawer
 * and pictures that OnPrepare needs; OnPrepare then places the figure or sets up a walk, which
 * OnUpdate advances. A scroller is first given its course by SetDist or SetTargetPoint, then
 * changes the caller's TDim on each Update until it returns 1.
 */
#include "game/diary_map/map_traveler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/texture.h"
#include "engine/base/clock.h"
#include "engine/data/interp.h"
#include "engine/services/display.h"
#include "engine/values/dim.h"
#include "game/player/profile.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

const ClassInfo* TMapTraveler::GetClass() const { return FindClass("TMapTraveler"); }

int TMapTraveler::OnRegisterFields() {
    RegisterField("LevelDrawerObj");
    return 0;
}

int TMapTraveler::OnSetup() {
    LevelDrawer = Cast<TMapLevelDrawer>(LevelDrawerObj);
    for (int i = 0; i < kCharacters; ++i) {
        Pics[i] = FindGameObject("Pic-" + std::to_string(i));
        PicsImg[i] = Cast<TUIImage>(Pics[i]);
    }
    return 0;
}

int TMapTraveler::OnPrepare() {
    if (!profileState.Profile) return 0;
    for (int i = 0; i < kCharacters; ++i) {
        if (!Pics[i]) continue;
        if (i == profileState.Profile->CurrChar) Pics[i]->Enable();
        else Pics[i]->Disable();
    }
    // Levels count from 1 here; the correction is written into the profile itself.
    if (profileState.Profile->Level == 0) profileState.Profile->Level = 1;
    Ref<TMapLevel> c = LevelDrawer ? LevelDrawer->GetMapLevel(profileState.Profile->Stage, profileState.Profile->Level) : nullptr;
    // Without a spot for the current level the figure stays where it stood and does not walk.
    if (!c) {
        LastLevel = nullptr;
        CurrLevel = nullptr;
        Per = 1;
        return 0;
    }
    // Only a step of one spot is walked: from id 7 to 8 LastLevel stays, while 7 to 9, or 8
    // prepared again, clears it and the figure is placed directly.
    if (LastLevel && LastLevel->id != c->id - 1) LastLevel = nullptr;
    CurrLevel = c;
    if (!LastLevel) {
        Per = 1;
        Dim->x = float(c->x);
        Dim->y = float(c->y);
    } else {
        StartX = LastLevel->x;
        StartY = LastLevel->y;
        tx = c->x;
        ty = c->y;
        Dim->x = float(StartX);
        Dim->y = float(StartY);
        Per = 0;
    }
    LastLevel = CurrLevel;
    return 0;
}

int TMapTraveler::OnUpdate() {
    if (Per != 1) {
        // The cap makes Per land on exactly 1, which the test above needs to stop; at delta 1 a
        // walk takes about 100 updates.
        Per = std::min(1.0f, Per + 0.01f * baseState.delta);
        Dim->x = CountDoubleBezier(float(StartX), float(tx), float(StartX), float(tx), Per);
        Dim->y = CountDoubleBezier(float(StartY), float(ty), float(StartY), float(ty), Per);
    }
    return 0;
}

Ref<TAppImage> TMapTraveler::GetCharImage(int index) {
    if (index < 0 || index >= kCharacters || !PicsImg[index]) return nullptr;
    Ref<TUIImage>& w = PicsImg[index];
    // Picture and texture are fetched on demand; the result is still null when Reload leaves no
    // image.
    if (!w->Image) w->Reload();
    if (w->Image && w->Image->Texture && !w->Image->Texture->isLoaded) w->Image->Texture->Load();
    return w->Image;
}

// ---- Scrollers ----

const ClassInfo* TMapScroller::GetClass() const { return FindClass("TMapScroller"); }

int TMapScroller::CheckBorders(TDim& dim) {
    // With a graphics height of 1080 this is -(12994 - 1080) = -11914.
    const float bottom = -(MapHeight - float(GetGraphicsHeight()));
    if (dim.y > 0) dim.y = 0;
    if (dim.y < bottom) dim.y = bottom;
    return 0;
}

int TMapScroller::SetDist(float dx, float dy) {
    isStarted = 0;
    DistX = StartDistX = dx;
    DistY = StartDistY = dy;
    Per = 1;
    return 0;
}

int TMapScroller::Update(TDim& dim) {
    // The first call after SetDist only arms the scroll and leaves dim unmoved.
    if (!isStarted) {
        isStarted = 1;
        return 0;
    }
    Per = std::max(0.0f, Per - Speed * baseState.delta);
    // A quarter sine fades the speed out: at Per 0.5 the factor is about 0.71, at 0 it is 0.
    const float s = std::sin(90.0f * Per * 3.14159265f / 180.0f);
    DistX = StartDistX * s;
    DistY = StartDistY * s;
    dim.x += DistX * baseState.delta;
    dim.y += DistY * baseState.delta;
    CheckBorders(dim);
    return Per == 0 ? 1 : 0;
}

const ClassInfo* TMapScrollToPoint::GetClass() const { return FindClass("TMapScrollToPoint"); }

int TMapScrollToPoint::SetTargetPoint(TDim& dim, float x, float y) {
    x1 = dim.x;
    y1 = dim.y;
    x2 = x;
    y2 = y;
    mx1 = x1;
    my1 = y1;
    mx2 = x2;
    my2 = y2;
    Per = 0;
    return 0;
}

int TMapScrollToPoint::Update(TDim& dim) {
    Per = std::min(1.0f, Per + Speed * baseState.delta);
    dim.x = CountDoubleBezier(x1, x2, mx1, mx2, Per);
    dim.y = CountDoubleBezier(y1, y2, my1, my2, Per);
    // Clamping does not touch Per, so a target beyond the map's end still finishes the glide.
    CheckBorders(dim);
    return Per == 1 ? 1 : 0;
}

Ref<TMapScrollToPoint> CreateMapScrollerToPoint(TDim& dim, float x, float y) {
    auto s = New<TMapScrollToPoint>();
    // The offset runs negative down the map: y 500 becomes a target of -500.
    s->SetTargetPoint(dim, x, -y);
    return s;
}

void RegisterMapTravelerClasses() {
    RegisterClassOf<TMapScroller>("TMapScroller", "");
    RegisterClassOf<TMapScrollToPoint>("TMapScrollToPoint", "TMapScroller");
    ClassInfo& t = RegisterClassOf<TMapTraveler>("TMapTraveler", "TGameObject");
    EG_FIELD(t, TMapTraveler, LevelDrawerObj);
    EG_FIELD(t, TMapTraveler, tx);
    EG_FIELD(t, TMapTraveler, ty);
    EG_FIELD(t, TMapTraveler, StartX);
    EG_FIELD(t, TMapTraveler, StartY);
    EG_FIELD(t, TMapTraveler, Per);
}

}  // namespace eg
