#include "engine/scene/crosser.h"

#include <vector>

#include "engine/assets/residency.h"
#include "engine/base/clock.h"
#include "engine/services/timers.h"
#include "engine/scene/popup.h"
#include "engine/scene/screen_list.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/scene/scene_state.h"

namespace eg {

TAppScreenCrosser::TAppScreenCrosser() : Percent(CreateAppPerFrameTimer(600)) { Name = "Crosser"; }

const ClassInfo* TAppScreenCrosser::GetClass() const { return FindClass("TAppScreenCrosser"); }

int TAppScreenCrosser::Reset() {
    Percent->Start();
    State = 0;
    Func = nullptr;
    Bylo = 0;
    return 0;
}

int TAppScreenCrosser::SetData(const Ref<TAppScreen>& from, const Ref<TAppScreen>& to, std::function<void()> func) {
    ++changes_;
    Reset();
    Func = std::move(func);
    Screen[0] = from;
    Screen[1] = to;
    isMouseDrawed = from ? from->isMouseDrawed : 0;
    return 0;
}

int TAppScreenCrosser::Retarget(const Ref<TAppScreen>& to, std::function<void()> func) {
    if (switching_) {
        // Inside the switch the old screen is already left: the new target is entered instead, and
        // its function runs now, at the switch, as it would have.
        Screen[1] = to;
        if (func) func();
        return 0;
    }
    if (State == 0) {
        // Still fading out: keep fading the same old screen and switch to the new target.
        Screen[1] = to;
        if (func) Func = Func ? [a = Func, b = std::move(func)] { a(); b(); } : std::move(func);
        return 0;
    }
    // Fading in: fade the entered screen out again from the darkness it has reached.
    float reached = Percent->Per;
    Ref<TAppScreen> entered = Screen[1];
    SetData(entered, to, std::move(func));
    Percent->Per = 1.0f - reached;
    return 0;
}

int TAppScreenCrosser::ExecuteFunction() {
    if (Func) Func();
    return 0;
}

int TAppScreenCrosser::UpdateOwn() {
    Percent->Count(0);
    if (Percent->Per != 1.0f) return 0;
    if (Bylo) SwitchCrosser();
    Bylo = 1;
    return 0;
}

int TAppScreenCrosser::SwitchCrosser() {
    if (State != 0) {
        ScreenList::SetScreen(Screen[1]);
        return 0;
    }
    int change = changes_;
    switching_ = true;
    std::vector<const void*> left;
    if (Screen[0]) {
        left.push_back(Screen[0].get());
        for (auto& p : Screen[0]->PopUps) left.push_back(static_cast<const TAppScreen*>(p.get()));
        Screen[0]->Leave();
        Screen[0]->HideAllPopUps();
    }
    ExecuteFunction();
    // The old screen is drawn no more: its pictures make room for the new one's.
    if (Screen[1]) {
        std::vector<const void*> shown{Screen[1].get()};
        for (auto& p : Screen[1]->PopUps) shown.push_back(static_cast<const TAppScreen*>(p.get()));
        ReleasePictures(shown, left);
    }
    // The target may be replaced while it is entered (from its own preparation): the one entered
    // last is the one faded in, and one entered before it is left again.
    for (;;) {
        Ref<TAppScreen> to = Screen[1];
        if (to) {
            to->Start();
            to->Prepare();
            // Drawn once so that its pictures are ready; the frame shows it once, as the fade draws it.
            SetDrawingUnseen(true);
            to->Draw();
            SetDrawingUnseen(false);
        }
        if (Screen[1] == to) break;
        if (to) {
            to->Leave();
            to->HideAllPopUps();
        }
    }
    switching_ = false;
    if (change != changes_) return 0;
    Percent->Start();
    GCCollect();
    PrepareDelta();
    if (Screen[1]) isMouseDrawed = Screen[1]->isMouseDrawed;
    State = 1;
    return 0;
}

// The fade darkens the screen as it is drawn rather than covering it with black afterwards: the
// same picture for one fill of the frame instead of two.
int TAppScreenCrosser::DrawFade(float alpha) {
    SetDimming(alpha);
    return 0;
}

int TAppScreenCrosser::OnDraw() {
    if (State == 0) {
        DrawFade(Percent->Per);
        if (Screen[0]) {
            Screen[0]->DrawScreen();
            Screen[0]->DrawPopUps();
        }
    } else {
        DrawFade(1.0f - Percent->Per);
        if (Screen[1]) Screen[1]->DrawScreen();
    }
    SetDimming(0);
    return 0;
}

Ref<TAppScreenCrosser> CreateAppCrosser() { return New<TAppScreenCrosser>(); }

int SetAppScreenCrosser(const Ref<TAppScreenCrosser>& crosser) {
    sceneState.AppScreenCrosser = crosser;
    return 0;
}

int AppInit_ScreenCrosser() {
    if (!sceneState.AppScreenCrosser) SetAppScreenCrosser(New<TAppScreenCrosser>());
    return 0;
}

void RegisterCrosserClass() {
    RegisterClassOf<TAppScreenCrosser>("TAppScreenCrosser", "TAppScreen");
    sceneState.TAppScreenCrosser.AppCreateCrosserFunction = CreateAppCrosser;
}

}  // namespace eg
