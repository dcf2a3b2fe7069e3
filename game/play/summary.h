#pragma once
// The level-complete pop-up ("Summary"): each showing books the won level into the current profile
// (statistics, the level record, gold, the next level, the diary's new-picture mark), titles it and
// lets the finished board glide into a framed miniature. While it is on top it gives the awards of
// the level end in its own banner. Restart plays the level again after a question; Play goes on,
// and is the moment a mini-game the player can now afford is offered, once per game and profile.
#include <array>
#include <functional>
#include <string>

#include "engine/scene/gameobject.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"
#include "game/frame/info_popup.h"
#include "game/play/play_state.h"
#include "game/player/profile.h"

namespace eg {

class TGiveAwardObject;
class TLoseLevel;
class TMosaicsLevel;

class TSummary : public TPopUp {
public:
    Ref<TGameObject> LevelHandle;
    Ref<TGameObject> LevelSize;
    Ref<TUILightButton> ButtonRestart;
    Ref<TUILightButton> ButtonPlay;
    Ref<TUILabel> LevelTitle;
    Ref<TGiveAwardObject> GiveAwardInfo;
    float LevelW = 0, LevelH = 0;
    // 1 once the mini-game offer was made in this showing.
    int WasChecked = 0;

    // Text lines: 1 to 100 the level titles by level id, then the two questions.
    static constexpr int kTxtReplayQuestion = 101;
    static constexpr int kTxtPlayMiniNow = 102;
    static constexpr int kTxtTutorial = 106;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnPrepare() override;
    int OnUpdate() override;
    // Replaces the pop-up's input step: the buttons answer while it opens too.
    int Interface() override;

    virtual int GoReplay();
    static int OnYesReplay();
    // 1 when it opened the offer of a mini-game; funcAfter runs when the offer is taken, funcAfterNo
    // when it is declined.
    virtual int CheckMiniGamesUnlock(PopUpCallback funcAfter, PopUpCallback funcAfterNo);
    static int PROFILE_FLOW_PlayFromSummarY();
    static int _PLAY_MINI_FUNC();
    static int _PLAY_Func2();
    static int _PLAY_Func();
};

// The level the play screen holds (the one just won or lost); none without a play screen.
Ref<TMosaicsLevel> PlayedLevel();

// The pop-up, as pop-up 112 "Summary"; kept in Summary.
Ref<TSummary> CreateSummary();

// The summary's award banner while the summary is the top pop-up over the play screen, else none:
// the banner of the moment is then the play screen's.
Ref<TGiveAwardObject> SummaryBannerIfOnTop();

// TSummary, TSummaryLevel and TLoseLevel.
void RegisterLevelEndClasses();

}  // namespace eg
