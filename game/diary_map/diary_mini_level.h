#pragma once
// TDiaryMiniLevel: a level's miniature on the diary page, a frame that shows the level's picture in
// colour once the level has been played and starts the level when clicked.
#include <array>
#include <vector>

#include "engine/assets/image.h"
#include "engine/scene/gameobject.h"

namespace eg {

class TDiaryMiniPic;

class TDiaryMiniLevel : public TGameObject {
public:
    Ref<TDiaryMiniPic> Picture;
    Ref<TGameObject> LevelObj;
    int NumberIndex = 0;
    int Stage = 0;
    float PixScale = 0;
    std::vector<std::vector<std::vector<int>>> TileDrawedPosition;
    float OverA = 0;
    float dOverA = 0;
    int isNew = 0;
    float ShowA = 0;
    int _isUnlocked = 0;
    int _isPlayed = 0;

    static constexpr float FrameWidth = 170.0f;
    static constexpr float FrameHeight = 170.0f;
    static constexpr float FrameStepX = 14.0f;
    static constexpr float FrameStepY = 18.0f;

    const ClassInfo* GetClass() const override;
    int OnRegisterFields() override;
    int OnSetup() override;
    int OnDraw() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int OnLeave() override;

    virtual int DrawBack();
    virtual int DrawLevel();
    virtual int UpdateStateFlags();
    virtual int UpdateShow();
    virtual int StartLevel();
    virtual int CalculateLevelPosition();
    virtual int isUnlocked();
    virtual int isPlayed();
    virtual int SetAsNew();
};

// The tile pitch that makes the longer side of a rows x cols picture fill the frame's picture area.
float MiniPixScale(int rows, int cols);

void RegisterDiaryMiniLevelClass();

}  // namespace eg
