#pragma once
// The reveal of a newly won picture: every cell of the level's miniature flies, after a random
// delay, along an eased path into the scene's picture, where it turns that cell to colour.
#include "engine/scene/gameobject.h"
#include "core/list.h"

namespace eg {

class TDiaryMiniLevel;
class TDiaryMiniPic;
class TDiaryShowEffect;

class TDSETile : public Object {
public:
    int WaitTime = 0;
    float x = 0, y = 0;
    float x1 = 0, y1 = 0;
    float x2 = 0, y2 = 0;
    float mx1 = 0, my1 = 0;
    float mx2 = 0, my2 = 0;
    float Per = 0;
    float s1 = 0, s2 = 0;
    int v = 0;
    float Scale = 0;
    int r = 0, c = 0;

    const ClassInfo* GetClass() const override;
    // One frame of the tile on the effect: waits, flies, lands (removing itself from its tiles).
    virtual int Draw(TDiaryShowEffect& effect);
    // 1 when the tile ends outside the scene's middle, where it fades out before landing.
    virtual int isOuter();
};

class TDiaryShowEffect : public TGameObject {
public:
    TList<Ref<TDSETile>> Tiles;
    int WaitTime = 0;
    int EffectIsStarted = 0;
    Ref<TDiaryMiniLevel> Level;
    Ref<TDiaryMiniPic> Picture;

    const ClassInfo* GetClass() const override;
    int OnDraw() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int isAnimatingNow() override;

    virtual int StartEffect(const Ref<TDiaryMiniLevel>& level, const Ref<TDiaryMiniPic>& picture);
    virtual int OnStartEffect();
};

void RegisterDiaryRevealClasses();

}  // namespace eg
