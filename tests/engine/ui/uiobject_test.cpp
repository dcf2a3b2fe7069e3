// The pointer state machine of every widget: flags and events frame by frame, the screen's input
// slots, handlers bound by name, the "UI" block and the game-wide hooks.
#include <string>
#include <vector>

#include "engine/data/blockpath.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/mouse_frames.h"
#include "engine/services/services_state.h"
#include "engine/ui/ui_state.h"

namespace {

using namespace eg;
using uitest::UITest;

// A hoverable widget that writes each of its hooks into a log, in the order they run.
class Probe : public TUIObject {
public:
    // A widget that is not hoverable does not react to the pointer, so the probe switches this on
    // for itself.
    Probe() { isHoverable = 1; }
    std::string log;
    int OnOver() override { return Add("over"); }
    int OnHolded() override { return Add("hold"); }
    int OnClicked() override { return Add("click"); }
    int OnOverEnd() override { return Add("overend"); }
    int OnHoldedEnd() override { return Add("holdend"); }
    int OnClickedEnd() override { return Add("clickend"); }
    // Reading the log empties it, so each check sees the events since the last Take. A test that
    // skips a Take finds the events of several frames joined together.
    std::string Take() { return std::exchange(log, std::string()); }

private:
    int Add(const char* e) {
        log += log.empty() ? e : std::string(" ") + e;
        return 0;
    }
};

// One frame of a sequence: where the pointer is, whether the button is down, and the flags and
// hooks expected after the update.
struct FrameRow {
    bool onWidget;
    bool down;
    const char* flags;  // isOver isHolded isClicked
    const char* events;
};

std::string Flags(const TUIObject& w) {
    return std::to_string(w.isOver) + " " + std::to_string(w.isHolded) + " " + std::to_string(w.isClicked);
}

class PointerSequences : public UITest {
protected:
    // Place gives the widget the area x 200 to 300 and y 100 to 150, so (250, 120) lies on it and
    // (20, 20) off it. The rows share one widget and one mouse: what a row expects depends on the
    // rows before it.
    void Run(const std::vector<FrameRow>& rows) {
        auto w = Place<Probe>(200, 100);
        int frame = 1;
        for (const auto& r : rows) {
            Pointer(r.onWidget ? 250 : 20, r.onWidget ? 120 : 20, r.down);
            w->Update();
            EXPECT_EQ(Flags(*w), r.flags) << "frame " << frame;
            EXPECT_EQ(w->Take(), r.events) << "frame " << frame;
            ++frame;
        }
    }
};

// The over and hold hooks run again in each frame their state lasts. The click lasts one frame,
// the one of the release, where the click hook runs ahead of the end of the hold; its own end
// comes a frame later.
TEST_F(PointerSequences, PressAndReleaseOnTheSpot) {
    Run({{true, false, "1 0 0", "over"},
         {true, true, "1 1 0", "over hold"},
         {true, true, "1 1 0", "over hold"},
         {true, false, "1 0 1", "over click holdend"},
         {true, false, "1 0 0", "over clickend"},
         {false, false, "0 0 0", "overend"}});
}

// While the hold lasts, isOver stays 1 even with the pointer away, and the release out there still
// clicks. The hover then ends one frame later, just before the click does.
TEST_F(PointerSequences, AHoldFollowsThePointerOffTheWidgetAndClicksWhereverReleased) {
    Run({{true, false, "1 0 0", "over"},
         {true, true, "1 1 0", "over hold"},
         {false, true, "1 1 0", "over hold"},
         {false, false, "1 0 1", "over click holdend"},
         {false, false, "0 0 0", "overend clickend"}});
}

// In the second frame Pointer leaves LeftPressed at 0, because the button was already down. The
// held button alone is enough to start a hold, and its release is a click.
TEST_F(PointerSequences, ButtonPressedElsewhereAndDraggedOnIsAHoldAtOnce) {
    Run({{false, true, "0 0 0", ""}, {true, true, "1 1 0", "over hold"}, {false, false, "1 0 1", "over click holdend"}});
}

// The mouse fields are set by hand because Pointer cannot give a press without a held button. With
// no entries in Transitions the click is spread over two updates: the press is taken as a hold
// first, and the next frame, with nothing down, turns it into the click.
TEST_F(PointerSequences, PressAndReleaseBetweenTwoFramesStillClicks) {
    auto w = Place<Probe>(200, 100);
    servicesState.Mouse.x = 250;
    servicesState.Mouse.y = 120;
    servicesState.Mouse.LeftHolded = 0;
    servicesState.Mouse.LeftPressed = 1;  // down and up again since the last frame
    w->Update();
    EXPECT_EQ(Flags(*w), "1 1 0");
    EXPECT_EQ(w->Take(), "over hold");
    servicesState.Mouse.LeftPressed = 0;
    w->Update();
    EXPECT_EQ(Flags(*w), "1 0 1");
    EXPECT_EQ(w->Take(), "over click holdend");
}

// Frames of the real mouse, through the platform's scripted input.
class ScriptedClicks : public UITest {
protected:
    // The scripted mouse is reset on both sides of the test, after the base SetUp and before the
    // base TearDown, so that no button or position passes from one test to another.
    void SetUp() override {
        UITest::SetUp();
        egtest::ForgetMouse();
    }
    void TearDown() override {
        egtest::ForgetMouse();
        UITest::TearDown();
    }
    // The events passed together make up one frame and are taken in their order, so a move before
    // a press decides where the press lands.
    static void Frame(std::vector<InputEvent> events) { egtest::MouseFrame(std::move(events)); }
    static InputEvent Move(int x, int y) { return egtest::Scripted(InputEvent::MouseMoveTo, x, y); }
    static InputEvent Press() { return egtest::Scripted(InputEvent::ButtonPress, MOUSE_LEFT); }
    static InputEvent Release() { return egtest::Scripted(InputEvent::ButtonRelease, MOUSE_LEFT); }
};

// Probe, light button and four-state button go through the same frames, since a widget with hooks
// of its own must not lose or double a click. The counter runs on through the frames of one kind,
// from 0 to 4.
TEST_F(ScriptedClicks, APressAndItsReleaseInOneFrameAreAWholeClickOfTheWidgetUnderThePress) {
    int clicks = 0;
    RegisterFunction([&] { return ++clicks; }, "CountTap");
    struct Kind {
        const char* name;
        // A function instead of a finished widget, so that each kind is made fresh when its turn
        // comes.
        Ref<TUIObject> (*make)();
    } kinds[] = {
        {"probe", [] { return Ref<TUIObject>(New<Probe>()); }},
        {"light button", [] { return Ref<TUIObject>(New<TUILightButton>()); }},
        {"four-state button",
         [] {
             auto b = CreateNewUIButton();
             b->Collider = nullptr;  // hit by its rectangle, like the others
             return Ref<TUIObject>(b);
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        auto w = Place<TUIObject>(200, 100, k.make());
        // Without this the click would still run its handler but leave Clicked_UIObject empty.
        w->isClickable = 1;
        w->SetFuncOnClick("CountTap");
        auto frame = [&](auto... events) {
            // The slots are emptied before the mouse and the widget are updated, so a slot that is
            // set afterwards was filled by this very frame.
            screen->ResetUI();
            Frame({events...});
            w->Update();
        };
        clicks = 0;
        // On the widget, and away again before the frame: hover, hold, click and release at once.
        frame(Move(250, 120), Press(), Release(), Move(20, 20));
        // The pointer ends the frame at (20, 20), yet the widget counts as hovered and clicked:
        // the place of the press decides, not the last position.
        EXPECT_EQ(Flags(*w), "1 0 1");
        EXPECT_EQ(screen->Clicked_UIObject, w);
        EXPECT_EQ(screen->HoldEnd_UIObject, w);
        EXPECT_EQ(clicks, 1);
        frame();
        EXPECT_EQ(Flags(*w), "0 0 0");
        EXPECT_EQ(screen->OverEnd_UIObject, w);
        EXPECT_EQ(clicks, 1);
        // Two clicks in one frame click the widget once; a tap beside it, then the pointer moved
        // onto it, none.
        frame(Move(250, 120), Press(), Release(), Press(), Release());
        EXPECT_EQ(clicks, 2);
        frame(Move(20, 20), Press(), Release(), Move(250, 120));
        // An empty frame more, to show that the tap beside the widget does not turn into a late
        // click once the pointer rests on it.
        frame();
        EXPECT_EQ(clicks, 2);
        EXPECT_EQ(screen->Clicked_UIObject, nullptr);
        // Held from an earlier frame: a release and the next press in one frame are a click, and
        // the new press holds again.
        frame(Press());
        frame(Release(), Press());
        // The new press does not show yet: this frame belongs to the click, and isHolded becomes 1
        // again in the next one.
        EXPECT_EQ(Flags(*w), "1 0 1");
        EXPECT_EQ(clicks, 3);
        frame();
        EXPECT_EQ(Flags(*w), "1 1 0");
        frame(Release());
        EXPECT_EQ(clicks, 4);
        // The pointer leaves with the button up, so the next kind, placed at the same spot, does
        // not start out hovered or held.
        frame(Move(20, 20));
        screen->RemoveChild(w);
    }
}

// The over hook runs once although the frame passes through hover, hold and click, and hold comes
// before click as it would over separate frames. The end of the click still waits for the next
// frame.
TEST_F(ScriptedClicks, AWholeClickRunsTheEventsOnceEachInTheirOrder) {
    auto w = Place<Probe>(200, 100);
    Frame({Move(250, 120), Press(), Release()});
    w->Update();
    EXPECT_EQ(w->Take(), "over hold click holdend");
    Frame({});
    w->Update();
    EXPECT_EQ(w->Take(), "over clickend");
}

TEST_F(PointerSequences, DeactivatedWhileHeldEndsWithoutEndEventsAndStartsAfreshWhenActivated) {
    auto w = Place<Probe>(200, 100);
    Pointer(250, 120, true);
    w->Update();
    w->Deactivate();
    // Drops the events of the held frame, so the checks below see just what happens while the
    // widget is inactive.
    w->Take();
    // First with the button still down, then released: the release brings neither a click nor an
    // end of the hold.
    for (bool down : {true, false}) {
        Pointer(250, 120, down);
        w->Update();
        EXPECT_EQ(Flags(*w), "0 0 0");
        EXPECT_EQ(w->Take(), "");
    }
    w->Activate();
    // The pointer is still on the widget with the button up. One plain hover shows that the old
    // hold was forgotten and not turned into a click.
    w->Update();
    EXPECT_EQ(w->Take(), "over");
}

TEST_F(PointerSequences, ANonHoverableWidgetKeepsItsHoldAndClicksWhenHoverableAgain) {
    auto w = Place<Probe>(200, 100);
    Pointer(250, 120, true);
    w->Update();
    w->isHoverable = 0;
    Pointer(250, 120, false);
    w->Update();
    EXPECT_EQ(Flags(*w), "0 1 0");
    // Both events are from the first frame, as the log was not taken in between. The frame without
    // hovering added nothing, not even an end of the hover.
    EXPECT_EQ(w->Take(), "over hold");
    w->isHoverable = 1;
    w->Update();
    // The button went up while the widget was not hoverable. The kept hold meets the released
    // button now, and the click comes late.
    EXPECT_EQ(w->Take(), "over click holdend");
}

// Over, HoldEnd and OverEnd are filled for both kinds of widget; Hold and Clicked need
// isClickable. The handlers run once either way, and their names are found whatever the case of
// the letters.
TEST_F(UITest, SlotsRecordHoldAndClickOnlyForClickableWidgetsWhileHandlersRunAlways) {
    int clicks = 0, holds = 0;
    RegisterFunction([&] { return ++clicks; }, "CountClick");
    RegisterFunction([&] { return ++holds; }, "CountHold");
    for (int clickable : {0, 1}) {
        SCOPED_TRACE(clickable);
        clicks = holds = 0;
        auto w = Place<Probe>(200, 100);
        w->isClickable = clickable;
        w->SetFuncOnClick("countclick");
        w->SetFuncOnHold("COUNTHOLD");
        Pointer(250, 120, true);
        screen->ResetUI();
        w->Update();
        EXPECT_EQ(screen->Over_UIObject, w);
        EXPECT_EQ(screen->Hold_UIObject != nullptr, clickable == 1);
        Pointer(250, 120, false);
        screen->ResetUI();
        w->Update();
        EXPECT_EQ(screen->Clicked_UIObject != nullptr, clickable == 1);
        EXPECT_EQ(screen->HoldEnd_UIObject, w);
        Pointer(20, 20, false);
        screen->ResetUI();
        w->Update();
        EXPECT_EQ(screen->OverEnd_UIObject, w);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(holds, 1);
        screen->RemoveChild(w);
    }
}

// The areas overlap at (250, 120) and neither widget blocks the other. The slot holds the last one
// written, so the order of the updates decides which widget the screen sees.
TEST_F(UITest, OfTwoOverlappingWidgetsBothRunAndTheOneUpdatedLaterHoldsTheSlot) {
    auto a = Place<Probe>(200, 100), b = Place<Probe>(220, 110);
    Pointer(250, 120, false);
    a->Update();
    b->Update();
    EXPECT_EQ(a->Take(), "over");
    EXPECT_EQ(b->Take(), "over");
    EXPECT_EQ(screen->Over_UIObject, b);
}

// Place would add the widget to the screen, so its size is set and calculated by hand. The update
// has to manage without a screen to record the hover in.
TEST_F(UITest, AWidgetOutsideAScreenRunsItsEventsWithoutSlots) {
    auto w = New<Probe>();
    w->Dim->w = w->Dim->h = 50;
    w->Calculate();
    Pointer(10, 10, false);
    w->Update();
    EXPECT_EQ(w->Take(), "over");
}

TEST_F(UITest, HandlerNamesBindRegisteredFunctionsOrGoToTheConsoleAtEachEvent) {
    // Static, so that the hook below can reach it without a capture, and therefore emptied first:
    // the list outlives a single run of the test.
    static std::vector<std::string> lines;
    lines.clear();
    SetUnknownHandlerHook([](const std::string& line) {
        lines.push_back(line);
        return 0;
    });
    int runs = 0;
    RegisterFunction([&] { return ++runs; }, "OverFn");
    auto w = Place<Probe>(200, 100);
    w->SetFuncOnOver("overfn");
    w->SetFuncOnOverEnd("echo left");
    // No function has this name, so the text is kept and handed to the hook each time the event
    // happens. The word "null" in any case means no handler at all and is stored as an empty
    // string.
    w->SetFuncOnClick("null");
    w->SetFuncOnHold("NULL");
    EXPECT_EQ(w->StringOnClick, "");
    EXPECT_EQ(w->FuncOnClick, nullptr);
    EXPECT_NE(w->FuncOnOver, nullptr);
    // Two rounds on and off the widget give two over events and two ends of the hover.
    for (int i = 0; i < 2; ++i) {
        Pointer(250, 120, false);
        w->Update();
        Pointer(20, 20, false);
        w->Update();
    }
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"echo left", "echo left"}));
    // Free lets go of the bound function but keeps the name.
    w->Free();
    EXPECT_EQ(w->FuncOnOver, nullptr);
    EXPECT_EQ(w->StringOnOver, "overfn");
}

// One handler is enough to write the block, and then all five keys are in it, the empty ones too.
// "NULL" counts as no handler. A name without a registered function, such as "say hi", is saved
// and read back like any other.
TEST_F(UITest, TheUIBlockIsWrittenOnlyWithAHandlerAndBindsWhenRead) {
    int runs = 0;
    RegisterFunction([&] { return ++runs; }, "Go");
    struct Row {
        const char* click;
        const char* over;
        bool block;
    };
    for (Row r : {Row{"", "", false}, Row{"NULL", "", false}, Row{"Go", "", true}, Row{"", "say hi", true}}) {
        SCOPED_TRACE(std::string(r.click) + "|" + r.over);
        auto w = New<TUIObject>();
        w->SetFuncOnClick(r.click);
        w->SetFuncOnOver(r.over);
        auto bf = CreateBlockFile("Object");
        w->SaveTypeData(bf);
        ASSERT_EQ(isBFBlock(bf, "UI") == 1, r.block);
        if (!r.block) continue;
        auto ui = GetBlockFile(bf, "UI");
        for (const char* key : {"OnOver", "OnOverEnd", "OnClick", "OnHold", "OnRelease"})
            EXPECT_EQ(isBFEntry(ui, key), 1) << key;
        auto back = New<TUIObject>();
        back->LoadTypeData(bf);
        EXPECT_EQ(back->StringOnClick, w->StringOnClick);
        EXPECT_EQ(back->StringOnOver, r.over);
        // Only "Go" is registered, so a function is bound after reading just in the row that names
        // it.
        EXPECT_EQ(back->FuncOnClick != nullptr, std::string(r.click) == "Go");
    }
    auto none = New<TUIObject>();
    none->SetFuncOnRelease("x");
    none->LoadTypeData(CreateBlockFile("Object"));  // a missing block empties the handlers
    EXPECT_EQ(none->StringOnRelease, "");
}

// The hook counts arrivals on a button. Going from the button to the plain widget and back adds
// nothing; the pointer has to be away from both before the same button counts again.
TEST_F(UITest, TheHoverHookRunsOnceWhenThePointerComesOntoAButton) {
    int hovers = 0, clicks = 0;
    uiState.OnHoverFunc = [&] { return ++hovers; };
    uiState.OnClickFunc = [&] { return ++clicks; };
    auto button = Place<TUILightButton>(200, 100);
    auto plain = Place<Probe>(400, 100);
    struct Step {
        int x;
        int hovers;
    };
    // On the button, staying, over a plain widget, back, away from all, back again.
    for (Step s : {Step{250, 1}, Step{260, 1}, Step{450, 1}, Step{250, 1}, Step{20, 1}, Step{250, 2}}) {
        Pointer(s.x, 120, false);
        screen->ResetUI();
        button->Update();
        plain->Update();
        // Both widgets are updated first, because GetOverUI goes by the slot they filled in this
        // frame.
        screen->GetOverUI();
        EXPECT_EQ(hovers, s.hovers) << "x " << s.x;
    }
    Pointer(250, 120, true);
    button->Update();
    Pointer(250, 120, false);
    screen->ResetUI();
    button->Update();
    // A locked screen reports no click and does not run the click hook, but it keeps the slot:
    // after unlocking, the same click is returned without another update. The hook runs from
    // GetClickedUI, not from the widget's own update, which left the count at 0.
    screen->isLocked = 1;
    EXPECT_EQ(screen->GetClickedUI(), nullptr);
    EXPECT_EQ(clicks, 0);
    screen->isLocked = 0;
    EXPECT_EQ(screen->GetClickedUI(), button);
    EXPECT_EQ(clicks, 1);
}

// The flags are set by hand on a widget and on its child, to show that clearing goes down the tree
// and takes the remembered click with it.
TEST_F(UITest, ClearingTheScreensWidgetsDropsTheirPointerState) {
    auto w = Place<Probe>(200, 100);
    auto inner = New<Probe>();
    w->AddChild(inner);
    w->isOver = inner->isHolded = inner->_LastIsClicked = 1;
    screen->ClearUIObjects();
    EXPECT_EQ(Flags(*w), "0 0 0");
    EXPECT_EQ(Flags(*inner), "0 0 0");
    EXPECT_EQ(inner->_LastIsClicked, 0);
}

TEST_F(UITest, SetSubTextAndSetLineReachTheTextWidgets) {
    auto w = Place<TUIObject>(0, 0);
    auto a = New<TUITextBox>(), b = New<TUITextBox>();
    w->AddChild(a);
    a->AddChild(b);
    // The text goes to text widgets at any depth: the second box is a child of the first, not of
    // the widget that is called.
    w->SetSubText("hello");
    EXPECT_EQ(a->CurrText, "hello");
    EXPECT_EQ(b->CurrText, "hello");
    auto loose = New<TUITextBox>();
    loose->SetLine(2);  // outside a screen nothing happens
    EXPECT_EQ(loose->TextLine, 0);
    EXPECT_EQ(loose->CurrText, "Text");
}

// A widget can be made by its number or, with 0 as the number, by its class name, and both ways
// must lead to the same type. Screen files hold these numbers, so changing one would turn saved
// widgets into another kind.
TEST_F(UITest, EveryWidgetKindIsMadeByItsSavedTypeNumber) {
    struct Row {
        int type;
        const char* cls;
    };
    for (Row r : {Row{2, "TUIImage"}, Row{4, "TUIButton"}, Row{5, "TUITextBox"}, Row{6, "TUILabel"}, Row{13, "TUITextButton"},
                  Row{14, "TUILightButton"}, Row{15, "TUIAnimImage"}}) {
        auto g = GetAppObjectType(r.type, "");
        // An assertion that stops the test, since the next line goes through the pointer.
        ASSERT_TRUE(IsInstanceOf(g.get(), r.cls)) << r.type;
        EXPECT_EQ(g->GetType(), r.type);
        EXPECT_EQ(GetAppObjectType(0, r.cls)->GetType(), r.type);
    }
    // The default names do not follow one pattern: the light and text buttons drop the "TUI" of
    // their class, the four-state button keeps it.
    EXPECT_EQ(GetAppObjectType(14, "")->Name, "LightButton");
    EXPECT_EQ(GetAppObjectType(13, "")->Name, "TextButton");
    EXPECT_EQ(GetAppObjectType(4, "")->Name, "TUIButton");
}

}  // namespace
