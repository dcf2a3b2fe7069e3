#pragma once
// The play screen: one mosaics level from the fly-in of its tiles to the level-complete or
// level-lost pop-up. It owns the puzzle logic, binds the panels, displayers and effects its screen
// file places in it, runs the states below, feeds the logic with input during play, keeps the level
// clock and the counter label, and answers the puzzle's call-backs for every tile action.
#include <array>
#include <string>

#include "engine/scene/gameobject.h"
#include "engine/ui/uibutton.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"
#include "game/puzzle/puzzle_state.h"

namespace eg {

class TBackground;
class TDisplayer_Tiles;
class TDisplayer_Numbers;
class TTilesFantomsObject;
class TColorsPanel;
class THintsPanel;
class TStarsPanel;
class TToolsPanel;
class TInfoPanel;
class THintDisplayer;
class TParticleSystemEmitter;
class TCaptionsDisplayer;
class TTutorialDisplayer;
class TGiveAwardObject;
class TMosaicsLogic;
class TMosaicsLevel;
class TMosaicsTile;

class TMainGame : public TGameScreen {
public:
    enum { STATE_BEGIN = 0, STATE_GAME = 1, STATE_LOSE = 2, STATE_WIN = 3, STATE_HINT = 4 };

    Ref<TBackground> Background;
    Ref<TGameObject> BackgroundHandle;
    Ref<TGameObject> BackObj;
    Ref<TGameObject> BackTop;
    Ref<TGameObject> BackLeft;
    Ref<TGameObject> BackMain;
    Ref<TDisplayer_Tiles> DisplayerTiles;
    Ref<TDisplayer_Numbers> DisplayerNumbers;
    Ref<TTilesFantomsObject> TileFantoms;
    Ref<TGameObject> NumbersBacks;
    Ref<TColorsPanel> ColorPanel;
    Ref<THintsPanel> HintsPanel;
    Ref<TStarsPanel> StarsPanel;
    Ref<TToolsPanel> ToolsPanel;
    Ref<TInfoPanel> InfoPanel;
    Ref<TUILabel> HintsLabel;
    Ref<THintDisplayer> HintDisplayer;
    Ref<TParticleSystemEmitter> Particles;
    Ref<TUILabel> CashLabel;
    Ref<TUILabel> TimeLabel;
    Ref<TCaptionsDisplayer> CashCaptions;
    Ref<TTutorialDisplayer> TutorialDisplayer;
    Ref<TGameObject> TutorialButtons;
    std::array<Ref<TGameObject>, 3> TutorialButtonObject;
    Ref<TUIButton> TutorialNext;
    Ref<TUIButton> TutorialPrev;
    Ref<TUIButton> TutorialSkip;
    Ref<TUILightButton> ButtonMenu;
    Ref<TUILightButton> ButtonHint;
    Ref<TMosaicsLogic> Logic;
    Ref<TMosaicsLevel> Level;
    int State = STATE_BEGIN;
    int NextSecond = 0;
    int CounterTime = 0;
    int Counter = 0;
    int isColorChangingLocked = 0;
    Ref<TGiveAwardObject> GiveAwardInfo;
    int LastBack = 0;

    static constexpr int CounterTimeInterval = eg::CounterTimeInterval;

    TMainGame();
    ~TMainGame() override;
    const ClassInfo* GetClass() const override;

    int OnUpdate() override;
    int OnSetup() override;
    int RegisterVariables() override;
    int OnPrepare() override;
    int Interface() override;

    virtual int SetupGame();
    virtual int SetupGameObjects();
    virtual int SetupUI();
    virtual int SetupTileFantoms();
    // The newsletter's reward: 1000 gold to the current profile.
    static int AddCashFunc();
    virtual int SetLevel(const Ref<TMosaicsLevel>& level);
    virtual int SetGameState(int state);
    virtual int AddCash(int n);
    virtual std::string GetTimeSTring();
    virtual int GetCurrentInColorIndex();
    virtual int DrawTutorialTileLighter(TMosaicsTile& tile);
    virtual int UpdateTime();
    virtual int UpdateCounter();
    virtual int UpdateGame();
    virtual int Update_BEGIN();
    virtual int Update_LOSE();
    virtual int Update_WIN();
    virtual int UpdateUI();
    virtual int PrepareBackground();
    virtual int PrepareBegin();
    virtual int PrepareDrawObjects();
    virtual int PrepareTutorial();
    virtual int GoNextTutorial();
    virtual int GoPrevTutorial();
    virtual int GoSkipTutorial();
    virtual int CalculateBackDims();
    virtual int SwitchOffLevel();
    virtual int isColorDone(int layer);
    virtual int isAnyTileAnimating();
    virtual int isNewBackground();
    virtual int isWin();
    virtual int UseHint();
    virtual int Lose();
    virtual int Win();
    int CheckMusic() override;
    virtual int CheatWin();
    virtual int OnMistakeDone();
    virtual int LoseStar();
    virtual int isTileAvailable_SHOW(int r, int c);
    virtual int isTileAvailable_BRAKE(int r, int c);
    virtual int LockColorChanging();
    virtual int UnLockColorChanging();

protected:
    // The board's fade-out of states 2 and 3, then the level-end pop-up.
    int UpdateBoardFadeOut();
    // Empty tiles and clue numbers fade out.
    int HideBoard();
    // The clue numbers' alpha (1 without numbers).
    float NumbersAlpha();
    // The developer keys, read only with the cheat switch on.
    int CheatKeys();
    // The current profile's gold and tutorial level (0 without a profile).
    static int ProfileGold();
    static int ProfileTutorialLevel();
};

// Makes the play screen once (screen 1, "MainGame") and keeps it in the play library's state.
Ref<TMainGame> CreateMainGame();

void RegisterMainGameClass();

}  // namespace eg
