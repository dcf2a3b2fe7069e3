#pragma once
// The diary: the album of the pictures the player has won, one scene a stage. Each visit opens on
// the scene of the player's stage (or of a picture still waiting to be revealed), reveals that
// picture, lets the player page through the scenes reached, play the newest level, or leave.
#include <array>

#include "engine/scene/gameobject.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "game/diary_map/map_state.h"
#include "game/frame/game_screen.h"

namespace eg {

class TDiaryMiniPic;
class TDiaryScene;
class TDiaryBackground;
class TDiaryShowEffect;

inline constexpr int kDiaryScenes = 20;

class TDiary : public TGameScreen {
public:
    Ref<TAppScreen> GoToScreen;
    std::array<Ref<TGameObject>, 7> Backgrounds;
    std::array<Ref<TDiaryMiniPic>, 100> MiniPics;
    std::array<Ref<TDiaryScene>, kDiaryScenes> Scenes;
    std::array<Ref<TGameObject>, kDiaryScenes> ScenePoints;
    std::array<Ref<TGameObject>, kDiaryScenes> ScenePointsCurr;
    std::array<Ref<TGameObject>, 5> LevelPosition;
    Ref<TUILightButton> ButtonExit;
    Ref<TUILightButton> ButtonLeft;
    Ref<TUILightButton> ButtonRight;
    Ref<TUILightButton> ButtonPlay;
    Ref<TDiaryShowEffect> ShowEffect;
    Ref<TDiaryScene> CurrScene;
    int CurrSceneInd = 0;
    Ref<TUILabel> SceneTitleLabel;
    int NewLevel = 0;
    int NewStage = 0;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnDraw() override;
    int OnPrepare() override;
    int Interface() override;
    int CheckMusic() override;

    virtual int SetupScenes();
    virtual int SetupLevelsArrays();
    virtual int SetupGrayScale();
    virtual int SetupMiniPics();
    virtual int SetupMiniLevelImages();
    virtual int SetupLevelPositions();
    virtual int HideAllScenes();
    virtual int PrepareNew();
    virtual int GetMaxCurrScene();
    virtual int PlayFirstUnplayed();
    virtual int SetScene(int index);
    virtual Ref<TDiaryMiniPic> GetLevelMiniature(int id);
    virtual Ref<TDiaryBackground> GetFirstBackground();
};

// Makes the diary as screen 101 "Diary", keeps it in Diary and lets the profile's flow tell it
// which picture to reveal and where its Exit goes.
Ref<TDiary> CreateDiary();

void RegisterDiaryClasses();

}  // namespace eg
