/*
 * Builds a queue of named stages through chained calls and walks it one frame at a time. The
 * building calls only append closures, so screens and objects are looked up when a stage runs, not
 * when the road is laid out. Input calls hand the platform events stamped with future frame
 * numbers and push busyUntil_ forward; Frame asks the front stage nothing until that frame
 * arrives. The first failure is kept and ends the walk.
 */
#include "tests/game/shell/playthrough/road/road.h"

#include <algorithm>
#include <memory>

#include "engine/runtime/mainloop.h"
#include "engine/runtime/shots.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/popup.h"
#include "engine/scene/screen.h"
#include "platform/input/input.h"
#include "engine/scene/scene_state.h"

namespace road {

using eg::InputEvent;

Road& Road::Then(std::string what, Stage stage, int maxFrames) {
    stages_.push_back({std::move(what), std::move(stage), maxFrames});
    return *this;
}

Road& Road::Do(std::string what, std::function<void(Road&)> act) {
    return Then(std::move(what), [act = std::move(act)](Road& r) {
        act(r);
        return true;
    });
}

Road& Road::Wait(std::string what, std::function<bool()> until, int maxFrames) {
    return Then(std::move(what), [until = std::move(until)](Road&) { return until(); }, maxFrames);
}

Road& Road::Pause(int frames) {
    return Then("a pause of " + std::to_string(frames) + " frames",
                [frames](Road& r) { return r.StageFrames() >= frames; }, frames + 1);
}

bool ScreenIs(const std::string& name) {
    auto curr = eg::sceneState.CurrScreen;
    return curr && curr->Name == name;
}

bool TopPopUpIs(const std::string& name) {
    auto top = eg::GetCurrAppPopUp();
    return top && top->Name == name;
}

// The count sits behind a shared pointer because the closure is const when called and copies of
// the std::function must share one run. A single false answer resets it to 0; if the condition
// holds from the first ask, the stage ends on the 30th.
Stage Settled(std::function<bool()> holds) {
    auto run = std::make_shared<int>(0);
    return [holds = std::move(holds), run](Road&) {
        *run = holds() ? *run + 1 : 0;
        return *run >= kSettleFrames;
    };
}

Road& Road::OnScreen(const std::string& name, int maxFrames) {
    return Then("the " + name + " screen", Settled([name] { return ScreenIs(name) && !eg::GetCurrAppPopUp(); }),
                maxFrames);
}

Road& Road::OnPopUp(const std::string& name, int maxFrames) {
    return Then("the " + name + " pop-up", Settled([name] { return TopPopUpIs(name); }), maxFrames);
}

Road& Road::Press(const std::string& object, const std::string& what) {
    return Do(what.empty() ? "press " + object : what, [object](Road& r) {
        auto o = Find(object);
        if (!o) return r.Fail("no object '" + object + "' on " + (Top() ? Top()->Name : std::string("no screen")));
        if (!r.ClickObject(o)) r.Fail("'" + object + "' has no size to click");
    });
}

Road& Road::Type(const std::string& text) {
    return Do("type '" + text + "'", [text](Road& r) { r.TypeText(text); });
}

Road& Road::Key(int code) {
    return Do("key " + std::to_string(code), [code](Road& r) { r.PressKey(code); });
}

Road& Road::Shot(const std::string& name) {
    return Do("shot " + name, [name](Road&) { eg::ShotWhenDrawn(name); });
}

// Taking the later of the two queues a second input of the same stage behind the first instead of
// mixing their events.
int Road::NextFrame() { return std::max(eg::InputFrame() + 1, busyUntil_); }

void Road::Schedule(int frame, int type, int a, int b) {
    InputEvent e;
    e.frame = frame;
    e.type = InputEvent::Type(type);
    e.a = a;
    e.b = b;
    eg::ScriptInput(e);
    busyUntil_ = std::max(busyUntil_, frame + 1);
}

void Road::MoveTo(int x, int y) { Schedule(NextFrame(), InputEvent::MouseMoveTo, x, y); }

// The pointer rests on the target before the press, as a hand does, so hover effects and the
// widget's press both see it; the road goes on once the release has been taken.
void Road::Click(int x, int y, int button) {
    const int f = NextFrame();
    // With the input frame at 100 and nothing pending, the move falls on 101, the press on 103 and
    // the release on 105, and stages resume at 108. With taps the release shares frame 103 and
    // stages resume at 106.
    const int release = taps ? f + 2 : f + 4;
    Schedule(f, InputEvent::MouseMoveTo, x, y);
    Schedule(f + 2, InputEvent::ButtonPress, button);
    Schedule(release, InputEvent::ButtonRelease, button);
    busyUntil_ = release + 3;
}

void Road::Drag(int x0, int y0, int x1, int y1) {
    const int f = NextFrame();
    Schedule(f, InputEvent::MouseMoveTo, x0, y0);
    Schedule(f + 2, InputEvent::ButtonPress, eg::MOUSE_LEFT);
    // The halfway move gives the target motion with the button held before the pointer reaches its
    // end.
    Schedule(f + 4, InputEvent::MouseMoveTo, (x0 + x1) / 2, (y0 + y1) / 2);
    Schedule(f + 6, InputEvent::MouseMoveTo, x1, y1);
    Schedule(f + 8, InputEvent::ButtonRelease, eg::MOUSE_LEFT);
    busyUntil_ = f + 11;
}

void Road::PressKey(int code) { HoldKey(code, 3); }

void Road::HoldKey(int code, int frames) {
    const int f = NextFrame();
    Schedule(f, InputEvent::KeyPress, code);
    Schedule(f + frames, InputEvent::KeyRelease, code);
    busyUntil_ = f + frames + 2;
}

void Road::TypeText(const std::string& text) {
    int f = NextFrame();
    // Each byte gets its own frame, and unsigned char keeps bytes above 127 from turning negative.
    for (unsigned char c : text) Schedule(f++, InputEvent::Char, c);
    busyUntil_ = f + 2;
}

void Road::WheelSteps(int steps) {
    const int f = NextFrame();
    Schedule(f, InputEvent::Wheel, steps);
    busyUntil_ = f + 3;
}

std::pair<int, int> Road::CentreOf(const eg::Ref<eg::TAppObj>& o) {
    if (!o || !o->Dim) return {-1, -1};
    // Game objects know their place on screen; other objects are placed by their parents' frames.
    if (eg::Cast<eg::TGameObject>(o))
        return {int(o->x + o->Dim->w * o->ScaleX / 2), int(o->y + o->Dim->h * o->ScaleY / 2)};
    // Each Dim is an offset within its parent, so the sum up the chain gives the top left corner;
    // scale plays no part here, unlike for game objects.
    float x = 0, y = 0;
    for (eg::Ref<eg::TAppObj> p = o; p; p = p->GetParent())
        if (p->Dim) x += p->Dim->x, y += p->Dim->y;
    return {int(x + o->Dim->w / 2), int(y + o->Dim->h / 2)};
}

bool Road::ClickObject(const eg::Ref<eg::TAppObj>& o) {
    auto [x, y] = CentreOf(o);
    // A null object comes back from CentreOf as -1, so testing x first keeps o from being
    // dereferenced.
    if (x < 0 || !o->Dim || o->Dim->w <= 0 || o->Dim->h <= 0) return false;
    Click(x, y);
    return true;
}

eg::Ref<eg::TAppScreen> Road::Top() { return eg::GetCurrAppScreenOrPopUp(); }

eg::Ref<eg::TAppObj> Road::Find(const std::string& name) {
    auto top = Top();
    return top ? top->FindObject(name) : nullptr;
}

void Road::Fail(const std::string& why) {
    // Later failures are dropped, so the report names the first cause.
    if (!failure_.empty()) return;
    std::string where = stages_.empty() ? std::string("after the last stage") : "at '" + stages_.front().what + "'";
    failure_ = where + ", frame " + std::to_string(eg::InputFrame()) + ", screen '" + eg::CurrScreenName() +
               "', top '" + (Top() ? Top()->Name : std::string()) + "': " + why;
}

int Road::StageFrames() const {
    if (stages_.empty() || stages_.front().started < 0) return 0;
    return eg::InputFrame() - stages_.front().started;
}

void Road::Frame() {
    if (Finished() || eg::InputFrame() < busyUntil_) return;
    Entry& e = stages_.front();
    // The clock starts at the first ask, so frames spent waiting for earlier input don't count
    // against the limit.
    if (e.started < 0) e.started = eg::InputFrame();
    if (e.stage(*this)) {
        // A stage that failed stays in the queue and isn't reported as done, even if it answered
        // true, as every Do stage does.
        if (!failure_.empty()) return;
        if (onStage) onStage(e.what, eg::InputFrame());
        stages_.pop_front();
    } else if (eg::InputFrame() - e.started > e.maxFrames) {
        Fail("not done within " + std::to_string(e.maxFrames) + " frames");
    }
}

}  // namespace road
