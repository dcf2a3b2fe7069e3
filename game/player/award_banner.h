#pragma once
// The award banner: a game object of the play screen and of the level-complete pop-up that opens
// (animation 0), stays, closes (animation 1) and hides itself. Giving an award shows it on the
// banner of the moment and makes the profile own it from that frame on. A banner that stops being
// the banner of the moment while it shows (a pop-up opened over its screen) is never left under the
// pop-up's shade: it hands its award to the pop-up's own banner when that one is free, else it
// waits unseen, its time held, until its screen is on top again.
#include <string>

#include "engine/scene/gameobject.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uitextbox.h"
#include "game/player/award.h"

namespace eg {

class TGiveAwardObject : public TGameObject {
public:
    static constexpr int kType = 1048;
    static constexpr int kOpenMs = 1000;
    static constexpr int kShowMs = 3000;
    static constexpr int kCloseMs = 2000;

    Ref<TUILabel> Title;
    Ref<TUITextBox> SubTitle;
    // Application-clock time at which the closing starts; 0: none pending.
    int WaitTime = 0;
    // 1 while the closing animation runs.
    int State = 0;
    // The application-clock time of the last frame drawn while covered; 0 while not covered.
    int CoveredSince = 0;

    const ClassInfo* GetClass() const override;
    int GetType() override { return kType; }
    int OnStart() override;
    int OnDraw() override;
    int OnPrepare() override;
    Ref<TGameObject> Instantiate() override;
    virtual std::string GetClassString() { return "TGiveAwardObject"; }
    // Shows this banner's award on another banner, from its opening, and hides this one.
    virtual int HandOver(const Ref<TGiveAwardObject>& to);

private:
    // The covered banner's turn of a frame; false when it is not covered.
    bool WhileCovered();
};

// Starts the first awaiting award of the profile when the banner of the moment is free.
int CheckGivingAwards();
// 1 when the award is now shown and owned; 0 (nothing changes) without a free banner or a profile.
int GiveAwardToPlayer(const Ref<TAward>& award);
// The banner of the moment, as the screens above register it; none when they have not.
Ref<TGiveAwardObject> GetCurrGiveAwardObject();
int isCurrentlyGivingAward();

void RegisterGiveAwardObjectClass();

}  // namespace eg
