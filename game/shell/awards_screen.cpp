/*
 * Runs the awards gallery as a popup. OnSetup finds the buttons and pages by name and binds each
 * slot to an award and its widgets. OnUpdate then fades the pages toward CurrPage and restyles the
 * slots from the current profile, so a newly granted award shows without another setup. For
 * paging, OnInterface changes only CurrPage and leaves the fade to later updates.
 */
#include "game/shell/awards_screen.h"

#include <algorithm>
#include <string>

#include "engine/base/clock.h"
#include "game/player/award.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/shell/shell_state.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// Re-laying out a text costs; the style changes only when an award is granted.
template <class W>
void Style(const Ref<W>& widget, const Ref<TTextClass>& style) {
    if (widget && widget->Class != style) widget->SetClass(style);
}

void SetAlpha(const Ref<TAppObj>& o, float a) {
    if (o && o->RGB) o->RGB->a = a;
}

void ShowObject(const Ref<TAppObj>& o, bool shown) {
    if (!o) return;
    shown ? o->Enable() : o->Disable();
}

}  // namespace

const ClassInfo* TAwardsScreen::GetClass() const { return FindClass("TAwardsScreen"); }

int TAwardsScreen::OnSetup() {
    SetupAwards();
    // Index 0 is the not-owned style and 1 the owned one; UpdateStyles picks by that order.
    shellState.TAwardsScreen.ClassTitle = {GetTextClass("AwardTitle_NotAchieved"), GetTextClass("AwardTitle_Achieved")};
    shellState.TAwardsScreen.ClassDescr = {GetTextClass("AwardDescr_NotAchieved"), GetTextClass("AwardDescr_Achieved")};
    ButtonOK = Cast<TUILightButton>(FindGameObject("Button_Ok"));
    ButtonPrev = Cast<TUILightButton>(FindGameObject("Prev"));
    ButtonNext = Cast<TUILightButton>(FindGameObject("Next"));
    for (int p = 0; p < kPages; ++p) {
        Page[size_t(p)] = FindGameObject("Page" + std::to_string(p));
        for (int s = 0; s < kSlots; ++s) {
            Slot& slot = slots_[size_t(p * kSlots + s)];
            // Clearing first drops the widgets of an earlier setup, so a slot whose box is not
            // found holds none rather than stale ones.
            slot = Slot{};
            // Award numbers start at 1: page 2, slot 3 is slots_[11] and shows award 12.
            slot.award = GetAward(p * kSlots + s + 1);
            const Ref<TGameObject>& page = Page[size_t(p)];
            Ref<TGameObject> box = page ? page->FindGameObject("Award-" + std::to_string(s)) : nullptr;
            if (!box) continue;
            slot.Title = Cast<TUILabel>(box->FindObject("Title"));
            slot.Descr = Cast<TUITextBox>(box->FindObject("Descr"));
            slot.Picture = Cast<TUIImage>(box->FindObject("Picture"));
            slot.Lock = Cast<TUIImage>(box->FindObject("Lock"));
            // A number without a definition leaves its slot empty rather than naming nothing.
            const Ref<TAward>& award = slot.award;
            if (slot.Title) slot.Title->SetText(award ? award->Name : "");
            if (slot.Descr) slot.Descr->SetText(award ? award->Descr : "");
        }
    }
    return 0;
}

int TAwardsScreen::OnPrepare() {
    // CurrPage is kept, so the page last chosen appears at once, without a fade.
    for (auto& page : Page) SetAlpha(page, 0);
    SetAlpha(Page[size_t(CurrPage)], 1);
    return 0;
}

int TAwardsScreen::OnUpdate() {
    // At a delta of 1 the step is 0.05, so a full fade takes about 20 updates; the old page sinks
    // at the rate the new one rises.
    const float step = kFadeStep * baseState.delta;
    for (int p = 0; p < kPages; ++p) {
        const Ref<TGameObject>& page = Page[size_t(p)];
        if (!page || !page->RGB) continue;
        float& a = page->RGB->a;
        a = p == CurrPage ? std::min(1.0f, a + step) : std::max(0.0f, a - step);
    }
    return UpdateStyles();
}

int TAwardsScreen::UpdateStyles() {
    const Ref<TProfile> profile = profileState.Profile;
    for (const Slot& slot : slots_) {
        const Ref<TAward>& award = slot.award;
        // Without a profile every slot counts as not owned.
        const bool owned = award && profile && profile->Awards.Contains(award);
        Style(slot.Title, shellState.TAwardsScreen.ClassTitle[owned ? 1 : 0]);
        Style(slot.Descr, shellState.TAwardsScreen.ClassDescr[owned ? 1 : 0]);
        ShowObject(slot.Picture, award != nullptr);
        SetAlpha(slot.Picture, owned ? 1.0f : kLockedAlpha);
        // The lock needs an award as well, so a slot without a definition shows neither picture
        // nor lock.
        ShowObject(slot.Lock, award && !owned);
    }
    return 0;
}

int TAwardsScreen::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    // A button the layout lacks is null and cannot match here, since clicked is known to be set.
    if (clicked == ButtonOK) return HideMe();
    // Prev on page 0 goes to page 7, and Next on page 7 goes to page 0.
    if (clicked == ButtonPrev) CurrPage = CurrPage <= 0 ? kPages - 1 : CurrPage - 1;
    else if (clicked == ButtonNext) CurrPage = CurrPage >= kPages - 1 ? 0 : CurrPage + 1;
    return 0;
}

Ref<TAwardsScreen> CreateAwardsScreen() {
    auto p = New<TAwardsScreen>();
    p->Init(2345234, "Awards");
    return p;
}

void RegisterAwardsScreenClass() {
    ClassInfo& c = RegisterClassOf<TAwardsScreen>("TAwardsScreen", "TPopUp");
    EG_FIELD(c, TAwardsScreen, ButtonOK);
    EG_FIELD(c, TAwardsScreen, ButtonPrev);
    EG_FIELD(c, TAwardsScreen, ButtonNext);
    EG_FIELD(c, TAwardsScreen, Page);
    EG_FIELD(c, TAwardsScreen, CurrPage);
}

}  // namespace eg
