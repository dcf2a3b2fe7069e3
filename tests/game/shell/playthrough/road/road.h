#pragma once
// A player's road through the whole game, walked inside the program's own frame loop. The road is a
// list of stages; the current one is asked once a frame, while none of the input it asked for is
// still on its way, until it answers that it is done. A stage that takes longer than it may stops
// the road with a failure naming the stage and what was on screen. Input goes through the
// platform's scripted input, exactly as a person's events would.
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "engine/scene/appobj.h"
#include "core/object.h"

namespace eg {
class TAppScreen;
}

namespace road {

class Road;
// Asked once a frame until it answers true.
using Stage = std::function<bool(Road&)>;

class Road {
public:
    // ---- Building the road ----
    Road& Then(std::string what, Stage stage, int maxFrames = 1800);
    Road& Do(std::string what, std::function<void(Road&)> act);
    Road& Wait(std::string what, std::function<bool()> until, int maxFrames = 1800);
    Road& Pause(int frames);
    // The named screen is current, with no pop-up over it, and has had time to settle.
    Road& OnScreen(const std::string& name, int maxFrames = 1800);
    // The named pop-up is the topmost one and has had time to settle.
    Road& OnPopUp(const std::string& name, int maxFrames = 1800);
    // Clicks the named object of the topmost screen or pop-up; the stage is named `what` when given.
    Road& Press(const std::string& object, const std::string& what = "");
    Road& Type(const std::string& text);
    Road& Key(int code);
    // A screenshot of the frame as drawn, "<order>-<name>.png" among the screens' own (EG_SHOTS).
    Road& Shot(const std::string& name);

    // ---- Input, from the next frame on ----
    void MoveTo(int x, int y);
    void Click(int x, int y, int button = 1);
    void Drag(int x0, int y0, int x1, int y1);
    void PressKey(int code);
    void HoldKey(int code, int frames);
    void TypeText(const std::string& text);
    void WheelSteps(int steps);
    // The centre of an object on screen, in design coordinates.
    static std::pair<int, int> CentreOf(const eg::Ref<eg::TAppObj>& o);
    bool ClickObject(const eg::Ref<eg::TAppObj>& o);
    // The topmost pop-up of the current screen, else the current screen.
    static eg::Ref<eg::TAppScreen> Top();
    static eg::Ref<eg::TAppObj> Find(const std::string& name);
    // Stops the road; the program then ends.
    void Fail(const std::string& why);

    // ---- Walking ----
    // Once a frame, from the frame loop.
    void Frame();
    bool Finished() const { return stages_.empty() || !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    // Told of each stage when it ends (its name, the frame).
    std::function<void(const std::string&, int)> onStage;
    // Every click a quick tap: pressed and released between the same two frames (drags stay drags).
    bool taps = false;
    // Frames spent on the current stage so far.
    int StageFrames() const;

private:
    struct Entry {
        std::string what;
        Stage stage;
        int maxFrames;
        int started = -1;
    };
    // The first input frame still free for new events; the road waits until it has passed.
    int NextFrame();
    void Schedule(int frame, int type, int a, int b = 0);
    std::deque<Entry> stages_;
    std::string failure_;
    int busyUntil_ = 0;
};

// Frames a screen or pop-up is given to settle: its fades and its opening have ended by then.
constexpr int kSettleFrames = 30;
// The current screen (not a change between two) is the named one.
bool ScreenIs(const std::string& name);
// The topmost pop-up of the current screen is the named one.
bool TopPopUpIs(const std::string& name);
// A stage done once the condition has held for kSettleFrames frames in a row.
Stage Settled(std::function<bool()> holds);

}  // namespace road
