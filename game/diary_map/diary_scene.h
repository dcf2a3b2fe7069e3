#pragma once
// A diary scene: one stage's page with its five pictures, five miniatures and background, which
// keeps each picture grey or coloured, starts the reveal of a new one and, once all five are
// coloured, turns its background to the completed look and starts its animations. And the scene
// backgrounds: two strips, the uncompleted and the completed look, cross-faded.
#include <array>
#include <string>

#include "engine/assets/image.h"
#include "engine/scene/gameobject.h"

namespace eg {

class TDiaryMiniLevel;
class TDiaryMiniPic;

class TDiaryBackground : public TGameObject {
public:
    std::string BackUrl;
    Ref<TAppImage> Image;
    float Per = 0;
    float dPer = 0;

    const ClassInfo* GetClass() const override;
    int OnRegisterFields() override;
    int OnSetup() override;
    int OnDraw() override;
    int OnUpdate() override;
};

class TDiaryStarBackground : public TDiaryBackground {
public:
    const ClassInfo* GetClass() const override;
    int OnDraw() override;
};

class TDiaryScene : public TGameObject {
public:
    int Stage = 0;
    std::array<Ref<TDiaryMiniLevel>, 5> Levels;
    std::array<Ref<TDiaryMiniPic>, 5> Pics;
    int AnimationTime = 0;
    Ref<TGameObject> Background;
    Ref<TDiaryBackground> BackObj;
    int isAnimatingSceneNow = 0;
    int isShowedStart = 0;

    const ClassInfo* GetClass() const override;
    int OnRegisterFields() override;
    int OnSetup() override;
    int OnEnable() override;
    int OnUpdate() override;

    virtual Ref<TDiaryBackground> GetFirstBackground();
    virtual int SetupScene();
    virtual int PrepareLevels();
    virtual int AnimateScene();
    virtual Ref<TDiaryMiniPic> FindMiniPic(const TAppObjList& list, int n);
    virtual Ref<TDiaryMiniLevel> FindMiniLevel(const TAppObjList& list, int n);
    virtual int SetLevelNew(int n);

    // Picture n (1 to 5) is coloured: its level has been played and it is not being revealed.
    int isPicColoured(int n);
};

void RegisterDiarySceneClass();
void RegisterDiaryBackgroundClasses();

}  // namespace eg
