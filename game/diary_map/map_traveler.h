#pragma once
// The player's figure on the map (TMapTraveler, the game object "Traveler"): shows the profile's
// character and stands on the spot of the current level, walking there from the spot before it when
// the level moved on by one since the map was last shown. TMapScroller and TMapScrollToPoint move
// the map's position by themselves, frame by frame, until they report their end.
#include "engine/scene/gameobject.h"
#include "engine/ui/uiimage.h"
#include "game/diary_map/map_level.h"

namespace eg {

class TDim;

inline constexpr int kCharacters = 12;

class TMapTraveler : public TGameObject {
public:
    Ref<TGameObject> Pics[kCharacters];
    Ref<TUIImage> PicsImg[kCharacters];
    Ref<TGameObject> LevelDrawerObj;
    Ref<TMapLevelDrawer> LevelDrawer;
    Ref<TMapLevel> LastLevel;
    Ref<TMapLevel> CurrLevel;
    int tx = 0, ty = 0;
    int StartX = 0, StartY = 0;
    float Per = 1;

    const ClassInfo* GetClass() const override;

    int OnSetup() override;
    int OnUpdate() override;
    int OnRegisterFields() override;
    int OnPrepare() override;
    virtual Ref<TAppImage> GetCharImage(int index);
};

class TMapScroller : public Object {
public:
    int isStarted = 0;
    float StartDistX = 0, StartDistY = 0;
    float DistX = 0, DistY = 0;
    float Per = 0;

    static constexpr float Speed = 1.0f;
    static constexpr float MapHeight = 12994.0f;

    const ClassInfo* GetClass() const override;

    // Holds y between the map's bottom end on the design screen and its top end; x is free.
    virtual int CheckBorders(TDim& dim);
    // One frame of the scroll; 1 when it has ended.
    virtual int Update(TDim& dim);
    virtual int SetDist(float dx, float dy);
};

class TMapScrollToPoint : public TMapScroller {
public:
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;

    static constexpr float Speed = 0.002f;

    const ClassInfo* GetClass() const override;

    int Update(TDim& dim) override;
    virtual int SetTargetPoint(TDim& dim, float x, float y);
};

// A glide from the dim's present position to (x, -y); y is a distance down the map.
Ref<TMapScrollToPoint> CreateMapScrollerToPoint(TDim& dim, float x, float y);

void RegisterMapTravelerClasses();

}  // namespace eg
