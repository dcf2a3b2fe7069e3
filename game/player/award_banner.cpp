/*
 * Runs the banner that announces won awards, one at a time. CheckGivingAwards takes the next award
 * from the profile's queue and GiveAwardToPlayer opens the banner with it; from then on OnDraw
 * drives the banner by the clock through showing, closing and hiding. A banner counts as free when
 * it is not enabled, which is what holds back the next award. Every frame begins with the test for
 * being covered, because that can move the award to another banner or stop the clock.
 */
#include "game/player/award_banner.h"

#include "engine/base/clock.h"
#include "engine/scene/animator.h"
#include "game/player/profile.h"
#include "core/reflect.h"

namespace eg {

namespace {
// The banner's look, both states: shown, or drawn with nothing to see while it waits.
void SetSeen(TGiveAwardObject& banner, bool seen) {
    // Changes only the opacity and leaves isEnabled alone, so a waiting banner still counts as
    // busy.
    if (banner.RGB) banner.RGB->a = seen ? 1.0f : 0.0f;
}

void Open(TGiveAwardObject& banner, const std::string& title, const std::string& subtitle) {
    banner.Enable();
    SetSeen(banner, true);
    if (banner.Animator) banner.Animator->PlayAnimInd(0, TGiveAwardObject::kOpenMs, 0);
    // The stay is counted from the start of the opening animation: 3000 ms less 1000 ms of opening
    // leaves 2000 ms fully open before the closing starts.
    banner.WaitTime = AppMilliSecs() + TGiveAwardObject::kShowMs;
    banner.State = 0;
    banner.CoveredSince = 0;
    if (banner.Title) banner.Title->SetText(title);
    if (banner.SubTitle) banner.SubTitle->SetText(subtitle);
}
}  // namespace

const ClassInfo* TGiveAwardObject::GetClass() const { return FindClass("TGiveAwardObject"); }

int TGiveAwardObject::OnStart() {
    Title = Cast<TUILabel>(FindObject("Title"));
    SubTitle = Cast<TUITextBox>(FindObject("Subtitle"));
    return 0;
}

int TGiveAwardObject::OnPrepare() {
    CoveredSince = 0;
    SetSeen(*this, true);
    Disable();
    return 0;
}


int TGiveAwardObject::HandOver(const Ref<TGiveAwardObject>& to) {
    if (!to || to.get() == this) return 0;
    // The texts are copied from the labels, and no profile list is touched, since the award became
    // owned when it was first shown.
    Open(*to, Title ? Title->CurrText : std::string(), SubTitle ? SubTitle->CurrText : std::string());
    // Clearing the timer, state and cover time leaves this banner free for a later award.
    WaitTime = 0;
    State = 0;
    CoveredSince = 0;
    SetSeen(*this, false);
    Disable();
    return 1;
}

bool TGiveAwardObject::WhileCovered() {
    const Ref<TGiveAwardObject> current = GetCurrGiveAwardObject();
    if (current.get() == this) {
        if (CoveredSince != 0) SetSeen(*this, true);
        CoveredSince = 0;
        return false;
    }
    // Only a banner that has not begun to close is handed over, since the other one starts again
    // from its opening and would show a nearly finished award for its full time.
    if (current && !current->isEnabled && State == 0) {
        HandOver(current);
        return true;
    }
    // Held: the time it has been covered is added to its stay.
    const int now = AppMilliSecs();
    // The first covered frame only notes the time. After that, with WaitTime 6000, CoveredSince
    // 5000 and now 5016, WaitTime becomes 6016, so 1000 ms still remain.
    if (CoveredSince != 0 && WaitTime != 0) WaitTime += now - CoveredSince;
    CoveredSince = now;
    SetSeen(*this, false);
    return true;
}

int TGiveAwardObject::OnDraw() {
    if (WhileCovered()) return 0;
    const bool due = WaitTime != 0 && AppMilliSecs() > WaitTime;
    if (!Animator) {
        // Without its animations the banner still stands for its time and then goes, so the queue
        // of awaiting awards is not stuck behind it.
        if (due) {
            WaitTime = 0;
            State = 0;
            Disable();
        }
        return 0;
    }
    if (due) {
        // Zero marks the closing as started, so later frames do not play the animation from its
        // beginning again.
        WaitTime = 0;
        Animator->PlayAnimInd(1, kCloseMs, 0);
        State = 1;
    }
    if (State == 1 && Animator->isAnimEnd()) {
        State = 0;
        Disable();
    }
    return 0;
}

Ref<TGameObject> TGiveAwardObject::Instantiate() { return New<TGiveAwardObject>(); }

Ref<TGiveAwardObject> GetCurrGiveAwardObject() {
    const auto& hook = profileState.Flow.CurrGiveAwardObject;
    return hook ? hook() : nullptr;
}

int isCurrentlyGivingAward() {
    const Ref<TGiveAwardObject> banner = GetCurrGiveAwardObject();
    return banner ? banner->isEnabled : 0;
}

int CheckGivingAwards() {
    const Ref<TProfile> p = profileState.Profile;
    // All these conditions are tested before the award leaves the queue, because GiveAwardToPlayer
    // does nothing without a free banner and the award would then be lost.
    if (!p || p->AwaitingAwards.IsEmpty() || !GetCurrGiveAwardObject() || isCurrentlyGivingAward()) return 0;
    // This reference keeps the award at hand while its queue entry is erased.
    Ref<TAward> next = p->AwaitingAwards.First();
    p->AwaitingAwards.Erase(p->AwaitingAwards.begin());
    GiveAwardToPlayer(next);
    return 0;
}

int GiveAwardToPlayer(const Ref<TAward>& award) {
    const Ref<TGiveAwardObject> banner = GetCurrGiveAwardObject();
    const Ref<TProfile> p = profileState.Profile;
    if (!banner || banner->isEnabled || !p || !award) return 0;
    Open(*banner, award->Name, award->Descr);
    // Takes the award out of the queue for callers that give it directly, so it is not announced a
    // second time.
    p->AwaitingAwards.Remove(award);
    p->Awards.AddLast(award);
    return 1;
}

void RegisterGiveAwardObjectClass() {
    ClassInfo& c = RegisterClassOf<TGiveAwardObject>("TGiveAwardObject", "TGameObject");
    EG_FIELD(c, TGiveAwardObject, Title);
    EG_FIELD(c, TGiveAwardObject, SubTitle);
    EG_FIELD(c, TGiveAwardObject, WaitTime);
    EG_FIELD(c, TGiveAwardObject, State);
}

}  // namespace eg
